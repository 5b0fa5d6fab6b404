/*
 * Checks how tab- or comma-separated text is read as a table and how its records become notes. The
 * first suites look at the reader alone: the shape of the table, the splitting of records and the
 * recognition of numbers. The import tests then call For on a target node and inspect the notes,
 * the attributes declared in the document and its error list. Fields keep their quotes after
 * splitting, because the type of a column depends on them; they come off only when a value is
 * stored.
 */
#include "import/Spreadsheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action/PlxError.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "import/ImportTestSupport.h"
#include "model/NodeText.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;
using Mode = Spreadsheet::Mode;

// rows counts the header as well, so a header with one record is 2. A table that is refused
// reports 0 rows and 0 columns.
struct ShapeCase {
    std::string name;
    std::string text;
    Mode mode;
    bool valid;
    int rows;
    int cols;
};

class SpreadsheetShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SpreadsheetShapeTest, TheTableMustHaveAHeaderAndARecord) {
    ShapeCase const& c = GetParam();
    Spreadsheet sheet(c.text, c.mode);
    EXPECT_EQ(sheet.IsValid(), c.valid);
    EXPECT_EQ(sheet.rows(), c.rows);
    EXPECT_EQ(sheet.cols(), c.cols);
}

// A table needs two columns and a record. A record may be shorter than the header but not wider:
// "1" under three headers is accepted, three fields under two are not. Blank lines after the
// header are skipped, yet a line end at the very start leaves the header empty and makes the table
// invalid. Text with commas read in tab mode has one column only and is refused for that.
INSTANTIATE_TEST_SUITE_P(
    Tables, SpreadsheetShapeTest,
    ::testing::Values(
        ShapeCase{"HeaderAndOneRecord", "a\tb\n1\t2", Mode::kTab, true, 2, 2},
        ShapeCase{"SingleColumn", "a\n1\n2", Mode::kTab, false, 0, 0},
        ShapeCase{"HeaderOnly", "a\tb\n", Mode::kTab, false, 0, 0},
        ShapeCase{"WiderRecord", "a\tb\n1\t2\t3", Mode::kTab, false, 0, 0},
        ShapeCase{"ShorterRecord", "a\tb\tc\n1", Mode::kTab, true, 2, 3},
        ShapeCase{"LeadingLineEnd", "\na\tb\n1\t2", Mode::kTab, false, 0, 0},
        ShapeCase{"BlankLinesSkipped", "a\tb\n\n\n1\t2\n\n3\t4\n", Mode::kTab, true, 3, 2},
        ShapeCase{"CommasInTabMode", "Name,Price\n\"Widget, large\",12", Mode::kTab, false, 0, 0},
        ShapeCase{"QuotedCommaInCommaMode", "Name,Price\n\"Widget, large\",12", Mode::kComma,
                  true, 2, 2},
        ShapeCase{"CarriageReturnLineFeed", "a,b\r\n1,2\r\n3,4\r\n", Mode::kComma, true, 3, 2},
        ShapeCase{"CarriageReturnsOnly", "a\tb\r1\t2\r3\t4", Mode::kTab, true, 3, 2},
        ShapeCase{"QuotedLineEndStaysInTheField", "a,b\n\"x\r\ny\",2", Mode::kComma, true, 2, 2}),
    test::CaseName());

struct FieldCase {
    std::string name;
    std::string record;
    Mode mode;
    std::vector<std::string> fields;
};

class SpreadsheetFieldTest : public ::testing::TestWithParam<FieldCase> {};

// In comma mode the outer quotes stay and doubled ones inside collapse: "say ""hi""" comes out as
// "say "hi"". A quote left open takes the rest of the record, comma included, and gets its closing
// quote added. A separator at the end yields one more empty field. In tab mode quotes and commas
// are ordinary characters.
TEST_P(SpreadsheetFieldTest, RecordsSplitIntoFields) {
    FieldCase const& c = GetParam();
    SpreadsheetLine line(c.record, c.mode);
    std::vector<std::string> fields;
    for (int i = 0; i < line.size(); ++i) fields.push_back(line.at(i));
    EXPECT_EQ(fields, c.fields);
    // An index outside the record gives an empty string on either side, so a record shorter than
    // the header can be read across its full width.
    EXPECT_EQ(line.at(-1), "");
    EXPECT_EQ(line.at(line.size()), "");
}

