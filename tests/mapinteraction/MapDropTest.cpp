// Drops on the map's background: refused without an import, from a source that forbids copying
// or offering nothing the import reads; otherwise a copy, filed after the note dropped on, or
// after the container's last note when dropped on an adornment or on empty space. The
// refusals depart from accepting every drag as generic and reporting every drop as done.

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

#include "ControllerKit.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "model/NodeFacade.h"

namespace plx {
namespace mapdrop {

using platform::DragOperation;

class FakeImport : public MapDropImport {
public:
    QStringList ReadTypes() const override { return {"text/plain"}; }
    bool Import(platform::PDragInfo const&, Node* father, Node* elder,
                AllowAdornments adornments) override {
        calls.push_back(NodeFacade(father).Name() + " after " +
                        (elder ? NodeFacade(elder).Name() : std::string("none")) +
                        (adornments == AllowAdornments::kYes ? " +adornments" : ""));
        return imports;
    }
    std::vector<std::string> calls;
    bool imports = true;
};

class DropEntryFixture : public controllerkit::ControllerMapFixture {
protected:
    void SetUp() override {
        controllerkit::ControllerMapFixture::SetUp();
        auto fake = std::make_unique<FakeImport>();
        import = fake.get();
        ours->SetDropImport(std::move(fake));
        text.setText("dropped");
        Show(container);
    }
    DragOperation Enter(QMimeData const& data, Qt::DropActions actions) {
        QDropEvent event(QPointF(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier,
                         QEvent::DragEnter);
        return map->DraggingEntered(platform::PDragInfo(event, *map, DragOperation::None));
    }
    bool Drop(QPointF const& at) {
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton,
                         Qt::NoModifier);
        return map->PerformDragOperation(platform::PDragInfo(event, *map, DragOperation::Copy));
    }

    FakeImport* import = nullptr;  // owned by the controller
    QMimeData text;
};

TEST_F(DropEntryFixture, CopiesOnlyWhatTheImportReadsFromASourceThatAllowsCopying) {
    QMimeData other;
    other.setData("application/x-unknown", "bytes");
    EXPECT_EQ(Enter(text, Qt::CopyAction | Qt::MoveAction), DragOperation::Copy);
    EXPECT_EQ(Enter(text, Qt::CopyAction), DragOperation::Copy);
    EXPECT_EQ(Enter(text, Qt::MoveAction), DragOperation::None);
    EXPECT_EQ(Enter(text, Qt::LinkAction), DragOperation::None);
    EXPECT_EQ(Enter(other, Qt::CopyAction), DragOperation::None);
    // Nothing shown: nowhere to drop.
    map->SetParent(nullptr);
    EXPECT_EQ(Enter(text, Qt::CopyAction), DragOperation::None);
}

TEST_F(DropEntryFixture, WithoutAnImportEveryDragIsRefused) {
    ours->SetDropImport(nullptr);
    EXPECT_EQ(Enter(text, Qt::CopyAction), DragOperation::None);
    EXPECT_FALSE(Drop(QPointF(300, 250)));
}

// On empty space the items follow the container's last note; the drop answers whether anything
// was imported.
TEST_F(DropEntryFixture, OnEmptySpaceAfterTheLastNote) {
    Make("last", container, 8, 8);
    EXPECT_TRUE(Drop(QPointF(390, 290)));
    EXPECT_EQ(import->calls, (std::vector<std::string>{"container after last +adornments"}));
    import->imports = false;
    EXPECT_FALSE(Drop(QPointF(390, 290)));
}

// On a note the items follow that note.
TEST_F(DropEntryFixture, OnANoteAfterIt) {
    Make("last", container, 8, 8);
    LayoutInfo* info = Record(child, true);
    info->SetInUse(true);
    info->SetFrame(SRect(40, 40, 140, 80));
    map->LayoutHasChanged();
    EXPECT_TRUE(Drop(QPointF(60, 60)));
    EXPECT_EQ(import->calls, (std::vector<std::string>{"container after child +adornments"}));
}

TEST_F(DropEntryFixture, IntoAnEmptyContainerWithNoElder) {
    Node* empty = Make("empty");
    Show(empty);
    EXPECT_TRUE(Drop(QPointF(390, 290)));
    EXPECT_EQ(import->calls, (std::vector<std::string>{"empty after none +adornments"}));
}

TEST_F(DropEntryFixture, OutsideTheMapNoAdornments) {
    map->BeOutline();
    EXPECT_TRUE(Drop(QPointF(390, 290)));
    ASSERT_EQ(import->calls.size(), 1u);
    EXPECT_EQ(import->calls[0], "container after child");
}

TEST_F(DropEntryFixture, ConcludingEndsTheDrag) {
    ours->SetDragging(child);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    map->ConcludeDragOperation(platform::PDragInfo(event, *map, DragOperation::Copy));
    EXPECT_EQ(ours->Dragging(), nullptr);
}

// The controller's own import: dropped text becomes a note of that name in the container shown,
// one undoable step; what no reader takes is refused.
class RealDropFixture : public controllerkit::ControllerMapFixture {
protected:
    void SetUp() override {
        controllerkit::ControllerMapFixture::SetUp();
        Show(container);
    }
    bool Drop(QMimeData const& data, QPointF const& at) {
        QDropEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier,
                         QEvent::DragEnter);
        if (map->DraggingEntered(platform::PDragInfo(enter, *map, DragOperation::None)) ==
            DragOperation::None)
            return false;
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        return map->PerformDragOperation(platform::PDragInfo(event, *map, DragOperation::Copy));
    }
};

TEST_F(RealDropFixture, DroppedTextBecomesANoteThatOneUndoTakesBack) {
    QMimeData text;
    text.setText("A sentence dropped from elsewhere");
    ASSERT_TRUE(Drop(text, QPointF(300, 250)));
    Node* made = nullptr;
    NodeFacade(container).ApplyToChildren([&](Node* child) {
        if (NodeFacade(child).Name() == "A sentence dropped from elsewhere") made = child;
    });
    ASSERT_NE(made, nullptr);
    ASSERT_NE(ours->UndoManager(), nullptr);
    EXPECT_TRUE(ours->UndoManager()->CanUndo());
    ours->UndoManager()->Undo();
    bool still = false;
    NodeFacade(container).ApplyToChildren([&](Node* child) {
        if (NodeFacade(child).Name() == "A sentence dropped from elsewhere") still = true;
    });
    EXPECT_FALSE(still);
}

TEST_F(RealDropFixture, WhatNoReaderTakesIsRefused) {
    QMimeData other;
    other.setData("application/x-unknown", "bytes");
    EXPECT_FALSE(Drop(other, QPointF(300, 250)));
}

}  // namespace mapdrop
}  // namespace plx
