// The commands on a note's own settings and on the view: text windows count one to nine notes,
// adornments left out; the key-attributes item is titled for what it will do; the prototype menu
// adds the prototype its item names and nothing for another title; an alias's original is shown
// in its own container and selected; the split, guides, smart quotes and the cover page.

#include <gtest/gtest.h>

#include <QAction>

#include "action/Stamp.h"
#include "attributes/BuiltInPrototypes.h"
#include "document/Prefs.h"
#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/PlxMapViewControllerViewActions.h"
#include "mapview/IViewState.h"
#include "mapview/PlxMapSelector.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/QuarnewellFacade.h"
#include "windows/ViewState.h"

namespace plx {
namespace {

using commandkit::CommandFixture;
using commandkit::View;

// The tests send commands to the view controller by action name and then read the result from the
// notes, the view state, the document or the undo manager. Whether a command is enabled often
// depends on the selection and the kind of view, so a test sets these first, asks, and only then
// runs the command. Some commands take their argument from the menu item's title, and validation
// writes a title or check mark back to the item. The fixture starts each test with the same
// container shown, which the navigation tests use as the place to return to.
class ViewCommandTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        Show(container);
    }
    // Validates the action with a menu item and answers the item as left.
    bool Validate(char const* action, QAction& item) {
        // Validation is handed only the item, so the action name has to be stored on it first.
        platform::Responder::SetActionName(item, action);
        return ours->ValidateMenuItem(item);
    }
    void RunWithTitle(char const* action, char const* title) {
        QAction item(QString::fromUtf8(title));
        ours->Dispatch(action, &item);
        // Closes the undo group after each dispatch, so that commands run one after another do not
        // share a group.
        undo.CloseGroup();
    }
};

struct TextWindowCase {
    int notes;
    int adornments;
    bool enabled;
};

class TextWindowCount : public ViewCommandTest,
                        public ::testing::WithParamInterface<TextWindowCase> {};

TEST_P(TextWindowCount, CountsNotesButNotAdornments) {
    TextWindowCase const& c = GetParam();
    // The selections below extend what is already selected, so a leftover selection would be
    // counted too.
    map->Selector().ClearSelection();
    for (int i = 0; i < c.notes; ++i)
        map->Selector().Select(Note("n" + std::to_string(i), i, 0, 1, 1), Extend::kYes);
    // Selected just as the notes are, so only the command's own counting can leave them out.
    for (int i = 0; i < c.adornments; ++i)
        map->Selector().Select(
            NodeMaker(doc.get()).MakeAdornment("a" + std::to_string(i), container, nullptr),
            Extend::kYes);
    EXPECT_EQ(Enabled("textWindow:"), c.enabled);
}

// Both ends of the range are tried: 1 and 9 notes enable the command, 0 and 10 do not. With 9
// notes and 3 adornments twelve things are selected, yet the command stays enabled because nine of
// them count; two adornments alone count as none.
INSTANTIATE_TEST_SUITE_P(Selections, TextWindowCount,
                         ::testing::Values(TextWindowCase{0, 0, false}, TextWindowCase{1, 0, true},
                                           TextWindowCase{9, 0, true}, TextWindowCase{10, 0, false},
                                           TextWindowCase{9, 3, true},
                                           TextWindowCase{0, 2, false}));

struct KeyAttributeCase {
    char const* keys;  // the note's own KeyAttributes
    // The starting value of HideKeyAttributes; running the command must leave the opposite.
    bool hidden;
    bool enabled;
    char const* title;
};

class KeyAttributeTitles : public ViewCommandTest,
                           public ::testing::WithParamInterface<KeyAttributeCase> {};

TEST_P(KeyAttributeTitles, NameWhatTheItemWillDo) {
    KeyAttributeCase const& c = GetParam();
    NodeFacade note(child);
    // An empty entry leaves the attribute unset on the note instead of writing an empty value.
    if (*c.keys) note.SetString("KeyAttributes", c.keys);
    note.SetBoolean("HideKeyAttributes", c.hidden);
    SelectInOrder({child});
    QAction item;
    item.setCheckable(true);
    // Starts checked, so that the disabled case can show that validation removes the mark; on a
    // fresh item the later check would prove nothing.
    item.setChecked(true);
    EXPECT_EQ(Validate("hideKeyAttributes:", item), c.enabled);
    EXPECT_EQ(item.text().toStdString(), c.title);
    // A disabled item has nothing to flip, so the case ends before the command is run.
    if (!c.enabled) {
        EXPECT_FALSE(item.isChecked());
        return;
    }
    Run("hideKeyAttributes:");
    EXPECT_EQ(note.GetBoolean("HideKeyAttributes"), !c.hidden);
}

