// The item adjuster: where the name field goes in the title area, when it is centred in the
// title bar, when it hides, and where the subtitle and caption fields go.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mapinteraction/MapItemAdjuster.h"
#include "mapview/ItemTestKit.h"
#include "mapview/MapTestKit.h"
#include "widgets/PlxTextField.h"

namespace plx {
namespace {

// A policy whose title area, title bar and title height the case sets.
class TitlePolicy : public itemkit::PartsPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override { return std::make_unique<TitlePolicy>(); }
    SRect TitleDrawingRect(LayoutInfo const*, SRect const&) const override { return title; }
    double HeightForTitle(LayoutInfo const*, SRect const&) const override { return titleHeight; }
    bool HasSubtitle() const override { return subtitles; }
    void WillDraw(SRect const& bounds) override { drawn = bounds; }
    SRect title;
    SRect drawn;
    double titleHeight = 16;
    bool subtitles = true;
};

class TypedItemView : public itemkit::TestItemView {
public:
    ViewType GetViewType() const override { return viewType; }
    ViewType viewType = ViewType::kMap;
};

struct TitleCase {
    char const* name;
    ViewType viewType;
    bool subtitles;
    char const* subtitle;  // the note's "Subtitle"
    SRect title;           // the policy's title area
    SRect bar;             // and title bar
    SRect expected;        // the name field's frame
    bool shown;
};

class AdjusterTitle : public mapkit::MapFixture, public ::testing::WithParamInterface<TitleCase> {
protected:
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        view = std::make_unique<TypedItemView>();
        view->policy = &policy;
        view->SetController(&noController);
        map->AddSubview(*view);
    }
    void TearDown() override {
        view.reset();
        mapkit::MapFixture::TearDown();
    }
    TitlePolicy policy;
    itemkit::TestRecord record;
    itemkit::NoController noController;
    std::unique_ptr<TypedItemView> view;
};

TEST_P(AdjusterTitle, PlacesTheNameField) {
    TitleCase const& c = GetParam();
    policy.title = c.title;
    policy.parts[ItemPartCode::kTitleBar] = c.bar;
    policy.subtitles = c.subtitles;
    view->viewType = c.viewType;
    if (*c.subtitle) record.values["Subtitle"] = c.subtitle;
    record.SetTextSize(14);
    view->Install(record, SRect(10, 10, 238, 188));
    MapItemAdjuster adjuster(view.get());
    adjuster.AdjustTitlePosition();
    QRectF const frame = view->NameField()->Frame();
    EXPECT_EQ(frame, QRectF(c.expected.Left(), c.expected.Top(), c.expected.Width(),
                            c.expected.Height()));
    EXPECT_EQ(view->NameField()->IsShown(), c.shown);
    EXPECT_DOUBLE_EQ(record.TitleHeight(), c.expected.Height());
}

// Title areas as (left, top, right, bottom); the height is the policy's 16 when notes can have
// subtitles. A bar 40 high leaves 40 - 16 - 4 = 20 to spare: the title moves down by 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjusterTitle,
    ::testing::Values(
        TitleCase{"CentredOnAMap", ViewType::kMap, true, "", SRect(10, 10, 110, 40),
                  SRect(10, 10, 110, 50), SRect(10, 20, 110, 36), true},
        TitleCase{"ASubtitleKeepsItAtTheTop", ViewType::kMap, true, "below",
                  SRect(10, 10, 110, 40), SRect(10, 10, 110, 50), SRect(10, 10, 110, 26), true},
        TitleCase{"NotCentredInAnOutline", ViewType::kOutline, true, "", SRect(10, 10, 110, 40),
                  SRect(10, 10, 110, 50), SRect(10, 10, 110, 26), true},
        TitleCase{"ABarWithoutSlackKeepsIt", ViewType::kMap, true, "", SRect(10, 10, 110, 40),
                  SRect(10, 10, 110, 30), SRect(10, 10, 110, 26), true},
        TitleCase{"ShorterTitleAreaWins", ViewType::kMap, true, "x", SRect(10, 10, 110, 20),
                  SRect(10, 10, 110, 50), SRect(10, 10, 110, 20), true},
        TitleCase{"NarrowerThanTwiceTheTextSizeHides", ViewType::kMap, true, "x",
                  SRect(10, 10, 37, 40), SRect(10, 10, 37, 50), SRect(10, 10, 37, 26), false},
        TitleCase{"TwiceTheTextSizeShows", ViewType::kMap, true, "x", SRect(10, 10, 38, 40),
                  SRect(10, 10, 38, 50), SRect(10, 10, 38, 26), true}),
    [](auto const& info) { return std::string(info.param.name); });

