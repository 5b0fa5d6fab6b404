// What the writer makes, the reader takes back: values come back as written (bad UTF-8
// repaired, impossible characters dropped) and writing the tree read gives the same bytes.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"
#include "support/XmlLint.h"

namespace plx {
namespace {

using test::operator<<;

struct TripCase {
    const char* name;
    std::string value;  // written as an attribute and as element text
    std::string read;   // what comes back
};

// The value goes to three places: an attribute, an element's text and, doubled, the text of a
// nested element. An item made with a parent joins that parent's children, so the pointers from
// new need not be kept.
std::unique_ptr<XMLItem> MakeTree(const std::string& value) {
    auto root = std::make_unique<XMLItem>("doc", nullptr);
    root->AddAttribute("version", "2");
    auto* note = new XMLItem("note", root.get());
    note->AddAttribute("name", value);
    note->AddAttribute("id", "7");
    auto* text = new XMLItem("text", note);
    text->AddText(value);
    new XMLItem("empty", note);
    auto* deep = new XMLItem("attribute", new XMLItem("group", root.get()));
    deep->AddAttribute("name", "x");
    // Doubling makes the value's end meet its start. The BadUTF8 row ends in a lone \xC3 that is
    // followed by x here, and it must still be repaired by itself for the result to be the read
    // value twice.
    deep->AddText(value + value);
    return root;
}

std::string Write(const XMLItem& root) {
    XMLWriter writer;
    writer.XMLHeader();
    writer.Write(root);
    return writer.Result();
}

class XMLRoundTripTest : public ::testing::TestWithParam<TripCase> {};

TEST_P(XMLRoundTripTest, ReadsBackWhatWasWritten) {
    const TripCase& c = GetParam();
    std::unique_ptr<XMLItem> tree = MakeTree(c.value);
    std::string first = Write(*tree);

    XMLReader reader;
    ASSERT_TRUE(reader.Parse(first)) << reader.ErrorMessage() << "\n" << first;
    const XMLItem* note = reader.GetRoot()->First("note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Get("name"), c.read);
    EXPECT_EQ(note->First("text")->Text(), c.read);
    EXPECT_EQ(reader.GetRoot()->First("group")->Son()->Text(), c.read + c.read);
    EXPECT_EQ(note->First("empty")->ChildCount(), 0u);

    // Repairs and drops happen in the first writing, so the tree read back is already in its final
    // form and a second writing must not alter a byte.
    EXPECT_EQ(Write(*reader.GetRoot()), first);

    // Where xmllint did not run, its answer means nothing and is not checked.
    bool ran = false;
    bool accepted = test::XmllintAccepts(first, &ran);
    if (ran) {
        EXPECT_TRUE(accepted) << first;
    }
}

// The b element is left open, so xmllint has to refuse. A helper that accepted everything would
// make the check in the round trip worthless.
TEST(XMLRoundTripLintTest, LintRefusesBrokenText) {
    bool ran = false;
    bool accepted = test::XmllintAccepts("<a><b></a>", &ran);
    if (!ran) GTEST_SKIP() << "xmllint is not installed";
    EXPECT_FALSE(accepted);
}

const std::string kFFFD = "\xEF\xBF\xBD";

// An XML parser turns a raw CR LF into LF, so CarriageReturns passes only when the writer escapes
// CR. Controls states its length of 6 because a NUL would end a plain literal; 0x7F stays since
// XML 1.0 allows it. U+FFFE and U+FFFF are well-formed UTF-8 but not XML characters, hence
// dropped, not replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, XMLRoundTripTest,
    ::testing::Values(TripCase{"Plain", "hello", "hello"},
                      TripCase{"Entities", "<a href=\"x\">&amp; 'y'</a> ]]>",
                               "<a href=\"x\">&amp; 'y'</a> ]]>"},
                      TripCase{"CarriageReturns", "one\rtwo\r\nthree\n", "one\rtwo\r\nthree\n"},
                      TripCase{"TabsAndBlanks", "\t lead and trail \t", "\t lead and trail \t"},
                      TripCase{"OnlyBlanks", " \n ", " \n "},
                      TripCase{"NonASCII", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\x85",
                               "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\x85"},
                      TripCase{"Controls", std::string("a\0b\x01\x1B\x7F", 6), "ab\x7F"},
                      TripCase{"BadUTF8", "x\xFF\xFEy\xC3", "x" + kFFFD + kFFFD + "y" + kFFFD},
                      TripCase{"NotCharacters", "\xEF\xBF\xBE\xEF\xBF\xBF!", "!"},
                      TripCase{"OnlyControls", "\x01\x02", ""}, TripCase{"EmptyValue", "", ""}));

}  // namespace
}  // namespace plx
