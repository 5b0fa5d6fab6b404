#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InspectorFixture.h"
#include "inspectors/AppearanceController.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/NodeMaker.h"
#include "support/AgentBatches.h"

namespace plx {
namespace {

// A worker changes inspectable values of the selected notes and hides a selected alias, in
// batches, so that the inspector is asked on the worker and told on the main thread, while the
// main thread refreshes the inspector and switches its panes. Under ThreadSanitizer
// (scripts/test-tsan) this finds state the two share without the model lock.
class InspectorThreadsTest : public test::InspectorFixture {};

TEST_F(InspectorThreadsTest, AWorkerChangesSelectedNotesWhileTheInspectorRefreshes) {
    constexpr int kNotes = 12;
    constexpr int kTurns = 80;
    std::vector<Node*> notes;
    for (int i = 0; i < kNotes; ++i) notes.push_back(Make("note " + std::to_string(i)));
    Node* alias = NodeMaker(doc.get()).MakeAlias(notes[0], root, root->YoungestSon());
    HypertextFacade(doc.get()).AddView(inspector->GetChangeable());
    {
        ModelHold hold(doc->Lock());
        for (Node* note : notes) NodeSelection(note).Select(true);
        NodeSelection(alias).Select(true);
    }

    test::AgentBatches worker(doc.get(), [&](int batch) {
        for (int k = 0; k < 3; ++k) {
            Node* note = notes[(batch * 3 + k) % kNotes];
            note->Set("Color", batch % 2 ? std::string("red") : std::string("blue"));
            note->Set("Opacity", std::to_string(40 + batch % 30));
            note->Set("Pattern", batch % 4 ? std::string("bar($Xpos)") : std::string(""));
        }
        if (batch == 20 && !NodeFacade(alias).IsHidden()) alias->Hide();
    });

    constexpr InspectorSegment kSegments[] = {InspectorSegment::kAppearance,
                                              InspectorSegment::kText, InspectorSegment::kActions,
                                              InspectorSegment::kProperties};
    worker.Interleave(kTurns, [&](int turn) {
        if (turn % 10 == 0) inspector->UseInspector(kSegments[(turn / 10) % 4]);
        inspector->Update();
    });
    ASSERT_TRUE(worker.Finish());
    EXPECT_TRUE(NodeFacade(alias).IsHidden());
    HypertextFacade(doc.get()).RemoveView(inspector->GetChangeable());
}

}  // namespace
}  // namespace plx
