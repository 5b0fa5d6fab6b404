// The link actions through the undo bridge: the document's text (and its link order) before,
// after, undone and redone; which link an entry touches when links come and go by other means.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/Prefs.h"
#include "editing/CreateLinkAction.h"
#include "editing/DeleteLinkAction.h"
#include "editing/EditingFixture.h"
#include "editing/LinkEditAction.h"
#include "model/LinkManager.h"
#include "model/LinkRecord.h"
#include "model/NodeLinks.h"

namespace plx::test {
namespace {

// The pane that asked for the link.
class RecordingCreator : public WebLinkCreator {
public:
    // Keeps the destinations in call order, so a test can tell no selection from one or several.
    void Select(Node* destination) override { selected.push_back(destination); }
    void UpdateText() override { ++updates; }
    std::vector<Node*> selected;
    int updates = 0;
};

// Declared ahead because LinkCase holds a function that takes the fixture by reference, while the
// fixture itself needs LinkCase complete as its parameter type.
class LinkActionTest;

// One row of the undo and redo test. The action is kept as a function rather than an object
// because the notes it links exist only once SetUp has run; label becomes the test's name, and
// name is what the action is registered under.
struct LinkCase {
    std::string label;
    std::string name;
    std::function<std::unique_ptr<LAction>(LinkActionTest&)> make;
};

// A map with A, B and C, and a prototype P of A by a link.
class LinkActionTest : public EditingFixture, public ::testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        MakeMap();
        // P stands in the same map as the others but has no link yet; the cases that need a
        // prototype link make it themselves.
        p = Note("P", 12, 1, 2, 1, map);
        // Adds the Prototype attribute to what Text() shows, so that gaining or losing a prototype
        // through a link counts as a difference in the state.
        watched = {"Prototype"};
    }

public:
    // The document's links in priority order, by their source and name.
    std::string Order() const {
        // Builds one string with an entry for each link, such as " A:1 A:2 A:3". A link restored
        // at the wrong priority changes the string even when the set of links is the same. A link
        // without a source is written with a question mark instead of dereferencing null.
        std::string order;
        for (Link* link : NodeLinks(root).All())
            order +=
                " " + (link->SourceNode() ? link->SourceNode()->Name() : "?") + ":" + link->Name();
        return order;
    }
    // The text and the link order are compared together, so a step must bring back both to pass.
    std::string State() const { return Text() + "order:" + Order() + "\n"; }

    // The destination may be null: two of the cases pass nullptr to describe a loose link. Fields
    // other than the name keep what the LinkRecord constructor gave them.
    LinkRecord Record(Node* from, Node* to, std::string const& name) const {
        LinkRecord record(from, to);
        record.name = name;
        return record;
    }
    // Nine links from A to B, named 1 to 9.
    std::vector<Link*> Nine() {
        // The names follow the order of creation, so index 0 is link 1 and index 4 is link 5.
        // Deleting from the front and from the middle shows whether undo puts the link back in its
        // own place rather than at the end.
        std::vector<Link*> links;
        for (int i = 1; i <= 9; ++i)
            links.push_back(NodeLinks(a).CreateLink(a, b, std::to_string(i)));
        return links;
    }

    Node* p = nullptr;
};

