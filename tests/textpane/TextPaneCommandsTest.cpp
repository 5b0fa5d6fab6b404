// The text pane's own commands: web links made and edited from the selection, parking from the
// pane, the menu validation of the map commands it passes on, the key attributes hidden and
// shown, the modifiers the map hands over, "Browse Links" on linked text and Return on a
// Boolean key attribute.

#include "textpane/TextPaneController.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "../mapdraw/LinkWidgetFixture.h"
#include "attributes/AttributeInfo.h"
#include "mapview/PlxMapSelector.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "platform/qt/PEvent.h"
#include "platform/qt/PasteboardMirror.h"
#include "support/CaseName.h"
#include "support/WidgetApplication.h"
#include "textpane/PlxParkingSpaceView.h"
#include "textpane/PlxTextPaneKeyAttributes.h"
#include "textpane/PlxTextView.h"
#include "textpane/PlxTextViewLinks.h"
#include "textpane/TextPaneFixture.h"
#include "textpane/WebLinkController.h"
#include "widgets/ValueCellView.h"
#include "windows/coordinator/PlxMapCoordinatorTracking.h"

namespace plx {
namespace {

// Drives the text pane's commands on real notes and checks the model, the undo stack and the menu
// items afterwards. The web link tests select text, open the popover through the pane's Links()
// and confirm it with Done, which makes or changes a link as one undo step. The parking tests add
// a coordinator and a well to a map's window, so that a selection can travel from the pane to the
// well. The rest put a pane into a given state and then validate, perform or send keys. The
// clipboard and the current popover are shared by the whole process, so the fixtures reset or
// close them.
void SetClipboard(std::string const& text) {
    platform::PasteboardItem item;
    item.SetString(platform::PasteboardItem::kStringType, text);
    platform::PasteboardMirror::WriteGeneral({item});
}

// The popover has a window of its own and can outlive the pane, so the fixtures close it
// themselves. Does nothing but process events when none is open.
void CloseOpenPopover() {
    if (WebLinkController* open = WebLinkController::Current()) open->View()->window()->close();
    QCoreApplication::processEvents();
}


// "see the site now" with "site" (8, 4) a web link to http://old.org.
class PaneWebLinkTest : public test::TextPaneFixture {
protected:
    void SetUp() override {
        TextPaneFixture::SetUp();
        note = Make("Page");
        NodeText(note).SetText("see the site now");
        LinkRecord record(note, doc->GetRoot());
        record.url = "http://old.org";
        // Characters 8 to 11 of "see the site now" are "site", so the link ends at 12; the
        // selection cases below are measured against these two numbers.
        record.sourceStart = 8;
        record.sourceLength = 4;
        site = NodeLinks(note).CreateLink(record);
        // The pane is updated only after the text and the link are in place, so it shows both from
        // the start.
        pane->UpdateFor({note});
        // The popover offers a web address from the clipboard for a new link, so one left by an
        // earlier test would turn up in AnEmptyAddressMakesNothing.
        SetClipboard("");
    }
    void TearDown() override {
        // Closed while the pane still exists, so the popover does not linger as the current one
        // into the next test.
        CloseOpenPopover();
        TextPaneFixture::TearDown();
    }
    // Reads the model afresh on each call, so a link that was undone is missing from the next
    // result. Callers should not rely on the order of the links.
    std::vector<Link*> WebLinks() const {
        std::vector<Link*> out;
        for (Link* link : NodeLinks(note).OutboundLinks().ListWebLinksFrom(note, false))
            out.push_back(link);
        return out;
    }

