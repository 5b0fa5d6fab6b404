/*
 * Checks the appearance pane in both directions: how stored attributes of the selected notes set
 * its controls, and what using a control writes back. Tests usually store values first and then
 * call Select, which loads the controls, and end a gesture before counting undo steps. The lookup
 * tables and the composing of plot texts are plain functions and are tested without an inspector.
 * Several tests select two notes whose values differ, because the pane has to settle on one thing
 * to show for both.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

#include <string>

#include "InspectorFixture.h"
#include "inspectors/AppearanceController.h"
#include "inspectors/AppearanceTables.h"
#include "mapdraw/PlxPlot.h"
#include "model/NodeDefaults.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/PopUpButton.h"
#include "widgets/ColorControls.h"

namespace plx {
namespace {

using appearance::PlotFields;

class InspectorAppearanceTest : public test::InspectorFixture {
protected:
    // The pane belongs to the inspector and is only borrowed here. The two notes are made but not
    // selected, so each test can store values before the pane reads them.
    void SetUp() override {
        InspectorFixture::SetUp();
        pane = inspector->Appearance();
        a = Make("A");
        b = Make("B");
    }
    static void Choose(platform::PopUpButton* button, std::string const& title) {
        int const index = button->Model().IndexOf(title);
        // A failed ASSERT leaves only this helper, not the calling test. It keeps a missing title
        // from being chosen as a negative index, while the test runs on and may report further
        // failures.
        ASSERT_GE(index, 0) << title;
        button->Choose(index);
    }

    AppearanceController* pane = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
};

// The Opacity stored in each of the two notes, the box state that follows from them, and the value
// one click writes to both.
struct OpacityCase {
    char const* first;
    char const* second;
    bool checked;
    char const* written;
};

class InspectorOpacityTest : public InspectorAppearanceTest,
                             public ::testing::WithParamInterface<OpacityCase> {};

TEST_P(InspectorOpacityTest, TheTranslucentBoxTogglesBetweenFiftyAndAHundred) {
    a->Set("Opacity", std::string(GetParam().first));
    b->Set("Opacity", std::string(GetParam().second));
    Select({a, b});
    EXPECT_EQ(pane->TranslucentButton()->isChecked(), GetParam().checked);
    pane->TranslucentButton()->click();
    EXPECT_EQ(Value(a, "Opacity"), GetParam().written);
    EXPECT_EQ(Value(b, "Opacity"), GetParam().written);
}

// The box counts as checked up to 50: the mixed pair reads as -1 and is checked, 50 is checked and
// 51 is not. A click on a checked box writes 100, on an unchecked one 50, and mixed notes end up
// equal.
INSTANTIATE_TEST_SUITE_P(Values, InspectorOpacityTest,
                         ::testing::Values(OpacityCase{"30", "80", true, "100"},  // mixed: -1
                                           OpacityCase{"50", "50", true, "100"},
                                           OpacityCase{"51", "51", false, "50"}));

TEST_F(InspectorAppearanceTest, PatternsShowTheirTitlesAndWriteTheirValues) {
    a->Set("Pattern", std::string("radial"));
    Select({a});
    EXPECT_EQ(pane->PatternButton()->Model().Current(), "radial gradient");
    Choose(pane->PatternButton(), "diagonal gradient");
    EXPECT_EQ(Value(a, "Pattern"), "diagonal");
    EXPECT_EQ(undo.UndoActionName(), "Set Pattern");
    Choose(pane->PatternButton(), "plain");
    EXPECT_EQ(Value(a, "Pattern"), "");
    // Choosing "plain" stores an empty text as the note's own value. Removing the value instead
    // would let an inherited pattern show through.
    EXPECT_TRUE(NodeDefaults(a).HasImmediate("Pattern"));

    // Empty and differing values both show "plain".
    a->Set("Pattern", std::string(""));
    b->Set("Pattern", std::string("lines"));
    Select({a, b});
    EXPECT_EQ(pane->PatternButton()->Model().Current(), "plain");
    // A plot text is no entry of the table: no entry is chosen, the plot tab shows it.
    a->Set("Pattern", std::string("bar($Width,0,10)"));
    Select({a});
    EXPECT_EQ(pane->PatternButton()->Model().GetCurrentItem(), -1);
    EXPECT_EQ(pane->PlotTypeButton()->Model().Current(), "bar");
}

TEST(InspectorPatternTableTest, TitlesAndValuesGoTogether) {
    EXPECT_EQ(appearance::PatternMenuFor("radial"), "radial gradient");
    EXPECT_EQ(appearance::PatternMenuFor(""), "plain");
    // A text outside the table comes back unchanged, which lets a plot text pass through the
    // lookup.
    EXPECT_EQ(appearance::PatternMenuFor("pie(1,2)"), "pie(1,2)");
    EXPECT_EQ(appearance::Pattern(15), "ring");
    // Indexes beyond either end give an empty text, the same value that stands for "plain", so a
    // caller cannot tell the two apart by the result.
    EXPECT_EQ(appearance::Pattern(16), "");
    EXPECT_EQ(appearance::Pattern(-1), "");
    // The two tables are matched by position, so an entry added to one needs its partner at the
    // same place in the other.
    EXPECT_EQ(appearance::Patterns().size(), appearance::PatternMenu().size());
}

// A stored BorderBevel, the style title it shows, and whether the dashed button is enabled for it.
struct BevelCase {
    char const* bevel;
    char const* shown;
    bool dashes;
};

class InspectorBevelTest : public InspectorAppearanceTest,
                           public ::testing::WithParamInterface<BevelCase> {};

TEST_P(InspectorBevelTest, TheStyleShownDecidesWhetherDashesApply) {
    a->Set("BorderBevel", std::string(GetParam().bevel));
    Select({a});
    EXPECT_EQ(pane->BorderStyleButton()->Model().Current(), GetParam().shown);
    EXPECT_EQ(pane->BorderDashedButton()->isEnabled(), GetParam().dashes);
}

// Stored and shown names differ for two values: "normal" is titled "automatic" and an empty text
// "none". Dashes are offered for "automatic" and "plain", but not for "none" or "raised".
INSTANTIATE_TEST_SUITE_P(Bevels, InspectorBevelTest,
                         ::testing::Values(BevelCase{"normal", "automatic", true},
                                           BevelCase{"", "none", false},
                                           BevelCase{"raised", "raised", false},
                                           BevelCase{"plain", "plain", true}));

// The entries 0, 1 and 2 stand for the widths 1, 2 and 4. Other widths fall back to entry 0, so 3
// is shown as entry 0, and writing that entry would store 1.
TEST(InspectorBorderTableTest, WidthsReadAndWriteByTheTable) {
    EXPECT_EQ(appearance::BorderWidthEntry(1), 0);
    EXPECT_EQ(appearance::BorderWidthEntry(2), 1);
    EXPECT_EQ(appearance::BorderWidthEntry(3), 0);
    EXPECT_EQ(appearance::BorderWidthEntry(4), 2);
    EXPECT_EQ(appearance::BorderWidthEntry(-1), 0);
    EXPECT_EQ(appearance::BorderForEntry(0), 1);
    EXPECT_EQ(appearance::BorderForEntry(1), 2);
    EXPECT_EQ(appearance::BorderForEntry(2), 4);
}

TEST_F(InspectorAppearanceTest, BorderWidthAndStyleWrite) {
    a->Set("Border", std::string("3"));
    Select({a});
    // The width 3 is not in the table, so the first entry is shown for it. Choosing entry 2 then
    // writes 4.
    EXPECT_EQ(pane->BorderWidthButton()->Model().GetCurrentItem(), 0);
    pane->BorderWidthButton()->Choose(2);
    EXPECT_EQ(Value(a, "Border"), "4");
    // Closes the group of the width change, so that the count taken next already includes it.
    EndGesture();
    std::size_t const steps = undo.UndoCount();
    a->Set("BorderBevel", std::string("raised"));
    // Set changes the note behind the pane's back. The refresh lets the pop-up show "raised"
    // before another style is chosen.
    inspector->Update();
    // Inheriting again leaves no undo step.
    Choose(pane->BorderStyleButton(), "inherited");
    EXPECT_FALSE(NodeDefaults(a).HasImmediate("BorderBevel"));
    EndGesture();
    EXPECT_EQ(undo.UndoCount(), steps);
}

TEST_F(InspectorAppearanceTest, AShapeChangesShapeAndAlignmentInOneStep) {
    Select({a});
    Choose(pane->ShapeButton(), "oval");
    // Ends the first shape's group. Without it both choices could share a step, and the undo below
    // would go back past the oval.
    EndGesture();
    EXPECT_EQ(Value(a, "Shape"), "oval");
    EXPECT_EQ(Value(a, "NameAlignment"), "center");
    Choose(pane->ShapeButton(), "rectangle");
    EndGesture();
    EXPECT_EQ(Value(a, "NameAlignment"), "left");
    EXPECT_EQ(undo.UndoActionName(), "Set Shape");
    // Choosing the rectangle changed Shape and moved NameAlignment from center to left. One undo
    // has to reverse both.
    undo.Undo();
    EXPECT_EQ(Value(a, "Shape"), "oval");
    EXPECT_EQ(Value(a, "NameAlignment"), "center");
}

TEST_F(InspectorAppearanceTest, AColourFromTheWellIsStoredAsHexAndShowsCustom) {
    Select({a, b});
    ColorControls* shadow = pane->ColorControlsOf(AppearanceController::ColorGroup::kShadowColor);
    // The well gives 16 bits a channel, so 65535 becomes ff and the stored text is #ff0000. It
    // goes to both selected notes.
    shadow->Well().TakeColor(platform::WellColor{65535, 0, 0, 1});
    EXPECT_EQ(Value(a, "ShadowColor"), "#ff0000");
    EXPECT_EQ(Value(b, "ShadowColor"), "#ff0000");
    EXPECT_EQ(shadow->ColorButton().Model().Current(), "custom");
    EXPECT_EQ(undo.UndoActionName(), "Set Shadow Color");
}

TEST_F(InspectorAppearanceTest, DifferingShadowsShowOnWithTheSlidersEnabled) {
    a->SetBoolean("Shadow", true);
    b->SetBoolean("Shadow", false);
    // Notes that disagree are treated as if the shadow were on, so its settings stay within reach.
    // With b alone selected the shadow is plainly off and the settings are disabled.
    Select({a, b});
    EXPECT_TRUE(pane->ShadowButton()->isChecked());
    EXPECT_TRUE(pane->ShadowDistanceButton()->isEnabled());
    Select({b});
    EXPECT_FALSE(pane->ShadowButton()->isChecked());
    EXPECT_FALSE(pane->ShadowBlurButton()->isEnabled());
}

// --- The plot tab ---

struct ComposeCase {
    char const* kind;
    PlotFields fields;
    char const* text;
};

class InspectorPlotComposeTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(InspectorPlotComposeTest, FieldsMakeTheText) {
    std::string const kind = GetParam().kind;
    // Bars and plots are composed by different functions because they treat a lone minimum
    // differently: a bar drops it, a plot writes it.
    bool const bar = kind == "bar" || kind == "vbar";
    EXPECT_EQ(bar ? appearance::ComposeBar(kind, GetParam().fields)
                  : appearance::ComposePlot(kind, GetParam().fields),
              GetParam().text);
}

// Arguments go by position, so a gap before a later one has to be filled. A target alone brings in
// the range 0,100, as in bar(E,0,100,T), and a maximum alone the minimum 0, as in bar(E,0,M). An
// xyplot without an x expression keeps its comma, so that E stays the second argument.
INSTANTIATE_TEST_SUITE_P(
    Texts, InspectorPlotComposeTest,
    ::testing::Values(ComposeCase{"bar", {"", "E", "", "", ""}, "bar(E)"},
                      ComposeCase{"bar", {"", "E", "", "", "T"}, "bar(E,0,100,T)"},
                      ComposeCase{"bar", {"", "E", "", "M", ""}, "bar(E,0,M)"},
                      // A minimum alone is no range for a bar, but is for a plot.
                      ComposeCase{"bar", {"", "E", "m", "", ""}, "bar(E)"},
                      ComposeCase{"plot", {"", "E", "m", "", ""}, "plot(E,m)"},
                      ComposeCase{"xyplot", {"", "E", "", "", ""}, "xyplot(,E)"},
                      ComposeCase{"plot", {"", "E", "", "", "T"}, "plot(E,0,100,T)"},
                      ComposeCase{"xyplot", {"X", "Y", "0", "10", "5"}, "xyplot(X,Y,0,10,5)"},
                      ComposeCase{"vbar", {"", "E", "1", "9", "4"}, "vbar(E,1,9,4)"}));

TEST_F(InspectorAppearanceTest, APieShowsItsArgumentsAndNoTarget) {
    a->Set("Pattern", std::string("pie(E,1,9)"));
    Select({a});
    EXPECT_EQ(pane->PlotTypeButton()->Model().Current(), "pie");
    EXPECT_EQ(pane->PlotExpression()->text(), QString("E"));
    EXPECT_EQ(pane->PlotMin()->text(), QString("1"));
    EXPECT_EQ(pane->PlotMax()->text(), QString("9"));
    // Only the first group of controls is shown, since a pie has neither an x expression nor a
    // target.
    EXPECT_EQ(pane->ShownPlotControls(), (appearance::PlotControls{true, false, false}));
}

TEST_F(InspectorAppearanceTest, AnXYPlotFillsEveryField) {
    a->Set("Pattern", std::string("xyplot(X,Y,0,10,5)"));
    Select({a});
    // An xyplot takes its x expression first, so the plain expression field gets the second
    // argument. For the other kinds it gets the first.
    EXPECT_EQ(pane->PlotXExpression()->text(), QString("X"));
    EXPECT_EQ(pane->PlotExpression()->text(), QString("Y"));
    EXPECT_EQ(pane->PlotMin()->text(), QString("0"));
    EXPECT_EQ(pane->PlotMax()->text(), QString("10"));
    EXPECT_EQ(pane->PlotTarget()->text(), QString("5"));
    EXPECT_EQ(pane->ShownPlotControls(), (appearance::PlotControls{true, true, true}));
}

TEST_F(InspectorAppearanceTest, SwitchingTheKindKeepsTheArgumentsWithoutAnUndoStep) {
    a->Set("Pattern", std::string("bar(E,0,100,T)"));
    Select({a});
    EndGesture();
    std::size_t const steps = undo.UndoCount();
    // Only the word before the parenthesis changes; E,0,100,T is carried over into the new text.
    Choose(pane->PlotTypeButton(), "plot");
    EXPECT_EQ(Value(a, "Pattern"), "plot(E,0,100,T)");
    EXPECT_EQ(pane->PlotText()->text(), QString("plot(E,0,100,T)"));
    EndGesture();
    EXPECT_EQ(undo.UndoCount(), steps);
    // An argument typed in: the text follows.
    pane->PlotMax()->setText("50");
    // QLineEdit::setText clears the modified flag, so the flag has to be set after the text for
    // the field to look typed in.
    pane->PlotMax()->setModified(true);
    emit pane->PlotMax()->editingFinished();
    EXPECT_EQ(Value(a, "Pattern"), "plot(E,0,50,T)");
}

TEST_F(InspectorAppearanceTest, AFillPatternFromTheKindPopUpIsAnUndoableStep) {
    a->Set("Pattern", std::string("bar(E)"));
    Select({a});
    // "gradient" is a fill and not a plot, so the old arguments are dropped. Unlike a switch
    // between plot kinds, this leaves a named undo step.
    Choose(pane->PlotTypeButton(), "gradient");
    EXPECT_EQ(Value(a, "Pattern"), "gradient");
    EXPECT_EQ(undo.UndoActionName(), "Set Pattern");
    EXPECT_EQ(pane->ShownPlotControls(), appearance::PlotControls{});
}

TEST_F(InspectorAppearanceTest, DifferingPatternsShowNoPlot) {
    a->Set("Pattern", std::string("bar(E)"));
    b->Set("Pattern", std::string("pie(E)"));
    // Each pattern alone would be a valid plot, and both use E. Since the whole texts differ, the
    // pane shows neither of them and leaves the plot controls out.
    Select({a, b});
    EXPECT_TRUE(pane->PlotText()->text().isEmpty());
    EXPECT_EQ(pane->ShownPlotControls(), appearance::PlotControls{});
}

}  // namespace
}  // namespace plx
