#pragma once

// The processor time this thread has used: what a loaded machine takes from the run changes the
// time on the clock, much less this. Ratios of two measures taken side by side in one run use it.

#include <time.h>

namespace plx::bench {

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace plx::bench
