#pragma once

// 1 in builds with AddressSanitizer, told by g++'s macro or by clang's feature test.
#if defined(__SANITIZE_ADDRESS__)
#define SANGUO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANGUO_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef SANGUO_ADDRESS_SANITIZER
#define SANGUO_ADDRESS_SANITIZER 0
#endif
