/*
 * Checks when and where a HoverController shows its text panel beside a note. DisplayAt computes a
 * location and starts a delay, and when that runs out the panel appears unless something has ruled
 * it out meanwhile. The fixture replaces what the controller depends on: a movable clock, a
 * pointer position, a button state and an expression language that returns its own source text.
 * Tests call DisplayAt, move the clock with Wait and then look at the view.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "MapTestKit.h"
#include "action/AAValue.h"
#include "action/Action.h"
#include "mapview/HoverController.h"
#include "model/NodeDeleter.h"
#include "platform/core/Clock.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

using mapkit::MapFixture;
using namespace std::chrono_literals;

// An expression whose value is its own text: the hover text is the expression as written.
class EchoExpression : public AAValue {
public:
    explicit EchoExpression(std::string text)
        : AAValue(std::string("echo")), text_(std::move(text)) {}
    // Ignores the note and the matches, so a test controls the hover text just by setting the
    // HoverExpression attribute.
    std::string Value(Node*, MatchList&) override { return text_; }

private:
    std::string text_;
};

class HoverTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The language is installed for the whole process and not for this fixture, which is why
        // TearDown takes it out again.
        Action::InstallLanguage(nullptr, [](std::string const& text) -> std::unique_ptr<AAValue> {
            return std::make_unique<EchoExpression>(text);
        });
        clock = std::make_unique<platform::TestClock>();
        Show(container);
        hover = std::make_unique<HoverController>();
        hover->InstallIn(*map);
        // Both functions read the fixture's fields when they are called, so a test can move the
        // pointer or press the button in the middle of a delay.
        hover->SetPointerLocator([this] { return pointer; });
        hover->SetButtonsProbe([this] { return buttonHeld; });
        child->Set("HoverExpression", "Ripe in June");
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the controller goes before the clock it was created under, and
        // the map it is installed in goes last.
        hover.reset();
        clock.reset();
        Action::InstallLanguage(nullptr, nullptr);
        MapFixture::TearDown();
    }
    // Moves the clock and runs what became due.
    void Wait(platform::Clock::Interval by) {
        clock->Advance(by);
        platform::MainQueue::Get().RunUntilIdle();
    }
    // isHidden reports whether the panel itself was hidden. isVisible would also depend on its
    // parents being on screen.
    bool Shown() const { return !hover->View()->isHidden(); }

    std::unique_ptr<platform::TestClock> clock;
    std::unique_ptr<HoverController> hover;
    // No value means that the position of the pointer is unknown, which is different from being
    // outside the item.
    std::optional<SPoint> pointer = SPoint(60, 60);  // inside the item frame used below
    bool buttonHeld = false;
    SRect const item{50, 50, 150, 80};
    SRect const area{0, 0, 1000, 800};
};

// --- Placement ---

struct PlaceCase {
    char const* label;
    SRect item;
    SRect area;
    bool waits;
    // Compared only when waits is true. Otherwise no panel is due and the rectangle is left empty.
    SRect location;
};

class HoverPlaceTest : public HoverTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(HoverPlaceTest, ThePanelGoesBesideTheNoteInsideTheVisibleArea) {
    PlaceCase const& c = GetParam();
    hover->DisplayAt(c.item, child, c.area);
    EXPECT_EQ(hover->IsWaiting(), c.waits);
    if (c.waits) {
        EXPECT_EQ(hover->Location(), c.location);
    }
}

// The panel is 200 by 100 and keeps 10 points from the note and the edges. Beside a note ending at
// 150 it starts at 160. At the right edge, 790 + 10 + 200 passes 800, so it moves left to 590;
// there it would cover the note and drops to 80 + 10 = 90. At the bottom, 550 + 100 passes 600, so
// it moves up to 490. An area 200 wide is accepted although the panel then starts at -10.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoverPlaceTest,
    ::testing::Values(PlaceCase{"RightOfTheNote", SRect(50, 50, 150, 80), SRect(0, 0, 1000, 800),
                                true, SRect(160, 50, 360, 150)},
                      PlaceCase{"AtTheRightEdgeMovesLeftThenBelow", SRect(700, 50, 790, 80),
                                SRect(0, 0, 800, 600), true, SRect(590, 90, 790, 190)},
                      PlaceCase{"AtTheBottomMovesUp", SRect(50, 550, 150, 580),
                                SRect(0, 0, 800, 600), true, SRect(160, 490, 360, 590)},
                      PlaceCase{"AreaOf200IsEnough", SRect(0, 0, 10, 10), SRect(0, 0, 200, 600),
                                true, SRect(-10, 20, 190, 120)},
                      PlaceCase{"AreaOf199IsNot", SRect(0, 0, 10, 10), SRect(0, 0, 199, 600), false,
                                SRect()}),
    [](auto const& info) { return std::string(info.param.label); });

struct SilentCase {
    char const* label;
    char const* expression;
    bool disabled;
};

class HoverSilentTest : public HoverTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(HoverSilentTest, NoTextShowsNothingAndStartsNoDelay) {
    child->Set("HoverExpression", GetParam().expression);
    // The disabled case has a text that would otherwise be shown, so the flag alone must silence
    // it.
    if (GetParam().disabled) child->SetBoolean("DisplayExpressionDisabled", true);
    hover->DisplayAt(item, child, area);
    EXPECT_FALSE(hover->IsWaiting());
    // Twice the normal delay, so a panel that was started in spite of IsWaiting would be visible
    // by now.
    Wait(2s);
    EXPECT_FALSE(Shown());
}

INSTANTIATE_TEST_SUITE_P(Cases, HoverSilentTest,
                         ::testing::Values(SilentCase{"Empty", "", false},
                                           SilentCase{"Blank", "   ", false},
                                           SilentCase{"Disabled", "Ripe in June", true}),
                         [](auto const& info) { return std::string(info.param.label); });

// --- Delays on the movable clock ---

TEST_F(HoverTest, ThePanelShowsAfterOneSecondAtTheNotesOpacity) {
    child->SetDouble("HoverOpacity", 1.0);
    hover->DisplayAt(item, child, area);
    // 900 ms and then 200 ms more put the checks at 0.9 and 1.1 seconds, on either side of the
    // one-second delay.
    Wait(900ms);
    EXPECT_FALSE(Shown());
    Wait(200ms);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(hover->View()->Opacity(), 1.0);
    EXPECT_EQ(hover->View()->Frame().topLeft(), QPointF(160, 50));
    // The last subview is drawn on top of its siblings.
    EXPECT_EQ(map->Subviews().back(), hover->View()) << "above every item view";
}

struct SuppressCase {
    char const* label;
    // Takes the base fixture because HoverSuppressTest is declared further down and itself needs
    // this struct as its parameter. The functions cast down to it, which holds because the test
    // passes its own object.
    std::function<void(HoverTest&)> before;
    bool shows;
    double opacity;
};

// The public members open the fixture's protected state to the functions in the case table, which
// are not members of the class.
class HoverSuppressTest : public HoverTest, public ::testing::WithParamInterface<SuppressCase> {
public:
    HoverController& Hover() { return *hover; }
    void SetPointer(std::optional<SPoint> at) { pointer = at; }
    void HoldButton() { buttonHeld = true; }
    Node* Child() const { return child; }
    Node* Other() const { return other; }
};

TEST_P(HoverSuppressTest, WhatHappensDuringTheDelayDecides) {
    hover->DisplayAt(item, child, area);
    // The event falls at 0.5 seconds, halfway through the delay, and the next wait ends at 1.5,
    // well after the panel would have appeared.
    Wait(500ms);
    GetParam().before(*this);
    Wait(1s);
    EXPECT_EQ(Shown(), GetParam().shows);
    if (GetParam().shows) {
        EXPECT_EQ(hover->View()->Opacity(), GetParam().opacity);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HoverSuppressTest,
    ::testing::Values(
        SuppressCase{"Nothing", [](HoverTest&) {}, true, 0.5},
        SuppressCase{"LeftTheNote",
                     [](HoverTest& t) {
                         static_cast<HoverSuppressTest&>(t).Hover().CancelFor(
                             static_cast<HoverSuppressTest&>(t).Child());
                     },
                     false, 0},
        SuppressCase{"CancelForAnotherNote",
                     [](HoverTest& t) {
                         auto& s = static_cast<HoverSuppressTest&>(t);
                         s.Hover().CancelFor(s.Other());
                     },
                     true, 0.5},
        SuppressCase{"ButtonHeld",
                     [](HoverTest& t) { static_cast<HoverSuppressTest&>(t).HoldButton(); }, false,
                     0},
        SuppressCase{
            "PointerLeftTheItem",
            [](HoverTest& t) { static_cast<HoverSuppressTest&>(t).SetPointer(SPoint(400, 400)); },
            false, 0},
        SuppressCase{
            "PointerUnknown",
            [](HoverTest& t) { static_cast<HoverSuppressTest&>(t).SetPointer(std::nullopt); }, true,
            0.5},
        SuppressCase{
            "NoteDeleted",
            [](HoverTest& t) { NodeDeleter(static_cast<HoverSuppressTest&>(t).Child()).Delete(); },
            false, 0}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(HoverTest, ACancelHidesAShownPanel) {
    hover->DisplayAt(item, child, area);
    Wait(1100ms);
    ASSERT_TRUE(Shown());
    // Takes effect at once: the checks follow without moving the clock, and the controller also
    // lets go of its note.
    hover->Cancel();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(hover->View()->Opacity(), 0.0);
    EXPECT_EQ(hover->GetNode(), nullptr);
}

TEST_F(HoverTest, LooksLikeItsPicture) {
    child->SetDouble("HoverOpacity", 1.0);
    hover->DisplayAt(item, child, area);
    Wait(1100ms);
    ASSERT_TRUE(Shown());
    HoverView* view = hover->View();
    // The image takes its size from the view, which DisplayAt and the delay have to settle first.
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    view->render(&image);
    test::ExpectLooksLike(image, test::FixturePicture("mapview", "hover_panel"));
}

}  // namespace
}  // namespace plx
