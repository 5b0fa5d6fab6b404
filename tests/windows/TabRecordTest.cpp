/*
 * Checks how a bar's tabs are written to XML and read back, and what reading does with damaged or
 * unusual input. Most tests build a small tabs element as text, let the fixture's bar read it
 * through TabFromXML, and look at the resulting ViewStates and at what the host was asked to show.
 * The round trip tests send the bar's own output into a second bar on the same host. Reading
 * replaces the tabs a bar already had, which lets one test run many cases on one bar.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "action/PlxError.h"
#include "document/XMLWriter.h"
#include "windows/TabRecord.h"
#include "windows/WindowsTestKit.h"

namespace plx::test {
namespace {

class TabRecordTest : public TabBarFixture {
protected:
    std::string TabsText(std::string const& inner) { return "<tabs>" + inner + "</tabs>"; }

    // The note's number as decimal text, the form used both in the ID attribute and in note lists.
    std::string Id(Node const* note) { return std::to_string(note->GetID().GetID()); }

    // The tabs read from the text into the bar.
    void Read(std::string const& text) {
        // The bar is handed a bare pointer, so the parsed element is kept in a local until reading
        // is done.
        auto tabs = Parse(text);
        bar->TabFromXML(tabs.get());
    }

    // Written by the bar, read into a second bar.
    std::shared_ptr<VaskelView> RoundTrip() {
        std::ostringstream out;
        // The bar writes just its tab elements, so the enclosing element is added here to give the
        // parser a single root.
        out << "<tabs>";
        bar->ToXML(out);
        out << "</tabs>";
        auto tabs = Parse(out.str());
        // The second bar shares the host and with it the document, so the IDs lead to the same
        // Node objects and the tests can compare pointers.
        auto again = std::make_shared<VaskelView>(SRect(0, 0, 600, 28), &host);
        again->Loaded();
        again->TabFromXML(tabs.get());
        return again;
    }
};

TEST_F(TabRecordTest, TheMarkedTabIsSelectedAndShownAndTheLastMarkedWins) {
    struct Case {
        char const* selected;  // "selected" of each of three tabs, "" for none
        std::size_t expected;  // the bar's selected tab
        bool marked;           // whether any tab is marked
    };
    // With "110" the later mark wins and one tab ends up flagged. With "000" the last tab, index
    // 2, becomes the bar's selected tab and is shown, but its own flag stays clear.
    for (Case const c : {Case{"010", 1, true}, Case{"110", 1, true}, Case{"000", 2, false},
                         Case{"100", 0, true}}) {
        SCOPED_TRACE(c.selected);
        std::string inner;
        Node* notes[] = {alpha, beta, gamma};
        for (int i = 0; i < 3; ++i)
            inner += "<tab ID=\"" + Id(notes[i]) + "\" selected=\"" + c.selected[i] + "\"/>";
        // Cleared for each case, so the single entry expected below comes from this read alone.
        host.shown.clear();
        Read(TabsText(inner));
        ASSERT_EQ(bar->TabCount(), 3u);
        EXPECT_EQ(bar->Tab(0)->GetViewState()->Parent(), alpha);
        EXPECT_EQ(bar->Tab(2)->GetViewState()->Parent(), gamma);
        EXPECT_EQ(bar->SelectedTabIndex(), c.expected);
        int flagged = 0;
        for (auto const& tab : bar->Tabs()) flagged += tab->Selected() ? 1 : 0;
        EXPECT_EQ(flagged, c.marked ? 1 : 0);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown.back()->Parent(), notes[c.expected]);
        // The map view gets a copy, not the tab's own state.
        EXPECT_NE(host.shown.back().get(), bar->Tab(c.expected)->GetViewState());
    }
}

TEST_F(TabRecordTest, AnEmptyElementRemovesTheTabsAndLeavesTheMapAlone) {
    AddTabs(2);
    // Making the tabs may already have shown something, so the record is emptied before the read
    // that must show nothing.
    host.shown.clear();
    Read("<tabs></tabs>");
    EXPECT_EQ(bar->TabCount(), 0u);
    EXPECT_TRUE(host.shown.empty());
    // Without a document nothing changes.
    AddTabs(2);
    host.document = nullptr;
    // Without a document the element is passed over as a whole: the two old tabs are not removed
    // and the new one is not added.
    Read(TabsText("<tab/>"));
    EXPECT_EQ(bar->TabCount(), 2u);
    bar->TabFromXML(nullptr);
    EXPECT_EQ(bar->TabCount(), 2u);
}

TEST_F(TabRecordTest, ATabWithOnlyAViewTypeGetsTheDefaults) {
    Read(TabsText("<tab viewType=\"4\"/>"));
    ASSERT_EQ(bar->TabCount(), 1u);
    ViewState const& state = *bar->Tab(0)->GetViewState();
    EXPECT_EQ(state.GetViewType(), ViewType::kTimeline);
    EXPECT_EQ(state.Scale(), 0.0);
    EXPECT_EQ(state.SplitRatio(), 0.5);
    EXPECT_EQ(state.BorderExpression(), "");
    EXPECT_EQ(state.TreemapColorStart(), "#FFFEF9");
    EXPECT_EQ(state.TreemapColorEnd(), "#CCD5BF");
    EXPECT_TRUE(state.Selection().empty());
    // An unmarked tab keeps its flag clear even as the only tab of the bar.
    EXPECT_FALSE(bar->Tab(0)->Selected());
}

// A view type this program does not know is kept as read (a view of type none meanwhile) and
// written back as it came; so is "none" itself.
TEST_F(TabRecordTest, EveryViewTypeCodeIsKeptAndWrittenBack) {
    struct Case {
        char const* code;
        ViewType type;
        char const* word;
    };
    for (Case const c :
         {Case{"9", ViewType::kNone, "???"}, Case{"-1", ViewType::kNone, "???"},
          Case{"6", ViewType::kNone, "---"}, Case{"2147483647", ViewType::kNone, "???"},
          Case{"5", ViewType::kTreemap, "treemap"}, Case{"0", ViewType::kMap, "map"}}) {
        SCOPED_TRACE(c.code);
        Read(TabsText(std::string("<tab viewType=\"") + c.code + "\"/>"));
        ASSERT_EQ(bar->TabCount(), 1u);
        EXPECT_EQ(bar->Tab(0)->GetViewState()->GetViewType(), c.type);
        EXPECT_EQ(bar->Tab(0)->GetViewState()->ViewTypeString(), c.word);
        // The code is checked after one write and read, then the second bar writes it again, so a
        // code lost on either pass is noticed.
        auto again = RoundTrip();
        ASSERT_EQ(again->TabCount(), 1u);
        EXPECT_EQ(again->Tab(0)->GetViewState()->ViewTypeCode(), std::stol(c.code));
        std::ostringstream out;
        again->ToXML(out);
        EXPECT_NE(out.str().find(std::string("viewType=\"") + c.code + "\""), std::string::npos)
            << out.str();
    }
}

// A document's tabs beyond what a bar holds are not read, and its error list says so.
TEST_F(TabRecordTest, TabsBeyondTheMostAreLeftUnreadAndTold) {
    // Seven tabs too many, with the mark on one of the surplus, so the reader also meets a mark on
    // a tab that it does not keep.
    std::string inner;
    for (std::size_t i = 0; i < VaskelView::kMostTabs + 7; ++i)
        inner += "<tab ID=\"" + Id(beta) + "\"" +
                 (i == VaskelView::kMostTabs + 3 ? " selected=\"1\"" : "") + "/>";
    Read(TabsText(inner));
    EXPECT_EQ(bar->TabCount(), VaskelView::kMostTabs);
    // The last tab's frame is the one for a full bar: the surplus elements do not narrow the tabs
    // that are kept.
    EXPECT_EQ(bar->Tab(VaskelView::kMostTabs - 1)->Frame(),
              bar->TabFrame(VaskelView::kMostTabs - 1, VaskelView::kMostTabs));
    PlxErrorList* errors = doc->ErrorList();
    ASSERT_NE(errors, nullptr);
    // One message covers the whole surplus and gives its size, 7, instead of one message for each
    // tab left out.
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_NE(errors->Message(0).find("7 of them"), std::string::npos) << errors->Message(0);
}

TEST_F(TabRecordTest, AForeignElementCountsAsASlot) {
    Read(TabsText("<tab/><other/><tab/>"));
    ASSERT_EQ(bar->TabCount(), 2u);
    // Laid out for three: the second tab's slot is the one of three tabs, not two.
    EXPECT_EQ(bar->Tab(1)->Frame(), bar->TabFrame(1, 3));
}

// Damaged numbers: a file cannot give the views numbers they cannot draw with. This departs from
// taking every number as read (non-finite numbers, a scale not above 0, a split ratio out of 0..1).
TEST_F(TabRecordTest, NumbersThatCannotBeDrawnReadAsTheirDefaultsOrClamped) {
    struct Case {
        char const* attributes;
        double scale, x, y, split;
    };
    // A scale of -2, 0 or a non-finite number becomes 0, and a non-finite scroll position becomes
    // 0. The split ratio is clamped when finite, so 7 gives 1 and -0.25 gives 0, but nan falls
    // back to the default 0.5. 1e999 is too large for a double and is treated like the infinities.
    // An empty split ratio reads as 0, unlike a missing one, which gives 0.5.
    for (Case const c : {
             Case{"scale=\"nan\" scrollX=\"inf\" scrollY=\"-inf\" splitRatio=\"nan\"", 0, 0, 0,
                  0.5},
             Case{"scale=\"-2\" splitRatio=\"7\"", 0, 0, 0, 1},
             Case{"scale=\"0\" splitRatio=\"-0.25\"", 0, 0, 0, 0},
             Case{"scale=\"1e999\" scrollX=\"1e999\"", 0, 0, 0, 0.5},
             Case{"scale=\"1.5\" scrollX=\"10\" scrollY=\"-32\" splitRatio=\"0.25\"", 1.5, 10, -32,
                  0.25},
             Case{"splitRatio=\"\"", 0, 0, 0, 0},
         }) {
        SCOPED_TRACE(c.attributes);
        Read(TabsText(std::string("<tab ") + c.attributes + "/>"));
        ASSERT_EQ(bar->TabCount(), 1u);
        ViewState const& state = *bar->Tab(0)->GetViewState();
        // Exact comparison works because the fractions used, such as 1.5 and 0.25, have exact
        // binary forms.
        EXPECT_EQ(state.Scale(), c.scale);
        EXPECT_EQ(state.ScrollPos().x, c.x);
        EXPECT_EQ(state.ScrollPos().y, c.y);
        EXPECT_EQ(state.SplitRatio(), c.split);
    }
}

TEST_F(TabRecordTest, NoteListsStopAtDamageAndDropMissingNotes) {
    struct Case {
        std::string text;
        NodeVector expected;
    };
    std::string const a = Id(alpha), b = Id(beta), g = Id(gamma);
    // A number that names no note, 99999, is skipped and reading goes on to Gamma. Text that is
    // not a number ends the list, so Beta after "x" is lost. With letters joined to Alpha's
    // number, the number still counts and the letters end the list. Twenty nines do not fit in 64
    // bits, which also ends it, so Alpha after them is not read.
    for (Case const& c : {
             Case{a + " " + b + " ", NodeVector{alpha, beta}},
             Case{a + " 99999 " + g, NodeVector{alpha, gamma}},
             Case{a + " x " + b, NodeVector{alpha}},
             Case{a + "abc " + b, NodeVector{alpha}},
             Case{"99999999999999999999 " + a, NodeVector{}},
             Case{"", NodeVector{}},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NotesFromString(c.text, doc.get()), c.expected);
    }
    // The writer puts a space after each number, the last one included; the first case above reads
    // that very form.
    EXPECT_EQ(NoteListString(NodeVector{alpha, beta}), a + " " + b + " ");
}

TEST_F(TabRecordTest, WrittenThenReadGivesTheSameState) {
    // The values differ from what a bare tab reads as, for example a split ratio of 0.75 against
    // 0.5, so an attribute lost on the way shows up as a default.
    ViewState& state = StateOn(beta, ViewType::kTreemap);
    state.UseCheckbox(true);
    state.SetShowColumns(true);
    state.SetScale(1.25);
    state.SetScrollPos(SPoint(0.5, 32));
    state.SetTextTab(-3);
    state.SetSplitRatio(0.75);
    state.SetSelection(NodeVector{alpha, gamma});
    state.Expanded(NodeVector{gamma});
    state.SetBorderExpression("$Color2");
    state.SetTreemapColorStart("#102030");
    state.SetSortDirection(true);
    auto& texts = state.Settings();
    // Assigning through the reference changes the state itself. The twelve texts differ from one
    // another, so two swapped places would be noticed, and some hold quotes, an ampersand and
    // angle brackets, which have to be escaped in an XML attribute and restored on reading.
    texts = {"Name;Date", "Status",         "Date", "/a",  "$Name==\"x\" & <y>",
             "Q",         "$Color=\"red\"", "A",    "Sum", "max",
             "$Size",     "$Fill"};
    bar->NewTabForViewState(StateOn(alpha), 2);
    bar->NewTabForViewState(state, 2);
    bar->SelectTab(bar->Tab(1).get());

    auto again = RoundTrip();
    ASSERT_EQ(again->TabCount(), 2u);
    EXPECT_EQ(again->SelectedTabIndex(), 1u);
    ViewState const& read = *again->Tab(1)->GetViewState();
    EXPECT_EQ(read.GetViewType(), ViewType::kTreemap);
    EXPECT_TRUE(read.UsingCheckboxes());
    EXPECT_TRUE(read.ShowColumns());
    EXPECT_EQ(read.Scale(), 1.25);
    EXPECT_EQ(read.ScrollPos().x, 0.5);
    EXPECT_EQ(read.ScrollPos().y, 32);
    EXPECT_EQ(read.TextTab(), -3);
    EXPECT_EQ(read.SplitRatio(), 0.75);
    EXPECT_EQ(read.Parent(), beta);
    EXPECT_EQ(read.Selection(), (NodeVector{alpha, gamma}));
    EXPECT_EQ(read.ExpandedNotes(), NodeVector{gamma});
    EXPECT_EQ(read.BorderExpression(), "$Color2");
    EXPECT_EQ(read.Settings(), texts);
    // It was set to true above and comes back false, because the sort direction is not among what
    // is written.
    EXPECT_FALSE(read.SortDirection());
    // Colours keep their text form's precision.
    PColor start;
    // The colour may come back spelled differently from "#102030", so both are turned into the
    // same RGBA text before they are compared.
    ASSERT_TRUE(PColor::FromRGBAString(read.TreemapColorStart(), start));
    EXPECT_EQ(start.ToRGBAString(), PColor("#102030").ToRGBAString());
}

TEST_F(TabRecordTest, LargeNumbersKeepSixDigitsAndTheElementNeverWritesSortDirection) {
    ViewState& state = StateOn(alpha);
    state.SetScrollPos(SPoint(1234567, 10));
    state.SetSortDirection(true);
    XMLWriter writer;
    WriteTab(writer, &state, false);
    std::string const text = writer.Result();
    EXPECT_EQ(text.find("sortDirection"), std::string::npos);
    // Numbers are written with six significant digits: 1234567 becomes 1.23457e+06 and reads back
    // below as 1234570, a shift of 3. The smaller 10 comes back unchanged.
    EXPECT_NE(text.find("scrollX=\"1.23457e+06\""), std::string::npos) << text;
    // The element has to start the text and a newline has to end it, so tabs written one after
    // another each stand on their own line.
    EXPECT_EQ(text.rfind("<tab ", 0), 0u);
    EXPECT_EQ(text.back(), '\n');
    Read(TabsText(text));
    ASSERT_EQ(bar->TabCount(), 1u);
    EXPECT_EQ(bar->Tab(0)->GetViewState()->ScrollPos().x, 1234570);
    EXPECT_EQ(bar->Tab(0)->GetViewState()->ScrollPos().y, 10);
}

}  // namespace
}  // namespace plx::test
