// What a test binary holds through operator new: bytes and blocks. A binary that links
// tests/support/heap_count.cpp counts every allocation it makes.
#pragma once

struct HeapCount {
  long long bytes;
  long long blocks;
};

HeapCount live_heap();
inline long long live_heap_bytes() { return live_heap().bytes; }
