/*
 * Checks what export template text turns into: caret codes, quoted arguments, conditionals,
 * designators, macros and entity encoding. A table of text and expected output runs through one
 * parameterised test against a note named Title1. The tests after it cover what one such pair
 * can't show, such as a parsed tree reused for several notes, an attribute changed between
 * exports, or nesting limits. They either call Export, which parses the text anew each time and
 * runs without an exporter, or keep the tree from ExportElement::FromString and evaluate it
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "ExportTestSupport.h"
#include "document/MacroList.h"
#include "export/LiteralElement.h"
#include "export/MarkupExportElement.h"
#include "support/CaseName.h"

namespace plx {
namespace {

struct GrammarCase {
    char const* label;
    char const* text;
    char const* expected;
};

class ExportGrammar : public test::ExportDocument,
                      public ::testing::WithParamInterface<GrammarCase> {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        note = Make("Title1");
        // A second top-level note gives /Other something to name and makes the nextSibling
        // condition hold for Title1. Title1 itself gets no child, so the child condition fails and
        // that row expects "Y|N".
        Make("Other");
    }
    Node* note = nullptr;
};

TEST_P(ExportGrammar, Exports) {
    // The whole output is compared, so blanks count: the unknown code ^foo(x) must come out as "^
    // foo(x)", with a blank added after the caret.
    EXPECT_EQ(Export(GetParam().text, note), GetParam().expected);
}

// A bar in a text is plain output that keeps several results apart in one row. In the nested row
// the outer test writes A, the inner one skips B and writes C, its endif returns to the outer
// clause for D, E is skipped and F follows: ACDF. A designator that finds nothing falls back to
// the current note in ^title but yields nothing in ^getfor.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportGrammar,
    ::testing::Values(
        GrammarCase{"two_carets_are_one", "a^^b", "a^b"},
        GrammarCase{"three_carets_then_a_code", "^^^title^", "^Title1"},
        GrammarCase{"caret_and_blank_vanish", "a ^ b", "a b"},
        GrammarCase{"names_ignore_case", "^Title^|^TITLE^|^title", "Title1|Title1|Title1"},
        GrammarCase{"closing_caret_is_optional", "^value($Name)^rest|^value($Name)rest",
                    "Title1rest|Title1rest"},
        GrammarCase{"lone_caret", "^", "^"},
        GrammarCase{"blank_before_parenthesis", "^title (x)", "Title1 (x)"},
        GrammarCase{"parenthesis_after_closing_caret", "^title^(/Other)", "Other"},
        GrammarCase{"caret_then_parenthesis", "^(x)y", "^(x)y"},
        GrammarCase{"unclosed_list_ends_the_text", "a^title(x y", "aTitle1"},
        GrammarCase{"single_quote_first_holds_parenthesis", "^comment('a)b')^",
                    "<!-- 'a)b' -->"},
        GrammarCase{"apostrophe_in_a_word", "^comment(don't) x)", "<!-- don't --> x)"},
        GrammarCase{"unknown_name", "^foo(x)", "^ foo(x)"},
        GrammarCase{"unknown_name_with_digit", "^9foo^", "^9foo"},
        GrammarCase{"stretchtext_is_unknown", "^stretchtext", "^ stretchtext"},
        GrammarCase{"closing_caret_then_text", "^foo^bar", "^ foobar"},
        GrammarCase{"if_else", "^if(true)X^else^Y^endif^Z|^if(false)X^else^Y^endif^Z",
                    "XZ|YZ"},
        GrammarCase{"if_without_else", "^if(false)X^endif^Z", "Z"},
        GrammarCase{"empty_test_is_true", "^if()X^endif^", "X"},
        GrammarCase{"nested", "^if(true)A^if(false)B^else^C^endif^D^else^E^endif^F", "ACDF"},
        GrammarCase{"unclosed_true_clause", "a^if(true)X", "aX"},
        GrammarCase{"unclosed_false_test", "a^if(false)X", "a"},
        GrammarCase{"stray_else_and_endif", "a^else^b^endif^c", "abc"},
        GrammarCase{"second_else_ends_false_clause", "^if(false)A^else^B^else^C^endif^D",
                    "BCD"},
        GrammarCase{"comment_keeps_codes", "^comment(^title^)", "<!-- ^title^ -->"},
        GrammarCase{"doctitle_writes_nothing", "[^doctitle^]", "[]"},
        GrammarCase{"quoted_designator", "^title(\"/Other\")|^title('/Other')", "Other|Other"},
        GrammarCase{"designator_naming_nothing", "^title(/nowhere)", "Title1"},
        GrammarCase{"strict_designator", "[^getfor(/nowhere,Name)]|^getfor(/Other,Name)",
                    "[]|Other"},
        GrammarCase{"empty_value", "[^value()]", "[]"},
        GrammarCase{"literal_condition_attribute", "^if(HTMLEntities)Y^else^N^endif^", "Y"},
        GrammarCase{"designator_condition",
                    "^if(nextSibling)Y^else^N^endif^|^if(child)Y^else^N^endif^", "Y|N"}),
    test::CaseName());

class ExportGrammarNotes : public test::ExportDocument {};

TEST_F(ExportGrammarNotes, NSExportValueTrimsWhileExportValueKeepsBlanks) {
    Node* note = Make("T");
    std::unique_ptr<ExportElement> root = ExportElement::FromString("  ^title^  ");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->ExportValue(note, nullptr), "  T  ");
    EXPECT_EQ(root->NSExportValue(note, nullptr).String(), "T");
}

TEST_F(ExportGrammarNotes, ShortcutsMakeTheSameElementAsTheirUrlCode) {
    std::unique_ptr<ExportElement> shortcut = ExportElement::FromString("^nexturl^");
    std::unique_ptr<ExportElement> written = ExportElement::FromString("^url(next)^");
    auto const* a = dynamic_cast<MarkupExportElement const*>(shortcut->at(0));
    auto const* b = dynamic_cast<MarkupExportElement const*>(written->at(0));
    // Guards the dereferences below, since the cast gives null for an element that is not markup.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Name(), b->Name());
    EXPECT_EQ(a->ArgumentText(), b->ArgumentText());
    // Applied to the objects, typeid compares their dynamic classes, so two different subclasses
    // with equal names and arguments would still fail.
    EXPECT_EQ(typeid(*a), typeid(*b));
}

TEST_F(ExportGrammarNotes, LiteralConditions) {
    Node* note = Make("T");
    // The same word is true in the table, where the attribute is left alone, so the result here
    // comes from the note's value.
    note->SetBoolean("HTMLEntities", false);
    EXPECT_FALSE(LiteralElement("HTMLEntities").Eval(note, nullptr));
    // Blank text is false as a literal, although the table expects ^if() to take its true clause.
    EXPECT_FALSE(LiteralElement("   ").Eval(note, nullptr));
    EXPECT_FALSE(LiteralElement("").Eval(note, nullptr));
    // Words that name no attribute are true, even with a null note.
    EXPECT_TRUE(LiteralElement("some words").Eval(nullptr, nullptr));
}

TEST_F(ExportGrammarNotes, ArgumentsNestTwentyDeepAndTheDepthComesBack) {
    Node* note = Make("T");
    // The macro calls itself, so only the depth limit ends the expansion.
    doc->GetMacros()->Add("m", "^do(m)x");
    // That makes 21 x's: one from the first expansion and one from each of the twenty nested in
    // it. The innermost code is written out unexpanded.
    std::string const expected = "^do(m)x" + std::string(20, 'x');
    EXPECT_EQ(Export("^do(m)", note), expected);
    // A depth count left raised by the first export would stop this one sooner, with fewer x's.
    EXPECT_EQ(Export("^do(m)", note), expected) << "full depth again afterwards";
}

// One parsed template serves every page of a walk, and a value code parses its expression once:
// each note still gets its own result, and a text that does not parse the same answer each time.
TEST_F(ExportGrammarNotes, AValueCodeServesManyNotes) {
    std::unique_ptr<ExportElement> const root =
        ExportElement::FromString("^value($Name.size)^|^value(.size)^");
    ASSERT_TRUE(root);
    for (std::string const name : {"a", "abc", "abcdef"}) {
        // For "abc" this expects "3|syntax error: .size".
        EXPECT_EQ(root->ExportValue(Make(name), nullptr),
                  std::to_string(name.size()) + "|syntax error: .size");
    }
}

TEST_F(ExportGrammarNotes, DeeplyNestedConditionalsStillParse) {
    Node* note = Make("T");
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "^if(true)";
    // X lies inside all 5000 unclosed ifs, so it is missing if parsing gives up on the way.
    text += "X";
    // Past the nesting bound an if takes no clauses; the text still exports without exhausting
    // the stack.
    EXPECT_NE(Export(text, note).find('X'), std::string::npos);
}

TEST_F(ExportGrammarNotes, TitleAmpersandsAreEncodedOnceAndOnlyWithEntities) {
    Node* note = Make("a & b é");
    // Encoding twice would give &amp;amp; here.
    EXPECT_EQ(Export("^title^", note), "a &amp; b &#xe9;");
    note->SetBoolean("HTMLEntities", false);
    EXPECT_EQ(Export("^title^", note), "a & b é");
}

TEST_F(ExportGrammarNotes, VersionWordsAreExact) {
    Node* note = Make("T");
    std::string const full = Export("^version^", note);
    // Without this check, two empty results would satisfy the next comparison.
    EXPECT_FALSE(full.empty());
    EXPECT_EQ(Export("^version(Major)^", note), full);
    // The argument is case-sensitive, unlike code names, which the table matches in any case.
    EXPECT_NE(Export("^version(major)^", note), full);
}

}  // namespace
}  // namespace plx
