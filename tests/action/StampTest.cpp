/*
 * Checks how stamps, which pair a name with an action text, are read from XML elements, kept in an
 * ordered list, written back as a menu and run on notes. The table-driven tests fill a fresh
 * StampList for their row and compare the result with the row's last field. Changes at an index
 * outside the list are expected to do nothing, and failed lookups to return a stamp with an empty
 * name. The applying tests use the notes of BoxDocument and a progress bar that records its calls
 * in one list, so that their order can be checked.
 */
#include "action/Stamp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExpressionTestSupport.h"
#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "platform/core/Log.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::BoxDocument;

// --- Reading one "stamp" element ---

struct StampReadCase {
    char const* label;
    std::vector<std::pair<char const*, char const*>> attributes;
    char const* text;
    char const* action;
};

class StampReadTest : public ::testing::TestWithParam<StampReadCase> {};

// The element's text comes first; without text the action attribute is used, or the pair attribute
// and value joined by "=". Color and red thus become Color=red, with no quotes added.
TEST_P(StampReadTest, TakesTheActionFromTheRightPlace) {
    StampReadCase const& row = GetParam();
    XMLItem element("stamp", nullptr);
    element.AddAttribute("name", "Mark");
    for (auto const& [name, value] : row.attributes) element.AddAttribute(name, value);
    element.AddText(row.text);
    StampList list;
    list.AddStamp(&element);
    // Stops the test here if the element gave no stamp, before the stamp at 0 is read.
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.Get(0).GetName(), "Mark");
    EXPECT_EQ(list.Get(0).GetAction(), row.action);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StampReadTest,
    ::testing::Values(
        StampReadCase{"text", {}, "$Checked=true;", "$Checked=true;"},
        StampReadCase{"text_wins_over_action", {{"action", "$A=1"}}, "$B=2", "$B=2"},
        StampReadCase{"line_feeds_become_returns", {}, "$A=1;\n$B=2;\n", "$A=1;\r$B=2;\r"},
        StampReadCase{"oldest_form", {{"attribute", "Color"}, {"value", "red"}}, "", "Color=red"},
        StampReadCase{"action_attribute", {{"action", "$Color=\"red\""}}, "", "$Color=\"red\""}),
    test::CaseName());

// The carriage return has to be written as &#13; because an XML parser turns a bare one into a
// line feed, and the line ends of the action would change on reading back.
TEST(StampListTest, WritesTheMenuAndKeepsCarriageReturns) {
    StampList list;
    list.Add(Stamp("Two lines", "$A=\"<1>\";\r$B='&';"));
    XMLWriter writer;
    list.ToXML(writer);
    EXPECT_EQ(writer.Result(),
              "<menu name=\"Value\" kind=\"stamps\" >\n"
              "<stamp name=\"Two lines\" >$A=&quot;&lt;1&gt;&quot;;&#13;$B=&apos;&amp;&apos;;"
              "</stamp>\n</menu>\n");
}

// --- Moving, replacing, looking up ---

struct StampMoveCase {
    char const* label;
    // The index of the stamp to move, 0 to 2 in a list of three.
    int from;
    // A gap between stamps, numbered 0 to 3 as they stand before the move. From 0 to 2 takes A to
    // the gap between B and C, so it ends at index 1 and the order is BAC.
    int to;
    char const* order;
};

class StampMoveTest : public ::testing::TestWithParam<StampMoveCase> {};

TEST_P(StampMoveTest, LandsBeforeTheGap) {
    StampList list;
    for (char const* name : {"A", "B", "C"}) list.Add(Stamp(name, "x"));
    list.Move(GetParam().from, GetParam().to);
    std::string order;
    list.Apply([&](Stamp const& s) { order += s.GetName(); });
    EXPECT_EQ(order, GetParam().order);
}

// Gap 3 is valid as the end of the list, but 3 as a source is past the last stamp. The rows with
// an index out of range expect the order ABC unchanged.
INSTANTIATE_TEST_SUITE_P(Gaps, StampMoveTest,
                         ::testing::Values(StampMoveCase{"first_to_2", 0, 2, "BAC"},
                                           StampMoveCase{"first_to_end", 0, 3, "BCA"},
                                           StampMoveCase{"last_to_front", 2, 0, "CAB"},
                                           StampMoveCase{"same_place", 1, 1, "ABC"},
                                           StampMoveCase{"from_past_end", 3, 0, "ABC"},
                                           StampMoveCase{"to_past_end", 0, 4, "ABC"},
                                           StampMoveCase{"negative", -1, 0, "ABC"}),
                         test::CaseName());

