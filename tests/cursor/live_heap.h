// The bytes held through operator new in the cursor test binary, for the memory tests.
#pragma once

long long live_heap_bytes();
