/*
 * Runs expression text through the functions that act indirectly: text evaluated as an expression,
 * text run as an action, macros filled with arguments, and requests to speak, play a sound or
 * notify. The value tests compare only the answer, while the effect tests look at what changed in
 * a note. For the outside effects, recording services are installed before each test and removed
 * after it, and all three append to one list of calls, so a test can check both which requests got
 * through and their order.
 */
#include "action/AAIndirect.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExpressionTestSupport.h"
#include "action/OutsideEffects.h"
#include "document/MacroList.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::BoxDocument;

// --- eval, action and do ---

struct IndirectCase {
    char const* label;
    char const* expression;
    char const* expected;
};

class IndirectValueTest : public BoxDocument, public ::testing::WithParamInterface<IndirectCase> {
protected:
    // The base SetUp must run first because it supplies the notes, the box and the document used
    // below. Each note's Subtitle holds a different kind of text, so the note a case is evaluated
    // for decides its answer.
    void SetUp() override {
        BoxDocument::SetUp();
        a->Set("Subtitle", std::string("1+2"));
        b->Set("Subtitle", std::string("$Name"));
        // A text that evaluates itself, and one that never parses.
        c->Set("Subtitle", std::string("eval($Subtitle)"));
        box->Set("Subtitle", std::string(".size"));
        doc->GetMacros()->Add("pair", "<$1|$2>");
    }
};

TEST_P(IndirectValueTest, Answers) {
    EXPECT_EQ(Evaluate(GetParam().expression, a), GetParam().expected);
}

// Every case is evaluated for note a. In eval(/box/b, $Subtitle) the second argument is itself
// read for b: it yields $Name, which then evaluates to b. Read for a, it would have yielded 1+2
// and so 3. A single list argument such as x;y is split, so it fills $1 and $2 just as two
// arguments do.
INSTANTIATE_TEST_SUITE_P(
    Forms, IndirectValueTest,
    ::testing::Values(IndirectCase{"eval_of_a_sum", "eval(\"1+2\")", "3"},
                      IndirectCase{"eval_of_an_attribute", "eval($Subtitle)", "3"},
                      IndirectCase{"eval_for_another_note", "eval(/box/b, $Subtitle)", "b"},
                      IndirectCase{"eval_path_naming_nothing", "eval(/nowhere, \"1+2\")", ""},
                      IndirectCase{"eval_that_evaluates_itself_ends", "eval(/box/c, $Subtitle)",
                                   ""},
                      IndirectCase{"eval_of_text_that_does_not_parse", "eval(/box, $Subtitle)", ""},
                      IndirectCase{"action_answers_nothing", "action(\"$Badge=\\\"star\\\"\")", ""},
                      IndirectCase{"do_fills_the_arguments", "do(\"pair\", \"x\", \"y\")", "<x|y>"},
                      IndirectCase{"do_splits_lists", "do(\"pair\", \"x;y\")", "<x|y>"},
                      IndirectCase{"do_of_no_macro", "do(\"missing\", 1)", ""}),
    test::CaseName());

using IndirectEffectTest = BoxDocument;

// The action text is run for b, so both $Name and the assignment refer to b. The check on a's
// Subtitle shows that the calling note is left alone.
TEST_F(IndirectEffectTest, ActionChangesTheTarget) {
    EXPECT_EQ(Evaluate("action(/box/b, \"$Subtitle=$Name+'!'\")", a), "");
    EXPECT_EQ(b->GetString("Subtitle"), "b!");
    EXPECT_EQ(a->GetString("Subtitle"), "");
}

// The text raises Width by one before it calls itself, so the rise in Width counts the runs.
// Swapping the two statements would still count them, but the bound must stay finite for the test
// to end at all.
TEST_F(IndirectEffectTest, AnActionThatRunsItselfEnds) {
    a->Set("Subtitle", std::string("$Width=$Width+1;action($Subtitle)"));
    double const before = a->GetDouble("Width");
    Evaluate("action($Subtitle)", a);
    EXPECT_EQ(a->GetDouble("Width") - before, AAEval::kMaxNesting)
        << "each action down to the bound ran once";
}

