#pragma once

// Every case runs under an alarm (support/TestMain.cpp) that names it when it seems hung. A case
// that waits on the real time of other processes (killed savers, files synced to disk) is slow on
// a loaded machine without being hung: it asks for a longer alarm at its start.

#include <unistd.h>

#include <chrono>

namespace plx::test {

inline void TakesUpTo(std::chrono::seconds longest) {
    alarm(static_cast<unsigned>(longest.count()));
}

}  // namespace plx::test
