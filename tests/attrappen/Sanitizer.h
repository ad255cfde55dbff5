#pragma once

// ORVANE_MIT_ASAN is defined where the program is built with AddressSanitizer (gcc or clang).

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_MIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_MIT_ASAN 1
#endif
#endif
