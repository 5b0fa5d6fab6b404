// Links deleted on a worker, under the document's lock, while the main thread draws and
// hit-tests them: no record reads a deleted link (ThreadSanitizer and AddressSanitizer watch),
// and once the worker is done the records are the links that are left.

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "drawing/links/LinkInfo.h"
#include "drawing/links/LinkTestKit.h"
#include "drawing/paint/RecordingDC.h"
#include "mapview/LinkAnimator.h"
#include "model/ModelLock.h"
#include "platform/core/DispatchQueue.h"

namespace plx {
namespace {

class LinkWorkerTest : public linkkit::LinkFixture {};

TEST_F(LinkWorkerTest, LinksDeletedOnAWorkerAreNeverReadWhileDrawing) {
    std::vector<Node*> notes;
    for (int i = 0; i < 60; ++i)
        notes.push_back(Shown("n", SRect(i * 20, (i % 3) * 60, i * 20 + 12, (i % 3) * 60 + 20)));
    std::vector<Link*> links;
    for (int i = 0; i + 1 < 60; ++i) links.push_back(Join(notes[i], notes[i + 1], "l"));
    LinkAnimator animator(*host, *host);
    animator.UpdateLinks();

    std::atomic<bool> done{false};
    auto worker = platform::DispatchQueue::CreateSerial("link deleter");
    worker->Async([&] {
        // Every other link goes, one unit of work at a time.
        for (std::size_t i = 0; i < links.size(); i += 2) {
            ModelHold hold(doc->Lock());
            links[i]->Delete();
        }
        done = true;
    });
    int passes = 0;
    while (!done || passes < 2) {
        RecordingDC dc;
        animator.Draw(&dc);
        for (int x = 0; x < 1000; x += 25) animator.LinkAt(SPoint(x, 30));
        ++passes;
    }
    worker->Sync([] {});
    RecordingDC dc;
    animator.Draw(&dc);
    animator.Draw(&dc);
    ASSERT_NE(animator.Records(), nullptr);
    EXPECT_EQ(animator.Records()->size(), links.size() / 2);
}

}  // namespace
}  // namespace plx
