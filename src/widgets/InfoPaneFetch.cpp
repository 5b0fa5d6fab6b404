/*
 * Runs work on the global queue and delivers its outcome on the main thread, but only while the
 * fetch lives and no later Start or Drop has raised the serial. Superseded work still runs; just
 * its answer is thrown away.
 */
#include "widgets/InfoPaneFetch.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"

namespace plx {

std::atomic<int> InfoPaneFetch::inFlight_{0};

InfoPaneFetch::InfoPaneFetch() : latest_(std::make_shared<Latest>()) {}

InfoPaneFetch::~InfoPaneFetch() { platform::AssertMainThread(); }

void InfoPaneFetch::Start(Work work, Answer answer) {
    platform::AssertMainThread();
    std::uint64_t const serial = ++latest_->serial;
    ++started_;
    // Weak, so queued work does not keep the serial alive past the fetch; a failed lock shows that
    // it is gone.
    std::weak_ptr<Latest> weak = latest_;
    ++inFlight_;
    platform::DispatchQueue::Global()->Async(
        [weak, serial, work = std::move(work), answer = std::move(answer)]() mutable {
            FetchOutcome outcome = work();
            // The answer is only looked at on the main thread, where the owner lives and dies.
            platform::DispatchQueue::Main()->Async(
                [weak, serial, answer = std::move(answer), outcome = std::move(outcome)] {
                    std::shared_ptr<Latest> latest = weak.lock();
                    if (!latest || latest->serial != serial) return;
                    answer(outcome);
                });
            // Counted down after the answer is queued, so at zero the outcomes are already on the
            // main queue.
            --inFlight_;
        });
}

void InfoPaneFetch::Drop() {
    platform::AssertMainThread();
    ++latest_->serial;
}

}  // namespace plx
