// The type-ahead on a movable clock: when the client acts and on what text, when the text is
// forgotten, and which keys the typer consumes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapinteraction/Typer.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

using namespace std::chrono_literals;

// The tests press keys on a type-ahead typer, move a test clock by hand and compare what the
// client was told with what was expected. This client writes each call to a log together with the
// typer's text at that moment. The clock alone runs nothing: after each advance the main queue
// must be drained for timed work to reach the client. The timing cases look only at the "do"
// entries, the key cases at the whole log of one key, and the last test at the wrapper that owns a
// typer.
class RecordingTellable : public Tellable {
public:
    explicit RecordingTellable(Typer const* const* typer) : typer_(typer) {}
    void ShowTypeahead() override { log.push_back("show " + (*typer_)->StringValue()); }
    void DoTypeahead() override { log.push_back("do " + (*typer_)->StringValue()); }
    void HandleBackspace() override { log.push_back("backspace"); }
    std::vector<std::string> log;

private:
    // Followed anew at each call, so both the pointer variable and the typer it names must still
    // exist whenever the client is told something.
    Typer const* const* typer_;
};

// One step of a case: a key (0: none) then the clock moved on by `after` seconds.
struct Step {
    char16_t key;
    double after;
};

struct TyperCase {
    char const* name;
    std::vector<Step> steps;
    std::vector<std::string> acted;  // the client's "do" calls, in order
    std::string textAfter;
    // True even when nothing was typed, as after a leading space; only the Escape case expects
    // false.
    bool activeAfter;
};

class TyperTiming : public ::testing::TestWithParam<TyperCase> {
protected:
    // The main queue is shared by the whole process, so it is drained while the clock member still
    // exists.
    void TearDown() override { platform::MainQueue::Get().RunUntilIdle(); }
    platform::TestClock clock;
};

TEST_P(TyperTiming, ActsOnTheTextTypedBeforeThePause) {
    Typer typer;
    Typer const* self = &typer;
    RecordingTellable client(&self);
    typer.SetTellable(&client);
    // In QuickPairActsOnce the second key comes at 0.2 s and the clock stops at 0.94 s, only 0.74
    // s after it, so nothing happens yet; the last 0.02 s pass the 0.75 s pause and the client
    // acts once, on "ab".
    for (Step const& step : GetParam().steps) {
        if (step.key) typer.KeyDown(step.key);
        clock.Advance(platform::Clock::Interval(step.after));
        platform::MainQueue::Get().RunUntilIdle();
    }
    std::vector<std::string> acted;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // "show" and "backspace" lines drop out and "do ab" becomes "ab".
    for (auto const& line : client.log)
        if (line.rfind("do ", 0) == 0) acted.push_back(line.substr(3));
    EXPECT_EQ(acted, GetParam().acted);
    EXPECT_EQ(typer.StringValue(), GetParam().textAfter);
    EXPECT_EQ(typer.IsActive(), GetParam().activeAfter);
}

// A single jump of 3 s passes both limits, and the client still acts on "a" before the text is
// forgotten. After 2.9 s the text survives, so the next letter makes "ab".
INSTANTIATE_TEST_SUITE_P(
    Cases, TyperTiming,
    ::testing::Values(
        TyperCase{"QuickPairActsOnce", {{'a', 0.2}, {'b', 0.74}, {0, 0.02}}, {"ab"}, "ab", true},
        TyperCase{"PauseActsOnEachText", {{'a', 1.0}, {'b', 1.0}}, {"a", "ab"}, "ab", true},
        TyperCase{"ForgottenAfterThreeSeconds", {{'a', 3.0}, {'b', 1.0}}, {"a", "b"}, "b", true},
        TyperCase{"JustBeforeForgetting", {{'a', 2.9}, {'b', 0.0}}, {"a"}, "ab", true},
        TyperCase{"EscapeForgets", {{'a', 0.1}, {Typer::kEscape, 5.0}}, {}, "", false},
        TyperCase{"ReturnRestartsTheTimers", {{'a', 0.5}, {Typer::kReturn, 0.5}, {0, 0.3}},
                  {"a"}, "a", true},
        TyperCase{"LeadingSpaceIsNotTyped", {{' ', 1.0}}, {}, "", true},
        TyperCase{"SpaceAfterALetterIsTyped", {{'a', 0.1}, {' ', 1.0}}, {"a "}, "a ", true},
        TyperCase{"DeleteShortensTheText", {{'a', 0.1}, {'b', 0.1}, {Typer::kDelete, 1.0}},
                  {"a"}, "a", true}),
    [](auto const& info) { return std::string(info.param.name); });

