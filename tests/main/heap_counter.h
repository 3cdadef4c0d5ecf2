// The bytes currently held through operator new in this test binary.
#pragma once

long long live_heap_bytes();
