// The type-ahead's choice on a moved clock: after the pause the typed text, lowercased, selects
// the candidate the matcher chooses, when the matcher is sure or at least two letters were typed;
// notes drawn inside others, hidden records and an empty text choose nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControllerKit.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapSelector.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"

namespace plx {
namespace typeaheadchoice {

struct ChoiceCase {
    char const* name;
    char const* typed;
    char const* selected;  // "" for no change of the selection
};

class TypeaheadChoice : public controllerkit::ControllerMapFixture,
                        public ::testing::WithParamInterface<ChoiceCase> {
protected:
    void SetUp() override {
        controllerkit::ControllerMapFixture::SetUp();
        Node* shown = Make("shown");
        std::vector<Node*> notes;
        for (char const* name : {"brown", "black", "alpha", "zeta", "omega"})
            notes.push_back(Make(name, shown, 1, 1));
        Show(shown);
        for (int i = 0; i < 3; ++i) Record(notes[i], true);
        // Drawn inside another note, or not visible: never chosen.
        Record(notes[3], true, true);
        Record(notes[4], false);
    }
    void Type(std::string const& text, double pause) {
        for (char c : text) ours->GetTyper().KeyDown(static_cast<char16_t>(c));
        clock.Advance(platform::Clock::Interval(pause));
        platform::MainQueue::Get().RunUntilIdle();
    }
    std::string SelectedName() const {
        Node* note = map->Selector().SelectedNote();
        return note ? note->GetString("Name") : "";
    }

    platform::TestClock clock;
};

TEST_P(TypeaheadChoice, SelectsAfterThePause) {
    ChoiceCase const& c = GetParam();
    Type(c.typed, 0.5);
    EXPECT_EQ(SelectedName(), "") << "nothing before 0.75 s";
    clock.Advance(platform::Clock::Interval(0.3));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(SelectedName(), c.selected);
    if (*c.selected) {
        platform::UndoManager::EndEventGroups();
        EXPECT_EQ(undo.UndoActionName(), "Select");
    } else {
        EXPECT_FALSE(undo.CanUndo());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TypeaheadChoice,
                         ::testing::Values(ChoiceCase{"OneLetterTieChoosesNothing", "b", ""},
                                           ChoiceCase{"OneSureLetterChooses", "a", "alpha"},
                                           ChoiceCase{"TwoLettersChoose", "br", "brown"},
                                           ChoiceCase{"CapitalsAreLowered", "BL", "black"},
                                           ChoiceCase{"InsideAnotherNoteIsNoCandidate", "ze", ""},
                                           ChoiceCase{"HiddenRecordIsNoCandidate", "om", ""}),
                         [](auto const& info) { return std::string(info.param.name); });

// Typing on after a pause extends the text: the longer text chooses again.
TEST_F(TypeaheadChoice, APauseThenMoreLettersChoosesAgain) {
    Type("b", 1.0);
    EXPECT_EQ(SelectedName(), "");
    Type("l", 1.0);
    EXPECT_EQ(SelectedName(), "black");
    // After 3 s without a key the text is forgotten: "r" alone starts again.
    clock.Advance(platform::Clock::Interval(3.0));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(ours->GetTyper().StringValue(), "");
    Type("r", 1.0);
    EXPECT_EQ(ours->GetTyper().StringValue(), "r");
}

}  // namespace typeaheadchoice
}  // namespace plx
