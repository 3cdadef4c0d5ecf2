// Forced into every source of the web build: the C++20 library pieces that the compiler's
// bundled standard library (libc++ 13) lacks, built on the compiler's own intrinsics.
#pragma once
#include <type_traits>
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
