// What this test binary holds through operator new: bytes and blocks.
#pragma once

struct HeapCount {
  long long bytes;
  long long blocks;
};

HeapCount live_heap();