// Comma mode reads fields as RFC 4180 writes them: the departures from the Parts' reading are
// the empty quoted field, the ordinary backslash and the doubled quote at a field's start.
INSTANTIATE_TEST_SUITE_P(
    Records, SpreadsheetFieldTest,
    ::testing::Values(
        FieldCase{"Tabs", "a\tb\t", Mode::kTab, {"a", "b", ""}},
        FieldCase{"QuotesOrdinaryInTabMode", "\"a\tb\"", Mode::kTab, {"\"a", "b\""}},
        FieldCase{"CommaOrdinaryInTabMode", "a,b\tc", Mode::kTab, {"a,b", "c"}},
        FieldCase{"QuotedKeepsItsQuotes", "\"Widget, large\",12", Mode::kComma,
                  {"\"Widget, large\"", "12"}},
        FieldCase{"EmptyQuotedField", "\"\",x,\"\"", Mode::kComma, {"\"\"", "x", "\"\""}},
        FieldCase{"DoubledQuote", "\"say \"\"hi\"\"\",2", Mode::kComma, {"\"say \"hi\"\"", "2"}},
        FieldCase{"BackslashOrdinary", "\"C:\\new\\\",\\t", Mode::kComma,
                  {"\"C:\\new\\\"", "\\t"}},
        FieldCase{"QuoteInsideUnquotedField", "5\" pipe,3", Mode::kComma, {"5\" pipe", "3"}},
        FieldCase{"UnterminatedQuote", "\"abc,def", Mode::kComma, {"\"abc,def\""}},
        FieldCase{"TrailingSeparator", "a,", Mode::kComma, {"a", ""}}),
    test::CaseName());

struct NumberCase {
    std::string value;
    bool numeric;
};

class SpreadsheetNumberTest : public ::testing::TestWithParam<NumberCase> {};

// The sheet is empty and serves only to reach the method.
TEST_P(SpreadsheetNumberTest, ACommaSeparatesThousandsOnlyBeforeThreeDigits) {
    Spreadsheet sheet("", Mode::kComma);
    EXPECT_EQ(sheet.CouldBeNumeric(GetParam().value), GetParam().numeric) << GetParam().value;
}

// An empty value passes, so gaps do not stop a column from being numeric. "1,234,567" has three
// digits after each comma; "1,5" has too few and "1,2345" too many. A comma needs a digit before
// it and may not follow the decimal point, and a minus sign is accepted only in front.
INSTANTIATE_TEST_SUITE_P(Values, SpreadsheetNumberTest,
                         ::testing::Values(NumberCase{"", true}, NumberCase{"$1,200", true},
                                           NumberCase{"-3.5", true}, NumberCase{"1,234,567", true},
                                           NumberCase{"1,5", false}, NumberCase{"1,2345", false},
                                           NumberCase{",123", false}, NumberCase{"1.5,000", false},
                                           NumberCase{"3-4", false}, NumberCase{"1.2.3", false},
                                           NumberCase{"12 500", true}, NumberCase{"abc", false}));

class SpreadsheetImportTest : public ::testing::Test {
protected:
    // For is called even when the table is invalid, so the tests can show that it then leaves the
    // document untouched.
    void Import(std::string const& text, Mode mode) {
        Spreadsheet sheet(text, mode);
        sheet.For(doc.target);
        valid = sheet.IsValid();
    }
    // Gives null for a name the document does not declare, so a test can check that a column was
    // not turned into an attribute.
    Attribute const* Declared(std::string const& name) const {
        return AttributeInfo(doc.document.get()).HasAttribute(name)
                   ? doc.document->GetAttribute(name)
                   : nullptr;
    }
    test::ReaderDocument doc;
    bool valid = false;
};

TEST_F(SpreadsheetImportTest, FirstColumnNamesAndOthersBecomeAttributes) {
    Import("a\tb\n1\t2", Mode::kTab);
    ASSERT_TRUE(valid);
    Node* note = doc.target->Son();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Name(), "1");
    ASSERT_NE(Declared("b"), nullptr);
    EXPECT_EQ(Declared("b")->GetType(), AttributeType::kNumber);
    EXPECT_EQ(note->GetDouble("b"), 2);
    EXPECT_EQ(note->GetString("KeyAttributes"), "b");
    // The first column only supplies the names; its header is not declared as an attribute.
    EXPECT_EQ(Declared("a"), nullptr);
}

