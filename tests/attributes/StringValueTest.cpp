/*
 * Exercises text values in their two jobs: holding action text that is compiled on demand, and
 * holding an expression or plain text that is evaluated and ordered. The fixture puts its own two
 * callbacks behind Action, so AsAgentAction ends in a counted compile and EvaluateFor in a counted
 * parse, and the counts show what a value keeps and what it tries again. The installed language
 * and the action pool are process-wide, so the fixture clears the language after a test and pool
 * sizes are compared with an earlier reading. The plain tests run on the built-in language and on
 * locale collation.
 */
#include "attributes/StringValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

#include "ValueTestSupport.h"
#include "action/AAValue.h"
#include "action/Action.h"
#include "attributes/ActionPool.h"
#include "model/Transformer.h"

namespace plx {
namespace {

// A compiled action that remembers its text and counts the live ones.
class RecordingAction : public Action {
public:
    // The parameter hides the member of the same name in this initializer, so the move empties the
    // parameter; Run() later reads the member.
    explicit RecordingAction(std::string text) : text(std::move(text)) { ++live; }
    ~RecordingAction() override { --live; }
    std::string Run() const { return "ran " + text; }
    std::string const text;
    // Static, so it spans tests: actions that an earlier test left in the process-wide pool still
    // count here. Compare it with a reading taken beforehand, not with zero.
    static inline std::atomic<int> live{0};
};

class EchoExpression : public AAValue {
public:
    explicit EchoExpression(std::string text)
        : AAValue(std::string("echo")), text_(std::move(text)) {}
    std::string Value(Node*, MatchList&) override {
        // This text parses and fails later, which separates a failed evaluation from a failed
        // parse.
        if (text_ == "boom") throw std::runtime_error("evaluation failed");
        return "=" + text_;
    }

private:
    std::string text_;
};

// Installs a compiler that throws for "bad" and counts its calls.
class StringValueActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both callbacks capture this, so they must not stay installed once the fixture object is
        // gone; TearDown() takes them out.
        Action::InstallLanguage(
            [this](std::string const& text) -> std::unique_ptr<Action> {
                // Counted before the throw, so a failed attempt counts too: asking twice for "bad"
                // gives 2.
                ++compiles;
                if (text == "bad") throw std::runtime_error("cannot compile");
                return std::make_unique<RecordingAction>(text);
            },
            [this](std::string const& text) -> std::unique_ptr<AAValue> {
                ++parses;
                if (text == "unparsable") throw std::runtime_error("cannot parse");
                // A parser may also return null without throwing; the test expects that to
                // evaluate to empty text.
                if (text == "nothing") return nullptr;
                return std::make_unique<EchoExpression>(text);
            });
    }
    void TearDown() override { Action::InstallLanguage(nullptr, nullptr); }

    int compiles = 0;
    int parses = 0;
};