    Node* note = nullptr;
    Link* site = nullptr;
};

struct SelectionCase {
    char const* name;
    size_t location;
    size_t length;
    // True when the selection must lead to the existing link, false when it must start a new one.
    bool editsTheLink;
};

class WebLinkSelection : public PaneWebLinkTest,
                         public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(WebLinkSelection, EditsTheWebLinkItTouchesElseMakesANewOne) {
    Text().RestoreSelection({GetParam().location, GetParam().length});
    // The record and EditedLink have to agree: the old address goes with the existing link, and an
    // empty address, anchored on the selection, goes with null.
    LinkRecord const record = pane->Links().RecordForSelection();
    if (GetParam().editsTheLink) {
        EXPECT_EQ(record.url, "http://old.org");
        EXPECT_EQ(pane->Links().EditedLink(), site);
    } else {
        EXPECT_EQ(record.url, "");
        EXPECT_EQ(record.sourceStart, int(GetParam().location));
        EXPECT_EQ(record.sourceLength, int(GetParam().length));
        EXPECT_EQ(pane->Links().EditedLink(), nullptr);
    }
}

// The link covers 8 to 12. A caret at 10 is inside, 4 to 10 overlaps it, and a selection starting
// at 12 still counts because it touches the end. A selection from 0 to 3 and a caret at 14 do not
// reach it.
INSTANTIATE_TEST_SUITE_P(Cases, WebLinkSelection,
                         ::testing::Values(SelectionCase{"caret_inside", 10, 0, true},
                                           SelectionCase{"selection_over_it", 4, 6, true},
                                           SelectionCase{"touching_its_end", 12, 2, true},
                                           SelectionCase{"elsewhere", 0, 3, false},
                                           SelectionCase{"caret_after_it", 14, 0, false}),
                         test::CaseName());

TEST_F(PaneWebLinkTest, ConfirmingAnEditedLinkChangesItInPlaceAsOneStep) {
    Text().RestoreSelection({10, 0});
    WebLinkController* popover = pane->Links().WebLink();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->UrlField()->text().toStdString(), "http://old.org");
    popover->UrlField()->setText("http://new.org");
    popover->Done();
    // Closes the open undo group, so that the change stands as a finished step that can be named
    // and undone.
    undo.CloseGroup();
    ASSERT_EQ(WebLinks().size(), 1u);
    // The same Link object must still be there; replacing it with a new one would also leave a
    // count of one.
    EXPECT_EQ(WebLinks()[0], site);
    EXPECT_EQ(site->URL(), "http://new.org");
    // An edit carries the same undo name as a new link.
    EXPECT_EQ(undo.UndoActionName(), "Create Link");
    undo.Undo();
    EXPECT_EQ(site->URL(), "http://old.org");
}

TEST_F(PaneWebLinkTest, ANewWebLinkIsAnchoredOnTheSelectionAndUndone) {
    SetClipboard("https://example.org");
    // Selects "see", which stays clear of the link at 8, so the popover starts a new link and
    // fills in the address from the clipboard.
    Text().RestoreSelection({0, 3});
    WebLinkController* popover = pane->Links().WebLink();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->UrlField()->text().toStdString(), "https://example.org")
        << "the pane allows web links";
    popover->Done();
    undo.CloseGroup();
    ASSERT_EQ(WebLinks().size(), 2u);
    // Picks the link that is not the old one, whichever place it has in the list.
    Link* made = WebLinks()[0] == site ? WebLinks()[1] : WebLinks()[0];
    EXPECT_EQ(made->URL(), "https://example.org");
    EXPECT_EQ(made->GetSourceStart(), 0);
    EXPECT_EQ(made->GetSourceLength(), 3);
    EXPECT_EQ(undo.UndoActionName(), "Create Link");
    undo.Undo();
    EXPECT_EQ(WebLinks().size(), 1u);
}