struct KeyCase {
    char const* name;
    std::string before;
    char16_t key;
    // What KeyDown returns. It does not say whether the text changed: Delete turns "ab" into "a"
    // and still answers false.
    bool consumed;
    std::string after;
    std::vector<std::string> told;
};

class TyperKeys : public ::testing::TestWithParam<KeyCase> {
protected:
    void TearDown() override { platform::MainQueue::Get().RunUntilIdle(); }
    platform::TestClock clock;
};

TEST_P(TyperKeys, ConsumesOrPassesTheKey) {
    KeyCase const& c = GetParam();
    Typer typer;
    Typer const* self = &typer;
    RecordingTellable client(&self);
    // Typed before the client is attached, so the log holds only what the tested key causes.
    for (char ch : c.before) typer.KeyDown(static_cast<char16_t>(ch));
    typer.SetTellable(&client);
    EXPECT_EQ(typer.KeyDown(c.key), c.consumed);
    EXPECT_EQ(typer.StringValue(), c.after);
    EXPECT_EQ(client.log, c.told);
    // A key that is passed on, such as a leading space, still leaves the typer active.
    EXPECT_TRUE(typer.IsActive() || c.key == Typer::kEscape);
}

// The clock never moves here, so no case expects a "do" line. Delete on an empty text still tells
// the client of the backspace and shows the empty text, while Enter and Return tell it nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, TyperKeys,
    ::testing::Values(KeyCase{"Letter", "", 'x', true, "x", {"show x"}},
                      KeyCase{"Digit", "a", '7', true, "a7", {"show a7"}},
                      KeyCase{"Enter", "a", Typer::kEnter, false, "a", {}},
                      KeyCase{"Return", "a", Typer::kReturn, false, "a", {}},
                      KeyCase{"Escape", "ab", Typer::kEscape, true, "", {"show "}},
                      KeyCase{"DeleteOnEmpty", "", Typer::kDelete, false, "", {"backspace", "show "}},
                      KeyCase{"Delete", "ab", Typer::kDelete, false, "a", {"backspace", "show a"}},
                      KeyCase{"LeadingSpace", "", Typer::kSpace, false, "", {}},
                      KeyCase{"ControlCharacter", "a", 1, true, std::string("a\x01"),
                              {std::string("show a\x01")}}),
    [](auto const& info) { return std::string(info.param.name); });

// Building the wrapper is enough to introduce it to the client and to link its typer to both.
TEST(TypeaheaderTest, TellsItsClientAndWrapsOneTyper) {
    struct Client : Tellable {
        void SetTypeahead(Typeaheader* t) override { told = t; }
        void ShowTypeahead() override { ++shown; }
        void DoTypeahead() override {}
        Typeaheader* told = nullptr;
        int shown = 0;
    } client;
    platform::TestClock clock;
    {
        Typeaheader wrapper(&client);
        EXPECT_EQ(client.told, &wrapper);
        EXPECT_EQ(wrapper.Typing().Wrapper(), &wrapper);
        EXPECT_EQ(wrapper.Typing().GetTellable(), &client);
        EXPECT_TRUE(wrapper.empty());
        EXPECT_TRUE(wrapper.Typeahead('q'));
        EXPECT_EQ(wrapper.Get(), "q");
        EXPECT_EQ(client.shown, 1);
        wrapper.Clear();
        EXPECT_TRUE(wrapper.empty());
    }
    // Drained after the wrapper is gone but while the clock and the client still exist, so timed
    // work left from the typed letter would run here.
    platform::MainQueue::Get().RunUntilIdle();
}

}  // namespace
}  // namespace plx
