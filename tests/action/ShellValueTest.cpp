#include "action/AAShellValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExpressionTestSupport.h"
#include "model/DocumentTrust.h"
#include "startup/CoreServices.h"
#include "support/CaseName.h"

namespace plx {
namespace {

class ShellValueTest : public test::BoxDocument {
protected:
    void SetUp() override {
        BoxDocument::SetUp();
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

TEST_F(ShellValueTest, TheInputIsUnescapedAndRunsInTheHomeFolder) {
    EXPECT_EQ(Evaluate("runCommand(\"cat\", \"a\\nb\")", a), "a\rb");
    EXPECT_EQ(Evaluate("runCommand(\"pwd\", \"\")", a), std::string(getenv("HOME")) + "\r");
    EXPECT_EQ(Evaluate("runCommand(\"pwd\", \"\", \"/tmp\")", a), "/tmp\r");
}

TEST_F(ShellValueTest, ABackquotedCommandLosesItsClosingBackquote) {
    EXPECT_EQ(Evaluate("`echo hi`", a), "hi\r");
}

TEST_F(ShellValueTest, AnEmptyCommandStartsNothing) {
    EXPECT_EQ(Evaluate("runCommand(\"\")", a), "");
}

TEST_F(ShellValueTest, AnUntrustedDocumentRunsNothing) {
    DocumentTrust::Install(nullptr);
    EXPECT_EQ(Evaluate("runCommand(\"echo hi\")", a), "");
}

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

INSTANTIATE_TEST_SUITE_P(
    Escapes, ShellValueEscapeTest,
    ::testing::Values(ShellValueEscapeCase{"return_to_line_feed", "a\rb", "a\nb"},
                      ShellValueEscapeCase{"escaped_letters", "\\t\\r\\n", "\t\r\n"},
                      ShellValueEscapeCase{"other_escapes", "\\q\\\\", "q\\"},
                      ShellValueEscapeCase{"backslash_at_the_end", "ab\\", "ab\\"},
                      ShellValueEscapeCase{"blanks_kept", " a  b ", " a  b "}),
    test::CaseName());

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
