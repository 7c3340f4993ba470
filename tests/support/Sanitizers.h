#pragma once

// BYTELOOM_ADDRESS_SANITIZER is defined in a build under AddressSanitizer.
// GCC says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define BYTELOOM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BYTELOOM_ADDRESS_SANITIZER 1
#endif
#endif
