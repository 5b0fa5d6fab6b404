/*
 * Checks the agent, text and similar-notes panels of Get Info, mostly one panel at a time against
 * a test host. The host's note decides what a panel shows, and its selected and closed members
 * record what the panel asked for. A panel reads the note when Update is called, so tests prepare
 * the note first and refresh afterwards. The last test goes through the real popover instead, to
 * see a click arrive in the document.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>

#include "inspectors/GetInfoFixture.h"
#include "inspectors/PlxAgentInfoController.h"
#include "inspectors/PlxSimilarInfoController.h"
#include "inspectors/PlxTextInfoController.h"
#include "model/Link.h"
#include "model/HypertextFacade.h"
#include "model/Lynx.h"
#include "model/ModelLock.h"
#include "model/NodeDeleter.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/NodeSelection.h"
#include "model/NodeText.h"
#include "platform/core/SMenu.h"
#include "platform/qt/PopUpButton.h"
#include "support/FakeInfoHost.h"
#include "textpane/PlxTextView.h"
#include "textpane/PlxTextViewLinks.h"
#include "widgets/PlxCodeField.h"

namespace plx {
namespace {

// --- The agent panel ---

class AgentPanelTest : public test::InfoPaneFixture {
protected:
    Node* Agent(std::string const& name) {
        return NodeMaker(doc.get()).MakeAgent(name, root, root->YoungestSon());
    }
    Node* Adornment(std::string const& name) {
        return NodeMaker(doc.get()).MakeAdornment(name, root, root->YoungestSon());
    }
    // Get Info shows the note, and the panel is refreshed as it is installed.
    PlxAgentInfoController& Show(Node* shown) {
        // The host must have the note before Update, since the panel gets it from there. The panel
        // is made once and reused, so a second Show in a test also checks that nothing of the
        // previous note is left over.
        host.note = shown;
        if (!panel) panel = std::make_unique<PlxAgentInfoController>(&host);
        panel->Update();
        return *panel;
    }
    // Text typed into the field and committed with Return.
    static void Commit(QLineEdit& field, std::string const& text) {
        // Setting the text emits no editingFinished, so the commit has to be signalled separately.
        field.setText(QString::fromStdString(text));
        emit field.editingFinished();
    }
    static long Children(Node* agent) {
        // The hold keeps the model locked while the chain of brothers is walked, so the list
        // cannot change under the loop.
        ModelHold hold(agent->Lock());
        long count = 0;
        for (Node* child = agent->Son(); child; child = child->Brother()) ++count;
        return count;
    }
    std::string Title() const { return panel->AgentPriorityButton().Model().Current(); }

    std::unique_ptr<PlxAgentInfoController> panel;
};

// One field serves both kinds of note: the label names the attribute being edited, AgentAction for
// an agent and OnAdd for an adornment.
TEST_F(AgentPanelTest, AnAgentEditsItsActionAndAnAdornmentItsOnAdd) {
    Node* agent = Agent("Finder");
    EXPECT_TRUE(Show(agent).IsActive());
    EXPECT_EQ(panel->ActionLabel().text().toStdString(), "AgentAction");
    Commit(panel->ActionField(), "$Color=\"red\"");
    EXPECT_EQ(NodeFacade(agent).GetString("AgentAction"), "$Color=\"red\"");

    Node* adornment = Adornment("Shelf");
    EXPECT_TRUE(Show(adornment).IsActive());
    EXPECT_EQ(panel->ActionLabel().text().toStdString(), "OnAdd");
    Commit(panel->ActionField(), "$Color=\"blue\"");
    EXPECT_EQ(NodeFacade(adornment).GetString("OnAdd"), "$Color=\"blue\"");
    // The panel showed an agent just before, so this catches a commit that still goes to the
    // earlier attribute.
    EXPECT_TRUE(NodeFacade(adornment).GetString("AgentAction").empty());
}

TEST_F(AgentPanelTest, APlainNoteShowsEmptyDisabledControls) {
    Node* agent = Agent("Finder");
    agent->Set("AgentQuery", std::string("$Name==\"x\""));
    Show(agent);
    EXPECT_TRUE(panel->QueryField().isEnabled());
    // The agent shown first filled and enabled the controls, so the refresh has to clear and
    // disable them again.
    Show(note);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_TRUE(panel->QueryField().text().isEmpty());
    EXPECT_FALSE(panel->QueryField().isEnabled());
    EXPECT_FALSE(panel->ActionField().isEnabled());
    EXPECT_FALSE(panel->AgentPriorityButton().Model().ControlEnabled());
    // No Update follows this change: IsActive has to ask the host for its note at the time of the
    // call.
    host.note = nullptr;
    EXPECT_FALSE(panel->IsActive()) << "no note";
}

TEST_F(AgentPanelTest, CountsTheAgentsNotes) {
    Node* agent = Agent("Finder");
    NodeMaker maker(doc.get());
    for (int i = 0; i < 12; ++i) {
        Node* original = Make("found " + std::to_string(i));
        // The aliases are made with the agent as their parent, while the originals stay where Make
        // put them. The twelve aliases are what the panel counts.
        maker.MakeAlias(original, agent, agent->YoungestSon());
    }
    EXPECT_EQ(Show(agent).InfoField().text().toStdString(), "12 notes");
}

// One stored AgentPriority and the pop-up title it must show. The name becomes part of the test's
// name, where googletest allows no minus sign, hence MinusOne.
struct PriorityCase {
    char const* name;
    char const* stored;
    char const* title;
};

class AgentPriorityShown : public AgentPanelTest,
                           public testing::WithParamInterface<PriorityCase> {};

TEST_P(AgentPriorityShown, ChoosesTheTitleForTheStoredNumber) {
    Node* agent = Agent("Finder");
    agent->Set("AgentPriority", std::string(GetParam().stored));
    Show(agent);
    EXPECT_EQ(Title(), GetParam().title);
}

// Several numbers share a title: 2 and 3 both read as Low, and 7 reads as Lowest. Of the negative
// numbers tried only -1 means Off; -5 shows Low.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentPriorityShown,
    testing::Values(PriorityCase{"Zero", "0", "Highest"}, PriorityCase{"One", "1", "Normal"},
                    PriorityCase{"Two", "2", "Low"}, PriorityCase{"Three", "3", "Low"},
                    PriorityCase{"Seven", "7", "Lowest"}, PriorityCase{"MinusOne", "-1", "Off"},
                    PriorityCase{"MinusFive", "-5", "Low"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(AgentPanelTest, ChoosingLowStoresFour) {
    Node* agent = Agent("Finder");
    Show(agent);
    // The argument is the position in the pop-up, not the priority: entry 2 is Low and stores 4,
    // and entry 4 is Off and stores -1. The stored 4 must read back as Low.
    panel->AgentPriorityButton().Choose(2);
    EXPECT_EQ(NodeFacade(agent).GetLong("AgentPriority"), 4);
    EXPECT_EQ(Title(), "Low");
    panel->AgentPriorityButton().Choose(4);
    EXPECT_EQ(NodeFacade(agent).GetLong("AgentPriority"), -1);
}

// A query the agent already has is neither stored again nor run: the agent, whose query was set
// without running it, still finds nothing.
TEST_F(AgentPanelTest, AnUnchangedQueryIsNotRunAgain) {
    Make("target");
    Node* agent = Agent("Finder");
    agent->Set("AgentQuery", std::string("$Name==\"target\""));
    Show(agent);
    Commit(panel->QueryField(), "$Name==\"target\"");
    // A matching note exists, so a run of the query would have given the agent one child.
    EXPECT_EQ(Children(agent), 0);
    // The added alternative matches no note. It only makes the text differ from the stored one, so
    // the query is stored and run, and finds the single target.
    Commit(panel->QueryField(), "$Name==\"target\"|$Name==\"none\"");
    EXPECT_EQ(NodeFacade(agent).GetString("AgentQuery"), "$Name==\"target\"|$Name==\"none\"");
    EXPECT_EQ(Children(agent), 1) << "a new query runs at once";
    // The count is put before a fixed word, so a single note reads "1 notes" too.
    EXPECT_EQ(panel->InfoField().text().toStdString(), "1 notes");
}

// A query typed but not committed is stored and run before the priority changes: switched off
// first, the agent would not run.
TEST_F(AgentPanelTest, APriorityChangeCommitsTheTypedQueryFirst) {
    Make("target");
    Node* agent = Agent("Finder");
    Show(agent);
    // The text is only set, with no editingFinished, so at this point the query exists in the
    // field alone.
    panel->QueryField().setText(QStringLiteral("$Name==\"target\""));
    // Entry 4 stores -1, which switches the agent off. The one child found below shows that the
    // typed query ran before that took effect.
    panel->AgentPriorityButton().Choose(4);
    EXPECT_EQ(NodeFacade(agent).GetString("AgentQuery"), "$Name==\"target\"");
    EXPECT_EQ(Children(agent), 1);
    EXPECT_EQ(NodeFacade(agent).GetLong("AgentPriority"), -1);
}

// --- The text panel ---

class TextPanelTest : public test::InfoPaneFixture {};

TEST_F(TextPanelTest, ShowsTheTextWithItsLinksAndNeverChangesIt) {
    Node* other = Make("other");
    NodeText(note).SetText("see here");
    NodeLinks(note).CreateLink(note, other)->BeTextLink(4, 4, -1, 0);
    PlxTextInfoController panel(&host);
    panel.resize(300, 200);
    panel.show();
    panel.Update();
    PlxTextView& view = panel.TextView();
    EXPECT_EQ(view.toPlainText().toStdString(), "see here");
    EXPECT_EQ(view.Links().TextLinkCount(), 1);
    EXPECT_TRUE(view.isReadOnly());
    view.setFocus();
    // The pair is a start and a length, so {8, 0} puts the caret behind the last of the eight
    // characters. There both the typed letters and the backspace would have something to change.
    view.RestoreSelection({8, 0});
    QTest::keyClicks(&view, "XYZ");
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_EQ(view.toPlainText().toStdString(), "see here");
    EXPECT_EQ(NodeText(note).GetText(), "see here");
    view.RestoreSelection({0, 3});
    EXPECT_EQ(view.SelectedText(), "see") << "the text can still be selected";
}

// --- The similar-notes panel ---

class SimilarPanelTest : public test::InfoPaneFixture {
protected:
    // A note whose word index holds the words.
    Node* Indexed(std::string const& name, std::string const& words) {
        // Going through Index fills the word index at once, so these tests need not wait for the
        // document to index the note's text.
        Node* made = Make(name);
        Index(made, words);
        return made;
    }
    void Index(Node* indexed, std::string const& words) {
        ModelHold hold(doc->Lock());
        indexed->GetLynx()->Scan(words);
    }
    // Reads the rows from the panel's own data and not from the table widget, so a test can
    // compare the two.
    std::vector<std::string> Rows(PlxSimilarInfoController const& panel) {
        std::vector<std::string> rows;
        for (int row = 0; row < panel.NumberOfRows(); ++row) rows.push_back(panel.ObjectValue(row));
        return rows;
    }
};

// The shown note has four words: "close" shares all of them, "far" only apple, and "unrelated"
// none. The ranking follows from that, and both the unrelated note and the shown note itself are
// left out.
TEST_F(SimilarPanelTest, ListsTheOtherIndexedNotesBestFirst) {
    Index(note, "apple banana cherry damson");
    Indexed("close", "apple banana cherry damson");
    Indexed("far", "apple walnut hazel almond");
    Indexed("unrelated", "granite basalt marble slate");
    PlxSimilarInfoController panel(&host);
    panel.Update();
    EXPECT_EQ(Rows(panel), (std::vector<std::string>{"close", "far"}));
    EXPECT_EQ(panel.Table().rowCount(), 2);
    EXPECT_EQ(panel.Table().item(0, 0)->text().toStdString(), "close");
    EXPECT_FALSE(panel.Table().item(0, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(SimilarPanelTest, ShowsTenOfFifty) {
    Index(note, "apple banana cherry");
    // All fifty notes match equally well, so only the limit of ten rows can shorten the list.
    for (int i = 0; i < 50; ++i) Indexed("note " + std::to_string(i), "apple banana cherry");
    PlxSimilarInfoController panel(&host);
    panel.Update();
    EXPECT_EQ(panel.NumberOfRows(), 10);
}

TEST_F(SimilarPanelTest, WithoutANoteTheListIsEmpty) {
    Indexed("close", "apple banana cherry damson");
    // The indexed note above would be a candidate, so the empty list comes from the missing note
    // and not from a lack of matches.
    host.note = nullptr;
    PlxSimilarInfoController panel(&host);
    panel.Update();
    EXPECT_EQ(panel.NumberOfRows(), 0);
}

TEST_F(SimilarPanelTest, ClickingARowSelectsItsNoteAndCloses) {
    Index(note, "apple banana cherry damson");
    Node* close = Indexed("close", "apple banana cherry damson");
    PlxSimilarInfoController panel(&host);
    // The panel is given a size and shown before the refresh, because the click positions below
    // are taken from the laid-out table.
    panel.resize(300, 200);
    panel.show();
    panel.Update();
    QTableWidget& table = panel.Table();
    // The list has one row, so a point three row heights below its top lies in the empty part of
    // the table. A click there must neither select nor close.
    QRect const below(0, table.rowViewportPosition(0) + table.rowHeight(0) * 3, 10, 10);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, below.center());
    EXPECT_EQ(host.closed, 0) << "below the last row";
    EXPECT_EQ(host.selected, nullptr);
    QRect const first = table.visualItemRect(table.item(0, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(host.selected, close);
    EXPECT_EQ(host.closed, 1);
}

// Departure: the list keeps identities, not notes. A note deleted between the refresh and the
// click was used after it was freed; now the click selects nothing and the list is made again.
TEST_F(SimilarPanelTest, ClickingANoteDeletedSinceTheRefreshSelectsNothing) {
    Index(note, "apple banana cherry damson");
    Node* doomed = Indexed("doomed", "apple banana cherry damson");
    // Sharing two of the four words, against all four for "doomed", puts this note second and
    // leaves the deleted one in row 0, where the first click lands.
    Node* kept = Indexed("kept", "apple banana walnut hazel");
    PlxSimilarInfoController panel(&host);
    panel.resize(300, 200);
    panel.show();
    panel.Update();
    ASSERT_EQ(Rows(panel), (std::vector<std::string>{"doomed", "kept"}));
    NodeDeleter(doomed).Delete();
    // What the panel shows stays until it is refreshed.
    EXPECT_EQ(Rows(panel), (std::vector<std::string>{"doomed", "kept"}));
    // The rows keep their texts, but Nodes looks up the notes anew and leaves out the deleted one.
    // The two may therefore differ in length until the next refresh.
    EXPECT_EQ(panel.Nodes(), NodeVector(kept));
    QTableWidget& table = panel.Table();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualItemRect(table.item(0, 0)).center());
    EXPECT_EQ(host.selected, nullptr);
    EXPECT_EQ(host.closed, 0);
    ASSERT_EQ(Rows(panel), (std::vector<std::string>{"kept"}));
    // The same cell is clicked again. The failed click rebuilt the list, so row 0 now belongs to
    // "kept", and the position is asked for anew.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualItemRect(table.item(0, 0)).center());
    EXPECT_EQ(host.selected, kept);
    EXPECT_EQ(host.closed, 1);
}

// In the popover the panel's click reaches the document: the note is selected and Get Info
// closes.
class SimilarInPopover : public test::GetInfoFixture {};

TEST_F(SimilarInPopover, AClickSelectsTheNoteInTheDocumentAndClosesThePopover) {
    // The document indexes the texts on its agent queue; then a window showing the notes
    // rebuilds the document's index.
    NodeText(note).SetText("apple banana cherry damson");
    NodeText(other).SetText("apple banana cherry damson");
    // The empty job is here for the wait: once it has run, the indexing queued before it is done
    // and PrepareLynx finds the words.
    HypertextFacade(hypertext).OnAgentQueueSync([] {});
    hypertext->PrepareLynx();
    // Stops here if the note has no indexed words, since the list would then be empty for a reason
    // that has nothing to do with the panel.
    ASSERT_GT(note->GetLynx()->size(), 0u);
    // This has to come before Open, as the stored name decides which panel is current when the
    // popover appears.
    Store("similar");
    InfoController& shown = Open(note);
    // The cast gives null both when no panel has this name and when it is of another type, so the
    // check below covers both.
    auto* panel = dynamic_cast<PlxSimilarInfoController*>(shown.Panels()->PanelWithName("similar"));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(shown.CurrentPanel(), panel);
    ASSERT_EQ(panel->NumberOfRows(), 1);
    Settle();
    QTableWidget& table = panel->Table();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualItemRect(table.item(0, 0)).center());
    Settle();
    EXPECT_TRUE(NodeSelection(other).IsSelected());
    EXPECT_FALSE(shown.GetPopover()->IsShown());
}

}  // namespace
}  // namespace plx
