/*
 * Checks that the treemap's settings popover fills itself from the view state when opened and
 * writes back to it when a field or colour button changes. Each test opens it through the drawing
 * policy's EditSettings, acts on its controls and then looks at the view state, the map's log or
 * the map's policies. A field edit makes the map take new policies, so a policy is asked for again
 * after an edit instead of being kept from before it.
 */
#include "views/treemap/PlxTreemapPopover.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <string>

#include "drawing/layout/LayoutPolicy.h"
#include "mapview/MapTestKit.h"
#include "views/treemap/TreemapColorChooser.h"
#include "views/treemap/TreemapDrawingPolicy.h"
#include "views/treemap/TreemapLayoutPolicy.h"
#include "widgets/PlxCodeField.h"

namespace plx {
namespace {

// A map showing the container as a treemap, its policies the treemap's own.
class TreemapPopoverTest : public mapkit::MapFixture {
protected:
    // The factory has to be registered before Show and BeTreemap, so that the map finds the
    // treemap's policies when it switches. The log is emptied last, so that a test sees only the
    // entries its own actions cause.
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        (*policies)[ViewType::kTreemap] = [] {
            return ViewState::Policies{std::make_unique<TreemapDrawingPolicy>(),
                                       std::make_unique<TreemapLayoutPolicy>()};
        };
        Show(container);
        map->BeTreemap();
        log.clear();
    }
    // The popover is looked up through the map, so it is closed while the map is still there,
    // ahead of the base class's TearDown.
    void TearDown() override {
        if (PlxTreemapPopover* popover = PlxTreemapPopover::Of(*map)) popover->Close();
        mapkit::MapFixture::TearDown();
    }
    // Asks the map on every call, since an edit may have replaced the policy in the meantime.
    TreemapDrawingPolicy* Drawing() {
        return dynamic_cast<TreemapDrawingPolicy*>(map->GetDrawingPolicy());
    }
    // Opens the settings the way the tab's widget does.
    PlxTreemapPopover* Open() {
        map->GetDrawingPolicy()->EditSettings(nullptr, map);
        return PlxTreemapPopover::Of(*map);
    }
    // Setting the text from code does not count as finishing an edit, so the signal that makes the
    // popover write the setting is sent by hand.
    static void Type(PlxCodeField* field, std::string const& text) {
        field->setText(QString::fromStdString(text));
        Q_EMIT field->editingFinished();
    }
};

TEST_F(TreemapPopoverTest, OpensFilledFromTheTabsSettings) {
    map->ViewState()->SetTreemapExpression("$Words");
    map->ViewState()->SetTreemapColorExpression("$Created");
    PlxTreemapPopover* popover = Open();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->IsShown());
    EXPECT_EQ(popover->TreemapExpressionField()->text().toStdString(), "$Words");
    EXPECT_EQ(popover->ColorExpressionField()->text().toStdString(), "$Created");
    EXPECT_EQ(popover->BorderColorExpressionField()->text().toStdString(), "$Color");
    PColor start;
    PColor::FromRGBAString("#FFFEF9", start);
    EXPECT_EQ(popover->StartColor(), start);
    // Attribute names complete in the size and colour fields, not in the border field.
    EXPECT_EQ(popover->TreemapExpressionField()->GetHypertext(), doc.get());
    EXPECT_EQ(popover->ColorExpressionField()->GetHypertext(), doc.get());
    EXPECT_EQ(popover->BorderColorExpressionField()->GetHypertext(), nullptr);
}

TEST_F(TreemapPopoverTest, OpeningItWhileItShowsDoesNotShowItTwice) {
    PlxTreemapPopover* popover = Open();
    ASSERT_NE(popover, nullptr);
    // Changed while the popover is already open, so only a second filling can bring "$Width" into
    // the field.
    map->ViewState()->SetTreemapExpression("$Width");
    EXPECT_EQ(Open(), popover);
    EXPECT_EQ(popover->Showings(), 1);
    // Filled again all the same.
    EXPECT_EQ(popover->TreemapExpressionField()->text().toStdString(), "$Width");
    // The same pointer is used after Close, so closing must not destroy the popover; opening it
    // again raises its count from 1 to 2.
    popover->Close();
    Open();
    EXPECT_EQ(popover->Showings(), 2);
}

