/*
 * Runs a callable on several threads, either once each behind a common latch or in repeated rounds
 * until a shared flag stops them.
 */
#include "support/Stress.h"

#include <latch>

namespace plx::test {

void OnThreads(int threads, std::function<void(int)> const& work) {
    std::latch start(threads);
    std::vector<std::thread> running;
    running.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) {
        running.emplace_back([&start, &work, i] {
            start.arrive_and_wait();
            work(i);
        });
    }
    // The threads hold references to the latch and to work, so none may outlive this call.
    for (std::thread& thread : running) thread.join();
}

Background::Background(int threads, std::function<void(int)> round) : round_(std::move(round)) {
    threads_.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) {
        threads_.emplace_back([this, i] {
            while (!stop_.load()) {
                round_(i);
                ++rounds_;
            }
        });
    }
}

Background::~Background() { Stop(); }

void Background::Stop(long rounds) {
    while (!threads_.empty() && rounds_.load() < rounds) std::this_thread::yield();
    // The flag is read only between rounds: a round under way finishes and is counted.
    stop_ = true;
    for (std::thread& thread : threads_) thread.join();
    // Left empty, the list makes a second Stop, such as the destructor's, neither wait nor join
    // again.
    threads_.clear();
}

}  // namespace plx::test
