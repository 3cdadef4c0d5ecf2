// Forced into every source of the web build: the C++20 library pieces that the compiler's
// bundled standard library (libc++ 13) lacks, built on the compiler's own intrinsics.
#pragma once
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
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

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
// Reals from text as from_chars reads them (no leading blanks or "+", no hexadecimal in the
// general format), by strtod on a terminated copy.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r') || hex)
    return {first, errc::invalid_argument};
  char buffer[128];
  const size_t n = static_cast<size_t>(last - first) < sizeof buffer - 1 ? static_cast<size_t>(last - first)
                                                                          : sizeof buffer - 1;
  memcpy(buffer, first, n);
  buffer[n] = '\0';
  char* end = nullptr;
  errno = 0;
  const double parsed = strtod(buffer, &end);
  if (end == buffer) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {first + (end - buffer), errc::result_out_of_range};
  value = parsed;
  return {first + (end - buffer), errc{}};
}
} // namespace std
#endif
