/*
 * Checks where PlxMapViewNoteCreator puts a new note: its container, the sibling it follows and
 * its position. One table drives Prepare with selections and modifier keys, a second drives
 * ActionForPoint with an optional menu point and carries out the action, and a last test covers
 * containers that refuse children. The tests share one small tree and set the creator's public
 * fields directly, before the call that works out the place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "editing/NodeCreateAction.h"
#include "mapview/PlxMapViewNoteCreator.h"
#include "model/Adornment.h"
#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "support/DocumentFixture.h"

namespace plx {
namespace {

// A shown container holding `first`, `second` (at 5, 6) and an adornment last; `second` has a
// child.
class NoteCreatorTest : public test::DocumentFixture {
protected:
    // The adornment is created after `second`, the youngest son at that moment, so the last child
    // and the last ordinary child differ. The menu cases rely on that difference.
    void SetUp() override {
        DocumentFixture::SetUp();
        shown = Make("shown");
        first = Make("first", shown, 1, 1);
        second = Make("second", shown, 5, 6);
        secondChild = Make("second's child", second);
        adornment = Adornment::Create(shown, shown->YoungestSon(), 9, 9, false);
        // Read from the document's defaults rather than written as a number, so the expected place
        // before `second` follows a changed default.
        width = NodeDefaults(second).GetDefaultAsDouble("Width");
    }
    // Sets only how the container is shown, the selection and the parent; modifier keys keep their
    // defaults until a test sets them.
    PlxMapViewNoteCreator Creator(ShownAs as, Node* selection) const {
        PlxMapViewNoteCreator creator;
        creator.shownAs = as;
        creator.selected = selection;
        creator.viewParent = shown;
        return creator;
    }

    Node* shown = nullptr;
    Node* first = nullptr;
    Node* second = nullptr;
    Node* secondChild = nullptr;
    Node* adornment = nullptr;
    double width = 0;
};

enum class Keys { kNone, kShift, kShiftOption, kControl };
enum class Pick { kNone, kFirst, kSecond, kShown };
// Elder::kNone means no elder brother, so the new note becomes the first child.
enum class Elder { kNone, kFirst, kSecond, kSecondChild };
enum class Where { kNearby, kBefore, kOrigin };

// One row of the table: the inputs are the view kind, selection and keys, the rest is the expected
// outcome. The label becomes the test's name, so it must be unique and made of letters, digits or
// underscores.
struct PlaceCase {
    char const* label;
    ShownAs as;
    Pick selected;
    Keys keys;
    Pick container;
    Elder elder;
    Where pos;
};

class PlaceTest : public NoteCreatorTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    Node* NoteOf(Pick pick) const {
        switch (pick) {
            case Pick::kFirst:
                return first;
            case Pick::kSecond:
                return second;
            case Pick::kShown:
                return shown;
            // kNone ends here: as a selection it means nothing is selected, and as an expected
            // value it means a null pointer.
            default:
                return nullptr;
        }
    }
    Node* NoteOf(Elder elder) const {
        switch (elder) {
            case Elder::kFirst:
                return first;
            case Elder::kSecond:
                return second;
            case Elder::kSecondChild:
                return secondChild;
            default:
                return nullptr;
        }
    }
};

TEST_P(PlaceTest, ChoosesContainerElderAndPosition) {
    PlaceCase const& c = GetParam();
    PlxMapViewNoteCreator creator = Creator(c.as, NoteOf(c.selected));
    // Shift and option together set both flags, as option refines shift: shift alone appends after
    // the last child, with option the note goes first.
    creator.shift = c.keys == Keys::kShift || c.keys == Keys::kShiftOption;
    creator.option = c.keys == Keys::kShiftOption;
    creator.control = c.keys == Keys::kControl;
    creator.Prepare();
    EXPECT_EQ(creator.container, NoteOf(c.container));
    EXPECT_EQ(creator.elder, NoteOf(c.elder));
    // Left as it is for kOrigin, so those cases expect a default SPoint.
    SPoint expected;
    if (c.pos == Where::kNearby) expected = NodePosition(second).NearbyPlace();
    // `second` lies at (5, 6), so the new note goes to its left on the same row, with a gap of 0.5
    // between them. With a default width of 3, x would be 5 - 3 - 0.5 = 1.5.
    if (c.pos == Where::kBefore) expected = SPoint(5 - width - 0.5, 6);
    EXPECT_EQ(creator.pos, expected);
}

// With `second` selected, the outline rows show what the keys change: none gives a sibling after
// it, control a sibling between `first` and it, and shift a child of it. Selecting the shown
// container itself gives its first child in both kinds of view.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceTest,
    ::testing::Values(PlaceCase{"MapFollowsTheSelection", ShownAs::kMap, Pick::kSecond, Keys::kNone,
                                Pick::kShown, Elder::kSecond, Where::kNearby},
                      PlaceCase{"MapControlGoesBefore", ShownAs::kMap, Pick::kSecond,
                                Keys::kControl, Pick::kShown, Elder::kFirst, Where::kBefore},
                      PlaceCase{"MapShownSelectedIsFirstChild", ShownAs::kMap, Pick::kShown,
                                Keys::kNone, Pick::kShown, Elder::kNone, Where::kOrigin},
                      PlaceCase{"OutlineShownSelectedIsFirstChild", ShownAs::kOther, Pick::kShown,
                                Keys::kNone, Pick::kShown, Elder::kNone, Where::kOrigin},
                      PlaceCase{"OutlineSibling", ShownAs::kOther, Pick::kSecond, Keys::kNone,
                                Pick::kShown, Elder::kSecond, Where::kNearby},
                      PlaceCase{"OutlineShiftIsLastChild", ShownAs::kOther, Pick::kSecond,
                                Keys::kShift, Pick::kSecond, Elder::kSecondChild, Where::kOrigin},
                      PlaceCase{"OutlineShiftOptionIsFirstChild", ShownAs::kOther, Pick::kSecond,
                                Keys::kShiftOption, Pick::kSecond, Elder::kNone, Where::kOrigin},
                      PlaceCase{"OutlineControlGoesBefore", ShownAs::kOther, Pick::kSecond,
                                Keys::kControl, Pick::kShown, Elder::kFirst, Where::kBefore},
                      PlaceCase{"OutlineNothingSelected", ShownAs::kOther, Pick::kNone, Keys::kNone,
                                Pick::kShown, Elder::kNone, Where::kOrigin}),
    [](auto const& info) { return std::string(info.param.label); });

// A menu's place: the note goes exactly there, after the selection or, with none, after the
// last ordinary child. A menu at the origin is a place like any other; no menu at all places the
// note as the keyboard does.
struct MenuCase {
    char const* label;
    bool withSelection;
    // Empty means no menu was used, which differs from a menu at (0, 0); a test for a zero point
    // would confuse the two.
    std::optional<SPoint> menu;
    // Must be true exactly when `menu` is empty, since the test dereferences `menu` whenever this
    // is false.
    bool keyboard;
};

class MenuPlaceTest : public NoteCreatorTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuPlaceTest, PlacesTheNoteWhereTheMenuWas) {
    MenuCase const& c = GetParam();
    PlxMapViewNoteCreator creator = Creator(ShownAs::kMap, c.withSelection ? first : nullptr);
    SPoint const nearby = NodePosition(first).NearbyPlace();  // before a note is made
    std::unique_ptr<NodeCreateAction> action = creator.ActionForPoint(c.menu);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(creator.container, shown);
    // The note is read from the action only after Redo has carried out the creation.
    action->Redo();
    Node* made = action->CreatedNode();
    ASSERT_NE(made, nullptr);
    NodeFacade const note(made);
    EXPECT_EQ(note.Father(), shown);
    EXPECT_EQ(note.Name(), "untitled");
    // With `first` selected the note lands between `first` and `second`. With no selection it
    // follows `second`, not the adornment, although the adornment is the container's youngest son.
    Node* const after = c.withSelection ? first : c.keyboard ? nullptr : second;
    EXPECT_EQ(note.ElderBrother(), after);
    if (c.keyboard) {
        EXPECT_EQ(creator.pos, c.withSelection ? nearby : SPoint());
    } else {
        // The point must reach both the stored attributes of the note and the creator's own `pos`.
        EXPECT_EQ(SPoint(note.GetDouble("Xpos"), note.GetDouble("Ypos")), *c.menu);
        EXPECT_EQ(creator.pos, *c.menu);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPlaceTest,
    ::testing::Values(MenuCase{"AfterTheSelection", true, SPoint(3, 4), false},
                      MenuCase{"AfterTheLastOrdinaryChild", false, SPoint(3, 4), false},
                      MenuCase{"AtTheOrigin", true, SPoint(0, 0), false},
                      MenuCase{"NoMenuIsTheKeyboard", true, std::nullopt, true}),
    [](auto const& info) { return std::string(info.param.label); });

// Reaches the refusing container by two routes: shift makes the selected adornment the parent, and
// a map showing the adornment with nothing selected uses it as the view's parent. Both entry
// points answer with a null action, so callers must check before using it.
TEST_F(NoteCreatorTest, AContainerThatTakesNoChildrenYieldsNoAction) {
    // Guards the premise: if adornments took children, the null results below would say nothing
    // about refusal.
    ASSERT_FALSE(NodeFacade(adornment).CanReceiveChildren());
    PlxMapViewNoteCreator creator = Creator(ShownAs::kOther, adornment);
    creator.shift = true;  // a child of the adornment
    EXPECT_EQ(creator.Action(), nullptr);
    PlxMapViewNoteCreator inside = Creator(ShownAs::kMap, nullptr);
    inside.viewParent = adornment;
    EXPECT_EQ(inside.ActionForPoint(SPoint(3, 4)), nullptr);
}

}  // namespace
}  // namespace plx