// Runs every row through the same cycle: build, note the state, register, note the state again,
// then undo and redo against those two.
TEST_P(LinkActionTest, UndoGivesTheLinksBeforeAndRedoTheLinksAfter) {
    LinkCase const& edit = GetParam();
    // This must come before the state is read: several rows create links while building their
    // action, and those links belong to the state that undo has to give back.
    std::unique_ptr<LAction> action = edit.make(*this);
    std::string const before = State();
    Register(std::move(action), edit.name);
    std::string const after = State();
    // Guards against an action that does nothing, for which all the comparisons below would pass
    // without proving anything.
    EXPECT_NE(before, after);
    // The second round catches an action that uses up what it saved during the first undo or redo,
    // or that leaves its link under an identity the next step cannot find.
    for (int round = 0; round < 2; ++round) {
        manager.Undo();
        EXPECT_EQ(State(), before) << "undo, round " << round;
        manager.Redo();
        EXPECT_EQ(State(), after) << "redo, round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkActionTest,
    ::testing::Values(
        // Lengths of -1 become 0; the starts stay as given.
        LinkCase{"CreateWithAnchorLengthsOfMinusOne", "Create Link",
                 [](LinkActionTest& t) {
                     LinkRecord record = t.Record(t.a, t.b, "agree");
                     record.sourceStart = 2;
                     record.sourceLength = -1;
                     record.destStart = 1;
                     record.destLength = -1;
                     // No pane asked for this link, so the action gets an empty creator reference
                     // and must cope without one.
                     return std::make_unique<CreateLinkAction>(record, WebLinkCreatorRef());
                 }},
        LinkCase{"CreateWithoutADestination", "Create Link",
                 [](LinkActionTest& t) {
                     return std::make_unique<CreateLinkAction>(t.Record(t.a, nullptr, "loose"),
                                                               WebLinkCreatorRef());
                 }},
        LinkCase{"DeleteTheFirstOfNine", "Delete link",
                 [](LinkActionTest& t) { return std::make_unique<DeleteLinkAction>(t.Nine()[0]); }},
        LinkCase{"DeleteTheFifthOfNine", "Delete link",
                 [](LinkActionTest& t) { return std::make_unique<DeleteLinkAction>(t.Nine()[4]); }},
        LinkCase{"DeleteALinkWithoutADestination", "Delete link",
                 [](LinkActionTest& t) {
                     // The loose link starts at C and is made before the action, so undo has to
                     // bring back a link whose destination is null.
                     Link* loose = NodeLinks(t.c).CreateLink(t.Record(t.c, nullptr, "loose"));
                     return std::make_unique<DeleteLinkAction>(loose);
                 }},
        LinkCase{"RenameAPrototypeLinkAway", "Create Link",
                 [](LinkActionTest& t) {
                     // The link runs from P to A although it is made through A's links, which is
                     // why the edited record names P as source and A as destination. Only the name
                     // differs, so the edit takes the prototype away without moving either end.
                     Link* link = NodeLinks(t.a).CreatePrototypeLink(t.p);
                     return std::make_unique<LinkEditAction>(link, t.Record(t.p, t.a, "other"),
                                                             WebLinkCreatorRef());
                 }},
        LinkCase{"RenameALinkToPrototype", "Create Link",
                 [](LinkActionTest& t) {
                     // The reverse of the case before: an ordinary link with the right ends gets
                     // the name that makes it a prototype link, and undo must take the prototype
                     // away again.
                     Link* link = NodeLinks(t.p).CreateLink(t.p, t.a, "other");
                     return std::make_unique<LinkEditAction>(link, t.Record(t.p, t.a, "prototype"),
                                                             WebLinkCreatorRef());
                 }}),
    [](::testing::TestParamInfo<LinkCase> const& info) { return info.param.label; });

// Which links are selected after linking: only with AfterLinkingSelect 2, never for a web link
// and never after CanSelect(false).
struct SelectCase {
    std::string label;
    // The value written to the document's preference before the action runs; the rows use 2, which
    // asks for the selection, and 1, which does not.
    int16_t afterLinkingSelect;
    bool web;
    // Handed to CanSelect before the action is registered; false overrules the preference even
    // when that is 2.
    bool canSelect;
    bool selects;
};

class LinkSelectTest : public EditingFixture, public ::testing::WithParamInterface<SelectCase> {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        MakeMap();
    }
};