TEST_F(SpreadsheetImportTest, CommaModeQuotedNameAndNumber) {
    Import("Name,Price\n\"Widget, large\",12\n\"\",3", Mode::kComma);
    ASSERT_TRUE(valid);
    // Both names lose their quotes when stored. The field "" therefore gives an empty name, but
    // the record still becomes a note.
    EXPECT_EQ(test::ChildNamesOf(doc.target), (std::vector<std::string>{"Widget, large", ""}));
    EXPECT_EQ(doc.target->Son()->GetDouble("Price"), 12);
}

TEST_F(SpreadsheetImportTest, ColumnTypesAndStoredValues) {
    // Each column is typed from all of its values. Cost stays a number despite its blank cell,
    // which then reads as 0, and When stays a date in the same way. Note falls back to a string
    // because "plain" and "1,5" fit nothing narrower, and Empty, which has no values at all, ends
    // up boolean.
    Import("Name\tDone\tCost\tWhen\tNote\tEmpty\n"
           "a\tyes\t$1,200\t2014-03-05\tplain\t\n"
           "b\tno\t-3.5\t\t1,5\t\n"
           "c\tyes\t\t2015-01-02\t\"q\"\t\n",
           Mode::kTab);
    ASSERT_TRUE(valid);
    EXPECT_EQ(Declared("Done")->GetType(), AttributeType::kBoolean);
    EXPECT_EQ(Declared("Cost")->GetType(), AttributeType::kNumber);
    EXPECT_EQ(Declared("When")->GetType(), AttributeType::kDate);
    EXPECT_EQ(Declared("Note")->GetType(), AttributeType::kString);
    EXPECT_EQ(Declared("Empty")->GetType(), AttributeType::kBoolean);
    Node* a = test::FindNamed(doc.target, "a");
    Node* b = test::FindNamed(doc.target, "b");
    Node* c = test::FindNamed(doc.target, "c");
    EXPECT_TRUE(a->GetBoolean("Done"));
    EXPECT_FALSE(b->GetBoolean("Done"));
    EXPECT_EQ(a->GetDouble("Cost"), 1200);
    EXPECT_EQ(b->GetDouble("Cost"), -3.5);
    EXPECT_EQ(c->GetDouble("Cost"), 0);
    EXPECT_EQ(a->GetDate("When").AsExportString("y-M0-D"), "2014-03-05");
    EXPECT_EQ(b->GetString("Note"), "1,5");
    EXPECT_EQ(c->GetString("Note"), "q");
    EXPECT_EQ(a->GetString("KeyAttributes"), "Done;Cost;When;Note;Empty");
    // One row, left to right, 0.5 apart.
    EXPECT_EQ(a->GetDouble("Xpos"), 0);
    EXPECT_DOUBLE_EQ(b->GetDouble("Xpos"), a->GetDouble("Width") + 0.5);
}

TEST_F(SpreadsheetImportTest, QuotedNumbersMakeAStringColumnButStoreBare) {
    // The quotes around 12 make it text, and one such value is enough to turn the whole column
    // into strings although the other cell is a bare 3.
    Import("Name,Count\nx,\"12\"\ny,3", Mode::kComma);
    EXPECT_EQ(Declared("Count")->GetType(), AttributeType::kString);
    EXPECT_EQ(test::FindNamed(doc.target, "x")->GetString("Count"), "12");
}

TEST_F(SpreadsheetImportTest, HeaderLabelsAndEmptyHeaders) {
    // The space and the exclamation mark each become an underscore. The third column has no
    // header, so its "b" is stored nowhere, but it still holds its place: Last receives "c" and
    // not "b".
    Import("Name\tDue Date!\t\tLast\nx\ta\tb\tc", Mode::kTab);
    ASSERT_TRUE(valid);
    Node* x = doc.target->Son();
    EXPECT_NE(Declared("Due_Date_"), nullptr);
    EXPECT_EQ(x->GetString("Due_Date_"), "a");
    EXPECT_EQ(x->GetString("Last"), "c");
    EXPECT_EQ(x->GetString("KeyAttributes"), "Due_Date_;Last");
}

TEST_F(SpreadsheetImportTest, TextColumnAndSecondNameColumn) {
    // Text fills the note's body, and a later Name column overrides the name taken from the first
    // one, so "x" becomes "Renamed". Neither is listed in KeyAttributes.
    Import("name\tText\tName\nx\tsome text\tRenamed", Mode::kTab);
    Node* note = doc.target->Son();
    EXPECT_EQ(NodeText(note).GetText(), "some text");
    EXPECT_EQ(note->Name(), "Renamed");
    EXPECT_EQ(note->GetString("KeyAttributes"), "");
}