// The title tells the next action, not the present state: with the attributes showing, the item
// reads "Hide Key Attributes" and running it sets HideKeyAttributes to true; with them hidden it
// reads "Show Key Attributes" and sets it to false.
INSTANTIATE_TEST_SUITE_P(
    Notes, KeyAttributeTitles,
    ::testing::Values(KeyAttributeCase{"", false, false, "No Key Attributes"},
                      KeyAttributeCase{"Checked;Color", false, true, "Hide Key Attributes"},
                      KeyAttributeCase{"Checked", true, true, "Show Key Attributes"}));

TEST_F(ViewCommandTest, KeyAttributesAreDisabledWithNothingSelected) {
    map->Selector().ClearSelection();
    EXPECT_FALSE(Enabled("hideKeyAttributes:"));
}

// The prototype menu's item titles name the prototype; a title it does not know makes nothing.
TEST_F(ViewCommandTest, BuiltInPrototypeAddsTheOneItsItemNames) {
    ASSERT_TRUE(Enabled("builtInPrototype:"));
    BuiltInPrototypes prototypes(doc.get());
    // The lookup only searches: it answers null here and does not make the prototype.
    EXPECT_EQ(prototypes.HasPersonPrototype(), nullptr);
    RunWithTitle("builtInPrototype:", "Person");
    Node* person = prototypes.HasPersonPrototype();
    ASSERT_NE(person, nullptr);
    EXPECT_TRUE(NodeFacade(person).GetBoolean("IsPrototype"));
    // Adding one prototype must not bring in the others.
    EXPECT_EQ(prototypes.HasEventPrototype(), nullptr);
    RunWithTitle("builtInPrototype:", "Event");
    EXPECT_NE(prototypes.HasEventPrototype(), nullptr);
    // Asked again, the same one.
    RunWithTitle("builtInPrototype:", "Person");
    // Compares the node itself, so a second prototype of the same name taking its place would
    // fail.
    EXPECT_EQ(prototypes.HasPersonPrototype(), person);
    // Read once two prototypes exist, so their container is there to be counted. The unknown title
    // must leave its number of children as it was.
    Node* const box = prototypes.HasContainer();
    std::size_t const before = Order(box).size();
    RunWithTitle("builtInPrototype:", "Nobody");
    EXPECT_EQ(Order(box).size(), before);
}

TEST_F(ViewCommandTest, BuiltInTemplatesAreMadeByTheItemsTitle) {
    EXPECT_TRUE(Enabled("builtInTemplate:"));
    RunWithTitle("builtInTemplate:", "HTML");
    // One title makes nested notes, so the path is followed down to the item inside the page.
    EXPECT_NE(HTPath("/Templates/HTML page/HTML item").Get(doc->GetRoot()), nullptr);
    RunWithTitle("builtInTemplate:", "Scrivener");
    EXPECT_NE(HTPath("/Templates/Scrivener").Get(doc->GetRoot()), nullptr);
    // Making templates changes the document, so the command is off while editing is not allowed.
    // Editing is turned on again before the fixture takes the document down.
    doc->SetCanEdit(false);
    EXPECT_FALSE(Enabled("builtInTemplate:"));
    doc->SetCanEdit(true);
}

TEST_F(ViewCommandTest, CoverPageLeavesTheOrder) {
    EXPECT_TRUE(Enabled("coverPage:"));
    // Names of the shown container's children in order; a cover page added among them or moving
    // them would change the list.
    std::vector<std::string> const before = Order(container);
    Run("coverPage:");
    EXPECT_EQ(Order(container), before);
}

TEST_F(ViewCommandTest, ShowOriginalShowsItsContainerAndSelectsIt) {
    // Placed in another container than its alias, so that showing it has to change what the view
    // shows.
    Node* original = Note("original", 1, 1, 2, 1, other);
    Node* alias = NodeMaker(doc.get()).MakeAlias(original, container, nullptr, 5, 5);
    ASSERT_NE(alias, nullptr);
    SelectInOrder({child});
    // An ordinary note has no original, so both commands are off until the alias is selected.
    EXPECT_FALSE(Enabled("showOriginal:"));
    EXPECT_FALSE(Enabled("showOriginalInNewTab:"));
    SelectInOrder({alias});
    ASSERT_TRUE(Enabled("showOriginal:"));
    Run("showOriginal:");
    EXPECT_EQ(map->Parent(), other);
    // The selection is the original itself, not the alias the command started from.
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector{original});
    EXPECT_EQ(undo.UndoActionName(), "Show Original");
    // The change of container is undoable: one undo brings the view back to where the alias is.
    undo.Undo();
    EXPECT_EQ(map->Parent(), container);
}