// --- Outside effects ---

struct IndirectRecord {
    std::vector<std::string> calls;
};

// Holds a reference to the fixture's record, not a copy, so the record has to outlive the
// installed service.
class IndirectSpeech : public OutsideEffects::Speech {
public:
    explicit IndirectSpeech(IndirectRecord& r) : record(r) {}
    void Speak(std::string const& text, std::string const& voice) override {
        record.calls.push_back("speak " + text + "/" + voice);
    }
    IndirectRecord& record;
};

class IndirectSounds : public OutsideEffects::Sounds {
public:
    explicit IndirectSounds(IndirectRecord& r) : record(r) {}
    void Play(std::string const& name) override { record.calls.push_back("play " + name); }
    IndirectRecord& record;
};

class IndirectNotifications : public OutsideEffects::Notifications {
public:
    explicit IndirectNotifications(IndirectRecord& r) : record(r) {}
    void Deliver(std::string const& title, std::string const& text,
                 std::optional<STime> when) override {
        record.calls.push_back("notify " + title + "/" + text + (when ? " later" : " now"));
    }
    IndirectRecord& record;
};

class IndirectOutsideTest : public BoxDocument {
protected:
    void SetUp() override {
        BoxDocument::SetUp();
        OutsideEffects::Install(std::make_shared<IndirectSpeech>(record));
        OutsideEffects::Install(std::make_shared<IndirectSounds>(record));
        OutsideEffects::Install(std::make_shared<IndirectNotifications>(record));
    }
    // The typed empty pointers select which of the three services is cleared. Clearing them keeps
    // later tests from reaching a record that is gone, and the test that expects no services
    // relies on it.
    void TearDown() override {
        OutsideEffects::Install(std::shared_ptr<OutsideEffects::Speech>());
        OutsideEffects::Install(std::shared_ptr<OutsideEffects::Sounds>());
        OutsideEffects::Install(std::shared_ptr<OutsideEffects::Notifications>());
        BoxDocument::TearDown();
    }
    IndirectRecord record;
};

// The answer is the given text even when nothing is passed on. Empty text, a voice containing a
// path and a sound name containing a path leave no entry, so five evaluations record just two
// calls.
TEST_F(IndirectOutsideTest, SpeakAndPlayAnswerTheirTextAndRefusePathsAsNames) {
    EXPECT_EQ(Evaluate("speak(\"hello\", \"Alex\")", a), "hello");
    EXPECT_EQ(Evaluate("speak(\"\")", a), "");
    EXPECT_EQ(Evaluate("speak(\"hi\", \"../../bin/x\")", a), "hi");
    EXPECT_EQ(Evaluate("play('Glass')", a), "Glass");
    EXPECT_EQ(Evaluate("play(\"/usr/share/sounds/x\")", a), "/usr/share/sounds/x");
    EXPECT_EQ(record.calls, (std::vector<std::string>{"speak hello/Alex", "play Glass"}));
}

// A date already past is delivered at once, without a time, whereas a future date is handed on to
// the service. The last case therefore depends on the clock being before 2099.
TEST_F(IndirectOutsideTest, NotifyDeliversNowOrLaterAndAnswersNothing) {
    EXPECT_EQ(Evaluate("notify(\"Title\", \"Text\")", a), "");
    EXPECT_EQ(Evaluate("notify(\"Past\", \"x\", \"2001-01-01\")", a), "");
    EXPECT_EQ(Evaluate("notify(\"Soon\", \"y\", \"2099-01-01\")", a), "");
    EXPECT_EQ(record.calls, (std::vector<std::string>{"notify Title/Text now", "notify Past/x now",
                                                      "notify Soon/y later"}));
}

TEST_F(IndirectEffectTest, WithNoServicesNothingHappensAndResultsStand) {
    EXPECT_EQ(Evaluate("speak(\"hello\")", a), "hello");
    EXPECT_EQ(Evaluate("play(\"Glass\")", a), "Glass");
    EXPECT_EQ(Evaluate("notify(\"x\")", a), "");
}

}  // namespace
}  // namespace plx