TEST_F(PaneWebLinkTest, AnEmptyAddressMakesNothing) {
    Text().RestoreSelection({0, 3});
    WebLinkController* popover = pane->Links().WebLink();
    ASSERT_NE(popover, nullptr);
    popover->Done();
    EXPECT_EQ(WebLinks().size(), 1u);
    // Confirming without an address must not leave an empty step on the undo stack either.
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(PaneWebLinkTest, ThePopoverOutlivingThePaneMakesNothing) {
    SetClipboard("https://example.org");
    Text().RestoreSelection({0, 3});
    WebLinkController* popover = pane->Links().WebLink();
    ASSERT_NE(popover, nullptr);
    // The popover holds a usable address and a selection, so the only thing that can stop Done
    // from making a link is that its pane is gone.
    pane.reset();
    popover->Done();
    EXPECT_EQ(WebLinks().size(), 1u);
    EXPECT_FALSE(undo.CanUndo());
}

// --- Parking from the pane, on a map whose window has a coordinator and a main well ---

class PaneParkingTest : public linkwidgetkit::LinkWidgetFixture {
protected:
    void SetUp() override {
        LinkWidgetFixture::SetUp();
        // The window is the parent and deletes the well, which is why the fixture keeps a plain
        // pointer.
        well = new PlxParkingSpaceView(window.get());
        coordinator->SetParkingSpace(well);
        // The connection is made both ways: the coordinator learns of the well, and the well of
        // the coordinator's tracking. It is in place before the pane exists, so parking can find
        // its way from the first command.
        well->ForCoordinator(coordinator->Tracking());
        pane = std::make_unique<TextPaneController>(map, &undo);
        pane->View()->resize(320, 300);
        pane->View()->show();
        // In "park this word" the word "this" is at 5 and "word" at 10, each 4 long; the tests
        // below select by these positions.
        NodeText(child).SetText("park this word");
        pane->UpdateFor({child});
    }
    void TearDown() override {
        CloseOpenPopover();
        // The pane was given the map and the undo stack, so it goes before the base fixture takes
        // them down.
        pane.reset();
        LinkWidgetFixture::TearDown();
    }

    std::unique_ptr<TextPaneController> pane;
    PlxParkingSpaceView* well = nullptr;  // the window's
};

TEST_F(PaneParkingTest, TheSelectionGoesToTheMainWell) {
    pane->TextView()->RestoreSelection({10, 4});
    ASSERT_TRUE(pane->TryToPerform("toParkingSpace:", nullptr));
    ASSERT_NE(well->Parked(), nullptr);
    EXPECT_EQ(well->Parked()->SourceNode(), child);
    EXPECT_EQ(well->Parked()->sourceStart, 10);
    EXPECT_EQ(well->Parked()->sourceLength, 4);
    // A selection parked directly carries its note and range but no address.
    EXPECT_EQ(well->Parked()->url, "");
}

TEST_F(PaneParkingTest, ThePopoversParkFromThePaneGoesToTheMainWell) {
    pane->TextView()->RestoreSelection({5, 4});
    WebLinkController* popover = pane->Links().WebLink();
    ASSERT_NE(popover, nullptr);
    // Parks without confirming the popover, so no link is made and the undo stack stays empty.
    popover->ParkLink();
    ASSERT_NE(well->Parked(), nullptr);
    EXPECT_EQ(well->Parked()->SourceNode(), child);
    EXPECT_EQ(well->Parked()->sourceStart, 5);
    EXPECT_FALSE(undo.CanUndo()) << "parking changes nothing in the document";
}

TEST_F(PaneParkingTest, TheCreatorSelectsOnTheMap) {
    // A selection asked for through the pane's links has to arrive at the map's selector, not stay
    // in the pane.
    pane->Links().Select(second);
    EXPECT_EQ(map->Selector().SelectedNote(), second);
}

TEST_F(PaneParkingTest, MapCommandsArePassedWithTheirSender) {
    std::vector<std::string> passed;
    for (char const* name : {"browseLinks:", "navigateForward:", "navigateBack:", "textWindow:"})
        controller->SetAction(name, [&passed, name](QObject*) { passed.push_back(name); });
    for (char const* name : {"browseLinks:", "navigateForward:", "navigateBack:", "textWindow:"})
        EXPECT_TRUE(pane->TryToPerform(name, nullptr)) << name;
    EXPECT_EQ(passed, (std::vector<std::string>{
                          "browseLinks:", "navigateForward:", "navigateBack:", "textWindow:"}));
}

// --- Validation: selector × state ---

enum class PaneState { kNoNote, kPlainNote, kLinkedNoteWithSelection, kKeyed, kKeyedHidden };

// One row: a command, the state the pane is put in, and the enabling and title that validation
// must give.
struct PaneValidationCase {
    char const* name;
    char const* action;
    PaneState state;
    bool enabled;
    char const* title;  // null: left as it was
};

class PaneValidation : public test::TextPaneFixture,
                       public ::testing::WithParamInterface<PaneValidationCase> {
protected:
    // A note is made for every state, but for kNoNote the pane is given an empty list instead.
    // Links and attributes are set before UpdateFor, so the pane is filled from the finished note.
    void Show(PaneState state) {
        Node* note = Make("Shown");
        NodeText(note).SetText("linked text");
        if (state == PaneState::kLinkedNoteWithSelection)
            NodeLinks(note).CreateLink(note, Make("Other"));
        if (state == PaneState::kKeyed || state == PaneState::kKeyedHidden)
            NodeFacade(note).SetString("KeyAttributes", "Width;Height");
        if (state == PaneState::kKeyedHidden)
            NodeFacade(note).SetBoolean("HideKeyAttributes", true);
        pane->UpdateFor(state == PaneState::kNoNote ? NodeVector() : NodeVector{note});
        // Comes after UpdateFor, since the range refers to the text the pane has just loaded; {0,
        // 6} selects "linked".
        if (state == PaneState::kLinkedNoteWithSelection) Text().RestoreSelection({0, 6});
    }
};

TEST_P(PaneValidation, EnablesAndTitles) {
    Show(GetParam().state);
    QAction item;
    platform::Responder::SetActionName(item, GetParam().action);
    // A marker text: where the case has no title, finding it unchanged proves that validation left
    // the title alone.
    item.setText(QStringLiteral("unchanged"));
    EXPECT_EQ(pane->ValidateMenuItem(item), GetParam().enabled);
    EXPECT_EQ(item.text().toStdString(), GetParam().title ? GetParam().title : "unchanged");
}

// The key attribute rows tell three situations apart. Without a note the title is left alone, a
// note with no key attributes is disabled under its own title, and otherwise the title names what
// the command would do next, so a hidden table offers "Show". Following a link needs a link, and
// making a web link needs a selection.
INSTANTIATE_TEST_SUITE_P(
    Rows, PaneValidation,
    ::testing::Values(
        PaneValidationCase{"browse_none", "browseLinks:", PaneState::kNoNote, false, nullptr},
        PaneValidationCase{"browse_plain", "browseLinks:", PaneState::kPlainNote, false, nullptr},
        PaneValidationCase{"browse_linked", "browseLinks:", PaneState::kLinkedNoteWithSelection, true,
                       nullptr},
        PaneValidationCase{"forward_plain", "navigateForward:", PaneState::kPlainNote, false, nullptr},
        PaneValidationCase{"forward_linked", "navigateForward:", PaneState::kLinkedNoteWithSelection,
                       true, nullptr},
        PaneValidationCase{"back_without_history", "navigateBack:", PaneState::kPlainNote, false,
                       nullptr},
        PaneValidationCase{"info_none", "getInfo:", PaneState::kNoNote, false, nullptr},
        PaneValidationCase{"info_plain", "getInfo:", PaneState::kPlainNote, true, nullptr},
        PaneValidationCase{"window_none", "textWindow:", PaneState::kNoNote, false, nullptr},
        PaneValidationCase{"window_plain", "textWindow:", PaneState::kPlainNote, true, nullptr},
        PaneValidationCase{"web_link_no_selection", "webLink:", PaneState::kPlainNote, false, nullptr},
        PaneValidationCase{"web_link_selection", "webLink:", PaneState::kLinkedNoteWithSelection, true,
                       nullptr},
        PaneValidationCase{"keys_none", "hideKeyAttributes:", PaneState::kNoNote, false, nullptr},
        PaneValidationCase{"keys_empty", "hideKeyAttributes:", PaneState::kPlainNote, false,
                       "No Key Attributes"},
        PaneValidationCase{"keys_shown", "hideKeyAttributes:", PaneState::kKeyed, true,
                       "Hide Key Attributes"},
        PaneValidationCase{"keys_hidden", "hideKeyAttributes:", PaneState::kKeyedHidden, true,
                       "Show Key Attributes"}),
    test::CaseName());

// --- Key attributes hidden and shown (a pane without a map does it itself) ---

TEST_F(PaneValidation, HideKeyAttributesTogglesTheTable) {
    Show(PaneState::kKeyed);
    // The reference is taken once and used across both toggles, so the pane has to hide and show
    // this same table rather than replace it.
    KeyAttributesView& table = *pane->KeyAttributes();
    EXPECT_FALSE(table.isHidden());
    ASSERT_TRUE(pane->TryToPerform("hideKeyAttributes:", nullptr));
    Node* note = pane->Viewing();
    // The state is kept in the note as an attribute, and the table follows it.
    EXPECT_TRUE(NodeFacade(note).GetBoolean("HideKeyAttributes"));
    EXPECT_TRUE(table.isHidden());
    EXPECT_EQ(NodeFacade(note).GetString("KeyAttributes"), "Width;Height") << "the names stay";
    ASSERT_TRUE(pane->TryToPerform("hideKeyAttributes:", nullptr));
    EXPECT_FALSE(NodeFacade(note).GetBoolean("HideKeyAttributes"));
    EXPECT_FALSE(table.isHidden());
}

// --- Modifier keys from the map ---

struct FlagsCase {
    char const* name;
    platform::ModifierFlags held;
    // False hides the widget around the text before the flags arrive.
    bool textShown;
    bool showsLinks;
    bool follows;
};

class MapFlags : public test::TextPaneFixture, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(MapFlags, ReachTheTextOnlyWhileItIsShown) {
    Node* note = Make("Flags");
    NodeText(note).SetText("text");
    pane->UpdateFor({note});
    // Hides the parent and not the text view itself, so the pane has to ask whether the text can
    // really be seen.
    if (!GetParam().textShown) Text().parentWidget()->hide();
    // The event is built by hand and given straight to the pane, so the test does not depend on
    // keys being held.
    pane->FlagsChanged(platform::PEvent::Mouse(
        platform::EventType::FlagsChanged, pane->View()->window(), QPointF(), 0, GetParam().held));
    EXPECT_EQ(Text().Links().ShowingLinks(), GetParam().showsLinks);
    EXPECT_EQ(Text().Links().FollowLinksWhenClicked(), GetParam().follows);
}

using platform::ModifierFlags;
// The last row holds the same keys as the first but expects what the row without keys gives: links
// not shown and clicks still followed. With the text hidden, the flags must leave its state as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Rows, MapFlags,
    ::testing::Values(FlagsCase{"ctrl_alt_shows_links",
                                ModifierFlags::Command | ModifierFlags::Option, true, true, false},
                      FlagsCase{"alt_stops_following", ModifierFlags::Option, true, false, false},
                      FlagsCase{"none", ModifierFlags::None, true, false, true},
                      FlagsCase{"hidden_text_hears_nothing",
                                ModifierFlags::Command | ModifierFlags::Option, false, false,
                                true}),
    test::CaseName());