TEST_P(LinkSelectTest, TheDestinationIsSelectedOnlyWhenTheDocumentAsks) {
    SelectCase const& row = GetParam();
    // Set before the action is built, so the test does not depend on whether the preference is
    // read at construction or when the action runs.
    doc->GetPreferences()->fAfterLinkingSelect = row.afterLinkingSelect;
    auto creator = std::make_shared<RecordingCreator>();
    LinkRecord record(a, b);
    if (row.web) {
        // A web link still carries a destination note here, so an empty list of selections comes
        // from the link being a web link and not from a missing destination.
        record.destination = root;
        record.url = "https://example.org/";
    }
    auto action = std::make_unique<CreateLinkAction>(record, creator);
    action->CanSelect(row.canSelect);
    // Selects a note that is neither end of the link. After undo, C still selected means the
    // action left the selection alone, and A selected means it went back to the source.
    NodeSelection(c).Select();
    Register(std::move(action), "Create Link");
    // Compares the whole list, so a second call for the same destination fails as well as a
    // missing one.
    EXPECT_EQ(creator->selected,
              row.selects ? std::vector<Node*>{record.DestNode()} : std::vector<Node*>{});
    manager.Undo();
    EXPECT_EQ(Selected(), row.selects ? " A" : " C");  // undo selects the source again
    EXPECT_EQ(creator->updates, 2);                    // the pane refreshed both times
}

INSTANTIATE_TEST_SUITE_P(Links, LinkSelectTest,
                         ::testing::Values(SelectCase{"PreferenceTwo", 2, false, true, true},
                                           SelectCase{"PreferenceOne", 1, false, true, false},
                                           SelectCase{"WebLink", 2, true, true, false},
                                           SelectCase{"CannotSelect", 2, false, false, false}),
                         [](::testing::TestParamInfo<SelectCase> const& info) {
                             return info.param.label;
                         });

// Identity: entries name links by serial, never by address.
class LinkIdentityTest : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        MakeMap();
    }
    // Goes through A to reach the manager that gives out serials and finds links by them.
    LinkManager& Links() { return *NodeLinks(a).Links(); }
};

// The entry must look its link up by serial. A kept pointer could match a newer link that happens
// to get the freed address, and undo would then delete the wrong one.
TEST_F(LinkIdentityTest, UndoingACreationAfterTheLinkWentTouchesNoNewerLink) {
    auto action = std::make_unique<CreateLinkAction>(LinkRecord(a, b), WebLinkCreatorRef());
    // Ownership passes to the undo manager on registering; this plain pointer is kept to ask the
    // action for its link afterwards.
    CreateLinkAction* create = action.get();
    Register(std::move(action), "Create Link");
    Link* made = create->GetLink();
    ASSERT_NE(made, nullptr);
    // The serial is read while the link still exists, since made must not be used once the link is
    // deleted.
    LinkManager::Serial const serial = Links().SerialOf(made);
    made->Delete();  // by other means
    // Whatever address it gets, the new link has a serial of its own.
    Link* newer = NodeLinks(a).CreateLink(a, b, "newer");
    EXPECT_NE(Links().SerialOf(newer), serial);
    // The entry's link is already gone, so this undo finds nothing to delete and must leave the
    // newer link in place.
    manager.Undo();
    EXPECT_TRUE(NodeLinks(a).Has(newer));
    EXPECT_EQ(newer->Name(), "newer");
    manager.Redo();  // makes the link again
    // Two links: the newer one, which was never part of the entry, and the one that redo made.
    EXPECT_EQ(NodeLinks(a).OutboundLinks().size(), 2u);
}

TEST_F(LinkIdentityTest, ALinkMovedElsewhereIsStillTheOneUndoDeletes) {
    Register(std::make_unique<CreateLinkAction>(LinkRecord(a, b), WebLinkCreatorRef()),
             "Create Link");
    Link* made = NodeLinks(a).OutboundLinks().at(0);
    // The link no longer matches the ends in the entry's record, so a search by source and
    // destination would miss it; the serial still finds it.
    made->SetDest(c);
    manager.Undo();
    EXPECT_FALSE(NodeLinks(a).HasLinks());
}

