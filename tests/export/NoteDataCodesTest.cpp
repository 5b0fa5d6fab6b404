// Codes that a template reads out of a note (its text, name, values, its own list markup) still
// expand, but nothing they run reaches outside the program, in any document: the note's contents
// may have come from a file, a page or another program. The template's own codes keep running.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExportTestSupport.h"
#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "action/TrustGate.h"
#include "model/DocumentTrust.h"
#include "support/CaseName.h"
#include "support/RecordingProcess.h"
#include "support/TempFolder.h"

namespace plx::test::notedata {
namespace {

using test::operator<<;

constexpr char const* kCommand = "touch X";
// An export code that runs the command, and the same through a backquote.
constexpr char const* kRunCode = "^value(runCommand(\"touch X\"))^";
constexpr char const* kBackquoteCode = "^value(`touch X`)^";

// What becomes of the command.
enum class Outcome { kRefused, kRuns, kNoCommand };

struct NoteDataCase {
    char const* label;
    char const* templateText;
    char const* text = "";  // the note's text
    char const* name = "item";
    char const* value = "";          // the note's MyString
    char const* listItemStart = "";  // the note's HTMLListItemStart, when not empty
    Outcome outcome = Outcome::kRefused;
    char const* shows = "";          // a piece of what the export writes
    char const* refused = kCommand;  // what the refusal names
};

// A document made here, so the gate lets its own commands through: a note "item" with a child,
// and a note "other".
class NoteDataCodes : public ExportDocument, public ::testing::WithParamInterface<NoteDataCase> {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        gate_ = std::make_unique<TrustGate>((folder_.Root() / "trust").string());
        HypertextError::ReportRefusals(*gate_);
        gate_->DocumentCreated(doc.get());
        TrustGate* gate = gate_.get();
        DocumentTrust::Install([gate](Hypertext const* asked) { return gate->Allows(asked); });
        item = Make("item");
        Make("child", item);
        other = Make("other");
    }
    void TearDown() override {
        DocumentTrust::Install(nullptr);
        gate_->DocumentClosed(doc.get());
        ExportDocument::TearDown();
        gate_.reset();
    }

    test::TempFolder folder_{"plx-notedata"};
    std::unique_ptr<TrustGate> gate_;
    RecordingProcess shell;
    Node* item = nullptr;
    Node* other = nullptr;
};

TEST_P(NoteDataCodes, ExpandWithoutReachingOutside) {
    NoteDataCase const& row = GetParam();
    NodeText(item).SetText(row.text);
    item->SetName(row.name);
    item->Set("MyString", std::string(row.value));
    other->Set("MyString", std::string(row.value));
    if (*row.listItemStart) item->Set("HTMLListItemStart", std::string(row.listItemStart));

    std::string const page = Export(row.templateText, item);

    EXPECT_NE(page.find(row.shows), std::string::npos) << page;
    // Nor does note data put code or a command into a note, to run later as the document's own.
    EXPECT_EQ(item->GetString("HTMLExportCommand"), "");
    EXPECT_EQ(item->GetString("AgentQuery"), "");
    std::vector<std::string> ran;
    if (row.outcome == Outcome::kRuns) ran.push_back(kCommand);
    EXPECT_EQ(shell.Commands(), ran);
    PlxErrorList const& errors = *doc->ErrorList();
    if (row.outcome != Outcome::kRefused) {
        EXPECT_FALSE(errors.HasErrors()) << errors.Message(0);
        return;
    }
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Error(0)->GetKind(), PlxError::Kind::kNoteDataRefused);
    EXPECT_EQ(errors.Message(0),
              std::string("Not run: text read from a note may not reach outside the program: ") +
                  row.refused);
}

// A departure (every refused row): codes read out of notes expand, but what they run is refused.
NoteDataCase const kNoteDataCases[] = {
    {"TheTemplatesOwnCodeRuns", kRunCode, "", "item", "", "", Outcome::kRuns, "ran"},
    {"TheTemplatesOwnBackquoteRuns", kBackquoteCode, "", "item", "", "", Outcome::kRuns, "ran"},
    {"CodesInTheTextStillExpand", "^text^", "^value(6*7)^", "item", "", "", Outcome::kNoCommand,
     "42"},
    {"CodeInTheText", "^text^", kRunCode},
    {"BackquoteInTheText", "^text^", kBackquoteCode},
    {"CodeInTheName", "^title^", "", kRunCode},
    {"CodeInAValue", "^get(MyString)^", "", "item", kRunCode},
    {"CodeInAnotherNotesValue", "^getFor(/other,MyString)^", "", "item", kRunCode},
    {"CodeInAValueReadForATemplateArgument", "^lowercase(^get(MyString)^)^", "", "item", kRunCode},
    {"CodeInTheNotesListMarkup", "^childLinks^", "", "item", "", kRunCode, Outcome::kRefused,
     "child"},
    // A value read for a designator and resolved as a path expression.
    {"CodeInAValueUsedAsADesignator", "^title(^get(MyString)^)^", "", "item",
     "\"x\"+runCommand(\"touch X\")", "", Outcome::kRefused, "item"},
    {"CodeInAValueUsedAsAnIncludeDesignator", "^include(^get(MyString)^)^", "", "item",
     "\"x\"+runCommand(\"touch X\")"},
    {"ActionInTheTextChangesANote", "^text^|^get(MyString)^", "^action($MyString=\"set\")^", "item",
     "", "", Outcome::kNoCommand, "|set"},
    {"ActionInTheTextCannotSetTheExportCommand", "^text^",
     "^action($HTMLExportCommand=\"touch X\")^", "item", "", "", Outcome::kRefused, "",
     "$HTMLExportCommand"},
    {"ActionInTheTextCannotSetTheAgentQuery", "^text^", "^action($AgentQuery=\"$Name\")^", "item",
     "", "", Outcome::kRefused, "", "$AgentQuery"},
    // The text's code reads a value whose code runs the command: note data all the way down.
    {"CodeInAValueTheTextReads", "^text^", "^get(MyString)^", "item", kRunCode},
};
INSTANTIATE_TEST_SUITE_P(Rows, NoteDataCodes, ::testing::ValuesIn(kNoteDataCases),
                         test::CaseName());

}  // namespace
}  // namespace plx::test::notedata