// Departure: columns naming actions or commands are not imported, and one error names them.
TEST_F(SpreadsheetImportTest, ActionsAndCommandsAreNotImported) {
    // Refusal works by column, not by cell, so the harmless Color column is still imported from
    // the same records.
    Import("Name\tOnAdd\tRule\tHTMLExportCommand\tAutoFetchCommand\tAgentQuery\tColor\n"
           "x\t$Name=\"y\"\t$Color=\"red\"\trm -rf x\tcurl x\tfind(x)\tblue\n"
           "z\t$Name=\"y\"\t\t\t\t\tred\n",
           Mode::kTab);
    ASSERT_TRUE(valid);
    Node* x = test::FindNamed(doc.target, "x");
    ASSERT_NE(x, nullptr);
    for (char const* refused : {"OnAdd", "Rule", "HTMLExportCommand", "AutoFetchCommand",
                                "AgentQuery"})
        EXPECT_EQ(x->GetString(refused), "") << refused;
    EXPECT_EQ(x->GetString("KeyAttributes"), "Color");
    PlxErrorList* errors = doc.document->ErrorList();
    // One error covers the whole table even though OnAdd has a value in both records. It is
    // attached to the target node and lists the refused headers in column order.
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->Error(0)->GetKind(), PlxError::Kind::kImportRefused);
    EXPECT_EQ(errors->GetNode(0), doc.target);
    EXPECT_NE(errors->Message(0).find("OnAdd, Rule, HTMLExportCommand, AutoFetchCommand, AgentQuery"),
              std::string::npos)
        << errors->Message(0);
}

TEST_F(SpreadsheetImportTest, PrototypeColumnFindsOrMakesPrototypesWithoutEvaluating) {
    // "none", "-" and an empty cell all mean no prototype. Any other text is the name of a
    // prototype, which is made under Prototypes when there is none yet.
    Import("Name\tPrototype\na\tnone\nb\t-\nc\tBook\nd\tfind($Name==\"a\")\ne\t", Mode::kTab);
    EXPECT_EQ(test::FindNamed(doc.target, "a")->GetPrototype(), nullptr);
    EXPECT_EQ(test::FindNamed(doc.target, "b")->GetPrototype(), nullptr);
    Node* book = test::FindNamed(doc.target, "c")->GetPrototype();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->Name(), "Book");
    EXPECT_EQ(book->Father()->Name(), "Prototypes");
    // The text is a name, never an expression: a prototype of that very name is made.
    Node* literal = test::FindNamed(doc.target, "d")->GetPrototype();
    ASSERT_NE(literal, nullptr);
    EXPECT_EQ(literal->Name(), "find($Name==\"a\")");
    EXPECT_EQ(test::FindNamed(doc.target, "e")->GetPrototype(), nullptr);
}

TEST_F(SpreadsheetImportTest, AnInvalidTableMakesNothing) {
    // The record is wider than the header. Neither a note nor the attribute "b" may appear, so the
    // whole table has to be checked before anything is changed.
    Import("a\tb\n1\t2\t3", Mode::kTab);
    EXPECT_FALSE(valid);
    EXPECT_EQ(doc.target->Son(), nullptr);
    EXPECT_EQ(Declared("b"), nullptr);
}

// RFC 4180, section 2: the examples of the format, read as a table.
TEST_F(SpreadsheetImportTest, TheExamplesOfRfc4180) {
    Spreadsheet sheet(test::ImportFixture("rfc4180.csv"), Mode::kComma);
    ASSERT_TRUE(sheet.IsValid());
    // The header is row 0 and the three records follow it. Fields are read with their quotes on,
    // so TrimQuotes is applied before comparing; a quoted line break and a doubled quote both
    // survive as part of the value.
    ASSERT_EQ(sheet.rows(), 4);
    EXPECT_EQ(sheet.TrimQuotes(sheet.at(0, 0)), "field_name");
    EXPECT_EQ(sheet.TrimQuotes(sheet.at(1, 0)), "aaa");
    EXPECT_EQ(sheet.TrimQuotes(sheet.at(2, 1)), "b\nbb");
    EXPECT_EQ(sheet.TrimQuotes(sheet.at(3, 1)), "b\"bb");
    EXPECT_EQ(sheet.TrimQuotes(sheet.at(3, 2)), "ccc");
    // Column 3 is one past the last of the three columns and reads as empty.
    EXPECT_EQ(sheet.at(2, 3), "");
}

}  // namespace
}  // namespace plx
