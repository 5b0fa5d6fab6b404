/*
 * Drives the settings controls of a timeline container and reads the results back from the
 * container's attributes or from the map's timeline layout. The fixture fills one controller by
 * hand through For, while the last three tests use the static Open, which takes the container from
 * the map and leaves the controller with the map view. An undo manager is attached to the map so
 * that tests can check that a change to these settings records nothing in it.
 */
#include "views/timeline/PlxTimelineSettingsViewController.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

#include <memory>
#include <string>

#include "mapview/MapTestKit.h"
#include "model/NodeDeleter.h"
#include "platform/core/ColorWellModel.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/PopUpButton.h"
#include "platform/qt/Popover.h"
#include "widgets/ColorControls.h"

namespace plx {
namespace timeline_settings_test {

using mapkit::MapFixture;

// Where a timeline with both areas begins its dated span: x start 400 plus margin 10.
constexpr double kSpanStart = 410;

class TimelineSettingsTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        map->SetUndoManager(&undo);
        map->port = SRect(0, 0, 800, 600);
        Show(container);
        // The width is set before For runs, because the slider takes its first value, 1000, when
        // the controller is filled.
        map->GetLayout()->GetTimeline().SetWidth(1000);
        settings = std::make_unique<PlxTimelineSettingsViewController>();
        settings->For(container, *map, kSpanStart);
    }
    void TearDown() override {
        // The controller goes before the base fixture does, since it was filled with that
        // fixture's map and container.
        settings.reset();
        undo.RemoveAllActions();
        MapFixture::TearDown();
    }
    std::string Own(char const* attribute) const {
        return NodeFacade(container).GetString(attribute);
    }

    // Lent to the map by address, so it has to stay alive for as long as the map may record into
    // it.
    platform::UndoManager undo;
    std::unique_ptr<PlxTimelineSettingsViewController> settings;
};

TEST_F(TimelineSettingsTest, TheWidthSliderLeavesTheAreasOutOfTheVisibleWidth) {
    // 800 visible less 410 before the dated span.
    EXPECT_EQ(settings->WidthSlider()->minimum(), 390);
    EXPECT_EQ(settings->WidthSlider()->maximum(), 5000);
    EXPECT_EQ(settings->WidthSlider()->value(), 1000);
    // 450 visible would leave 40: the slider still starts at 100.
    map->port = SRect(0, 0, 450, 600);
    // A second controller is needed here: the one from SetUp was filled while the port was still
    // 800 wide.
    PlxTimelineSettingsViewController narrow;
    narrow.For(container, *map, kSpanStart);
    EXPECT_EQ(narrow.WidthSlider()->minimum(), 100);
}

TEST_F(TimelineSettingsTest, TheWidthChangesTheTimelineButNoAttributeAndNoUndo) {
    std::string const before = NodeFacade(container).GetString("TimelineStart");
    settings->WidthSlider()->setValue(2500);
    EXPECT_EQ(map->GetLayout()->GetTimeline().Width(), 2500);
    // The group is closed first so that a change still being gathered in an open group would count
    // as well.
    undo.CloseGroup();
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(NodeFacade(container).GetString("TimelineStart"), before);
}

