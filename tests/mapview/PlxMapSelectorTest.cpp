// The map's selector: the selection kept in the document, the notices each change sends, the
// direction flags, range selection on the map and in the outline, and restoring a saved
// selection that names a deleted note.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mapview/MapItemView.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapItemManager.h"
#include "model/Adornment.h"
#include "model/HypertextSelection.h"
#include "model/NodeDeleter.h"
#include "model/NodeSelection.h"

namespace plx {
namespace {

using mapkit::Log;
using mapkit::MapFixture;

// Counts the controller's selection notices.
class NoticeController : public mapkit::RecordingController {
public:
    using RecordingController::RecordingController;
    // The overrides count and do not call the base class, so a notice has no other effect in these
    // tests.
    void WillChangeSelection() override { ++will; }
    void DidChangeSelection() override { ++did; }
    int will = 0;
    int did = 0;
};

// Puts three visible notes, child, sibling and third, in the shown container and swaps the kit's
// controller for the counting one. The tests change the selection through the map's selector and
// read the result back from the document.
class SelectorFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        notices = std::make_unique<NoticeController>(log);
        // The controller learns its map before it is attached, so a call that attaching brings on
        // already finds it set.
        notices->mapView = map;
        map->SetViewController(notices.get());
        sibling = Make("sibling", container, 3, 1);
        third = Make("third", container, 5, 1);
        Show(container);
        // Each note gets a visible record here. Without one, InfoFor would answer the shared null
        // record and the range tests would have no row to work from.
        for (Node* note : {child, sibling, third}) Record(note, true);
    }
    // Undoes SetUp backwards: the map lets go of the controller before it is destroyed, and the
    // base takes the map itself down last.
    void TearDown() override {
        map->SetViewController(nullptr);
        notices.reset();
        MapFixture::TearDown();
    }
    PlxMapSelector& Selector() { return map->Selector(); }
    // Reads the document afresh on each call and not the selector, so a test sees where the
    // selection is really kept.
    NodeVector Selected() const { return HypertextSelection(doc.get()).SelectedNodes(); }
    // Call this after arranging a test, since building the fixture or selecting through the
    // document may already have counted notices.
    void Reset() { notices->will = notices->did = 0; }

public:
    // The fixture's notes by name.
    Node* N(std::string const& name) const {
        // Public because the case lambdas stand outside the class. Every name other than these two
        // answers third, so a case has to spell them exactly.
        if (name == "child") return child;
        if (name == "sibling") return sibling;
        return third;
    }

protected:
    std::unique_ptr<NoticeController> notices;
    Node* sibling = nullptr;
    Node* third = nullptr;
};

// One change of the selection: what is selected first, what is done, what is selected then, and
// how many did notices it sends. The will notice has no field, because each case expects exactly
// one.
struct NoticeCase {
    char const* name;
    // What is selected before, by the fixture's names.
    std::vector<char const*> before;
    std::function<void(SelectorFixture&, PlxMapSelector&)> change;
    // Order counts, since the test compares whole vectors.
    std::vector<char const*> after;
    int did;
};

class SelectorNotices : public SelectorFixture, public ::testing::WithParamInterface<NoticeCase> {};

// Arranges the selection through the document, zeroes the counters, runs the change through the
// selector and compares both the document and the notices with the case.
TEST_P(SelectorNotices, SendsTheNoticesOfTheChange) {
    NoticeCase const& c = GetParam();
    NodeVector before;
    for (char const* name : c.before) before.push_back(N(name));
    HypertextSelection(doc.get()).Select(before);
    Reset();
    c.change(*this, Selector());
    NodeVector after;
    for (char const* name : c.after) after.push_back(N(name));
    EXPECT_EQ(Selected(), after);
    // The will notice comes even when nothing changes in the end: selecting the note that is
    // already the only one gives will 1 and did 0.
    EXPECT_EQ(notices->will, 1);
    EXPECT_EQ(notices->did, c.did);
    // The view state is held against the expected notes only if a did notice went out. With did at
    // 0 it is compared with itself, so the line then asks nothing.
    EXPECT_EQ(map->ViewState()->Selection(), notices->did ? after : map->ViewState()->Selection())
        << "the tab keeps what was selected";
}