TEST_F(StringValueActionTest, CompilesOnceAndKeepsTheAction) {
    auto value = Value::ForAction("$Color=red");
    Action* first = value->AsAgentAction(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(value->AsAgentAction(nullptr), first);
    EXPECT_EQ(compiles, 1);
}

TEST_F(StringValueActionTest, AFailedCompilationGivesNullAndIsTriedAgain) {
    auto value = Value::ForAction("bad");
    EXPECT_EQ(value->AsAgentAction(nullptr), nullptr);
    EXPECT_EQ(value->AsAgentAction(nullptr), nullptr);
    // Two calls, two compiles: the null result was not remembered.
    EXPECT_EQ(compiles, 2);
}

TEST_F(StringValueActionTest, ACloneRunsTheBorrowedActionAfterTheOriginalAndABatchAreGone) {
    ValueRef original = Value::ForAction("$Name=x");
    // The downcast holds because the installed compiler makes nothing but RecordingAction. The raw
    // pointer owns nothing and serves to compare identity.
    auto* action = static_cast<RecordingAction*>(original->AsAgentAction(nullptr));
    auto clone = original->Clone();
    original.Reset();  // hands its action to the process-wide pool
    // Even a forced batch release leaves the action to the clone that borrows it.
    ActionPool pool;
    pool.Add(static_cast<StringValue const*>(clone.Get())->SharedAgentAction());
    EXPECT_EQ(clone->AsAgentAction(nullptr), action);
    EXPECT_EQ(static_cast<RecordingAction*>(clone->AsAgentAction(nullptr))->Run(), "ran $Name=x");
    EXPECT_EQ(compiles, 1);
}

TEST_F(StringValueActionTest, DestroyedValuesHandTheirActionsToThePoolNotToDeletion) {
    // Earlier tests may have left actions in the shared pool, so only the difference counts.
    size_t const before = Value::TheActionPool().Size();
    int const liveBefore = RecordingAction::live;
    for (int i = 0; i < 3; ++i) {
        // The temporary handle dies at the end of this statement, so each pass destroys one value
        // and sends its action to the pool.
        Value::ForAction("action " + std::to_string(i))->AsAgentAction(nullptr);
    }
    EXPECT_EQ(RecordingAction::live, liveBefore + 3);
    EXPECT_EQ(Value::TheActionPool().Size(), before + 3);
}

TEST_F(StringValueActionTest, EvaluatesTheParsedExpression) {
    auto value = Value::Create("1+1");
    EXPECT_EQ(value->EvaluateFor(nullptr), "=1+1");
    EXPECT_EQ(value->EvaluateFor(nullptr), "=1+1");
    EXPECT_EQ(parses, 1);
    // A throw during evaluation becomes the text "syntax error", while a throw during parsing
    // becomes empty text.
    EXPECT_EQ(Value::Create("boom")->EvaluateFor(nullptr), "syntax error");
    EXPECT_EQ(Value::Create("unparsable")->EvaluateFor(nullptr), "");
    auto nothing = Value::Create("nothing");
    EXPECT_EQ(nothing->EvaluateFor(nullptr), "");
    EXPECT_EQ(nothing->EvaluateFor(nullptr), "");
    // The sum is one parse for "1+1" despite two evaluations, one for "boom", one for "unparsable"
    // and two for "nothing".
    EXPECT_EQ(parses, 5);  // a failed parse is tried again
}

TEST(StringValueTest, WithNothingInstalledTheActionLanguageCompilesAndEvaluates) {
    auto action = Value::ForAction("$Color=red");
    Action* compiled = action->AsAgentAction(nullptr);
    ASSERT_NE(compiled, nullptr);
    EXPECT_EQ(action->AsAgentAction(nullptr), compiled);
    auto quoted = Value::Create("\"Name\"");
    EXPECT_EQ(quoted->EvaluateFor(nullptr), "Name");
    // There is no node to read the attribute from, so the result is empty.
    EXPECT_EQ(Value::Create("$Name")->EvaluateFor(nullptr), "");
}

// --- Ordering through a transformer: the user's locale's collation ---

class UppercaseTransformer : public Transformer {
public:
    std::string operator()(std::string const& text) const override {
        std::string out = text;
        // Only ASCII letters change; the bytes of a multi-byte UTF-8 character lie outside a to z
        // and pass through.
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return out;
    }
};

TEST(StringValueTest, TransformedOrderIsLocalizedWithEmptyTextsLast) {
    Transformer same;
    auto empty = Value::Create("");
    auto zebra = Value::Create("zebra");
    auto apple = Value::Create("apple");
    auto banana = Value::Create("Banana");
    EXPECT_EQ(empty->compare(zebra.Get(), &same), 1);
    EXPECT_EQ(zebra->compare(empty.Get(), &same), -1);
    EXPECT_EQ(empty->compare(empty.Get(), &same), 0);
    // Byte order puts "Banana" first; collation puts "apple" first.
    EXPECT_EQ(apple->compare(banana.Get()), 1);
    // 'B' is 0x42 and 'a' is 0x61, so bytes and collation disagree on this pair, which shows which
    // order was used.
    EXPECT_EQ(apple->compare(banana.Get(), &same), -1);
    EXPECT_EQ(banana->compare(apple.Get(), &same), 1);
    // Passing a null transformer still collates; only the one-argument compare goes by bytes.
    EXPECT_EQ(apple->compare(banana.Get(), nullptr), -1);
}

TEST(StringValueTest, TheTransformerDecidesEquality) {
    UppercaseTransformer upper;
    auto lower = Value::Create("mixed");
    auto mixed = Value::Create("MiXeD");
    // Both texts become "MIXED" before they are compared.
    EXPECT_EQ(lower->compare(mixed.Get(), &upper), 0);
    EXPECT_NE(lower->compare(mixed.Get()), 0);
}

TEST(StringValueTest, LocalizedCompareOrdersAccentsBesideTheirLetters) {
    // The escapes spell "été" in UTF-8. Its first byte, 0xc3, is above 'f', so byte order would
    // put it after "f"; collation keeps it between "ete" and "f".
    EXPECT_EQ(StringValue::LocalizedCompare("\xc3\xa9t\xc3\xa9", "ete"), 1);
    EXPECT_EQ(StringValue::LocalizedCompare("\xc3\xa9t\xc3\xa9", "f"), -1);
    EXPECT_EQ(StringValue::LocalizedCompare("a", "a"), 0);
}

}  // namespace
}  // namespace plx
