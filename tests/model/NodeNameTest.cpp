/*
 * Checks how names are derived: from a note's text, for a copy, by raising a trailing number, and
 * as a hover title from an expression. A NodeName wraps one note and reads its text and attributes
 * when asked, while its static helpers work on bare strings. Rules with many variants are tables
 * of cases, the rest are single tests on the note made in SetUp.
 */
#include "model/NodeName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "action/AAValue.h"
#include "action/Action.h"
#include "model/Content.h"
#include "model/NoteFixture.h"

namespace plx {
namespace {

using test::NoteFixture;

class NodeNameTest : public NoteFixture {
protected:
    // The base comes first, since it provides the document. HoverExpression is declared before any
    // test sets it.
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("HoverExpression", AttributeType::kAction, true);
        note = Make("Note", root);
    }
    Node* note = nullptr;
};

struct MakeNameCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::string text;
    std::string expected;
};

// Used by the test library to print a failing case by name.
std::ostream& operator<<(std::ostream& out, MakeNameCase const& c) { return out << c.name; }

class MakeNameTest : public NodeNameTest, public ::testing::WithParamInterface<MakeNameCase> {};

TEST_P(MakeNameTest, TheFirstSentenceOrLine) {
    note->GetContent()->SetText(GetParam().text);
    EXPECT_EQ(NodeName(note).MakeName(), GetParam().expected);
}

// A full stop stays in the name, a line break or tab does not. In the second row the line ends
// before the first full stop, so the line decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeNameTest,
    ::testing::Values(MakeNameCase{"SentenceKeepsItsFullStop", "First one. Second one.",
                                   "First one."},
                      MakeNameCase{"LineWithoutFullStop", "A line\nAnother line.", "A line"},
                      MakeNameCase{"CarriageReturn", "A line\rmore", "A line"},
                      MakeNameCase{"Tab", "Before\tafter", "Before"},
                      MakeNameCase{"Trimmed", "  padded words  ", "padded words"},
                      MakeNameCase{"Empty", "", ""}),
    [](auto const& info) { return info.param.name; });

TEST_F(NodeNameTest, ALongTextIsCutAtAWordAndEndsInAnEllipsis) {
    // Grows by five bytes a turn to 600, with no full stop or line break that could end the name
    // earlier.
    std::string text;
    while (text.size() < 600) text += "word ";
    note->GetContent()->SetText(text);
    std::string const name = NodeName(note).MakeName();
    // One character but three bytes in UTF-8, and the sizes below are in bytes.
    std::string const ellipsis = "\xE2\x80\xA6";
    ASSERT_GT(name.size(), ellipsis.size());
    EXPECT_EQ(name.substr(name.size() - ellipsis.size()), ellipsis);
    std::string const words = name.substr(0, name.size() - ellipsis.size());
    // The limit holds for the words without the ellipsis. Between 501 and 512 bytes a whole word
    // can end only at 504 or 509.
    EXPECT_LE(words.size(), 512u);
    EXPECT_GT(words.size(), 500u);
    EXPECT_EQ(words.substr(words.size() - 4), "word") << "whole words only";
}

TEST_F(NodeNameTest, SuccessiveCopiesAreNumbered) {
    NodeName names(note);
    std::string name = "Note";
    std::vector<std::string> made;
    // Each name is the input for the next, so the first copy carries no number and the second gets
    // 1.
    for (int i = 0; i < 3; ++i) made.push_back(name = names.MakeNameForCopy(name));
    EXPECT_EQ(made, (std::vector<std::string>{"Note copy", "Note copy 1", "Note copy 2"}));
    // With no name to precede it, the word stands without a leading blank.
    EXPECT_EQ(names.MakeNameForCopy(""), "copy");
    note->SetBoolean("Separator", true);
    EXPECT_EQ(names.MakeNameForCopy("-----"), "-----") << "a separator keeps its name";
}

TEST_F(NodeNameTest, CopyAndNumberTests) {
    EXPECT_FALSE(NodeName::IsACopy("Note"));
    // The word alone is no copy; a name has to come before it.
    EXPECT_FALSE(NodeName::IsACopy("copy"));
    EXPECT_TRUE(NodeName::IsACopy("Note copy"));
    EXPECT_FALSE(NodeName::EndsWithNumber(""));
    EXPECT_TRUE(NodeName::EndsWithNumber("Plan 2"));
    EXPECT_FALSE(NodeName::EndsWithNumber("Plan 2b"));
}

struct IncrementCase {
    std::string name;
    std::string expected;
};

class IncrementTest : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(IncrementTest, AddsOneToTheTrailingNumber) {
    EXPECT_EQ(NodeName::Increment(GetParam().name), GetParam().expected);
}

// The number may gain a digit, as 99 does, and loses leading zeros, so 007 gives 8. A name without
// a trailing number comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncrementTest,
    ::testing::Values(
        IncrementCase{"Note 12", "Note 13"}, IncrementCase{"Plan copy 1", "Plan copy 2"},
        IncrementCase{"7", "8"}, IncrementCase{"Note 99", "Note 100"},
        // Added as decimal text: a run longer than any integer never overflows.
        IncrementCase{"Note 99999999999999999999999", "Note 100000000000000000000000"},
        IncrementCase{"Note 007", "Note 8"}, IncrementCase{"", ""}, IncrementCase{"Plan", "Plan"}));

TEST_F(NodeNameTest, UntitledIsTheEmptyOrTheDefaultName) {
    // Set here so that the comparison is with a known default.
    props->GetAttribute("Name")->SetDefault("untitled");
    EXPECT_FALSE(NodeName(note).IsUntitled());
    note->SetName("untitled");
    EXPECT_TRUE(NodeName(note).IsUntitled());
    note->SetName("");
    EXPECT_TRUE(NodeName(note).IsUntitled());
}

// An expression whose value is its own text with blanks around it.
class PaddedEcho : public AAValue {
public:
    explicit PaddedEcho(std::string text) : AAValue(std::string("echo")), text_(std::move(text)) {}
    std::string Value(Node*, MatchList&) override { return "  " + text_ + "\n"; }

private:
    std::string text_;
};

TEST_F(NodeNameTest, HoverTitleIsTheTrimmedExpressionUnlessDisabled) {
    // The stub evaluates nothing: $Subtitle comes back as written, not as the attribute's value.
    Action::InstallLanguage(nullptr, [](std::string const& text) -> std::unique_ptr<AAValue> {
        return std::make_unique<PaddedEcho>(text);
    });
    note->Set("HoverExpression", "$Subtitle");
    EXPECT_EQ(NodeName(note).HoverTitle(), "$Subtitle");
    note->SetBoolean("DisplayExpressionDisabled", true);
    EXPECT_EQ(NodeName(note).HoverTitle(), "");
    // The language is shared by all tests in the process, so the stub is taken out again.
    Action::InstallLanguage(nullptr, nullptr);
}

TEST_F(NodeNameTest, FindChildNamedIsExact) {
    Node* child = Make("Child", note);
    EXPECT_EQ(NodeName(note).FindChildNamed("Child"), child);
    EXPECT_EQ(NodeName(note).FindChildNamed("child"), nullptr);
    root->SetName("Document");
    // Asked of a note two levels down, the answer is still the root's name.
    EXPECT_EQ(NodeName(child).DocumentName(), "Document");
    EXPECT_EQ(NodeName(nullptr).Name(), "not a node");
}

}  // namespace
}  // namespace plx