// Clearing an empty selection still sends a did notice, while selecting null on an empty one sends
// none. Extend toggles: with child and third selected, extending by child drops it and leaves
// third.
INSTANTIATE_TEST_SUITE_P(
    Operations, SelectorNotices,
    ::testing::Values(
        NoticeCase{"ClearEmpty", {}, [](auto&, auto& s) { s.ClearSelection(); }, {}, 1},
        NoticeCase{"ClearSome", {"child"}, [](auto&, auto& s) { s.ClearSelection(); }, {}, 1},
        NoticeCase{"SelectNew",
                   {"child"},
                   [](auto& t, auto& s) { s.Select(t.N("sibling")); },
                   {"sibling"},
                   1},
        NoticeCase{"SelectTheOnlyOne",
                   {"child"},
                   [](auto& t, auto& s) { s.Select(t.N("child")); },
                   {"child"},
                   0},
        // Departure: the set shrank to that note, so the views hear of it.
        NoticeCase{"SelectOneOfMany",
                   {"child", "sibling"},
                   [](auto& t, auto& s) { s.Select(t.N("sibling")); },
                   {"sibling"},
                   1},
        NoticeCase{"ExtendAdds",
                   {"child"},
                   [](auto& t, auto& s) { s.Select(t.N("third"), Extend::kYes); },
                   {"child", "third"},
                   1},
        NoticeCase{"ExtendToggles",
                   {"child", "third"},
                   [](auto& t, auto& s) { s.Select(t.N("child"), Extend::kYes); },
                   {"third"},
                   1},
        NoticeCase{"NullClears",
                   {"child"},
                   [](auto&, auto& s) { s.Select(nullptr, Extend::kYes); },
                   {},
                   1},
        NoticeCase{
            "NullOnNothing", {}, [](auto&, auto& s) { s.Select(nullptr, Extend::kNo); }, {}, 0},
        NoticeCase{"EmptyListClears",
                   {"child"},
                   [](auto&, auto& s) { s.SelectNodes({}, Extend::kNo); },
                   {},
                   1},
        NoticeCase{"ListReplaces",
                   {"child"},
                   [](auto& t, auto& s) {
                       // The list runs against the order the notes were made in, which shows that
                       // the selection keeps the order it was handed.
                       s.SelectNodes(NodeVector{t.N("third"), t.N("sibling")}, Extend::kNo);
                   },
                   {"third", "sibling"},
                   1},
        NoticeCase{"SetSelection",
                   {"third"},
                   [](auto& t, auto& s) { s.SetSelection(NodeVector{t.N("child")}); },
                   {"child"},
                   1}),
    [](auto const& info) { return std::string(info.param.name); });

// With no shown container there is no document to clear, so not even the will notice goes out.
// ClearEmpty, which has a container, expects one of each.
TEST_F(SelectorFixture, WithoutADocumentClearingDoesNothing) {
    map->SetParent(nullptr);
    Reset();
    Selector().ClearSelection();
    EXPECT_EQ(notices->will, 0);
    EXPECT_EQ(notices->did, 0);
}

// OldSelection holds what was selected before the last change. The first select starts from
// nothing and leaves it empty; the second replaces child, so child is what has to be drawn again
// without its mark.
TEST_F(SelectorFixture, ARemovedNoteIsRepaintedWithTheAddedOne) {
    Selector().Select(child);
    EXPECT_EQ(Selector().OldSelection(), NodeVector());
    Selector().Select(sibling);
    EXPECT_EQ(Selector().OldSelection(), NodeVector{child});
    EXPECT_TRUE(NodeSelection(sibling).IsSelected());
    EXPECT_FALSE(map->InfoFor(child)->IsSelected()) << "the mark the item views draw from";
}

TEST_F(SelectorFixture, TheDirectionSetsTheDocumentsFlags) {
    HypertextSelection const selection(doc.get());
    // The two flags exclude each other: setting one direction has to clear the other.
    Selector().SetSelectionDirection(SelectionDirection::kUp);
    EXPECT_TRUE(selection.IsSelectingUp());
    EXPECT_FALSE(selection.IsSelectingDown());
    Selector().SetSelectionDirection(SelectionDirection::kDown);
    EXPECT_FALSE(selection.IsSelectingUp());
    EXPECT_TRUE(selection.IsSelectingDown());
    // A plain selection goes back to none; a null note with extend keeps the direction.
    Selector().Select(child, Extend::kYes);
    Selector().Select(nullptr, Extend::kYes);
    EXPECT_EQ(Selector().GetSelectionDirection(), SelectionDirection::kDown);
    Selector().Select(child);
    EXPECT_EQ(Selector().GetSelectionDirection(), SelectionDirection::kNone);
    EXPECT_FALSE(selection.IsSelectingDown());
}

