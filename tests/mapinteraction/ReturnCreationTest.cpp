// Return makes a note through the note creator as one "Create note" step; the new note moves the
// next place half a unit to its right and has its name edited. A new child of a collapsed outline
// row opens the row first, and only where the row has a real record: the Undo item still names
// the creation (the row's own step does not rename it).

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <memory>
#include <string>
#include <vector>

#include "ControllerKit.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PEvent.h"

namespace plx {
namespace returncreation {

using platform::ModifierFlags;

// A controller whose "expand:" files one step of its own, as opening a row does, and counts.
class ExpandingController : public PlxMapViewController {
public:
    ExpandingController(platform::UndoManager* undo, int* runs)
        : PlxMapViewController(Made::kForTest), undo_(undo), runs_(runs) {}
    void Dispatch(std::string_view selector, QObject* sender) override {
        if (selector != "expand:") {
            PlxMapViewController::Dispatch(selector, sender);
            return;
        }
        ++*runs_;
        undo_->RegisterUndo([](platform::UndoManager::Argument const&) {}, nullptr);
        undo_->SetActionName("Expand");
    }

private:
    platform::UndoManager* undo_;
    int* runs_;
};

// An outline whose rows open and close.
class ExpandingLayoutPolicy : public mapkit::RecordingLayoutPolicy {
public:
    using RecordingLayoutPolicy::RecordingLayoutPolicy;
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<ExpandingLayoutPolicy>(Tag(), 0, nullptr);
    }
    bool CanExpandAll() const override { return true; }
};

class ReturnFixture : public controllerkit::ControllerMapFixture {
protected:
    void SetUp() override {
        controllerkit::ControllerMapFixture::SetUp();
        policies->makers[1] = [] {
            return ViewState::Policies{
                std::make_unique<mapkit::PlainDrawingPolicy>(),
                std::make_unique<ExpandingLayoutPolicy>("outline", 0, nullptr)};
        };
        ours = std::make_unique<ExpandingController>(&undo, &expands);
        ours->SetMapView(map);
    }
    void Return(ModifierFlags modifiers) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, platform::QtModifiersFrom(modifiers),
                        "\r");
        ours->KeyDown(platform::PEvent::FromKey(event, *window));
        platform::UndoManager::EndEventGroups();
    }

    int expands = 0;
};

TEST_F(ReturnFixture, TheNextPlaceGoesRightOfTheNewNote) {
    Show(container);
    ours->SetMenuPos(SPoint(30, 30));  // a click long ago: Return starts afresh
    std::size_t const before = NodeFacade(container).ChildCount();
    Return(ModifierFlags::None);
    ASSERT_EQ(NodeFacade(container).ChildCount(), before + 1);
    Node* made = map->Selector().SelectedNote();
    ASSERT_NE(made, nullptr);
    NodePosition const at(made);
    ASSERT_TRUE(ours->MenuPos().has_value());
    EXPECT_DOUBLE_EQ(ours->MenuPos()->x, at.GetPosition().x + at.GetWidth() + 0.5);
    EXPECT_DOUBLE_EQ(ours->MenuPos()->y, at.GetPosition().y);
    EXPECT_EQ(undo.UndoActionName(), "Create note");
    undo.Undo();
    EXPECT_EQ(NodeFacade(container).ChildCount(), before);
}

// Shift-Return in the outline makes a child of the selected row.
TEST_F(ReturnFixture, ACollapsedRowOpensAndUndoStillNamesTheCreation) {
    Show(container);
    map->BeOutline();
    LayoutInfo* row = Record(child, true);
    row->SetExpanded(false);
    map->Selector().Select(child);
    std::size_t const before = NodeFacade(child).ChildCount();
    Return(ModifierFlags::Shift);
    ASSERT_EQ(NodeFacade(child).ChildCount(), before + 1);
    EXPECT_EQ(expands, 1);
    EXPECT_EQ(undo.UndoActionName(), "Create note");
}

// Without a real record for the parent there is no row to open and the new note stays selected.
TEST_F(ReturnFixture, NoRowNoOpening) {
    Show(container);
    map->BeOutline();
    map->Selector().Select(child);
    Return(ModifierFlags::Shift);
    EXPECT_EQ(expands, 0);
    EXPECT_EQ(NodeFacade(map->Selector().SelectedNote()).Father(), child);
    EXPECT_EQ(undo.UndoActionName(), "Create note");
}

}  // namespace returncreation
}  // namespace plx
