// The treemap's passes while the work queue changes what their expressions read. Run under
// ThreadSanitizer (scripts/test-tsan) this finds state that the layout, the weighing or the
// colouring shares with the notes without the model lock.

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/AgentBatches.h"
#include "support/DocumentFixture.h"
#include "support/GuiApplication.h"
#include "support/HeadlessMapHost.h"
#include "views/treemap/TreemapDrawingPolicy.h"
#include "views/treemap/TreemapLayoutPolicy.h"

namespace plx {
namespace {

class TreemapThreadsTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::DocumentFixture::SetUp();
        test::GuiApplication();
    }
};

// The work queue rewrites the sizes, colour values, colours and names of the notes in batches,
// each under the model lock, while the main thread lays out and paints the treemap, each pass
// under the lock as the map view takes it.
TEST_F(TreemapThreadsTest, TheWorkQueueChangesValuesWhileTheTreemapIsLaidOutAndPainted) {
    constexpr int kNotes = 30;
    constexpr int kTurns = 30;
    Node* top = Make("top");
    std::vector<Node*> notes;
    for (int i = 0; i < kNotes; ++i) {
        Node* parent = i % 4 == 0 || notes.empty() ? top : notes[std::size_t(i / 4) * 4];
        notes.push_back(Make("note " + std::to_string(i), parent));
    }
    test::HeadlessMapHost host(32, 0, SRect(0, 0, 600, 400));
    host.parent = top;
    TreemapLayoutPolicy layout;
    layout.SetWeightExpression("$Width*$Height");
    TreemapDrawingPolicy drawing;
    drawing.SetColorExpression("$Xpos");
    drawing.SetBorderColorExpression("$Color");
    drawing.SetTreemapColors(PColor(65535, 65535, 60000), PColor(20000, 40000, 20000));

    static char const* const kColours[] = {"#ff0000", "transparent", "#00ff00", "automatic"};
    test::AgentBatches worker(doc.get(), [&](int batch) {
        for (int k = 0; k < 5; ++k) {
            NodeFacade note(notes[std::size_t(batch * 5 + k) % notes.size()]);
            note.SetDouble("Width", (batch + k) % 9 - 2);
            note.SetDouble("Height", 1 + batch % 4);
            note.SetDouble("Xpos", batch % 13);
            note.Set("Color", kColours[(batch + k) % 4]);
            note.Set("Name", "renamed " + std::to_string(batch));
        }
    });

    QImage image(600, 400, QImage::Format_ARGB32_Premultiplied);
    int passes = 0;
    worker.Interleave(kTurns, [&](int) {
        ModelHold hold(doc->Lock());
        layout.Prepare(&host, &host, top);
        layout.Layout(&host, &host, top);
        std::unique_ptr<DC> dc = DC::For(&image);
        drawing.SetDC(dc.get());
        drawing.Finish(host.map, top, SRect(0, 0, 600, 400));
        drawing.SetDC(nullptr);
        ++passes;
    });
    ASSERT_TRUE(worker.Finish());
    EXPECT_EQ(passes, kTurns);
}

}  // namespace
}  // namespace plx
