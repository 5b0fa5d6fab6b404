#pragma once

// Runs test code on several threads at once, to find races and deadlocks (and, under
// ThreadSanitizer, to show them): work done once on each of several threads started together, or
// rounds repeated in the background while the test's own thread does something else.

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace plx::test {

// Runs work(i) once on each of `threads` threads, i = 0 … threads - 1, released together so that
// they overlap, and waits for them all.
void OnThreads(int threads, std::function<void(int)> const& work);

// Threads that run round(i) again and again, i = 0 … threads - 1, from construction until Stop, as
// workers read or change what the test's own thread works on meanwhile.
class Background {
public:
    Background(int threads, std::function<void(int)> round);
    ~Background();
    Background(Background const&) = delete;
    Background& operator=(Background const&) = delete;

    // Waits until the threads have finished at least `rounds` rounds between them, so that they
    // really ran alongside the test's work, then stops them and waits for them to end.
    void Stop(long rounds = 0);
    // The rounds finished so far, by all threads together.
    long Rounds() const { return rounds_.load(); }

private:
    std::function<void(int)> round_;
    std::atomic<bool> stop_{false};
    std::atomic<long> rounds_{0};
    std::vector<std::thread> threads_;
};

}  // namespace plx::test
