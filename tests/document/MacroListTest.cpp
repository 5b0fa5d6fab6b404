/*
 * Tests the macro list, a map from names to texts kept in byte order of the names, along with its
 * XML form. Written and Read are the two halves of the round trip: one gives the list's XML, the
 * other parses such text and adds the root's children to a list. Names are stored as given, while
 * Get trims the name it is asked for, so the two can disagree.
 */
#include "document/MacroList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"

namespace plx {
namespace {

std::string Written(MacroList const& list) {
    XMLWriter writer;
    list.ToXML(writer);
    return writer.Result();
}

// Reads a "macros" element from its text into the list.
bool Read(MacroList& list, std::string const& text) {
    XMLReader reader;
    // A failed parse returns before the list is touched.
    if (!reader.Parse(text)) return false;
    list.Add(reader.GetRoot());
    return true;
}

TEST(MacroListTest, GetTrimsBlanksAndOnePairOfQuotes) {
    MacroList list(nullptr);
    list.Add("greet", "hi");
    EXPECT_EQ(list.Get("greet"), "hi");
    EXPECT_EQ(list.Get("  \"greet\" \n"), "hi");
    EXPECT_EQ(list.Get("'greet'"), "hi");
    EXPECT_EQ(list.Get("Greet"), "");
    EXPECT_EQ(list.Get("missing"), "");
}

TEST(MacroListTest, AddKeepsTheNameAsGiven) {
    MacroList list(nullptr);
    list.Add(" padded", "text");
    // Get trims its argument to "padded", but the stored key still has its blank, so neither
    // spelling finds it. The entry shows only through Names and the iterators.
    EXPECT_EQ(list.Get(" padded"), "");
    EXPECT_EQ(list.Get("padded"), "");
    ASSERT_EQ(list.Names(), std::vector<std::string>{" padded"});
    list.Add(" padded", "new");
    EXPECT_EQ(list.begin()->second, "new");
}

TEST(MacroListTest, EditsThroughEraseAndIndex) {
    MacroList list(nullptr);
    list["b"] = "two";
    // Indexing alone creates the entry, with an empty text.
    list["a"];
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.Get("a"), "");
    list.erase("b");
    list.erase("nothing");
    EXPECT_EQ(list.Names(), std::vector<std::string>{"a"});
}

TEST(MacroListTest, EmptyListIsWrittenAsTwoLines) {
    MacroList list(nullptr);
    EXPECT_EQ(Written(list), "<macros >\n</macros>\n");
}

TEST(MacroListTest, WritesMacrosInByteOrderEscaped) {
    MacroList list(nullptr);
    list.Add("b", "<i>$1</i> & more");
    list.Add("B\"q", "x");
    list.Add("a", "");
    // Capital B (66) sorts before a (97), whatever order they were added in. Markup characters are
    // escaped in names and texts alike, and $1 passes unchanged.
    EXPECT_EQ(Written(list),
              "<macros >\n"
              "<macro name=\"B&quot;q\" >x</macro>\n"
              "<macro name=\"a\" ></macro>\n"
              "<macro name=\"b\" >&lt;i&gt;$1&lt;/i&gt; &amp; more</macro>\n"
              "</macros>\n");
}

TEST(MacroListTest, WrittenAndReadBackGivesTheSameList) {
    MacroList list(nullptr);
    list.Add("multi", "line one\rline two\r");
    list.Add("quote", "say \"$1\" & 'go' <now>");
    list.Add("", "no name");
    MacroList read(nullptr);
    ASSERT_TRUE(Read(read, Written(list)));
    EXPECT_EQ(read.Names(), list.Names());
    // Looking up by Get works here because no name has outer blanks or quotes to trim.
    for (auto const& [name, text] : list) EXPECT_EQ(read.Get(name), text) << name;
    EXPECT_EQ(Written(read), Written(list));
}

TEST(MacroListTest, ReadTurnsLineEndsIntoCarriageReturns) {
    MacroList list(nullptr);
    ASSERT_TRUE(Read(list,
                     "<macros>\n"
                     "<macro name=\"lf\">one\ntwo</macro>\n"
                     "<macro name=\"crlf\">one\r\ntwo</macro>\n"
                     "<macro name=\"cr\">one\rtwo</macro>\n"
                     "</macros>"));
    // The three line ends all become one carriage return; CR LF must not give two.
    EXPECT_EQ(list.Get("lf"), "one\rtwo");
    EXPECT_EQ(list.Get("crlf"), "one\rtwo");
    EXPECT_EQ(list.Get("cr"), "one\rtwo");
}

TEST(MacroListTest, ReadTakesEveryChildWhateverItsKind) {
    MacroList list(nullptr);
    ASSERT_TRUE(Read(list,
                     "<macros>"
                     "<macro name=\"a\">first</macro>"
                     "<other name=\"b\">second</other>"
                     "<macro>nameless</macro>"
                     "<macro name=\"empty\"/>"
                     "<macro name=\"a\">later</macro>"
                     "</macros>"));
    // The element's kind is not checked, a missing name becomes the empty one, and the later of
    // two equal names replaces the earlier.
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"", "a", "b", "empty"}));
    EXPECT_EQ(list.Get("a"), "later");
    EXPECT_EQ(list.Get("b"), "second");
    // The empty name sorts first, so begin() is the nameless macro.
    EXPECT_EQ(list.begin()->second, "nameless");
    EXPECT_EQ(list.Get("empty"), "");
}

}  // namespace
}  // namespace plx
