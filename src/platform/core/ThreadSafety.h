#pragma once

// Clang's thread-safety attributes, under our own names. With clang and -Wthread-safety the
// compiler checks that data marked PLX_GUARDED_BY is only touched with its mutex held and that
// functions marked PLX_REQUIRES are only called so; other compilers see nothing.
//
// What the analysis cannot follow (a lock taken by the caller of a virtual, a callback run under
// a lock its installer took) is asserted at run time instead (ModelLock::AssertHeld). A function
// that must opt out says PLX_NO_THREAD_SAFETY_ANALYSIS with a comment saying why.

#if defined(__clang__)
#define PLX_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define PLX_THREAD_ANNOTATION(x)
#endif

#define PLX_CAPABILITY(name) PLX_THREAD_ANNOTATION(capability(name))
#define PLX_SCOPED_CAPABILITY PLX_THREAD_ANNOTATION(scoped_lockable)
#define PLX_GUARDED_BY(x) PLX_THREAD_ANNOTATION(guarded_by(x))
#define PLX_PT_GUARDED_BY(x) PLX_THREAD_ANNOTATION(pt_guarded_by(x))
#define PLX_ACQUIRED_BEFORE(...) PLX_THREAD_ANNOTATION(acquired_before(__VA_ARGS__))
#define PLX_ACQUIRED_AFTER(...) PLX_THREAD_ANNOTATION(acquired_after(__VA_ARGS__))
#define PLX_REQUIRES(...) PLX_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define PLX_REQUIRES_SHARED(...) PLX_THREAD_ANNOTATION(requires_shared_capability(__VA_ARGS__))
#define PLX_ACQUIRE(...) PLX_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define PLX_ACQUIRE_SHARED(...) PLX_THREAD_ANNOTATION(acquire_shared_capability(__VA_ARGS__))
#define PLX_RELEASE(...) PLX_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define PLX_RELEASE_SHARED(...) PLX_THREAD_ANNOTATION(release_shared_capability(__VA_ARGS__))
#define PLX_RELEASE_GENERIC(...) PLX_THREAD_ANNOTATION(release_generic_capability(__VA_ARGS__))
#define PLX_TRY_ACQUIRE(...) PLX_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define PLX_TRY_ACQUIRE_SHARED(...) \
    PLX_THREAD_ANNOTATION(try_acquire_shared_capability(__VA_ARGS__))
#define PLX_EXCLUDES(...) PLX_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define PLX_ASSERT_CAPABILITY(x) PLX_THREAD_ANNOTATION(assert_capability(x))
#define PLX_RETURN_CAPABILITY(x) PLX_THREAD_ANNOTATION(lock_returned(x))
#define PLX_NO_THREAD_SAFETY_ANALYSIS PLX_THREAD_ANNOTATION(no_thread_safety_analysis)