TEST(StampListTest, LooksUpTheFirstOfANameAndIgnoresIndicesOutside) {
    StampList list;
    list.Add(Stamp("Same", "first"));
    list.Add(Stamp("Same", "second"));
    EXPECT_EQ(list.Get("Same").GetAction(), "first");
    EXPECT_EQ(list.Get("same").GetName(), "") << "names match exactly";
    EXPECT_EQ(list.Get(2).GetName(), "");
    EXPECT_EQ(list.Get(-1).GetName(), "");
    list.Replace(5, Stamp("X", "y"));
    list.Remove(-1);
    list.Remove(2);
    EXPECT_EQ(list.size(), 2);
    list.Replace(1, Stamp("Other", "z"));
    list.Remove(0);
    // Removing the first stamp moves the replaced one from index 1 to 0.
    EXPECT_EQ(list.Get(0).GetName(), "Other");
}

// Callers get the same object from NoStamps, so a stamp added by one of them would turn up for the
// others. Changes to it are therefore ignored.
TEST(StampListTest, TheSharedEmptyListStaysEmpty) {
    StampList* none = StampList::NoStamps();
    EXPECT_EQ(none, StampList::NoStamps());
    none->Add(Stamp("A", "b"));
    none->Replace(0, Stamp("A", "b"));
    none->Move(0, 1);
    EXPECT_EQ(none->size(), 0);
}

TEST(StampListTest, DebugLogsEachNameWithAFixedFormat) {
    StampList list;
    // The name holds format conversions. It must be logged as an argument, since as a format it
    // would read arguments that were not passed.
    list.Add(Stamp("%@ %d", "x"));
    platform::Log::Capture capture;
    list.Debug();
    EXPECT_TRUE(capture.Contains("stamp %@ %d"));
    EXPECT_TRUE(capture.Contains("---"));
}

TEST(StampTest, IsInvalidWhenNewOrIncomplete) {
    // This name marks a stamp nobody has named yet, so it is invalid even with an action.
    EXPECT_TRUE(Stamp("stamp name", "$A=1").Invalid());
    EXPECT_TRUE(Stamp("", "$A=1").Invalid());
    EXPECT_TRUE(Stamp("Name", "").Invalid());
    EXPECT_FALSE(Stamp("Name", "$A=1").Invalid());
    // Blanks and the line feed are dropped, a blank after a backslash included, and a doubled
    // backslash gives one: what remains is a, b, one backslash and c.
    EXPECT_EQ(Stamp().Unescape(" a\\ b \\\\c\n"), "ab\\c");
}

// --- Applying ---

class StampProgressBar : public StampProgress {
public:
    void SetMaximum(int maximum) override { calls.push_back("max " + std::to_string(maximum)); }
    void Update(int value, std::string const& label) override {
        calls.push_back(std::to_string(value) + " " + label);
    }
    void Show() override { calls.push_back("show"); }
    void Hide() override { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

using StampApplyTest = BoxDocument;

TEST_F(StampApplyTest, RunsTheActionOnEachNoteAndCountsOnTheBar) {
    Stamp const stamp("Tag", "$Subtitle=\"tagged \"+$Name");
    NodeVector notes;
    notes.push_back(a);
    notes.push_back(b);
    StampProgressBar bar;
    stamp.ApplyTo(notes, &bar);
    EXPECT_EQ(a->GetString("Subtitle"), "tagged a");
    EXPECT_EQ(b->GetString("Subtitle"), "tagged b");
    EXPECT_EQ(c->GetString("Subtitle"), "");
    // The maximum and the zero position are set before the bar is shown, and the count then goes
    // up by one per note, to 2 for two notes.
    EXPECT_EQ(bar.calls,
              (std::vector<std::string>{"max 2", "0 Tag", "show", "1 Tag", "2 Tag", "hide"}));
}

TEST_F(StampApplyTest, NoNotesShowNoBarAndANullNoteIsSkipped) {
    Stamp const stamp("Tag", "$Subtitle=\"x\"");
    StampProgressBar bar;
    stamp.ApplyTo(NodeVector(), &bar);
    EXPECT_TRUE(bar.calls.empty());
    // The cast gives the null the type Node*, which picks the overload for a single note.
    stamp.ApplyTo(static_cast<Node*>(nullptr));
    stamp.ApplyTo(c);
    EXPECT_EQ(c->GetString("Subtitle"), "x");
    Stamp("Broken", "$Subtitle=(((").ApplyTo(b);
    EXPECT_EQ(b->GetString("Subtitle"), "");
}

TEST_F(StampApplyTest, TheDocumentsListIsCopiedOnSet) {
    StampList list;
    list.Add(Stamp("A", "$X=1"));
    doc->SetStamps(&list);
    list.Add(Stamp("B", "$X=2"));
    EXPECT_EQ(doc->GetStamps()->size(), 1);
    // Here the source is the list being replaced. Emptying the old list before copying would lose
    // stamp A.
    doc->SetStamps(doc->GetStamps());
    EXPECT_EQ(doc->GetStamps()->Get(0).GetName(), "A");
}

}  // namespace
}  // namespace plx