// Two entries refer to one link. Undoing the deletion makes a new link object, so the older edit
// can only reach it if the old serial is given back too.
TEST_F(LinkIdentityTest, EditThenDeleteUndoneBothFindTheLinkMadeAgain) {
    Link* link = NodeLinks(a).CreateLink(a, b, "first");
    LinkManager::Serial const serial = Links().SerialOf(link);
    std::string const before = Text();
    // The record carries the default name, so this edit replaces the name "first" and the text
    // changes.
    Register(std::make_unique<LinkEditAction>(link, LinkRecord(a, b), WebLinkCreatorRef()),
             "Create Link");
    std::string const edited = Text();
    // From here on the pointer link is stale, and the checks below use the serial or the text
    // instead.
    Register(std::make_unique<DeleteLinkAction>(link), "Delete link");
    std::string const deleted = Text();
    manager.Undo();  // the link comes back under its old serial ...
    EXPECT_EQ(Text(), edited);
    EXPECT_NE(Links().FindLink(serial), nullptr);
    manager.Undo();  // ... so the older edit finds it
    EXPECT_EQ(Text(), before);
    manager.Redo();
    EXPECT_EQ(Text(), edited);
    manager.Redo();
    EXPECT_EQ(Text(), deleted);
}

// The actions are run directly, without the manager, so that the copy can be destroyed exactly
// between the deletion and its undo. Destroying the copy must not release anything the original
// needs to restore the link.
TEST_F(LinkIdentityTest, ACopyOfADeletionLeavesTheOriginalWhole) {
    Link* link = NodeLinks(a).CreateLink(a, b, "kept");
    DeleteLinkAction original(link);
    original.Redo();
    original.Clone().reset();  // a copy comes and goes
    original.Undo();
    ASSERT_EQ(NodeLinks(a).OutboundLinks().size(), 1u);
    EXPECT_EQ(NodeLinks(a).OutboundLinks().at(0)->Name(), "kept");
}

// A serial stays bound to its link even after deletion, so an entry holding an old one finds null
// and not a stranger. RestoreSerial is the one way shown here to bring an issued serial back, and
// it refuses a number that was never issued.
TEST_F(LinkIdentityTest, SerialsAreNeverGivenTwice) {
    Link* first = NodeLinks(a).CreateLink(a, b);
    LinkManager::Serial const serial = Links().SerialOf(first);
    first->Delete();
    Link* second = NodeLinks(a).CreateLink(a, b);
    EXPECT_NE(Links().SerialOf(second), serial);
    EXPECT_EQ(Links().FindLink(serial), nullptr);
    EXPECT_FALSE(Links().RestoreSerial(second, serial + 100));  // never issued
    EXPECT_TRUE(Links().RestoreSerial(second, serial));
    // The second link now answers to the first link's serial, which is what lets older entries
    // find a link made again.
    EXPECT_EQ(Links().FindLink(serial), second);
}

// An edit that leaves the name "prototype" as it is must not drop the prototype on the way,
// neither when applied nor when undone.
TEST_F(LinkIdentityTest, EditingTheTitleOfAPrototypeLinkKeepsThePrototype) {
    Node* p = Note("P", 12, 1, 2, 1, map);
    LinkRecord values(p, a);
    values.name = "prototype";
    Link* link = NodeLinks(a).CreatePrototypeLink(p);
    // The title is the only value that differs from the link as made, so any change of prototype
    // would be a side effect of the edit.
    values.title = "kept";
    Register(std::make_unique<LinkEditAction>(link, values, WebLinkCreatorRef()), "Create Link");
    EXPECT_EQ(a->GetPrototype(), p);
    manager.Undo();
    EXPECT_EQ(a->GetPrototype(), p);
    EXPECT_EQ(link->Title(), "");
    manager.Redo();
    EXPECT_EQ(a->GetPrototype(), p);
    EXPECT_EQ(link->Title(), "kept");
}

}  // namespace
}  // namespace plx::test
