// Caret codes in a note's own text: which ranges the scan finds, and what each becomes for a note
// (the value in the code's style unless the value brings a style of its own).

#include "export/QNWTextSubstitution.h"

#include <gtest/gtest.h>

#include <string>

#include "ExportTestSupport.h"
#include "model/NodeFacade.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

std::string Found(std::string const& text) {
    QNWTextSubstitution const substitution{platform::AttributedString(text)};
    platform::AttributedString const all(text);
    std::string out;
    for (platform::TextRange const range : substitution.Ranges()) {
        if (!out.empty()) out += "|";
        out += all.Substring(range).String();
    }
    return out;
}

struct ScanCase {
    char const* label;
    char const* text;
    char const* ranges;  // the texts of the ranges found, joined by "|"
};

class CaretScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(CaretScan, FindsTheCodesAndSections) {
    EXPECT_EQ(Found(GetParam().text), GetParam().ranges);
}

ScanCase const kScans[] = {
    {"no_caret", "plain text", ""},
    {"closing_caret_belongs", "a ^title^ b", "^title^"},
    {"blanks_end_a_name", "^title b\t^name\nc ^x\rd", "^title|^name|^x"},
    {"end_of_text_ends_a_name", "see ^title", "^title"},
    {"arguments_hold_blanks_and_carets", "^value($Name + ^title^) x", "^value($Name + ^title^)"},
    {"nested_parentheses", "^value(a(b)c)d", "^value(a(b)c)"},
    // The caret after the closing parenthesis is passed over with the character after a code.
    {"caret_after_arguments_is_not_a_code", "^value($Name)^ and ^title^", "^value($Name)|^title^"},
    {"unclosed_arguments_end_the_scan", "^title^ ^value($Name ^title^", "^title^"},
    {"a_lone_caret", "2^ 3", "^"},
    {"conditional_section", "^if($Checked)^ yes ^endif^ after", "^if($Checked)^ yes ^endif^"},
    {"nested_sections", "^if($A)^ ^if($B)^ b ^endif^ a ^endif^ z ^title^",
     "^if($A)^ ^if($B)^ b ^endif^ a ^endif^|^title^"},
    {"unmatched_if_is_a_code_alone", "^if($A)^ yes", "^if($A)"},
};
INSTANTIATE_TEST_SUITE_P(Rows, CaretScan, ::testing::ValuesIn(kScans), test::CaseName());

class CaretSubstitution : public test::ExportDocument {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        note = Make("Tom");
    }
    Node* note = nullptr;
};

TEST_F(CaretSubstitution, APlainValueTakesTheStyleOfItsCode) {
    platform::TextAttributes plain;
    plain.fontName = "Helvetica";
    plain.fontSize = 12;
    platform::TextAttributes bold = plain;
    bold.bold = true;
    bold.SetForeground(platform::TextColor::FromRgb8(255, 0, 0));
    platform::AttributedString text("Hi ", plain);
    text.Append("^title^", bold);
    text.Append("!", plain);

    QNWTextSubstitution const substitution(text);
    platform::AttributedString const out = substitution.Transform(text, note);
    EXPECT_EQ(out.String(), "Hi Tom!");
    EXPECT_EQ(out.AttributesAt(3), bold);
    EXPECT_EQ(out.AttributesAt(6), plain);
    // The text given is not changed.
    EXPECT_EQ(text.String(), "Hi ^title^!");
}

TEST_F(CaretSubstitution, EveryRangeIsReplacedLastFirst) {
    platform::AttributedString const text("^title^ and ^value($Name) ^if($Name)^ named ^endif^.");
    EXPECT_EQ(QNWTextSubstitution(text).Transform(text, note).String(), "Tom and Tom named.");
}

TEST_F(CaretSubstitution, ACodeThatGivesNothingIsRemoved) {
    platform::AttributedString const text("a ^if($Checked)^ yes ^endif^b");
    EXPECT_EQ(QNWTextSubstitution(text).Transform(text, note).String(), "a b");
}

TEST_F(CaretSubstitution, AShorterTextKeepsWhatLiesBeyondItsEnd) {
    // Departure: ranges past the end of a different text are left out instead of replacing
    // whatever characters sit there.
    QNWTextSubstitution const substitution{platform::AttributedString("0123456789 ^title^")};
    platform::AttributedString const other("short");
    EXPECT_EQ(substitution.Transform(other, note).String(), "short");
}

}  // namespace
}  // namespace plx
