/*
 * Checks the text pane and the actions pane at two levels. The static conversions between menu
 * titles, stored values and positions are called directly with plain numbers, without a document.
 * The pane tests then select notes, work the widgets and read back the attributes. The two panes
 * differ in undo: the text pane's changes tested here name an undo action, while the actions
 * pane's changes leave the undo count at zero.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <optional>
#include <string>

#include "InspectorFixture.h"
#include "attributes/Props.h"
#include "inspectors/ActionInspectorController.h"
#include "inspectors/NameInspectorController.h"
#include "model/NodeDefaults.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PopUpButton.h"
#include "widgets/PlxCodeField.h"

namespace plx {
namespace {

using Priority = ActionInspectorController::Priority;

// A size title from the menu, the label size it is measured against, and the percentage expected;
// an empty percent means the title is refused.
struct SizeCase {
    char const* title;
    double label;
    std::optional<long> percent;
};

class InspectorSizeTest : public ::testing::TestWithParam<SizeCase> {};

// The percentage is the title over the label size, rounded to a whole number: 18 over 12 gives
// 150, and 13 over 12 gives 108.
TEST_P(InspectorSizeTest, SizeTitlesBecomePercentagesOfTheLabelSize) {
    EXPECT_EQ(NameInspectorController::SizePercentage(GetParam().title, GetParam().label),
              GetParam().percent);
}

// The cases also fix the edges. 6 is accepted while 5 and 73 are refused, as is a title that is
// not a number. A label size of 0 cannot be divided by and yields 100.
INSTANTIATE_TEST_SUITE_P(Sizes, InspectorSizeTest,
                         ::testing::Values(SizeCase{"18", 12, 150}, SizeCase{"6", 12, 50},
                                           SizeCase{"13", 12, 108},  // 108.33
                                           SizeCase{"9", 8, 113},    // 112.5, away from zero
                                           SizeCase{"18", 0, 100}, SizeCase{"5", 12, {}},
                                           SizeCase{"73", 12, {}}, SizeCase{"big", 12, {}}));

TEST(InspectorTextReadingsTest, SizesSpacingsShownAndWritten) {
    // The way back from percentage to size: 150 percent of 12 is 18.
    EXPECT_EQ(NameInspectorController::SizeShown(150, 12), 18);
    // Notes that differ show the label size itself.
    EXPECT_EQ(NameInspectorController::SizeShown(-1, 12), 12);
    // The stored value drops the percent sign that the title carries. A lone "%" leaves no number,
    // so it falls back to "normal".
    EXPECT_EQ(NameInspectorController::LineSpacingValue("150%"), "150");
    EXPECT_EQ(NameInspectorController::LineSpacingValue("normal"), "normal");
    EXPECT_EQ(NameInspectorController::LineSpacingValue("%"), "normal");
    EXPECT_EQ(NameInspectorController::LineSpacingTitle("150"), "150%");
    EXPECT_EQ(NameInspectorController::LineSpacingTitle("normal"), "normal");
    // Position and value are not exact inverses: a stored 5 shows as entry 2, and choosing entry 2
    // writes 4. A value below zero shows as the first entry.
    EXPECT_EQ(NameInspectorController::ParagraphSpacingPosition(5), 2);
    EXPECT_EQ(NameInspectorController::ParagraphSpacingPosition(-1), 0);
    EXPECT_EQ(NameInspectorController::ParagraphSpacingValue(2), "4");
}

class InspectorTextPaneTest : public test::InspectorFixture {
protected:
    void SetUp() override {
        InspectorFixture::SetUp();
        inspector->UseInspector(InspectorSegment::kText);
        pane = inspector->NameInspector();
        // The two notes are made but not selected, so each test decides what the pane inspects.
        a = Make("A");
        b = Make("B");
    }
    NameInspectorController* pane = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(InspectorTextPaneTest, MapSizesFollowTheLabelSize) {
    // The label size comes from the pane, so the expected percentage is computed from it instead
    // of being written down. It must be above zero, because a size of 0 would turn the title into
    // 100 percent.
    double const label = pane->MapLabelSize();
    ASSERT_GT(label, 0);
    Select({a, b});
    int const item = pane->SizeButton()->Model().IndexOf("18");
    pane->SizeButton()->Choose(item);
    long const written = *NameInspectorController::SizePercentage("18", label);
    EXPECT_EQ(Value(a, "MapTextSize"), std::to_string(written));
    EXPECT_EQ(undo.UndoActionName(), "Map Text Size");
    // Closes the circle: the percentage just written is read back and must land on the title
    // chosen. With a label size of 12, "18" is stored as 150 and shown as 18 again.
    inspector->Update();
    EXPECT_EQ(pane->SizeButton()->Model().Current(), "18");
}

TEST_F(InspectorTextPaneTest, SpacingsAndHoverOpacityWrite) {
    Select({a});
    pane->LineSpacingButton()->Choose(pane->LineSpacingButton()->Model().IndexOf("150%"));
    EXPECT_EQ(Value(a, "LineSpacing"), "150");
    // "normal" is not stored as a value here; choosing it removes the note's own one, so the note
    // falls back to what it inherits or to the default.
    pane->LineSpacingButton()->Choose(pane->LineSpacingButton()->Model().IndexOf("normal"));
    EXPECT_FALSE(NodeDefaults(a).HasImmediate("LineSpacing"));
    pane->ParagraphSpacingButton()->Choose(2);
    EXPECT_EQ(Value(a, "ParagraphSpacing"), "4");
    // The slider counts in hundredths, so position 35 is stored as 0.35.
    pane->HoverOpacityButton()->setValue(35);
    EXPECT_EQ(Value(a, "HoverOpacity"), "0.35");
    EXPECT_EQ(undo.UndoActionName(), "Set Hover Opacity");
    // setChecked emits no clicked signal, so it only fixes the starting state. The click then
    // turns the box off, and since the box says enabled while the attribute says disabled, the
    // value written is "true".
    pane->DisplayExpressionEnabled()->setChecked(true);
    pane->DisplayExpressionEnabled()->click();
    EXPECT_EQ(Value(a, "DisplayExpressionDisabled"), "true");
}

TEST_F(InspectorTextPaneTest, TheCodeFieldsOfferTheInspectedDocument) {
    Select({a});
    EXPECT_EQ(pane->DisplayField()->GetHypertext(), doc.get());
    // Once the inspector lets go, the field must no longer offer names from a document it does not
    // inspect.
    inspector->DontInspect();
    EXPECT_NE(pane->DisplayField()->GetHypertext(), doc.get());
}

// --- Actions ---

TEST(InspectorPriorityTest, NumbersAndEntriesMapByTheTable) {
    // PriorityFor turns a menu position into the number stored: entry 2 gives 4 and entry 4 gives
    // -1. A position of -1, which is no entry, gives 0.
    EXPECT_EQ(ActionInspectorController::PriorityFor(2), 4);
    EXPECT_EQ(ActionInspectorController::PriorityFor(4), -1);
    EXPECT_EQ(ActionInspectorController::PriorityFor(-1), 0);
    // Several numbers share the Low entry, so reading is coarser than writing: a stored 2 or 3
    // shows as Low, yet choosing Low writes 4. Of the negative numbers tried, -1 means Off while
    // -5 counts as Low.
    for (long low : {2L, 3L, 4L, -5L})
        EXPECT_EQ(ActionInspectorController::PriorityShown(low), Priority::kLow) << low;
    EXPECT_EQ(ActionInspectorController::PriorityShown(7), Priority::kLowest);
    EXPECT_EQ(ActionInspectorController::PriorityShown(-1), Priority::kOff);
    EXPECT_EQ(ActionInspectorController::PriorityShown(0), Priority::kHighest);
    EXPECT_EQ(ActionInspectorController::PriorityTitle(Priority::kLow), "Low");
}

class InspectorActionsPaneTest : public test::InspectorFixture {
protected:
    void SetUp() override {
        InspectorFixture::SetUp();
        inspector->UseInspector(InspectorSegment::kActions);
        pane = inspector->ActionInspector();
    }
    // Imitates a finished edit. Qt's setText clears the modified flag and sends no
    // editingFinished, so the helper sets the one and emits the other.
    static void Type(QLineEdit* field, char const* text) {
        field->setText(text);
        field->setModified(true);
        emit field->editingFinished();
    }
    ActionInspectorController* pane = nullptr;
};

TEST_F(InspectorActionsPaneTest, PrioritiesShowAndWriteWithoutUndo) {
    Node* agent = NodeMaker(doc.get()).MakeAgent("Agent", root, root->YoungestSon());
    Node* other = NodeMaker(doc.get()).MakeAgent("Other", root, root->YoungestSon());
    // The priorities 0 and 1 differ, and for such a selection the button shows Off, although
    // neither agent is switched off.
    agent->Set("AgentPriority", std::string("0"));
    other->Set("AgentPriority", std::string("1"));
    Select({agent, other});
    EXPECT_EQ(pane->AgentPriorityButton()->Model().Current(), "Off");
    pane->AgentPriorityButton()->Choose(static_cast<int>(Priority::kLow));
    EXPECT_EQ(Value(agent, "AgentPriority"), "4");
    EXPECT_EQ(Value(other, "AgentPriority"), "4");
    EXPECT_EQ(pane->AgentPriorityButton()->Model().Current(), "Low");
    // The gesture is ended before the count is read, so a step recorded at its close would be
    // noticed.
    EndGesture();
    EXPECT_EQ(undo.UndoCount(), 0u);
}

TEST_F(InspectorActionsPaneTest, TheActionGoesToAgentsAndToOtherNotesByKind) {
    Node* agent = NodeMaker(doc.get()).MakeAgent("Agent", root, root->YoungestSon());
    Node* note = Make("Note");
    Select({agent, note});
    EXPECT_TRUE(pane->QueryField()->isEnabled());
    EXPECT_TRUE(pane->AgentPriorityButton()->isEnabled());
    // One field serves both kinds of note: the same text goes to AgentAction on the agent and to
    // OnAdd on the plain note. The agent must not receive an OnAdd of its own as well.
    Type(pane->OnAddField(), "$Color=\"red\"");
    EXPECT_EQ(Value(agent, "AgentAction"), "$Color=\"red\"");
    EXPECT_EQ(Value(note, "OnAdd"), "$Color=\"red\"");
    EXPECT_FALSE(NodeDefaults(agent).HasImmediate("OnAdd"));
    EXPECT_EQ(undo.UndoCount(), 0u);
    platform::MainQueue::Get().RunUntilIdle();
}

// A query suits agents and adornments, but a priority suits agents alone. A plain note gets
// neither, and the query field then says so in its placeholder.
TEST_F(InspectorActionsPaneTest, AdornmentsAloneGetAQueryButNoPriority) {
    Node* adornment = NodeMaker(doc.get()).MakeAdornment("Adornment", root, root->YoungestSon());
    Select({adornment});
    EXPECT_TRUE(pane->QueryField()->isEnabled());
    EXPECT_FALSE(pane->AgentPriorityButton()->isEnabled());
    Node* note = Make("Note");
    Select({note});
    EXPECT_FALSE(pane->QueryField()->isEnabled());
    EXPECT_EQ(pane->QueryField()->placeholderText(), QString("no agent selected"));
}

TEST_F(InspectorActionsPaneTest, SortingAndRulesWriteDirectly) {
    Node* container = Make("Container");
    container->Set("Sort", std::string("Name"));
    Select({container});
    EXPECT_EQ(pane->SortButton()->Model().Current(), "Name");
    EXPECT_EQ(pane->SortTransformButton()->Model().Current(), "case-sensitive");
    // The title that means unsorted is never stored as such; the attribute becomes empty.
    pane->SortButton()->Choose(pane->SortButton()->Model().IndexOf(Props::kDontSort));
    EXPECT_EQ(Value(container, "Sort"), "");
    // setChecked does not emit clicked, so the signal is sent by hand. The box says enabled and
    // the attribute says disabled, hence false on the box becomes "true" on the note.
    pane->RuleEnabledButton()->setChecked(false);
    emit pane->RuleEnabledButton()->clicked(false);
    EXPECT_EQ(Value(container, "RuleDisabled"), "true");
    EXPECT_EQ(pane->RuleInherited()->text(), QString("default"));
    EndGesture();
    EXPECT_EQ(undo.UndoCount(), 0u);
    // Runs the work still waiting on the main queue before the fixture is taken down.
    platform::MainQueue::Get().RunUntilIdle();
}

TEST_F(InspectorActionsPaneTest, TheRuleLabelSaysWhereRulesComeFrom) {
    Node* prototype = Make("Proto");
    prototype->SetBoolean("IsPrototype", true);
    prototype->Set("Rule", std::string("$Color=\"blue\""));
    Node* a = Make("A");
    Node* b = Make("B");
    a->SetPrototype(prototype, false);
    NodeVector const both = [&] {
        NodeVector notes;
        notes.Add(a);
        notes.Add(b);
        return notes;
    }();
    // A takes its rule from Proto and B has none at all; one inheriting note is enough for the
    // label to say "inherited".
    EXPECT_EQ(ActionInspectorController::InheritedLabel(both, "Rule"), "inherited");
    b->Set("Rule", std::string("$Color=\"red\""));
    a->Set("Rule", std::string("$Color=\"red\""));
    // With a rule of their own on both notes nothing is inherited and the label is empty. An empty
    // selection reads as "default".
    EXPECT_EQ(ActionInspectorController::InheritedLabel(both, "Rule"), "");
    EXPECT_EQ(ActionInspectorController::InheritedLabel(NodeVector(), "Rule"), "default");
}

}  // namespace
}  // namespace plx