// --- "Browse Links" on linked text ---

TEST_F(PaneValidation, LinkedTextOffersBrowseLinksFirst) {
    Node* note = Make("Menu");
    NodeText(note).SetText("see other now");
    // In "see other now" the word "other" starts at 4 and is 5 long, so position 5 below is on the
    // link and position 1, in "see", is beside it.
    NodeLinks(note).CreateLink(note, Make("other"))->BeTextLink(4, 5, -1, 0);
    pane->UpdateFor({note});
    QTextCursor at(Text().document());
    at.setPosition(5);
    // The menu is asked for by point, so the cursor's rectangle is used to turn a character
    // position into one.
    std::unique_ptr<QMenu> onLink = Text().ContextMenuAt(Text().cursorRect(at).center());
    ASSERT_FALSE(onLink->actions().isEmpty());
    QAction* first = onLink->actions().front();
    EXPECT_EQ(first->text().toStdString(), "Browse Links");
    EXPECT_EQ(platform::Responder::ActionName(*first), "browseLinks:");
    at.setPosition(1);
    std::unique_ptr<QMenu> beside = Text().ContextMenuAt(Text().cursorRect(at).center());
    // Beside the link the command must be missing altogether, not just further down the menu.
    for (QAction* item : beside->actions())
        EXPECT_NE(platform::Responder::ActionName(*item), "browseLinks:");
}

// --- Return on a Boolean key attribute ---

TEST_F(PaneValidation, ReturnOnABooleanRowTogglesItAsOneStep) {
    // The attribute has to exist as a Boolean before the note names it as a key attribute, since
    // Return toggles only by that type.
    AttributeInfo(doc.get()).CreateBasicAttribute("Done", "User", true, AttributeType::kBoolean);
    Node* note = Make("Task");
    NodeFacade(note).SetString("KeyAttributes", "Done");
    pane->UpdateFor({note});
    KeyAttributesView& table = *pane->KeyAttributes();
    // "Done" is the only key attribute, so it is row 0; the key press acts on the selected row.
    table.SelectRow(0);
    QTest::keyClick(&table, Qt::Key_Return);
    // Ends the group the toggle was recorded in, so that one Undo takes back just that step.
    undo.CloseGroup();
    EXPECT_TRUE(NodeFacade(note).GetBoolean("Done"));
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_FALSE(NodeFacade(note).GetBoolean("Done"));
    EXPECT_FALSE(undo.CanUndo()) << "one toggle, one step";
}

}  // namespace
}  // namespace plx
