#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/IRecyclingPool.h"
#include "document/PlxDocument.h"
#include "document/PlxDocumentTestSupport.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using namespace std::chrono_literals;

// A pool that writes down when it drains, on which thread, and when it goes.
class LoggingPool : public IRecyclingPool {
public:
    explicit LoggingPool(std::vector<std::string>* log) : log_(log) {}
    ~LoggingPool() override { log_->push_back("pool gone"); }
    std::size_t Count() const override { return 0; }
    void Drain() override {
        log_->push_back(platform::IsMainThread() ? "drained on main" : "drained elsewhere");
    }

private:
    std::vector<std::string>* log_;
};

enum class Maker { kNone, kInstalled };
enum class LastReference { kMainThread, kWorker };

struct PoolCase {
    char const* name;
    Maker maker;
    LastReference last;
    std::vector<std::string> beforeMainQueue;  // the log right after the last reference goes
    std::vector<std::string> atEnd;            // and once the main queue has run
};

class PlxDocumentPoolTest : public test::PlxDocumentFixture,
                            public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PlxDocumentPoolTest, TheDocumentMakesItsPoolAndDrainsItInItsTeardownOnTheMainThread) {
    PoolCase const& c = GetParam();
    std::vector<std::string> log;
    DocumentServices services;
    if (c.maker == Maker::kInstalled)
        services.recyclingPool = [&log] { return std::make_unique<LoggingPool>(&log); };
    auto document = PlxDocument::Create(std::make_unique<test::WatchedQelvo>(&log), services);
    EXPECT_EQ(document->GetRecyclingPool() != nullptr, c.maker == Maker::kInstalled);
    test::FakeWindow window("w", &log);
    document->AddWindowController(&window);

    if (c.last == LastReference::kWorker) {
        auto worker = platform::DispatchQueue::CreateSerial("last holder");
        worker->Sync([held = std::move(document)]() mutable { held.reset(); });
    } else {
        document.reset();
    }
    EXPECT_EQ(log, c.beforeMainQueue);
    // Once to run a teardown handed over, once more for the hypertext's delay after it.
    for (int turn = 0; turn < 2; ++turn) {
        platform::MainQueue::Get().RunUntilIdle();
        clock.Advance(1s);
    }
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(log, c.atEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Teardown, PlxDocumentPoolTest,
    ::testing::Values(
        PoolCase{"WithoutAMakerThereIsNoPool",
                 Maker::kNone,
                 LastReference::kMainThread,
                 {"w: closing"},
                 {"w: closing", "hypertext deleted"}},
        // The windows close first (their views go to the pool), then the pool drains, all
        // before the notes go.
        PoolCase{"LastReferenceOnTheMainThread",
                 Maker::kInstalled,
                 LastReference::kMainThread,
                 {"w: closing", "drained on main", "pool gone"},
                 {"w: closing", "drained on main", "pool gone", "hypertext deleted"}},
        PoolCase{"LastReferenceOnAWorkerIsHandedToTheMainThread",
                 Maker::kInstalled,
                 LastReference::kWorker,
                 {},
                 {"w: closing", "drained on main", "pool gone", "hypertext deleted"}}),
    test::CaseName());

}  // namespace
}  // namespace plx
