/*
 * Evaluates expressions that run shell commands and checks the text that comes back, as well as
 * the conditions under which no command starts. The fixture trusts its own document alone and
 * installs the core services again afterwards. The note data tests put a recording process in
 * place of the real one, so they compare the commands handed over and not their output. The rest
 * test the escape rules directly on a node, and exportedString with an exporter installed by the
 * test.
 */
#include "action/AAShellValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExpressionTestSupport.h"
#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "action/TrustGate.h"
#include "model/DocumentTrust.h"
#include "startup/CoreServices.h"
#include "support/CaseName.h"
#include "support/RecordingProcess.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

class ShellValueTest : public test::BoxDocument {
protected:
    void SetUp() override {
        BoxDocument::SetUp();
        // The document is looked up when the question is asked, through the captured fixture, so
        // TearDown replaces this answer before the base takes the document down.
        DocumentTrust::Install([this](Hypertext const* asked) { return asked == doc.get(); });
    }
    void TearDown() override {
        InstallCoreServices();
        BoxDocument::TearDown();
    }
};

TEST_F(ShellValueTest, LinesComeBackSeparatedByCarriageReturns) {
    EXPECT_EQ(Evaluate("runCommand(\"printf 'one\\ntwo\\n'\")", a), "one\rtwo\r");
}

// The expression holds a backslash and an n, which becomes a line feed for cat and comes back as a
// carriage return. An optional third argument replaces the home folder.
TEST_F(ShellValueTest, TheInputIsUnescapedAndRunsInTheHomeFolder) {
    EXPECT_EQ(Evaluate("runCommand(\"cat\", \"a\\nb\")", a), "a\rb");
    // HOME must be set when this runs, because a std::string cannot be built from the null pointer
    // getenv would return.
    EXPECT_EQ(Evaluate("runCommand(\"pwd\", \"\")", a), std::string(getenv("HOME")) + "\r");
    EXPECT_EQ(Evaluate("runCommand(\"pwd\", \"\", \"/tmp\")", a), "/tmp\r");
}

TEST_F(ShellValueTest, ABackquotedCommandLosesItsClosingBackquote) {
    EXPECT_EQ(Evaluate("`echo hi`", a), "hi\r");
}

TEST_F(ShellValueTest, AnEmptyCommandStartsNothing) {
    EXPECT_EQ(Evaluate("runCommand(\"\")", a), "");
}

// With no answer installed, no document counts as trusted, not even the fixture's own.
TEST_F(ShellValueTest, AnUntrustedDocumentRunsNothing) {
    DocumentTrust::Install(nullptr);
    EXPECT_EQ(Evaluate("runCommand(\"echo hi\")", a), "");
}

// While the thread expands note data, nothing the language runs reaches outside the program, in
// a document the installed answer trusts as in any other; the answer is never asked, and the
// refusal is an error of the note.
struct NoteDataShellCase {
    char const* label;
    char const* expression;
    bool inNoteData;
    char const* ran;  // what the shell was given; "" for nothing
};

class ShellValueNoteData : public ShellValueTest,
                           public ::testing::WithParamInterface<NoteDataShellCase> {};

TEST_P(ShellValueNoteData, RunsOnlyOutsideNoteData) {
    NoteDataShellCase const& row = GetParam();
    test::TempFolder folder("plx-shell-notedata");
    TrustGate gate(folder.Path("trust"));
    HypertextError::ReportRefusals(gate);
    int asked = 0;
    // Counts the questions and says yes to each, so a refusal can come from note data alone.
    DocumentTrust::Install([&asked](Hypertext const*) { return ++asked > 0; });
    test::RecordingProcess shell;
    {
        // The optional puts the thread into note data just for the rows that ask for it, and the
        // block ends that state before the results are checked.
        std::optional<DocumentTrust::StNoteData> fromNote;
        if (row.inNoteData) fromNote.emplace();
        Evaluate(row.expression, a);
    }
    std::vector<std::string> ran;
    // An empty entry leaves the expected list empty, meaning that no command was handed over,
    // which differs from handing over an empty one.
    if (*row.ran) ran.push_back(row.ran);
    EXPECT_EQ(shell.Commands(), ran);
    PlxErrorList const& errors = *doc->ErrorList();
    if (!row.inNoteData) {
        EXPECT_GT(asked, 0);
        EXPECT_FALSE(errors.HasErrors()) << errors.Message(0);
        return;
    }
    // The refusal comes before the trust question and leaves exactly one error, tied to the
    // evaluated note. The count is asserted because the next lines read entry 0.
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Error(0)->GetKind(), PlxError::Kind::kNoteDataRefused);
    EXPECT_EQ(errors.GetNode(0), a);
}

// A departure (every row in note data): the command is refused.
NoteDataShellCase const kNoteDataShellCases[] = {
    {"OutsideNoteDataRuns", "runCommand(\"echo hi\")", false, "echo hi"},
    {"RunCommand", "runCommand(\"echo hi\")", true, ""},
    {"RunCommandWithInput", "runCommand(\"cat\", \"x\", \"/tmp\")", true, ""},
    {"Backquote", "`echo hi`", true, ""},
    {"NestedInAnExpression", "\"a\" + runCommand(\"echo \" + $Name)", true, ""},
};
INSTANTIATE_TEST_SUITE_P(Rows, ShellValueNoteData, ::testing::ValuesIn(kNoteDataShellCases),
                         test::CaseName());

struct ShellValueEscapeCase {
    char const* label;
    char const* text;
    char const* expected;
};

class ShellValueEscapeTest : public ::testing::TestWithParam<ShellValueEscapeCase> {};

TEST_P(ShellValueEscapeTest, TurnsEscapesIntoCharacters) {
    AAShellValue const node(nullptr, AAShellValue::Form::kFunction);
    EXPECT_EQ(node.HandleSpecialCharacters(GetParam().text), GetParam().expected);
}

// A real carriage return becomes a line feed, while the escape \r still gives a carriage return.
// An unknown escape loses its backslash, so \q becomes q, but a single backslash at the end stays.
INSTANTIATE_TEST_SUITE_P(
    Escapes, ShellValueEscapeTest,
    ::testing::Values(ShellValueEscapeCase{"return_to_line_feed", "a\rb", "a\nb"},
                      ShellValueEscapeCase{"escaped_letters", "\\t\\r\\n", "\t\r\n"},
                      ShellValueEscapeCase{"other_escapes", "\\q\\\\", "q\\"},
                      ShellValueEscapeCase{"backslash_at_the_end", "ab\\", "ab\\"},
                      ShellValueEscapeCase{"blanks_kept", " a  b ", " a  b "}),
    test::CaseName());

// The exporter receives the note first and the template second. It returns "ab" with blanks before
// and a line feed after, and the expected "ab" shows that both are trimmed. A path that names no
// note, in either place, gives the empty text.
TEST_F(ShellValueTest, ExportedStringGoesThroughTheExporter) {
    AAExport::InstallExporter(nullptr);
    EXPECT_EQ(Evaluate("exportedString(/box/a, /box/b)", c), "") << "no exporter";
    AAExport::InstallExporter([](Node* note, Node* templateNote) {
        return "  " + note->Name() + templateNote->Name() + "\n";
    });
    EXPECT_EQ(Evaluate("exportedString(/box/a, /box/b)", c), "ab");
    EXPECT_EQ(Evaluate("exportedString(/nowhere, /box/b)", c), "");
    EXPECT_EQ(Evaluate("exportedString(/box/a, /nowhere)", c), "");
}

}  // namespace
}  // namespace plx