// With no tab to open, the original would take this tab's view: nothing happens.
TEST_F(ViewCommandTest, ShowOriginalInNewTabNeedsATab) {
    Node* original = Note("original", 1, 1, 2, 1, other);
    Node* alias = NodeMaker(doc.get()).MakeAlias(original, container, nullptr, 5, 5);
    SelectInOrder({alias});
    // Enabling follows from the selected alias alone, so it is the command itself that must hold
    // back when it runs.
    ASSERT_TRUE(Enabled("showOriginalInNewTab:"));
    Run("showOriginalInNewTab:");
    EXPECT_EQ(map->Parent(), container);
}

TEST_F(ViewCommandTest, SmartQuotesServeOneNoteAndFlip) {
    Node* second = Note("second", 5, 1, 2, 1);
    // Both notes get the same value, so the command is off because two are selected and not
    // because they differ.
    NodeFacade(child).SetBoolean("SmartQuotes", true);
    NodeFacade(second).SetBoolean("SmartQuotes", true);
    SelectInOrder({child, second});
    EXPECT_FALSE(Enabled("smartQuotes:"));
    SelectInOrder({child});
    QAction item;
    ASSERT_TRUE(Validate("smartQuotes:", item));
    EXPECT_TRUE(item.isChecked());
    Run("smartQuotes:");
    EXPECT_FALSE(NodeFacade(child).GetBoolean("SmartQuotes"));
    // The note outside the selection keeps its setting.
    EXPECT_TRUE(NodeFacade(second).GetBoolean("SmartQuotes"));
}

struct SplitCase {
    char const* action;
    double ratio;
};

class SplitCommands : public ViewCommandTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitCommands, SetTheViewStatesRatio) {
    // A quarter is none of the expected ratios, so a command that did nothing would fail in every
    // case.
    map->ViewState()->SetSplitRatio(0.25);
    ASSERT_TRUE(Enabled(GetParam().action));
    Run(GetParam().action);
    EXPECT_DOUBLE_EQ(map->ViewState()->SplitRatio(), GetParam().ratio);
}

// The ratio is the view's share: 0 leaves only the text, 1 only the view, and 0.5 divides the
// space equally.
INSTANTIATE_TEST_SUITE_P(Splits, SplitCommands,
                         ::testing::Values(SplitCase{"textOnly:", 0.0}, SplitCase{"viewOnly:", 1.0},
                                           SplitCase{"textAndView:", 0.5}));

// The preference is saved with the document: each flip marks it edited, though there is nothing
// to undo.
TEST_F(ViewCommandTest, GuidesAreTheMapsAndFlipTheDocumentsPreference) {
    Prefs* prefs = doc->GetPreferences();
    ASSERT_NE(prefs, nullptr);
    // Set directly, so the first flip is known to go from 1 to 0 whatever the default is.
    prefs->fUsingGuides = 1;
    QAction item;
    ASSERT_TRUE(Validate("useGuides:", item));
    EXPECT_TRUE(item.isChecked());
    int const changes = owner->ChangeCount();
    Run("useGuides:");
    EXPECT_EQ(prefs->fUsingGuides, 0);
    // Only growth is checked, since one flip may count as more than one change. The count is taken
    // again before the second flip, so that flipping back must mark the document as well.
    EXPECT_GT(owner->ChangeCount(), changes);
    int const flipped = owner->ChangeCount();
    Run("useGuides:");
    EXPECT_EQ(prefs->fUsingGuides, 1);
    EXPECT_GT(owner->ChangeCount(), flipped);
    EXPECT_FALSE(undo.CanUndo());
    // The same command is off in the outline, even though the preference belongs to the document
    // and not to the view.
    Become(View::kOutline);
    EXPECT_FALSE(Enabled("useGuides:"));
}

TEST_F(ViewCommandTest, ColumnsFlipInTheOutline) {
    Become(View::kOutline);
    QAction item;
    ASSERT_TRUE(Validate("useColumns:", item));
    EXPECT_FALSE(item.isChecked());
    Run("useColumns:");
    EXPECT_TRUE(map->ViewState()->ShowingColumns());
    // The item was not passed to the command, so its mark is out of date until it is validated
    // again.
    ASSERT_TRUE(Validate("useColumns:", item));
    EXPECT_TRUE(item.isChecked());
    Run("useColumns:");
    EXPECT_FALSE(map->ViewState()->ShowingColumns());
}

