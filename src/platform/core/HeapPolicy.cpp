#include "platform/core/HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plx::platform {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to this size come from the heap rather than being mapped one by one, and free
    // memory at the heap's top is kept up to twice that.
    constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapBlock);
#endif
}

}  // namespace plx::platform
