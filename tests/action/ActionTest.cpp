/*
 * Follows an action from its text to its run: compiling, validity, the order of statements, what
 * ends a run early, and who keeps the action alive meanwhile. Most run tests fill a token list
 * with RecordingStatement objects, which write their names to a log owned by the test, and then
 * compare the log with the expected order. The later tests evaluate expressions and plot arguments
 * against a real note, and the one for Do replaces the installed language for its duration.
 */
#include "action/Action.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExpressionTestSupport.h"
#include "action/AATokenList.h"
#include "action/ActionArgList.h"
#include "action/AgentAction.h"
#include "foundation/DateSettings.h"

namespace plx {
namespace {

// A statement that records its run, and optionally reports its action discarded.
class RecordingStatement : public AAToken {
public:
    // Keeps a reference to the log, so the log has to outlive the statement. The tests declare it
    // before the list or action that owns the statements.
    RecordingStatement(std::vector<std::string>& log, std::string name, bool discards = false,
                       bool valid = true)
        : log_(log), name_(std::move(name)), discards_(discards), valid_(valid) {}
    // Logs first and throws second, so the statement that discards its action still appears in the
    // log.
    void Apply(Node*, MatchList&) override {
        log_.push_back(name_);
        if (discards_) throw ActionDeletedException();
    }
    bool IsValid(Node const*) const override { return valid_; }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool discards_;
    bool valid_;
};

TEST(ActionTest, TheEmptyTextCompilesToANoAction) {
    std::unique_ptr<Action> action = Action::Create("");
    EXPECT_NE(dynamic_cast<NoAction*>(action.get()), nullptr);
    EXPECT_FALSE(action->IsValid(nullptr));
    MatchList context;
    // Nothing is expected of the result: the check is that a run with a null node returns
    // normally.
    action->Apply(nullptr, context);
}

TEST(ActionTest, TextWithoutStatementsCompilesToAnActionThatIsNotValid) {
    // None of these texts is empty, so each becomes an AgentAction that keeps its text, unlike the
    // NoAction above, though none holds a statement.
    for (char const* text : {";", "   ", ";;"}) {
        std::unique_ptr<Action> action = Action::Create(text);
        auto* agentAction = dynamic_cast<AgentAction*>(action.get());
        ASSERT_NE(agentAction, nullptr) << text;
        EXPECT_EQ(agentAction->Text(), text);
        EXPECT_EQ(agentAction->Tokens().size(), 0u);
        EXPECT_FALSE(action->IsValid(nullptr));
    }
}

TEST(ActionTest, StatementsRunInOrderAndARunEndsQuietlyAfterOneThatDiscardsItsAction) {
    std::vector<std::string> log;
    AATokenList list;
    list.Add(std::make_unique<RecordingStatement>(log, "first"));
    list.Add(std::make_unique<RecordingStatement>(log, "second", true));
    list.Add(std::make_unique<RecordingStatement>(log, "third"));
    MatchList context;
    // Stays false throughout, so only the exception thrown by "second" can keep "third" from
    // running.
    bool const stop = false;
    EXPECT_NO_THROW(list.Apply(nullptr, context, stop));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(ActionTest, TheStopFlagIsReadAfterEachStatement) {
    std::vector<std::string> log;
    AATokenList list;
    list.Add(std::make_unique<RecordingStatement>(log, "first"));
    list.Add(std::make_unique<RecordingStatement>(log, "second"));
    MatchList context;
    // Already true before the run begins, yet "first" still runs: a true flag cuts off the
    // statements that follow and does not prevent the first.
    bool const stop = true;
    list.Apply(nullptr, context, stop);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(ActionTest, AListIsValidWhenItHasStatementsAndAllAreValid) {
    std::vector<std::string> log;
    AATokenList list;
    EXPECT_FALSE(list.IsValid(nullptr));
    list.Add(std::make_unique<RecordingStatement>(log, "a"));
    EXPECT_TRUE(list.IsValid(nullptr));
    list.Add(std::make_unique<RecordingStatement>(log, "b", false, false));
    EXPECT_FALSE(list.IsValid(nullptr));
    list.DeleteTokens();
    EXPECT_EQ(list.size(), 0u);
}

TEST(ActionTest, ASharedActionIsHeldByItsOwnRun) {
    // The run keeps the action it belongs to alive: dropping the last outside reference while a
    // statement runs frees nothing until the run is over.
    struct DropsItsAction : AAToken {
        // Points at the test's own shared pointer, so that the statement can drop it in the middle
        // of the run.
        std::shared_ptr<Action>* holder = nullptr;
        void Apply(Node*, MatchList&) override { holder->reset(); }
    };
    auto action = std::shared_ptr<Action>(Action::Create("x"));
    auto& tokens = static_cast<AgentAction&>(*action).Tokens();
    auto statement = std::make_unique<DropsItsAction>();
    statement->holder = &action;
    tokens.Add(std::move(statement));
    // A weak pointer adds no owner, so it can tell afterwards whether the action was freed.
    std::weak_ptr<Action> watch = action;
    MatchList context;
    // The call goes through a plain pointer and so holds no reference of its own. Once the
    // statement has reset the outside one, only the run itself can keep the action alive until
    // Apply returns.
    Action* raw = action.get();
    raw->Apply(nullptr, context);
    EXPECT_TRUE(watch.expired());
}

TEST(ActionTest, DoAppliesTheCompiledTextOnce) {
    std::vector<std::string> log;
    // Replaces the compiler that Do uses by one that turns the text into a single recording
    // statement. The function refers to the local log, so it is uninstalled below before the log
    // goes out of scope.
    Action::InstallLanguage(
        [&log](std::string const& text) -> std::unique_ptr<Action> {
            if (text == "nothing") return nullptr;
            auto action = std::make_unique<AgentAction>("");
            action->Tokens().Add(std::make_unique<RecordingStatement>(log, text));
            return action;
        },
        nullptr);
    Action::Do(nullptr, "run");
    // Here the compiler answers null, which Do must pass over without running or logging anything.
    Action::Do(nullptr, "nothing");
    Action::InstallLanguage(nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"run"}));
}

class ActionEvaluationTest : public test::ExpressionDocument {};

TEST_F(ActionEvaluationTest, EvaluateAnswersTheRootsValueOrASyntaxError) {
    Node* note = Make("apple");
    EXPECT_EQ(Action::Evaluate(note, "Name"), "apple");
    EXPECT_EQ(Action::Evaluate(note, ".size"), "syntax error: .size");
    // By default "^A" does not match "apple". With false as the last argument, as below, it does:
    // the answer is "true" and the context gains one entry.
    EXPECT_EQ(Action::Evaluate(note, "Name(^A)"), "");
    MatchList context;
    EXPECT_EQ(Action::Evaluate(note, "Name(^A)", context, false), "true");
    EXPECT_EQ(context.size(), 1u);
}

TEST_F(ActionEvaluationTest, PlotArgumentsReadAsNumbers) {
    test::DateSettings settings("Europe/Berlin", "en_US");
    Node* note = Make("apple");
    STime const due(3L, 5L, 2024L, 9L, 30L, 0L);
    note->SetTime("StartDate", due);
    note->Set("Width", "4.5");
    // Splitting at ";" gives six arguments, indexes 0 to 5. Both -1 and 6 lie outside and read as
    // 0, like a word, a missing attribute and a text with a syntax error, while "12abc" reads as
    // its leading 12.
    ActionArgList arguments("$Width;letters;12abc;$StartDate;$Nosuch;.size", ';');
    ASSERT_EQ(arguments.size(), 6);
    EXPECT_EQ(arguments.GetFor(note, -1), 0.0);
    EXPECT_EQ(arguments.GetFor(note, 6), 0.0);
    EXPECT_EQ(arguments.GetFor(note, 0), 4.5);
    EXPECT_EQ(arguments.GetFor(note, 1), 0.0);
    EXPECT_EQ(arguments.GetFor(note, 2), 12.0);
    // A date reads as its seconds since 1970, compared here to within a minute.
    EXPECT_NEAR(arguments.GetFor(note, 3), due.SecondsSince1970(), 60.0);
    EXPECT_EQ(arguments.GetFor(note, 4), 0.0);
    EXPECT_EQ(arguments.GetFor(note, 5), 0.0);
}

}  // namespace
}  // namespace plx
