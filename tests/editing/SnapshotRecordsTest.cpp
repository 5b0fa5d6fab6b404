/*
 * Checks the undo records that store a state or a toggle: fonts, moves, creation, selection,
 * timeline places, text, expansion, tabs and view state. Most tests file a record through its
 * `UndoFor`, make the change by hand and close the group, so that one Undo takes back the whole
 * edit. Order matters: a record that restores an old state has to be filed while that state still
 * stands, whereas a creation is filed once the note exists. The views are replaced by small
 * doubles that count calls or hold a single value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/PlxDocument.h"
#include "editing/EditingFixture.h"
#include "editing/UndoableAttributeBundle.h"
#include "editing/UndoableCreate.h"
#include "editing/UndoableMove.h"
#include "editing/UndoableSelection.h"
#include "editing/UndoableTimeline.h"
#include "editing/UndoableViewRecords.h"
#include "model/Content.h"
#include "model/NodePosition.h"
#include "platform/core/NotificationCenter.h"

namespace plx::test {
namespace {

// Holds the three map notes as a list, because the records take a `NodeVector` even for a single
// note.
class SnapshotTest : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        MakeMap();
        all.push_back(a);
        all.push_back(b);
        all.push_back(c);
    }
    // Files the record, lets the caller change, and ends the event.
    template <class Change>
    void Edit(Change change) {
        // The change runs inside the open group; closing first would leave a record filed by
        // `change` outside the event that Undo takes back.
        change();
        manager.CloseGroup();
    }
    NodeVector all;
};

// Inherited values stay inherited after undo, rather than becoming the notes' own: what the
// notes show is the same, and a later change of the default still reaches them.
TEST_F(SnapshotTest, AFontChangeOnThreeNotesUndoesAndRedoesKeepingInheritance) {
    watched = {"NameFont", "NameBold", "Color"};
    // A gets its own NameBold and B its own Color, while C has neither, so the edit overwrites a
    // mix of own and inherited values.
    a->Set("NameBold", "true");
    b->Set("Color", "red");
    std::string const before = Text();
    Edit([&] {
        UndoableFontChange::UndoFor(all, &manager, "Color", "Change Font");
        for (Node* note : all) {
            note->Set("NameFont", "Courier");
            note->Set("NameBold", "false");
            note->Set("Color", "blue");
        }
    });
    std::string const after = Text();
    ExpectUndoRedo(before, after, "Change Font");
    // `ExpectUndoRedo` leaves the edit redone, so one more undo is needed to look at the undone
    // notes.
    manager.Undo();
    // The edit gave C its own "blue"; undo has to remove that value, since writing back the
    // inherited colour would look the same but cut C off from its default.
    EXPECT_FALSE(NodeDefaults(c).HasImmediate("Color"));
    EXPECT_TRUE(NodeDefaults(a).HasImmediate("NameBold"));
}

TEST_F(SnapshotTest, AMoveWithReorderAndResizeComesBackWhole) {
    Node* box = Note("box", 1, 4, 6, 4, map);
    std::string const before = Text();
    NodeVector moved;
    moved.push_back(a);
    Edit([&] {
        UndoableMove::UndoFor(moved, &manager, "Move");
        // Changes parent, order and position at once; the size follows below, and a single record
        // has to bring all of it back.
        NodePosition(a).DoMoveToInternal(box, nullptr, 2, 2);
        a->SetDouble("Width", 5);
        a->SetDouble("Height", 3);
    });
    std::string const after = Text();
    ExpectUndoRedo(before, after, "Move");
    manager.Undo();
    EXPECT_EQ(a->Father(), map);
    EXPECT_EQ(map->Son(), a);
}

TEST_F(SnapshotTest, UndoMovesANoteBackAfterItsOldElder) {
    std::string const before = Text();
    NodeVector moved;
    moved.push_back(c);
    Edit([&] {
        UndoableMove::UndoFor(moved, &manager, "Move");
        // The null elder makes C the first child. As its coordinates stay the same, restoring only
        // the position would leave it in front of A.
        NodePosition(c).DoMoveToInternal(map, nullptr, 8, 1);  // to the front, same place
    });
    EXPECT_EQ(map->Son(), c);
    manager.Undo();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(c->ElderBrother(), b);
}

TEST_F(SnapshotTest, ACreationTogglesOneRecordBetweenTheStacks) {
    Node* made = Note("new", 12, 1, 2, 1, map);
    NodeVector created;
    created.push_back(made);
    std::string const after = Text();
    // Weak, so that the test itself doesn't keep the record alive: if `lock` succeeds after the
    // undo, something else still owns it.
    std::weak_ptr<UndoableCreate> record;
    Edit([&] { record = UndoableCreate::UndoFor(created, &manager, "Create note"); });
    manager.Undo();
    EXPECT_TRUE(made->IsHidden());
    auto held = record.lock();
    ASSERT_NE(held, nullptr);  // the same record waits on the redo stack
    // Drops the test's own reference before the redo, which then runs with the record held as it
    // normally is.
    held.reset();
    manager.Redo();
    EXPECT_EQ(Text(), after);
    EXPECT_EQ(made->ElderBrother(), c);
}

TEST_F(SnapshotTest, ASelectionThatDoesNotChangeFilesNothing) {
    NodeVector now;
    now.push_back(a);
    now.push_back(b);
    NodeVector same;
    same.push_back(b);
    same.push_back(a);
    // Both lists hold A and B, in different order; the comparison ignores order, so no record is
    // made and nothing is left to undo.
    EXPECT_EQ(UndoableSelection::UndoFor(now, same, &manager, "Select"), nullptr);
    EXPECT_FALSE(manager.CanUndo());
}

TEST_F(SnapshotTest, UndoingASelectionFromNoneClearsItAndRedoSelectsAgain) {
    NodeVector none;
    NodeVector chosen;
    chosen.push_back(b);
    chosen.push_back(c);
    Edit([&] {
        UndoableSelection::UndoFor(none, chosen, &manager, "Select All");
        NodeSelection(b).Select();
        NodeSelection(c).Select(true);
    });
    manager.Undo();
    EXPECT_EQ(Selected(), "");
    manager.Redo();
    EXPECT_EQ(Selected(), " B C");
    manager.Undo();
    EXPECT_EQ(Selected(), "");
}

TEST_F(SnapshotTest, TimelinePlacesComeBack) {
    watched = {"StartDate", "EndDate", "TimelineBand"};
    NodeVector notes;
    notes.push_back(a);
    std::string const before = Text();
    Edit([&] {
        UndoableTimeline::UndoFor(notes, &manager, "StartDate", "EndDate", "Timeline change");
        a->Set("StartDate", "2020-01-02");
        a->SetLong("TimelineBand", 3);
    });
    // Read back from the note instead of repeating the literal, so the redo check doesn't depend
    // on how the date is written as text.
    std::string const start = a->GetString("StartDate");
    EXPECT_NE(Text(), before);
    manager.Undo();
    EXPECT_EQ(a->GetLong("TimelineBand"), 0);
    // B never had a StartDate set, so it shows what an untouched note reads; A must match it
    // again.
    EXPECT_EQ(NodeFacade(a).GetDate("StartDate").IsNever(),
              NodeFacade(b).GetDate("StartDate").IsNever());
    manager.Redo();
    EXPECT_EQ(a->GetString("StartDate"), start);
    EXPECT_EQ(a->GetLong("TimelineBand"), 3);
}

TEST_F(SnapshotTest, UndoingATextChangePostsTheNoticeOnceWithTheDocumentObject) {
    // Needs a document of its own, as the notice carries the document object and the record goes
    // to that document's undo manager.
    auto hypertext = std::make_unique<Hypertext>();
    Node* note = Node::Create("text", hypertext->GetRoot(), nullptr, 0, 0, false);
    std::shared_ptr<PlxDocument> document = PlxDocument::Create(std::move(hypertext));
    note->GetContent()->SetText("first");
    int heard = 0;
    void const* const sender = document.get();
    platform::Observation token(platform::NotificationCenter::Default(),
                                UndoableTextChange::kTextHasChanged,
                                [&](platform::Notification const& notice) {
                                    if (notice.object == sender) ++heard;
                                });
    platform::UndoManager* undo = document->UndoManager();
    // Filed while the text is "first". "second" is set only after the group is closed, so the
    // record can pick it up for redo no earlier than the undo.
    UndoableTextChange::UndoFor(note, undo, "Standard Size Text");
    undo->CloseGroup();
    note->GetContent()->SetText("second");
    undo->Undo();
    // The observer was already listening when "second" was set directly, so a count of 1 means
    // that only the undo posted a notice.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(note->GetContent()->GetText(), "first");
    undo->Redo();
    EXPECT_EQ(note->GetContent()->GetText(), "second");
    // The callback refers to locals of this test, so it is detached before the document goes and
    // the main queue is drained.
    token.Reset();
    document.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

// Doubles of the views.
class SnapshotExpandView : public UndoExpandTarget {
public:
    // Counts notes, not calls: three notes through one undo and one redo make 6.
    void DoExpand(NodeVector const& notes) override { toggled += static_cast<int>(notes.size()); }
    int toggled = 0;
};

class SnapshotTabBar : public UndoTabBar {
public:
    // Toggles: a tab already in the bar is taken out, another is appended. Undo and redo can
    // therefore make the same call.
    void InsertTab(std::shared_ptr<UndoTab> const& tab) override {
        auto it = std::find(tabs.begin(), tabs.end(), tab);
        if (it != tabs.end())
            tabs.erase(it);
        else
            tabs.push_back(tab);
    }
    std::vector<std::shared_ptr<UndoTab>> tabs;
};

struct SnapshotScroll : SavedViewState {
    explicit SnapshotScroll(int s) : scroll(s) {}
    int scroll;
};

class SnapshotView : public UndoViewStateView {
public:
    std::unique_ptr<SavedViewState> CopyViewState() const override {
        return std::make_unique<SnapshotScroll>(scroll);
    }
    void RestoreSavedViewState(SavedViewState const& state) override {
        // The unchecked cast relies on the state having come from this class's own
        // `CopyViewState`.
        scroll = static_cast<SnapshotScroll const&>(state).scroll;
    }
    void DoLayout() override { ++layouts; }
    int scroll = 0;
    int layouts = 0;
};

TEST_F(SnapshotTest, ExpansionTogglesAndAGoneViewIsLeftAlone) {
    auto view = std::make_shared<SnapshotExpandView>();
    Edit([&] { UndoableExpand::UndoFor(all, view, &manager, "Expand"); });
    manager.Undo();
    manager.Redo();
    EXPECT_EQ(view->toggled, 6);
    // Releases the test's only reference to the view; the undo that follows must still move the
    // record to the redo stack.
    view.reset();
    manager.Undo();  // nothing to tell
    EXPECT_TRUE(manager.CanRedo());
}

TEST_F(SnapshotTest, UndoingANewTabClosesItAndRedoInsertsItAgain) {
    auto bar = std::make_shared<SnapshotTabBar>();
    std::weak_ptr<UndoTab> watch;
    {
        auto tab = std::make_shared<UndoTab>();
        watch = tab;
        Edit([&] {
            UndoableNewTab::UndoFor(tab, bar, &manager, "New Tab");
            // Filing the record doesn't insert the tab; the caller does. The inner scope then
            // ends, leaving the bar and the record as holders.
            bar->InsertTab(tab);
        });
    }
    manager.Undo();
    EXPECT_TRUE(bar->tabs.empty());
    EXPECT_FALSE(watch.expired());  // the record keeps the closed tab
    manager.Redo();
    ASSERT_EQ(bar->tabs.size(), 1u);
    EXPECT_EQ(bar->tabs[0], watch.lock());
}

TEST_F(SnapshotTest, AViewStateComesBackAndIsLaidOut) {
    auto view = std::make_shared<SnapshotView>();
    view->scroll = 5;
    Edit([&] {
        // Copies scroll 5 before the change to 9. Undo must save 9 before it restores 5, or redo
        // would have nothing to return to.
        UndoableViewState::UndoFor(view, &manager, "Focus View");
        view->scroll = 9;
    });
    manager.Undo();
    EXPECT_EQ(view->scroll, 5);
    manager.Redo();
    EXPECT_EQ(view->scroll, 9);
    // One layout for the undo and one for the redo; the edit itself asks for none.
    EXPECT_EQ(view->layouts, 2);
}

}  // namespace
}  // namespace plx::test
