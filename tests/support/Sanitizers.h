#pragma once

// Whether this test program runs under ThreadSanitizer: GCC says so with a macro, clang through
// __has_feature. Cases that break its rules on purpose (wrong lock orders, deaths) skip there.
#if defined(__SANITIZE_THREAD__)
#define PLX_TEST_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PLX_TEST_UNDER_TSAN 1
#endif
#endif