TEST_F(SelectorFixture, RangeOnTheMapTogglesTheClickedNote) {
    map->BeMap();
    Selector().Select(child);
    // A map has no rows to fill in between, so sibling stays out. The first call adds third to
    // child, and the same call again takes third away.
    Selector().RangeSelect(map->InfoFor(third));
    EXPECT_EQ(Selected(), (NodeVector{child, third}));
    Selector().RangeSelect(map->InfoFor(third));
    EXPECT_EQ(Selected(), NodeVector{child});
}

// There is no selected note to start the range from, so even in the outline it shrinks to the
// clicked note.
TEST_F(SelectorFixture, RangeWithNothingSelectedSelectsTheNoteAlone) {
    map->BeOutline();
    Selector().RangeSelect(map->InfoFor(sibling));
    EXPECT_EQ(Selected(), NodeVector{sibling});
}

TEST_F(SelectorFixture, RangeInTheOutlineSelectsEveryRowBetweenAndSkipsAdornments) {
    map->BeOutline();
    // Created behind the youngest son, which is still third at this point. With last made
    // afterwards the rows run child, sibling, third, adornment, last.
    Node* adornment = Adornment::Create(container, container->YoungestSon(), 0, 0, false);
    Node* last = Make("last", container);
    // The adornment sits between third and last in outline order.
    for (Node* note : {adornment, last}) Record(note, true);
    map->InfoFor(container, CanCreate::kYes);
    // Upwards: from a lower note to a higher one.
    Selector().Select(last);
    // The range runs from last up to sibling and takes in both ends: sibling, third and last make
    // three. The adornment lies inside it and is skipped; child lies above it.
    Selector().RangeSelect(map->InfoFor(sibling));
    NodeVector selected = Selected();
    EXPECT_EQ(selected.size(), 3u);
    for (Node* note : {sibling, third, last})
        EXPECT_TRUE(selected.HasNode(note)) << NodeFacade(note).Name();
    EXPECT_FALSE(selected.HasNode(adornment));
    EXPECT_FALSE(selected.HasNode(child));
}

TEST_F(SelectorFixture, ValidateAndSelectLeavesOutADeletedNote) {
    NodeVector const saved{child, third, sibling};
    // The saved vector still holds the pointer to third after the deletion, so the selector has to
    // sort it out before selecting. The other two keep their order.
    NodeDeleter(third).Delete();
    Selector().ValidateAndSelect(saved);
    EXPECT_EQ(Selected(), (NodeVector{child, sibling}));
}

// Selecting one note hands the keyboard to its item view (the one the map installed for it);
// adding a note to the selection leaves the keyboard where it is, and selecting none gives it to
// the map.
TEST_F(SelectorFixture, ASelectedNotesItemViewTakesTheKeyboard) {
    // The first responder is kept per window, so each check asks about the map's own window.
    QWidget* const shown = map->window();
    Selector().Select(child);
    // Asked for after the select, because selecting is what installs the item view.
    MapItemView* const item = map->ItemManager().ItemViewOf(map->InfoFor(child));
    ASSERT_NE(item, nullptr) << "selecting installs the note's item view";
    EXPECT_EQ(platform::Responder::FirstResponder(shown), item);

    Selector().Select(sibling, Extend::kYes);
    EXPECT_EQ(platform::Responder::FirstResponder(shown), item);

    // A list of one note that replaces the selection hands over the keyboard just as a plain
    // select does.
    Selector().SelectNodes(NodeVector{third}, Extend::kNo);
    MapItemView* const thirds = map->ItemManager().ItemViewOf(map->InfoFor(third));
    ASSERT_NE(thirds, nullptr);
    EXPECT_EQ(platform::Responder::FirstResponder(shown), thirds);

    Selector().MakeFirstResponder(nullptr);
    EXPECT_EQ(platform::Responder::FirstResponder(shown), map);
}

TEST_F(SelectorFixture, AnInteriorNoteNeverTakesTheKeyboard) {
    // The record is made again, now as an interior note. The document still marks the note
    // selected, but no item view is there to take the keyboard.
    Record(sibling, true, /*inside=*/true);
    Selector().Select(sibling);
    EXPECT_TRUE(NodeSelection(sibling).IsSelected());
    EXPECT_EQ(map->InfoFor(sibling)->View(), nullptr) << "no item view installed for it";
}

}  // namespace
}  // namespace plx