// The stamp the item names is applied to every selected note; a name without a stamp does
// nothing.
TEST_F(ViewCommandTest, StampsApplyToTheSelection) {
    Node* second = Note("second", 5, 1, 2, 1);
    // The stamp's action sets Checked, which makes its effect visible on each note.
    doc->GetStamps()->Add(Stamp("Done", "$Checked=true"));
    map->Selector().ClearSelection();
    EXPECT_FALSE(Enabled("applyStamp:"));
    SelectInOrder({child, second});
    ASSERT_TRUE(Enabled("applyStamp:"));
    // Tried before the real stamp, while Checked is still false, so that any effect of the unknown
    // name would show.
    RunWithTitle("applyStamp:", "Missing");
    EXPECT_FALSE(NodeFacade(child).GetBoolean("Checked"));
    RunWithTitle("applyStamp:", "Done");
    EXPECT_TRUE(NodeFacade(child).GetBoolean("Checked"));
    EXPECT_TRUE(NodeFacade(second).GetBoolean("Checked"));
    // This note was never selected, so the stamp must not reach it.
    EXPECT_FALSE(NodeFacade(other).GetBoolean("Checked"));
}

// Columns and checkboxes belong to the views that draw them.
TEST_F(ViewCommandTest, ColumnCommandsAreTheOutlines) {
    // Each command is asked in both kinds of view, and the map is entered anew each time because
    // the round before ended in the outline.
    for (char const* action : {"useColumns:", "nextColumn:", "previousColumn:"}) {
        Become(View::kMap);
        EXPECT_FALSE(Enabled(action)) << action;
        Become(View::kOutline);
        EXPECT_TRUE(Enabled(action)) << action;
    }
    // The test policies draw no checkboxes.
    EXPECT_FALSE(Enabled("useCheckbox:"));
}

TEST_F(ViewCommandTest, NavigateForwardFollowsTheDefaultLink) {
    Node* far = Note("far", 2, 2, 2, 1, other);
    SelectInOrder({child});
    // Enabled by the selected note alone: the command is offered even while there is no link to
    // follow, and running it then leaves the view in place.
    ASSERT_TRUE(Enabled("navigateForward:"));
    Run("navigateForward:");  // no link: nothing
    EXPECT_EQ(map->Parent(), container);
    NodeLinks(child).CreateLink(child, far, "");
    // Creating a link is no navigation, so there is still nowhere to go back to.
    EXPECT_FALSE(Enabled("navigateBack:"));
    Run("navigateForward:");
    EXPECT_EQ(map->Parent(), other);
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector{far});
    // Selecting a note reads it: the history holds the child, then the far note; back leaves
    // the last for the one before.
    ASSERT_TRUE(Enabled("navigateBack:"));
    Run("navigateBack:");
    EXPECT_EQ(map->Parent(), container);
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector{child});
    // Going forward starts from the selected note, so without one the command is off although the
    // link still exists.
    map->Selector().ClearSelection();
    EXPECT_FALSE(Enabled("navigateForward:"));
}

// A map policy that can draw checkboxes and says what it was told.
class CheckboxPolicy : public commandkit::SizedDrawingPolicy {
public:
    CheckboxPolicy() : SizedDrawingPolicy(true, false, 12) {}
    // A clone needs no state copied, because what the policy was told is kept in the static list.
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<CheckboxPolicy>();
    }
    bool CanHaveCheckbox() const override { return true; }
    void UseCheckbox(bool flag) override { told.push_back(flag); }
    // Shared by all instances, so calls made on a clone are recorded too. It also outlives a test,
    // so a test must clear it before relying on it.
    static inline std::vector<bool> told;
};

TEST_F(ViewCommandTest, CheckboxesFlipWhereThePolicyDrawsThem) {
    EXPECT_FALSE(Enabled("useCheckbox:"));
    CheckboxPolicy::told.clear();
    // Replaces the maker used for the map. The view already shown keeps the policies it has, so
    // the test goes to the outline and back to have new ones made.
    policies->makers[0] = [] {
        return ViewState::Policies{
            std::make_unique<CheckboxPolicy>(),
            std::make_unique<commandkit::UnitLayoutPolicy>("map", 128, false)};
    };
    Become(View::kOutline);
    Become(View::kMap);
    QAction item;
    ASSERT_TRUE(Validate("useCheckbox:", item));
    EXPECT_FALSE(item.isChecked());
    // Dispatched with the item itself, since the command is expected to update its check mark
    // without another validation.
    ours->Dispatch("useCheckbox:", &item);
    EXPECT_TRUE(item.isChecked());
    EXPECT_TRUE(map->ViewState()->UsingCheckboxes());
    // Stops the test when nothing was told, because reading the last element of an empty vector is
    // undefined.
    ASSERT_FALSE(CheckboxPolicy::told.empty());
    // Only the latest flag is compared, so earlier calls, such as those made while the view was
    // set up, do not matter.
    EXPECT_TRUE(CheckboxPolicy::told.back());
    Run("useCheckbox:");
    EXPECT_FALSE(map->ViewState()->UsingCheckboxes());
    EXPECT_FALSE(CheckboxPolicy::told.back());
}

}  // namespace
}  // namespace plx
