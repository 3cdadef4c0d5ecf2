// Whether this build runs under AddressSanitizer, whose shadow memory needs far more address space
// than a test's ulimit -v leaves.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define HK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HK_ADDRESS_SANITIZER 1
#endif
#endif

namespace test_support {
#ifdef HK_ADDRESS_SANITIZER
constexpr bool ADDRESS_SANITIZER = true;
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif
} // namespace test_support
