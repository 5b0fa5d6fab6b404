/*
 * Pins the exact bytes the XML writer produces, down to the blanks inside tags. Elements are built
 * by opening a tag, putting attributes while it is unfinished, and then either ending the tag for
 * content or closing it as empty. Tables check number formatting and escaping, where text and
 * attribute values follow different rules for line ends and tabs. The last tests check that a
 * writer can work on a stream it does not own and can move to another one midway.
 */
#include "document/XMLWriter.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

namespace plx {
namespace {

using test::operator<<;

// The order of calls matters: attributes must come before EndTag or Close finishes the start tag.
// EndTag(false) breaks the line for child elements, while EndTag(true) does not, as a break there
// would become part of the text. Each attribute ends in a blank and an empty element closes with "
// />", which makes the two blanks after blank="".
TEST(XMLWriterTest, WritesTheSharedLexicalForm) {
    XMLWriter w;
    w.XMLHeader();
    w.Open("doc");
    w.Put("name", "x");
    w.EndTag(false);
    w.Open("empty");
    w.Put("v", 3);
    // Both values exceed 2147483647, the largest 32-bit signed integer, so a signed conversion
    // would show as a negative number.
    w.PutUnsigned("u", 4000000000u);
    w.Put("id", 4000000001u);
    w.PutBoolean("yes", true);
    w.PutBoolean("no", false);
    w.Put("blank", "");
    w.Close();
    // The doc element is still open here, but its start tag is finished. OpenTag names just a
    // start tag that still takes attributes.
    EXPECT_EQ(w.OpenTag(), "");
    w.Open("text");
    EXPECT_EQ(w.OpenTag(), "text");
    w.EndTag(true);
    w.OutputStream() << XMLWriter::ToXML("a & b");
    w.Close("text");
    w.Close("doc");
    EXPECT_EQ(
        w.Result(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        "<doc name=\"x\" >\n"
        "<empty v=\"3\" u=\"4000000000\" id=\"4000000001\" yes=\"1\" no=\"0\" blank=\"\"  />\n"
        "<text >a &amp; b</text>\n"
        "</doc>\n");
}

struct DoubleCase {
    double value;
    const char* text;
};

// Lets a failing test show the expected text in place of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const DoubleCase& c) { return out << c.text; }

class XMLWriterDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(XMLWriterDoubleTest, WritesSixSignificantDigits) {
    XMLWriter w;
    w.PutDouble("d", GetParam().value);
    EXPECT_EQ(w.Result(), "d=\"" + std::string(GetParam().text) + "\" ");
}

// Six digits hold 123456 but not 1234567, which is rounded and gets an exponent; small numbers
// switch between 0.0001 and 0.00001. The negative NaN must lose its sign, which C library
// formatting may print as "-nan".
INSTANTIATE_TEST_SUITE_P(
    Cases, XMLWriterDoubleTest,
    ::testing::Values(DoubleCase{100, "100"}, DoubleCase{0.5, "0.5"},
                      DoubleCase{1234567, "1.23457e+06"}, DoubleCase{123456, "123456"},
                      DoubleCase{0.0001, "0.0001"}, DoubleCase{0.00001, "1e-05"},
                      DoubleCase{-2.25, "-2.25"}, DoubleCase{1.0 / 3, "0.333333"},
                      DoubleCase{0, "0"}, DoubleCase{std::nan(""), "nan"},
                      DoubleCase{-std::numeric_limits<double>::quiet_NaN(), "nan"},
                      DoubleCase{HUGE_VAL, "inf"}));

// Colour channels have 16 bits and come out as two hex digits, the high byte in these values:
// 0x80FF gives 80 and 0x0A00 gives 0a. The fourth argument, 0.5, leaves no trace in the output.
TEST(XMLWriterTest, WritesRectanglesAndColours) {
    XMLWriter w;
    w.PutRect("r", SRect(10, 20, 110, 80.5));
    w.Put("s", SRect(0, -1, 2, 3));
    w.Put("black", PColor::Black());
    w.Put("c", PColor(0xFFFF, 0x80FF, 0x0A00, 0.5));
    EXPECT_EQ(w.Result(),
              "r=\"Rect[ 10 20 110 80.5]\" s=\"Rect[ 0 -1 2 3]\" black=\"#000000\" c=\"#ff800a\" ");
}

struct EscapeCase {
    const char* name;
    std::string text;
    std::string content;    // ToXML
    std::string attribute;  // ToXMLAttribute
};

class XMLEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(XMLEscapeTest, EscapesRepairsAndDrops) {
    EXPECT_EQ(XMLWriter::ToXML(GetParam().text), GetParam().content);
    EXPECT_EQ(XMLWriter::ToXMLAttribute(GetParam().text), GetParam().attribute);
}

// A parser turns a raw tab or line feed in an attribute into a blank, so those are written as
// references there but stay raw in content. Replacement is counted by bad sequence: the cut-off
// \xE2\x82 gives one U+FFFD, the overlong pair two and the surrogate three.
INSTANTIATE_TEST_SUITE_P(
    Cases, XMLEscapeTest,
    ::testing::Values(
        EscapeCase{"Unchanged", "plain text 1", "plain text 1", "plain text 1"},
        EscapeCase{"Empty", "", "", ""},
        EscapeCase{"Markup", "a<b>c&d", "a&lt;b&gt;c&amp;d", "a&lt;b&gt;c&amp;d"},
        EscapeCase{"Quotes", "\"it's\"", "&quot;it&apos;s&quot;", "&quot;it&apos;s&quot;"},
        EscapeCase{"EscapedAgain", "&amp;", "&amp;amp;", "&amp;amp;"},
        EscapeCase{"FormFeedAndNul", std::string("a\fb\0c\x1F", 6), "abc", "abc"},
        EscapeCase{"LineEnds", "a\tb\nc\r\nd", "a\tb\nc&#13;\nd", "a&#9;b&#10;c&#13;&#10;d"},
        EscapeCase{"NonASCII", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\xC2\x85",
                   "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\xC2\x85",
                   "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x7F\xC2\x85"},
        EscapeCase{"StrayByte", "a\xFFz", "a\xEF\xBF\xBDz", "a\xEF\xBF\xBDz"},
        EscapeCase{"Truncated", "a\xE2\x82", "a\xEF\xBF\xBD", "a\xEF\xBF\xBD"},
        EscapeCase{"Overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        EscapeCase{"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
                   "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        EscapeCase{"NotCharacters", "a\xEF\xBF\xBE\xEF\xBF\xBFz", "az", "az"}));

// The flag spares double quotes alone; the apostrophes are still escaped.
TEST(XMLWriterTest, KeepsDoubleQuotesWhenAsked) {
    EXPECT_EQ(XMLWriter::ToXML("say \"hi\" & 'bye'", true), "say \"hi\" &amp; &apos;bye&apos;");
    EXPECT_EQ(XMLWriter::ToXML("1", true), "1");
    EXPECT_EQ(XMLWriter::ToXML("0"), "0");
}

TEST(XMLWriterTest, AttributeValuesAreEscaped) {
    XMLWriter w;
    w.Put("v", "a\"b\tc\nd<");
    EXPECT_EQ(w.Result(), "v=\"a&quot;b&#9;c&#10;d&lt;\" ");
}

// The writer only borrows the stream, so the text must remain and the stream must still accept
// more after the writer is gone.
TEST(XMLWriterTest, CallersStreamOutlivesWriter) {
    std::ostringstream out;
    {
        XMLWriter w(out);
        w.Open("a");
        w.Close();
        EXPECT_EQ(w.Result(), "<a  />\n");
    }
    out << "more";
    EXPECT_EQ(out.str(), "<a  />\nmore");
}

// Text written before the switch is not carried over, and Result then reads from the caller's
// stream. Put with a single argument adds the bare text, with no attribute form around it.
TEST(XMLWriterTest, UsingSwitchesToCallersStream) {
    XMLWriter w;
    w.Put("lost");
    std::ostringstream out;
    w.Using(out);
    w.Put("kept");
    EXPECT_EQ(out.str(), "kept");
    EXPECT_EQ(w.Result(), "kept");
    EXPECT_EQ(&w.OutputStream(), &out);
}

}  // namespace
}  // namespace plx
