/*
 * Checks how a document's errors are worded, kept, dismissed and dropped, and which faults in
 * notes are turned into errors. Errors are first made by hand and put in a list of the test's own.
 * Later tests change notes, run a scan and read the list the document owns, and the last group
 * evaluates actions that the trust gate turns down. What carries over from one scan to the next,
 * dismissals included, lives in that list, because each scan uses a fresh HypertextError. Two
 * tests add worker threads, to check the list under concurrent use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "ExpressionTestSupport.h"
#include "action/HypertextError.h"
#include "action/OutsideEffects.h"
#include "action/PlxError.h"
#include "action/TrustGate.h"
#include "model/DocumentTrust.h"
#include "model/NodeMaker.h"
#include "startup/CoreServices.h"
#include "support/CaseName.h"
#include "support/Stress.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using test::BoxDocument;

// --- Errors and their messages ---

struct ErrKindCase {
    char const* label;
    // A plain function pointer without parameters, so a factory that needs an argument gets a
    // small wrapper, and the error is made inside the test rather than when the table is built.
    std::shared_ptr<PlxError> (*make)();
    // Held as a number, so that renumbering the enumeration fails the test even if the messages
    // stay the same.
    int kind;
    char const* text;
};

// The name is made of format characters on purpose: it must come out as written, which fails if
// the filled message is ever used as a format again.
std::shared_ptr<PlxError> ErrUnknownNote() { return PlxError::URLRequestsUnknownNote("%d%s"); }
std::shared_ptr<PlxError> ErrFetch() { return PlxError::AutoFetchError("timed out"); }
std::shared_ptr<PlxError> ErrNotAllowed() { return PlxError::NotAllowed("rm -rf ~"); }

class ErrKindTest : public ::testing::TestWithParam<ErrKindCase> {};

TEST_P(ErrKindTest, FillsItsMessageBySubstitution) {
    std::shared_ptr<PlxError> const error = GetParam().make();
    EXPECT_EQ(static_cast<int>(error->GetKind()), GetParam().kind);
    EXPECT_EQ(error->Text(), GetParam().text);
}

// The unparsed action and the bad address are made without an argument, and their messages keep
// the placeholder %@ as it stands.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrKindTest,
    ::testing::Values(
        ErrKindCase{"test", &PlxError::TestError, 1, "test error"},
        ErrKindCase{"agent_without_query", &PlxError::AgentWithoutQuery, 2,
                    "This agent has no query, or its query can\u2019t be understood."},
        ErrKindCase{"unknown_note_keeps_format_characters", &ErrUnknownNote, 3,
                    "Another program asked to show %d%s, but that doesn\u2019t exist."},
        ErrKindCase{"unparsed_action_without_argument", &PlxError::UnparseableAgentAction, 4,
                    "This agent\u2019s $AgentAction cannot be parsed: %@"},
        ErrKindCase{"fetch", &ErrFetch, 8, "AutoFetch couldn't retrieve a note: timed out"},
        ErrKindCase{"bad_address", &PlxError::GeocodeBadAddress, 10,
                    "Couldn't find the address: %@"},
        ErrKindCase{"not_allowed", &ErrNotAllowed, 12, "Not allowed for this document: rm -rf ~"}),
    test::CaseName());

// --- The list ---

class ErrCountingController : public ErrorListObserver {
public:
    void Update() override { ++updates; }
    // Atomic because a worker that adds to or resets the list calls Update on its own thread.
    std::atomic<int> updates{0};
};

using ErrListTest = BoxDocument;

TEST_F(ErrListTest, KeepsOneErrorPerKindAndNoteAndRemembersDismissals) {
    // The test has to keep this pointer: the list does not own its controller, and without another
    // owner there would be nobody left to count updates.
    auto owned = std::make_shared<ErrCountingController>();
    ErrCountingController& controller = *owned;
    PlxErrorList list(owned);
    auto first = PlxError::TestError();
    first->SetNode(a);
    list.Add(first);
    auto same = PlxError::TestError();
    same->SetNode(a);
    list.Add(same);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(controller.updates, 1) << "only a change in number is told";
    auto other = PlxError::TestError();
    other->SetNode(b);
    list.Add(other);
    EXPECT_EQ(list.Count(), 2);
    // Position 0 is the error of note a. Once it is gone the error of b moves down from 1 to 0, so
    // positions read before a dismissal are stale after it.
    list.Dismiss(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetNode(0), b);
    // A new object of the same kind for the same note: the dismissal is remembered by kind and
    // note, not by the error object.
    auto again = PlxError::TestError();
    again->SetNode(a);
    list.Add(again);
    EXPECT_EQ(list.Count(), 1) << "dismissed for that note";
    list.Reset();
    list.Add(again);
    EXPECT_EQ(list.Count(), 0) << "a reset keeps the dismissals";
    // Positions outside the list are answered with an empty text or null, and dismissing one does
    // nothing. The list is empty here, so 5, -1 and 7 all lie outside.
    EXPECT_EQ(list.Message(5), "");
    EXPECT_EQ(list.GetNode(-1), nullptr);
    list.Dismiss(7);
}

TEST_F(ErrListTest, RecheckDropsFixedErrorsAndThoseOfHiddenNotes) {
    PlxErrorList list;
    bool fixed = false;
    auto fixable = PlxError::TestError();
    fixable->SetNode(a);
    // The predicate reads the local flag by reference, so setting the flag later changes the
    // answer at the next Recheck.
    fixable->SetHasBeenFixed([&fixed] { return fixed; });
    list.Add(fixable);
    auto ofHidden = PlxError::AgentWithoutQuery();
    ofHidden->SetNode(b);
    list.Add(ofHidden);
    // This error has neither a note nor a predicate, so Recheck has no ground to drop it and it is
    // the one left at the end.
    list.Add(PlxError::NotAllowed("posting a status"));
    list.Recheck();
    EXPECT_EQ(list.Count(), 3);
    // The two errors go for different reasons in one pass: the first because its predicate now
    // answers true, the second because its note is hidden, though nothing says it was fixed.
    fixed = true;
    b->Hide(true);
    list.Recheck();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Error(0)->GetKind(), PlxError::Kind::kNotAllowed);
}

TEST_F(ErrListTest, ScansOnAWorkerWhileTheMainThreadEditsAndDismisses) {
    for (Node* note : {a, b, c}) note->Set("DisplayExpression", std::string("eval()"));
    test::Background scanner(1, [this](int) { HypertextError(doc.get()).PeriodicScan(); });
    test::Background reporter(1, [this](int) {
        auto error = PlxError::NotAllowed("posting a status");
        error->SetNode(b);
        HypertextError(doc.get()).Add(error);
    });
    PlxErrorList& list = *doc->ErrorList();
    for (int i = 0; i < 200; ++i) {
        // Taken anew in each round, so a worker waiting for the model gets a turn between edits.
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        // Alternates between a text that parses and one that does not, so the error of c comes and
        // goes while the scanner runs.
        c->Set("DisplayExpression", std::string(i % 2 ? "eval()" : "$Name"));
        list.Message(0);
        if (i % 50 == 0) list.Dismiss(0);
    }
    scanner.Stop(1);
    reporter.Stop(1);
    // The bound is the number of distinct pairs of kind and note: one display expression error
    // each for a, b and c, and one refusal for b. A higher count would mean that two threads had
    // added the same pair twice.
    EXPECT_LE(list.Count(), 4);
}

// The list holds its controller weakly: one that goes while a worker reports errors is not told
// any more, and the call that was telling it when it went keeps it alive to the end. (A list that
// held its controller by address would call into a freed one here.)
TEST_F(ErrListTest, AControllerThatGoesWhileAWorkerReportsIsNeverToldAfterwards) {
    PlxErrorList list;
    test::Background reporter(1, [&list, this](int) {
        auto error = PlxError::NotAllowed("posting a status");
        error->SetNode(a);
        list.Add(error);
        // Emptying the list makes the next Add a change in number again. Without it the repeated
        // error would leave the count at 1 and the controller would hardly ever be told.
        list.Reset();
    });
    for (int i = 0; i < 200; ++i) {
        auto controller = std::make_shared<ErrCountingController>();
        list.SetController(controller);
        // Drops the test's only reference straight after installing, so the controller may go just
        // as the worker is about to tell it.
        controller.reset();
    }
    reporter.Stop(20);
    // With the worker stopped no call can still hold the last controller, so a live one here would
    // mean that the list had kept it.
    EXPECT_TRUE(list.Controller().expired());
}

// --- The checks ---

class ErrScanTest : public BoxDocument {
protected:
    PlxErrorList& Errors() { return *doc->ErrorList(); }
    void Scan() { HypertextError(doc.get()).PeriodicScan(); }
    // Asks for the note and the kind together, because one note can have errors of several kinds.
    bool Reported(Node* note, PlxError::Kind kind) {
        for (int i = 0; i < Errors().Count(); ++i)
            if (Errors().GetNode(i) == note && Errors().Error(i)->GetKind() == kind) return true;
        return false;
    }
    // Returns the first error of the note whatever its kind, so it suits tests that give a note a
    // single fault. The word "none" makes a failed comparison readable.
    std::string MessageFor(Node* note) {
        for (int i = 0; i < Errors().Count(); ++i)
            if (Errors().GetNode(i) == note) return Errors().Message(i);
        return "none";
    }
};

TEST_F(ErrScanTest, AgentsWithoutQueriesButNotPrototypes) {
    Node* agent = NodeMaker(doc.get()).MakeAgent("agent", root, nullptr);
    Node* proto = NodeMaker(doc.get()).MakeAgent("proto agent", root, nullptr);
    agent->Set("AgentQuery", std::string(""));
    proto->Set("AgentQuery", std::string(""));
    proto->SetBoolean("IsPrototype", true);
    Scan();
    EXPECT_TRUE(Reported(agent, PlxError::Kind::kAgentWithoutQuery));
    EXPECT_FALSE(Reported(proto, PlxError::Kind::kAgentWithoutQuery));
    EXPECT_EQ(MessageFor(agent), "This agent has no query, or its query can\u2019t be understood.");
    // Repairing the query is enough: the next scan removes the error without a dismissal.
    agent->Set("AgentQuery", std::string("$Name==\"a\""));
    Scan();
    EXPECT_FALSE(Reported(agent, PlxError::Kind::kAgentWithoutQuery));
}

TEST_F(ErrScanTest, UnparseableTextsOfTheirOwnOnly) {
    Node* proto = Make("proto");
    proto->Set("DisplayExpression", std::string("eval()"));
    // Note a now takes the broken text from its prototype. Only the note that holds the text
    // itself is reported, so one mistake does not give an error for each note that inherits it.
    a->SetPrototype(proto, false);
    c->Set("DisplayExpression", std::string("$Name+\"!\""));
    Scan();
    EXPECT_TRUE(Reported(proto, PlxError::Kind::kUnparseableDisplayExpression));
    EXPECT_FALSE(Reported(a, PlxError::Kind::kUnparseableDisplayExpression)) << "inherited";
    EXPECT_FALSE(Reported(c, PlxError::Kind::kUnparseableDisplayExpression));
    EXPECT_EQ(MessageFor(proto),
              "This note\u2019s $DisplayExpression cannot be parsed: eval: syntax error");
    proto->Set("DisplayExpression", std::string("$Name"));
    Scan();
    EXPECT_FALSE(Reported(proto, PlxError::Kind::kUnparseableDisplayExpression));
}

TEST_F(ErrScanTest, QueriesAndOnAddActionsNameWhatDoesNotParse) {
    Node* agent = NodeMaker(doc.get()).MakeAgent("agent", root, nullptr);
    agent->Set("AgentQuery", std::string("eval()"));
    Node* proto = Make("proto");
    proto->Set("OnAdd", std::string("$Name=eval()"));
    a->SetPrototype(proto, false);
    Scan();
    // A query's message ends with what the parser said, here "eval: syntax error", while the
    // $OnAdd message below quotes the action's own text.
    EXPECT_EQ(MessageFor(agent),
              "This note\u2019s $AgentQuery cannot be parsed: eval: syntax error");
    EXPECT_EQ(MessageFor(proto), "This note\u2019s $OnAdd cannot be parsed: $Name=eval()")
        << "the text itself, not the tree's message";
    EXPECT_FALSE(Reported(a, PlxError::Kind::kUnparseableOnAddAction)) << "inherited";
}

TEST_F(ErrScanTest, ADismissedErrorStaysAwayWhileTheDocumentIsOpen) {
    b->Set("DisplayExpression", std::string("eval()"));
    Scan();
    ASSERT_EQ(Errors().Count(), 1);
    Errors().Dismiss(0);
    // The fault is repaired and scanned before another text is set, to show that a scan without
    // the fault does not clear the dismissal.
    b->Set("DisplayExpression", std::string("$Name"));
    Scan();
    b->Set("DisplayExpression", std::string(".size"));
    Scan();
    EXPECT_EQ(Errors().Count(), 0);
}

TEST_F(ErrScanTest, HidingANoteRemovesItsErrorsAtTheNextScan) {
    b->Set("DisplayExpression", std::string("eval()"));
    Scan();
    ASSERT_EQ(Errors().Count(), 1);
    // The text is still broken. Hiding the note is what takes its error off the list.
    b->Hide(true);
    Scan();
    EXPECT_EQ(Errors().Count(), 0);
}

TEST_F(ErrScanTest, MissingTemplatesButNotNoneNorTheDefault) {
    // The root's path serves as the default, so c, which names the same path, is not reported,
    // although this test makes no note there. Only the differing path of a counts as missing.
    root->Set("HTMLExportTemplate", std::string("/Templates/page"));
    a->Set("HTMLExportTemplate", std::string("/Templates/missing"));
    b->Set("HTMLExportTemplate", std::string("none"));
    c->Set("HTMLExportTemplate", std::string("/Templates/page"));
    Scan();
    EXPECT_TRUE(Reported(a, PlxError::Kind::kMissingTemplate));
    EXPECT_EQ(MessageFor(a), "Missing export template: /Templates/missing");
    EXPECT_FALSE(Reported(b, PlxError::Kind::kMissingTemplate));
    EXPECT_FALSE(Reported(c, PlxError::Kind::kMissingTemplate));
    a->SetBoolean("HTMLDontExport", true);
    Scan();
    EXPECT_FALSE(Reported(a, PlxError::Kind::kMissingTemplate)) << "no longer exported";
}

TEST_F(ErrScanTest, TheStartupScanEmptiesTheList) {
    b->Set("DisplayExpression", std::string("eval()"));
    Scan();
    // The text of b is still broken, so the list is empty because the startup scan clears it, not
    // because the fault has gone.
    HypertextError(doc.get()).StartupScan();
    EXPECT_FALSE(Errors().HasErrors());
}

// --- Refusals of the trust gate ---

class ErrRefusalTest : public BoxDocument {
protected:
    // The base class comes first because it makes the document. Refusals are then routed to the
    // error lists, and questions of trust go to this fixture's gate instead of the program's.
    void SetUp() override {
        BoxDocument::SetUp();
        HypertextError::ReportRefusals(gate);
        DocumentTrust::Install([this](Hypertext const* d) { return gate.Allows(d); });
    }
    // The installed function refers to this fixture's gate, so the program's services go back
    // before anything here is destroyed.
    void TearDown() override {
        InstallCoreServices();
        BoxDocument::TearDown();
    }
    test::TempFolder folder;
    // Must stay below the folder: members are built in the order of declaration, and this path is
    // taken from the folder. A fresh folder for each test means no earlier decision is found
    // there.
    TrustGate gate{(folder.Root() / "trust").string()};
};

TEST_F(ErrRefusalTest, ARefusedCommandIsAnErrorOfItsNoteNamingItsFirstLine) {
    std::string const result = Evaluate("runCommand(\"echo one\necho two\")", a);
    EXPECT_EQ(result, "");
    ASSERT_EQ(doc->ErrorList()->Count(), 1);
    EXPECT_EQ(doc->ErrorList()->GetNode(0), a);
    EXPECT_EQ(doc->ErrorList()->Message(0), "Not allowed for this document: echo one");
}

// The message names the kind of request, "posting a status", and not the words that were to be
// posted.
TEST_F(ErrRefusalTest, TwitterAsksTheGateAndReportsTheRefusal) {
    EXPECT_EQ(Evaluate("twitter(\"me\", \"hello\")", b), "");
    ASSERT_EQ(doc->ErrorList()->Count(), 1);
    EXPECT_EQ(doc->ErrorList()->Message(0), "Not allowed for this document: posting a status");
    EXPECT_EQ(doc->ErrorList()->GetNode(0), b);
}

TEST_F(ErrRefusalTest, WithTheGatesConsentAndNoClientNothingIsPosted) {
    // No status service at all (TearDown puts the program's back).
    OutsideEffects::Install(std::shared_ptr<OutsideEffects::StatusPosting>());
    // Called before evaluating, so that consent is in place and the missing service is what stops
    // the post. The refusal reads the same as the gate's own.
    gate.DocumentCreated(doc.get());
    EXPECT_EQ(Evaluate("twitter(\"me\", \"hello\")", b), "");
    ASSERT_EQ(doc->ErrorList()->Count(), 1);
    EXPECT_EQ(doc->ErrorList()->Message(0), "Not allowed for this document: posting a status");
    // A call with one argument stops earlier: it returns an empty text and adds no error, so the
    // count stays at 1.
    EXPECT_EQ(Evaluate("twitter(\"me\")", c), "") << "one argument posts nothing";
    EXPECT_EQ(doc->ErrorList()->Count(), 1);
}

// Holds strings rather than pointers because some texts are built at run time, and a pointer into
// such a temporary would dangle.
struct ErrRequestCase {
    char const* label;
    std::string text;
    std::string expected;
};

class ErrRequestTextTest : public ::testing::TestWithParam<ErrRequestCase> {};

TEST_P(ErrRequestTextTest, IsTheFirstLineCutToEightyCharacters) {
    EXPECT_EQ(HypertextError::RequestText(GetParam().text), GetParam().expected);
}

// The last row has 79 letters and two characters of two bytes each. Eighty characters keep the
// first of these, 81 bytes in all, while a cut at 80 bytes would split it. In the row "lines" the
// cut falls before the carriage return, so none is left at the end.
INSTANTIATE_TEST_SUITE_P(Texts, ErrRequestTextTest,
                         ::testing::Values(ErrRequestCase{"short", "ls -l", "ls -l"},
                                           ErrRequestCase{"lines", "ls\r\nrm x", "ls"},
                                           ErrRequestCase{"long", std::string(100, 'x'),
                                                          std::string(80, 'x')},
                                           ErrRequestCase{"wide_characters_whole",
                                                          std::string(79, 'x') + "\xC3\xA9\xC3\xA9",
                                                          std::string(79, 'x') + "\xC3\xA9"}),
                         test::CaseName());

}  // namespace
}  // namespace plx