TEST_F(TimelineSettingsTest, TheScaleWellStoresHexAndShowsCustom) {
    ColorControls& scale = *settings->ScaleColor();
    // Each 16-bit channel repeats one byte, so it reduces exactly to two hex digits: 0x1212 gives
    // 12, 0x3434 gives 34.
    scale.Well().TakeColor(platform::WellColor{0x1212, 0x3434, 0x5656, 1});
    EXPECT_EQ(Own("TimelineScaleColor"), "#123456");
    EXPECT_EQ(scale.Menus().GetColorMenu()->Current(), "custom");
    EXPECT_EQ(scale.Menus().GetModMenu()->GetCurrentItem(), ColorMenus::kNoModifier);
    undo.CloseGroup();
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(TimelineSettingsTest, OnlyTheScaleColourOffersNoNormal) {
    EXPECT_FALSE(settings->ScaleColor()->Menus().GetColorMenu()->Has("normal"));
    EXPECT_TRUE(settings->BandColor()->Menus().GetColorMenu()->Has("normal"));
    EXPECT_TRUE(settings->LabelColor()->Menus().GetColorMenu()->Has("normal"));
    // Choosing in the scale's pop-up does not bring it back.
    SMenu& menu = *settings->ScaleColor()->Menus().GetColorMenu();
    settings->ScaleColor()->ColorButton().Choose(menu.IndexOf("red"));
    EXPECT_EQ(Own("TimelineScaleColor"), "red");
    EXPECT_FALSE(menu.Has("normal"));
}

TEST_F(TimelineSettingsTest, TheBandAndLabelColoursGoToTheirAttributes) {
    SMenu& band = *settings->BandColor()->Menus().GetColorMenu();
    settings->BandColor()->ColorButton().Choose(band.IndexOf("green"));
    // The modifier of the default ("lighter warm gray") stays chosen.
    EXPECT_EQ(Own("TimelineColor"), "lighter green");
    // A colour from the well replaces the whole value, modifier included, whereas a choice in the
    // pop-up keeps the modifier.
    settings->LabelColor()->Well().TakeColor(platform::WellColor{0xffff, 0, 0, 1});
    EXPECT_EQ(Own("TimelineBandLabelColor"), "#ff0000");
}

TEST_F(TimelineSettingsTest, TheOtherControlsWriteTheirAttributesWithoutUndo) {
    settings->LabelOpacitySlider()->setValue(40);
    settings->LabelField()->setText("early;late");
    // In Qt, setText does not emit editingFinished, so the test emits it by hand to make the field
    // commit its text.
    settings->LabelField()->editingFinished();
    settings->StartField()->setText("1/1/2020");
    settings->StartField()->editingFinished();
    settings->EndField()->setText("12/31/2020");
    settings->EndField()->editingFinished();
    settings->AliasButton()->click();
    settings->DescendantButton()->click();
    EXPECT_EQ(NodeFacade(container).GetLong("TimelineBandLabelOpacity"), 40);
    EXPECT_EQ(Own("TimelineBandLabels"), "early;late");
    // The dates are only checked for being set, so this test does not depend on the time of day
    // the text is read as.
    EXPECT_FALSE(NodeFacade(container).GetDate("TimelineStart").IsNever());
    EXPECT_FALSE(NodeFacade(container).GetDate("TimelineEnd").IsNever());
    // Both were checked, as the defaults have them.
    EXPECT_FALSE(NodeFacade(container).GetBoolean("TimelineAliases"));
    EXPECT_FALSE(NodeFacade(container).GetBoolean("TimelineDescendants"));
    undo.CloseGroup();
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(TimelineSettingsTest, TheAttributePopUpsOfferDateAttributes) {
    SMenu& starts = settings->StartAttributeButton()->Model();
    EXPECT_EQ(starts.Current(), "StartDate");
    EXPECT_EQ(settings->EndAttributeButton()->Model().Current(), "EndDate");
    // This is an ASSERT because the index looked up below needs the item to exist.
    ASSERT_TRUE(starts.Has("DueDate"));
    EXPECT_FALSE(starts.Has("Name"));
    settings->StartAttributeButton()->Choose(starts.IndexOf("DueDate"));
    EXPECT_EQ(Own("TimelineStartAttribute"), "DueDate");
}

TEST_F(TimelineSettingsTest, NothingIsWrittenToAContainerThatHasGone) {
    // A container of its own is used, so the fixture's controller stays bound to one that is still
    // there.
    Node* doomed = Make("doomed", container);
    PlxTimelineSettingsViewController late;
    late.For(doomed, *map, kSpanStart);
    // The node can still be read after this, which lets the checks below compare its attributes
    // with the values they had before the controls moved.
    NodeDeleter(doomed).Hide(true);
    late.LabelOpacitySlider()->setValue(70);
    late.AliasButton()->click();
    late.StartAttributeButton()->Choose(late.StartAttributeButton()->Model().IndexOf("DueDate"));
    late.ScaleColor()->Well().TakeColor(platform::WellColor{0, 0, 0xffff, 1});
    NodeFacade const held(doomed);
    EXPECT_EQ(held.GetLong("TimelineBandLabelOpacity"), 25);
    EXPECT_TRUE(held.GetBoolean("TimelineAliases"));
    EXPECT_EQ(held.GetString("TimelineStartAttribute"), "StartDate");
    EXPECT_NE(held.GetString("TimelineScaleColor"), "#0000ff");
}

TEST_F(TimelineSettingsTest, TheMapViewKeepsItAndClosesItWhenItsContainerGoes) {
    // The fixture's controller is dropped first, which leaves the one that the map view holds as
    // the only one.
    settings.reset();
    // The shown container is nested so that the deletion of its father can be told apart from its
    // own.
    Node* inner = Make("inner", container);
    Show(inner);
    PlxTimelineSettingsViewController* open = PlxTimelineSettingsViewController::Open(map, 410);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(map->SettingsEditor(), open);
    EXPECT_EQ(open->GetNode(), inner);
    EXPECT_TRUE(open->IsOpen());
    // Another note going changes nothing; the container's father going closes it.
    map->WillDelete(other);
    EXPECT_TRUE(open->IsOpen());
    map->WillDelete(container);
    EXPECT_FALSE(open->IsOpen());
    // The pointer still works after closing, because the map view keeps the controller until
    // another replaces it or the view closes. The click reaches it but must leave the attribute
    // true.
    open->AliasButton()->click();
    EXPECT_TRUE(NodeFacade(inner).GetBoolean("TimelineAliases"));
    // The next one takes its place; the view's closing ends it.
    ASSERT_NE(PlxTimelineSettingsViewController::Open(map, 410), nullptr);
    map->WillClose();
    EXPECT_EQ(map->SettingsEditor(), nullptr);
}

TEST_F(TimelineSettingsTest, InAShownWindowItShowsAPopoverThatClosesWithTheView) {
    settings.reset();
    window->resize(800, 600);
    window->show();
    PlxTimelineSettingsViewController* open = PlxTimelineSettingsViewController::Open(map, 410);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(open->GetPopover(), nullptr);
    EXPECT_TRUE(open->GetPopover()->IsShown());
    // Opened again, it is refilled without a second popover.
    open->For(container, *map, 410);
    EXPECT_TRUE(open->GetPopover()->IsShown());
    map->WillDelete(container);
    EXPECT_FALSE(open->GetPopover()->IsShown());
    window->hide();
}

TEST_F(TimelineSettingsTest, NoViewOrNoContainerOpensNothing) {
    EXPECT_EQ(PlxTimelineSettingsViewController::Open(nullptr, 410), nullptr);
    // The map is valid here but shows no container, so there is nothing whose settings could be
    // edited.
    Show(nullptr);
    EXPECT_EQ(PlxTimelineSettingsViewController::Open(map, 410), nullptr);
}

}  // namespace timeline_settings_test
}  // namespace plx