// Pairs a popover field with the view state getter for the setting it writes. Both are member
// pointers, so one test body can serve every field.
struct FieldCase {
    std::string name;
    PlxCodeField* (PlxTreemapPopover::*field)() const;
    std::string (IViewState::*setting)() const;
};

class TreemapPopoverFieldTest : public TreemapPopoverTest,
                                public ::testing::WithParamInterface<FieldCase> {};

TEST_P(TreemapPopoverFieldTest, EachFieldWritesItsSettingAndTheMapTakesFreshPolicies) {
    FieldCase const& c = GetParam();
    PlxTreemapPopover* popover = Open();
    ASSERT_NE(popover, nullptr);
    // Kept for its address alone: the edit replaces the policy, so this pointer must not be
    // dereferenced afterwards.
    LayoutPolicy const* before = map->GetLayoutPolicy();
    Type((popover->*c.field)(), "$Width*3");
    EXPECT_EQ((map->ViewState()->*c.setting)(), "$Width*3");
    EXPECT_NE(map->GetLayoutPolicy(), before);
    EXPECT_TRUE(mapkit::Logged(log, "view state changed"));
    EXPECT_EQ(map->GetViewType(), ViewType::kTreemap);
    // The fresh policies hold the settings.
    std::string const weight = map->GetLayoutPolicy()->WeightExpression();
    std::string const colour = Drawing()->ColorExpression();
    std::string const border = Drawing()->BorderColorExpression();
    // Each case writes a different setting, so one match among the three is enough: Size shows in
    // the weight, Colour and Border in their own expressions.
    EXPECT_TRUE(weight == "$Width*3" || colour == "$Width*3" || border == "$Width*3");
    // The same text again changes nothing.
    log.clear();
    // Finishing an edit without a change must not rebuild the policies, so no log entry may
    // follow.
    Type((popover->*c.field)(), "$Width*3");
    EXPECT_FALSE(mapkit::Logged(log, "view state changed"));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TreemapPopoverFieldTest,
    ::testing::Values(FieldCase{"Size", &PlxTreemapPopover::TreemapExpressionField,
                                &IViewState::TreemapExpression},
                      FieldCase{"Colour", &PlxTreemapPopover::ColorExpressionField,
                                &IViewState::TreemapColorExpression},
                      FieldCase{"Border", &PlxTreemapPopover::BorderColorExpressionField,
                                &IViewState::TreemapBorderColorExpression}),
    [](auto const& info) { return info.param.name; });

TEST_F(TreemapPopoverTest, TheColourButtonsWriteTheGradientsEnds) {
    PlxTreemapPopover* popover = Open();
    ASSERT_NE(popover, nullptr);
    // Channels run up to 65535 and are stored as two hex digits each, alpha last: 65535, 0, 0 at
    // full opacity becomes "#ff0000ff".
    popover->ChangeStartColor(PColor(65535, 0, 0));
    popover->ChangeEndColor(PColor(0, 0, 65535, 0.5));
    EXPECT_EQ(map->ViewState()->TreemapColorStart(), "#ff0000ff");
    EXPECT_EQ(map->ViewState()->TreemapColorEnd(), PColor(0, 0, 65535, 0.5).ToRGBAString());
    EXPECT_EQ(Drawing()->Chooser().StartColor(), PColor(65535, 0, 0));
    // Two hex digits cannot hold 0.5 exactly: 127 or 128 out of 255 gives 0.498 or 0.502, hence
    // the tolerance.
    EXPECT_NEAR(Drawing()->Chooser().EndColor().Alpha(), 0.5, 0.01);
}

}  // namespace
}  // namespace plx