struct CentreCase {
    char const* name;
    double barHeight;
    double top;
};

class AdjusterCentre : public ::testing::TestWithParam<CentreCase> {};

TEST_P(AdjusterCentre, MovesDownByHalfTheSpareHeight) {
    SRect const moved = MapItemAdjuster::Center(SRect(0, 10, 50, 26), SRect(0, 10, 50, 10 + GetParam().barHeight));
    EXPECT_DOUBLE_EQ(moved.Top(), GetParam().top);
    EXPECT_DOUBLE_EQ(moved.Height(), 16);
}

INSTANTIATE_TEST_SUITE_P(Bars, AdjusterCentre,
                         ::testing::Values(CentreCase{"Spare20", 40, 20}, CentreCase{"Spare1", 21, 10.5},
                                           CentreCase{"NoSpare", 20, 10}, CentreCase{"Shorter", 10, 10}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(AdjusterTitle, TheCaptionFollowsThePolicyAndTheBodyGoesToTheRecord) {
    policy.title = SRect(10, 10, 110, 40);
    policy.parts[ItemPartCode::kCaption] = SRect(5, 150, 120, 170);
    view->Install(record, SRect(10, 10, 238, 188));
    MapItemAdjuster(view.get()).Adjust();
    EXPECT_EQ(view->CaptionField()->Frame(), QRectF(5, 150, 115, 20));
    EXPECT_EQ(record.BodyRect(), view->BodyRect());
    // No caption text: the field hides.
    EXPECT_FALSE(view->CaptionField()->IsShown());
}

// A table expression keeps the title at the top only where a summary table can be drawn (the
// test's record has no note, so none can); the policy hears of the bounds before the fields move.
TEST_F(AdjusterTitle, ATableExpressionCountsOnlyWhereATableCanBeDrawn) {
    policy.title = SRect(10, 10, 110, 40);
    policy.parts[ItemPartCode::kTitleBar] = SRect(10, 10, 110, 50);
    record.values["TableExpression"] = "$Name";
    record.SetTextSize(14);
    view->Install(record, SRect(10, 10, 238, 188));
    ASSERT_FALSE(record.CanHaveSummaryTable());
    MapItemAdjuster adjuster(view.get());
    EXPECT_TRUE(adjuster.IsVerticallyCentered());
    adjuster.Adjust();
    EXPECT_EQ(view->NameField()->Frame(), QRectF(10, 20, 100, 16));
    EXPECT_EQ(policy.drawn, adjuster.Bounds());
}

// Like the map's painters, this policy leaves the title area it was asked for on the record, also
// while measuring the title in another rectangle.
class RecordingTitlePolicy : public TitlePolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<RecordingTitlePolicy>();
    }
    SRect TitleDrawingRect(LayoutInfo const* info, SRect const& rect) const override {
        const_cast<LayoutInfo*>(info)->TitleRect(title);
        return TitlePolicy::TitleDrawingRect(info, rect);
    }
    double HeightForTitle(LayoutInfo const* info, SRect const& rect) const override {
        const_cast<LayoutInfo*>(info)->TitleRect(measured);
        return TitlePolicy::HeightForTitle(info, rect);
    }
    SRect measured = SRect(0, 0, 1, 1);
};

// The body text starts from the title area on the record: after placing the fields it is the
// body's own, not the one the title was measured in; the subtitle goes below the name down to
// the bottom of the same title area.
TEST_F(AdjusterTitle, TheRecordKeepsTheBodysTitleAreaAndTheSubtitleFillsIt) {
    RecordingTitlePolicy recording;
    recording.title = SRect(10, 10, 110, 60);
    recording.parts[ItemPartCode::kTitleBar] = SRect(10, 10, 110, 60);
    view->policy = &recording;
    record.values["Subtitle"] = "below";
    record.SetTextSize(14);
    view->Install(record, SRect(10, 10, 238, 188));
    MapItemAdjuster(view.get()).Adjust();
    EXPECT_EQ(record.TitleRect(), recording.title);
    EXPECT_EQ(view->NameField()->Frame(), QRectF(10, 10, 100, 16));
    QRectF const subtitle = view->SubtitleField()->Frame();
    EXPECT_DOUBLE_EQ(subtitle.top(), 27);
    EXPECT_LE(subtitle.bottom(), 60);
    EXPECT_DOUBLE_EQ(record.SubtitleHeight(), subtitle.height());
}

}  // namespace
}  // namespace plx
