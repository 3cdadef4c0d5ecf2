// A counting global operator new and delete for the memory checks: every block carries its size in
// a header in front of it.
#include "support/heap_count.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> live_bytes{0};
std::atomic<long long> live_blocks{0};
std::atomic<long long> peak_bytes{0};
constexpr std::size_t HEADER = alignof(std::max_align_t);

void* counted_new(std::size_t size) {
  void* block = std::malloc(size + HEADER);
  if (!block) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  const long long now = live_bytes += static_cast<long long>(size);
  ++live_blocks;
  long long peak = peak_bytes.load();
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(block) + HEADER;
}

void counted_delete(void* p) noexcept {
  if (!p) return;
  void* block = static_cast<char*>(p) - HEADER;
  live_bytes -= static_cast<long long>(*static_cast<std::size_t*>(block));
  --live_blocks;
  std::free(block);
}

void* counted_new_nothrow(std::size_t size) noexcept {
  try {
    return counted_new(size);
  } catch (...) {
    return nullptr;
  }
}

} // namespace

HeapCount live_heap() { return {live_bytes.load(), live_blocks.load()}; }

long long heap_peak_bytes() { return peak_bytes.load(); }
void restart_heap_peak() { peak_bytes = live_bytes.load(); }

void* operator new(std::size_t size) { return counted_new(size); }
void* operator new[](std::size_t size) { return counted_new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted_new_nothrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted_new_nothrow(size); }
void operator delete(void* p) noexcept { counted_delete(p); }
void operator delete[](void* p) noexcept { counted_delete(p); }
void operator delete(void* p, std::size_t) noexcept { counted_delete(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { counted_delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { counted_delete(p); }
