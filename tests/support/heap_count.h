// What a test binary holds through operator new: bytes and blocks. A binary that links
// tests/support/heap_count.cpp counts every allocation it makes.
#pragma once

struct HeapCount {
  long long bytes;
  long long blocks;
};

HeapCount live_heap();
inline long long live_heap_bytes() { return live_heap().bytes; }

// The most bytes held at any moment since the last restart_heap_peak (or the start).
long long heap_peak_bytes();
void restart_heap_peak();
