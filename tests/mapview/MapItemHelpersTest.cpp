/*
 * Checks how a map item's caption, name field, subtitle and shadow take their look from the note's
 * attributes and the drawing policy. Attributes are strings in the record; a test sets them or
 * switches the policy, calls the helper and reads back the field, the rectangle or the shadow's
 * look. The shadow keeps its look between calls, so WithShadow or UpdateFilters has to run after a
 * change and before the result is read. The painting tests draw into images and compare pixels at
 * places reckoned from the body's edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "ItemTestKit.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapview/MapItemCaptionFormatter.h"
#include "mapview/MapItemShadow.h"
#include "widgets/PlxTextField.h"

namespace plx {
namespace {

using itemkit::PartsPolicy;
using itemkit::TestItemView;
using itemkit::TestRecord;

// A policy that shows captions and shadows, with a title area over the top of the body.
class LookPolicy : public PartsPolicy {
public:
    bool HasCaption() const override { return captions; }
    bool HasShadow() const override { return shadows; }
    std::string BackgroundColorAttribute() const override { return background; }
    // The top 30 of the given rectangle: for the body, whose top is at 16, the title area ends at
    // 46.
    SRect TitleDrawingRect(LayoutInfo const*, SRect const& rect) const override {
        return SRect(rect.Left(), rect.Top(), rect.Right(), rect.Top() + 30);
    }
    double HeightForSubtitle(LayoutInfo const*, SRect const&) const override { return 12; }
    PColor ChooseTextColor(Node const*, PColor const&) const override { return text; }
    std::shared_ptr<PlatformFont const> GetFont(LayoutInfo const*) const override { return font; }

    bool captions = true;
    bool shadows = true;
    std::string background;
    PColor text = PColor::Black();
    // Tests give the name field this same font, so that the font differs only where a test means
    // it to.
    std::shared_ptr<PlatformFont const> font =
        PlatformFont::Make("Liberation Sans", 12, false, false);
};

class ItemHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WidgetApplication();
        view = std::make_unique<TestItemView>();
        view->policy = &policy;
        view->Install(record, SRect(0, 0, 132, 82));  // body 16,16 to 116,66 in a margin of 32
    }
    PlxTextField& name() { return *view->NameField(); }
    PlxTextField& caption() { return *view->CaptionField(); }

    LookPolicy policy;
    TestRecord record;
    // Goes on using the policy and record, so it stands last and is destroyed before them.
    std::unique_ptr<TestItemView> view;
};

// --- Caption ---

struct CaptionCase {
    std::string name;
    // Written as a percentage: "50" is to give an opacity of 0.5.
    std::string opacity;
    std::string alignment;
    double expectedOpacity;
    TextAlignment expectedAlignment;
};

class CaptionTest : public ItemHelpersTest, public ::testing::WithParamInterface<CaptionCase> {};

// Departure: the field's opacity is kept to 0...1 (150 gives 1.0); the attribute is untouched.
TEST_P(CaptionTest, FormatsColourOpacityAndAlignment) {
    CaptionCase const& c = GetParam();
    record.values = {{"Caption", "a caption"},
                     {"CaptionColor", "#ff0000"},
                     {"CaptionOpacity", c.opacity},
                     {"CaptionAlignment", c.alignment}};
    view->CaptionFormatter()->Update();
    EXPECT_EQ(caption().Text(), "a caption");
    EXPECT_DOUBLE_EQ(caption().Color().Alpha(), c.expectedOpacity);
    // A red of ff comes out as 65535, since the colour channels run over 16 bits while alpha runs
    // from 0 to 1.
    EXPECT_EQ(caption().Color().Red(), 65535);
    EXPECT_EQ(caption().Alignment(), c.expectedAlignment);
    EXPECT_FALSE(caption().DrawsBackground());
    EXPECT_TRUE(caption().IsEditable());
    EXPECT_EQ(record.GetString("CaptionOpacity"), c.opacity);
}

// The opacity and alignment rows share a table but do not depend on each other. "nan" needs a rule
// of its own, because a NaN fails every comparison and a plain clamp would not settle it; it
// counts as opaque. Alignment words are matched by exact case, so "Center" and "RIGHT" fall back
// to left just as the unknown "x" does.
INSTANTIATE_TEST_SUITE_P(
    Values, CaptionTest,
    ::testing::Values(CaptionCase{"Half", "50", "", 0.5, TextAlignment::kLeft},
                      CaptionCase{"Invisible", "0", "center", 0.0, TextAlignment::kCenter},
                      CaptionCase{"Over100Clamped", "150", "right", 1.0, TextAlignment::kRight},
                      CaptionCase{"NegativeClamped", "-20", "left", 0.0, TextAlignment::kLeft},
                      CaptionCase{"NotANumberOpaque", "nan", "x", 1.0, TextAlignment::kLeft},
                      CaptionCase{"CaseMattersCenter", "100", "Center", 1.0, TextAlignment::kLeft},
                      CaptionCase{"CaseMattersRight", "100", "RIGHT", 1.0, TextAlignment::kLeft}),
    [](auto const& info) { return info.param.name; });

TEST_F(ItemHelpersTest, APolicyWithoutCaptionsClearsTheCaptionField) {
    record.values = {{"Caption", "shown"}, {"CaptionOpacity", "100"}};
    view->CaptionFormatter()->Update();
    EXPECT_EQ(caption().Text(), "shown");
    // The attribute still holds its text, so only the policy can empty the field. The update must
    // clear what was shown before, not merely leave the field alone.
    policy.captions = false;
    view->CaptionFormatter()->Update();
    EXPECT_EQ(caption().Text(), "");
}

// --- Title refresh and subtitle ---

TEST_F(ItemHelpersTest, TitleUpdateIsNeededForEachDifference) {
    // Each difference is made, seen to ask for an update, and then removed by bringing the field
    // into line. The false in between matters: without it a later true could come from an earlier
    // difference.
    MapItemCaptionFormatter& helper = *view->CaptionFormatter();
    name().SetText("Title");
    name().SetFont(policy.font);
    EXPECT_FALSE(helper.TitleUpdateIsNeeded("Title"));
    EXPECT_TRUE(helper.TitleUpdateIsNeeded("Title "));  // no trimming

    policy.text = PColor::White();
    EXPECT_TRUE(helper.TitleUpdateIsNeeded("Title"));
    name().SetTextColor(PColor::White());
    EXPECT_FALSE(helper.TitleUpdateIsNeeded("Title"));

    record.values["NameStrike"] = "true";
    EXPECT_TRUE(helper.TitleUpdateIsNeeded("Title"));
    name().SetStruckThrough(true);
    EXPECT_FALSE(helper.TitleUpdateIsNeeded("Title"));

    // Both are set together, the note being an alias and aliases being underlined, before the
    // missing underline counts as a difference.
    record.alias = true;
    record.underlineAliases = true;
    EXPECT_TRUE(helper.TitleUpdateIsNeeded("Title"));
    name().SetUnderlined(true);
    EXPECT_FALSE(helper.TitleUpdateIsNeeded("Title"));

    // An empty background attribute means a clear background for every note.
    name().SetDrawsBackground(true);
    EXPECT_TRUE(helper.TitleUpdateIsNeeded("Title"));
    // With an attribute named, a field that draws its background is in step as long as the
    // attribute holds a real colour. "automatic" counts as clear again, so the same field is out
    // of step.
    policy.background = "Color";
    record.values["Color"] = "#00ff00";
    EXPECT_FALSE(helper.TitleUpdateIsNeeded("Title"));
    record.values["Color"] = "automatic";
    EXPECT_TRUE(helper.TitleUpdateIsNeeded("Title"));
    name().SetDrawsBackground(false);

    // Size 20 against the policy's 12, with the background difference taken away just above.
    name().SetFont(PlatformFont::Make("Liberation Sans", 20, false, false));
    EXPECT_TRUE(helper.TitleUpdateIsNeeded("Title"));
}

struct AlignmentCase {
    std::string value;
    TextAlignment field;
    // Whether this value, with the field aligned as given, asks for an update.
    bool needed;
};

class NameAlignmentTest : public ItemHelpersTest,
                          public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(NameAlignmentTest, OnlyTheKnownWordsAskForAnAlignment) {
    MapItemCaptionFormatter& helper = *view->CaptionFormatter();
    name().SetText("T");
    name().SetFont(policy.font);
    name().SetAlignment(GetParam().field);
    record.values["NameAlignment"] = GetParam().value;
    EXPECT_EQ(helper.TitleUpdateIsNeeded("T"), GetParam().needed);
}

// An empty value means left, so a centred field needs an update and a left one does not. A word
// that is not known asks for nothing: were "justified" taken as left, its right-aligned field
// would need an update, and were "Center" taken as center, its left-aligned one would.
INSTANTIATE_TEST_SUITE_P(Values, NameAlignmentTest,
                         ::testing::Values(AlignmentCase{"", TextAlignment::kCenter, true},
                                           AlignmentCase{"", TextAlignment::kLeft, false},
                                           AlignmentCase{"left", TextAlignment::kRight, true},
                                           AlignmentCase{"center", TextAlignment::kCenter, false},
                                           AlignmentCase{"right", TextAlignment::kLeft, true},
                                           AlignmentCase{"justified", TextAlignment::kRight, false},
                                           AlignmentCase{"Center", TextAlignment::kLeft, false}));

TEST_F(ItemHelpersTest, SubtitleSitsBelowTheNameFieldAtMostItsHeight) {
    MapItemCaptionFormatter& helper = *view->CaptionFormatter();
    name().SetFrame(QRectF(20, 18, 80, 10));  // bottom 28; the title area ends at 46
    SRect r = helper.SubtitleRect();
    // The top is 1 below the name field, 28 + 1 = 29, and the height of 6 takes the bottom to 35.
    EXPECT_EQ(r, SRect(20, 29, 100, 35));  // no subtitle: 6.0
    // Asking for the rectangle also writes the height into the record, so SubtitleRect is more
    // than a plain query.
    EXPECT_EQ(record.SubtitleHeight(), 6.0);
    record.values["Subtitle"] = "sub";
    // From 29 to the title area's end at 46 there is room for 17, so the policy's 12 fits and the
    // bottom is 41.
    EXPECT_EQ(helper.SubtitleRect(), SRect(20, 29, 100, 41));  // the policy's 12
    name().SetFrame(QRectF(20, 18, 80, 40));                   // below the title area: no height
    // The field now ends at 58, so the subtitle would start at 59, past the title area's end at
    // 46. The height stops at 0 and does not turn negative.
    EXPECT_EQ(helper.SubtitleRect(), SRect(20, 59, 100, 59));
}

// --- Shadow ---

struct ShadowCase {
    std::string name;
    // The map's scale; at 32 the distance and blur are taken as written.
    float scale;
    std::string distance;
    std::string blur;
    double offset;
    double radius;
};

class ShadowValuesTest : public ItemHelpersTest,
                         public ::testing::WithParamInterface<ShadowCase> {};

// Departure: values from documents that are not numbers count as 0, and distance and blur are
// kept to half the margin (16 here) so the shadow stays inside the item view.
TEST_P(ShadowValuesTest, OffsetAndRadiusFollowTheScale) {
    ShadowCase const& c = GetParam();
    record.scale = c.scale;
    record.values = {{"Shadow", "true"},
                     {"ShadowColor", "#000000"},
                     {"ShadowDistance", c.distance},
                     {"ShadowBlur", c.blur}};
    MapItemShadow shadow(view.get());
    shadow.WithShadow();
    // Look is empty when there is no shadow, so this must hold before it is dereferenced.
    ASSERT_TRUE(shadow.Look());
    EXPECT_DOUBLE_EQ(shadow.Look()->offset, c.offset);
    EXPECT_DOUBLE_EQ(shadow.Look()->radius, c.radius);
    EXPECT_DOUBLE_EQ(shadow.Look()->opacity, 0.5);
}

// Values are multiplied by scale / 32: at 64 a distance of 4 gives 8 and a blur of 6 gives 12, at
// 16 they give 2 and 3. The distance is kept between -16 and 16, as a negative one casts the
// shadow the other way, while a blur below 0 becomes 0.
INSTANTIATE_TEST_SUITE_P(Values, ShadowValuesTest,
                         ::testing::Values(ShadowCase{"Scale64", 64, "4", "6", 8, 12},
                                           ShadowCase{"Scale16", 16, "4", "6", 2, 3},
                                           ShadowCase{"Standard", 32, "5", "0", 5, 0},
                                           ShadowCase{"NotANumber", 32, "nan", "nan", 0, 0},
                                           ShadowCase{"Huge", 32, "1e300", "inf", 16, 16},
                                           ShadowCase{"Negative", 32, "-1e9", "-4", -16, 0}),
                         [](auto const& info) { return info.param.name; });

TEST_F(ItemHelpersTest, ShadowIsClearedOrLeftAsTheNoteAndPolicyAsk) {
    record.values = {{"Shadow", "true"}, {"ShadowDistance", "4"}, {"Shape", "no such shape"}};
    MapItemShadow shadow(view.get());
    shadow.WithShadow();
    ASSERT_TRUE(shadow.Look());
    // A shape name nothing makes gives the body's rectangle.
    EXPECT_EQ(shadow.Look()->path.boundingRect(), QRectF(16, 16, 100, 50));

    policy.shadows = false;  // the policy draws none: what the view had stays
    record.values["Color"] = "transparent";
    shadow.WithShadow();
    EXPECT_TRUE(shadow.Look());
    // Only now does the transparent colour count. The policy is asked before the note's colour,
    // and its refusal keeps the old look where a transparent note clears it.
    policy.shadows = true;
    shadow.WithShadow();
    EXPECT_FALSE(shadow.Look());

    record.values.erase("Color");
    record.values["Shadow"] = "false";
    shadow.WithShadow();
    EXPECT_FALSE(shadow.Look());
}

TEST_F(ItemHelpersTest, TheShadowFollowsTheNotesShape) {
    record.values = {{"Shadow", "true"}, {"Shape", "oval"}};
    MapItemShadow shadow(view.get());
    shadow.WithShadow();
    ASSERT_TRUE(shadow.Look());
    // Refers into the current look, which the next WithShadow replaces. That is why the container
    // check below asks Look again and does not use this reference.
    QPainterPath const& path = shadow.Look()->path;
    EXPECT_EQ(path.boundingRect(), QRectF(16, 16, 100, 50));
    EXPECT_FALSE(path.contains(QPointF(17, 17)));  // the oval leaves the corners out
    // The centre of the body, which the oval must cover.
    EXPECT_TRUE(path.contains(QPointF(66, 41)));
    record.container = true;  // a container's shadow is the container outline, whatever Shape
    shadow.WithShadow();
    EXPECT_TRUE(shadow.Look()->path.contains(QPointF(17, 17)));
}

// The body ends at 116,66, so the pixel at 118,70 lies just beyond its bottom-right corner, on the
// side the shadow moves to. The pixel at 12,12 lies 4 outside the opposite corner at 16,16 and
// must keep the white of the backdrop, a grey of 255.
TEST_F(ItemHelpersTest, APositiveDistanceCastsTheShadowRightAndDown) {
    record.values = {{"Shadow", "true"},
                     {"ShadowColor", "#000000"},
                     {"ShadowDistance", "8"},
                     {"ShadowBlur", "4"}};
    MapItemShadow shadow(view.get());
    shadow.WithShadow();
    QImage image(132, 82, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    shadow.Paint(painter, QSizeF(132, 82));
    // Painting is ended before the pixels are read.
    painter.end();
    // Beyond the body's bottom-right corner there is shadow; beyond its top-left there is none.
    EXPECT_LT(qGray(image.pixel(118, 70)), 200);
    EXPECT_EQ(qGray(image.pixel(12, 12)), 255);
    EXPECT_EQ(qGray(image.pixel(2, 2)), 255);
}

TEST_F(ItemHelpersTest, NotesOfOneLookShareOneBlurredShadowAndAnotherLookMakesItsOwn) {
    // Blurred shadows are kept beyond a single MapItemShadow, and Made counts them across objects.
    // Starting from nothing makes the counts of 1 and 2 below independent of tests that ran
    // earlier.
    MapItemShadow::ForgetKept();
    record.values = {{"Shadow", "true"},
                     {"ShadowColor", "#000000"},
                     {"ShadowDistance", "8"},
                     {"ShadowBlur", "4"}};
    auto painted = [](MapItemShadow& shadow) {
        QImage image(132, 82, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        shadow.Paint(painter, QSizeF(132, 82));
        // Ended by hand, because the painter would otherwise still be active on the image at the
        // return.
        painter.end();
        return image;
    };
    MapItemShadow first(view.get());
    first.WithShadow();
    QImage const made = painted(first);
    // Another item view, as scrolling hands one to another note of the same look.
    MapItemShadow second(view.get());
    second.WithShadow();
    // Equal pixels alone would not prove sharing, since a second blur of the same look could give
    // them too. The count staying at 1 does.
    EXPECT_EQ(painted(second), made);
    EXPECT_EQ(MapItemShadow::Made(), 1);

    // One differing value is enough for another look. The same object must then paint the new
    // shadow and not the one it shared before.
    record.values["ShadowBlur"] = "6";
    second.WithShadow();
    EXPECT_NE(painted(second), made);
    EXPECT_EQ(MapItemShadow::Made(), 2);
}

struct ShadowClipCase {
    std::string name;
    double width;  // the item view's size
    double height;
    std::string distance;
    std::string blur;
    QPointF origin;  // where the view lies in the picture
    bool outerClip;  // the painter already clipped, across the view
};

// gtest prints a row with this, so a failure shows its name instead of the struct's bytes.
void PrintTo(ShadowClipCase const& c, std::ostream* os) { *os << c.name; }

class ShadowClipTest : public ItemHelpersTest,
                       public ::testing::WithParamInterface<ShadowClipCase> {};

// The shadow stays inside its view: painting it into a painter already clipped to the view draws
// what painting it into an unclipped one draws, whether the view and the shadow lie on whole
// pixels or not, and whether the shadow reaches the view's edge or not.
TEST_P(ShadowClipTest, TheShadowIsDrawnOnlyInsideTheView) {
    ShadowClipCase const& c = GetParam();
    record.values = {{"Shadow", "true"},
                     {"ShadowColor", "#203040"},
                     {"ShadowDistance", c.distance},
                     {"ShadowBlur", c.blur}};
    // Installs the record again at the row's size, which replaces the 132 by 82 of the fixture.
    view->Install(record, SRect(0, 0, c.width, c.height));
    MapItemShadow shadow(view.get());
    shadow.WithShadow();
    ASSERT_TRUE(shadow.Look());
    QSizeF const viewSize(c.width, c.height);
    // Paints the same scene with or without the extra clip and with or without the shadow, so that
    // two results differ only in what is being asked.
    auto painted = [&](bool clippedToView, bool withShadow) {
        // Larger than the view by 40 each way. With the view placed about 10 in, there is room on
        // every side for paint that leaves the view to show up.
        QImage image(int(c.width) + 40, int(c.height) + 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xf0, 0xe8, 0xd0));
        QPainter painter(&image);
        // Set before the translation and so in image coordinates. For a view of 132 by 82 at 10,10
        // it starts 20 in from the left and 10 down and reaches 10 beyond the right and bottom
        // edges, so it cuts through the view.
        if (c.outerClip) painter.setClipRect(QRect(30, 20, int(c.width) - 10, int(c.height)));
        painter.translate(c.origin);
        // Set after the translation and so in the view's own coordinates. It is intersected
        // because replacing the clip would drop the outer one.
        if (clippedToView) painter.setClipRect(QRectF(QPointF(0, 0), viewSize), Qt::IntersectClip);
        if (withShadow) shadow.Paint(painter, viewSize);
        painter.end();
        return image;
    };
    QImage const unclipped = painted(false, true);
    EXPECT_EQ(unclipped, painted(true, true));
    // Guards the comparison above, which two images without any shadow would pass as well.
    EXPECT_NE(unclipped, painted(false, false));
    // A recording keeps the shadow as asked for, with its transparent edge and the clip: played
    // back, it draws the same pixels.
    QPicture recording;
    {
        // In a block of its own, so that the recorder has finished the picture before it is played
        // back.
        QPainter recorder(&recording);
        shadow.Paint(recorder, viewSize);
    }
    QImage played(unclipped.size(), QImage::Format_ARGB32_Premultiplied);
    played.fill(QColor(0xf0, 0xe8, 0xd0));
    {
        QPainter painter(&played);
        // The same clip, translation and backdrop as in the direct painting, since the images are
        // compared pixel by pixel.
        if (c.outerClip) painter.setClipRect(QRect(30, 20, int(c.width) - 10, int(c.height)));
        painter.translate(c.origin);
        painter.drawPicture(QPointF(0, 0), recording);
    }
    EXPECT_EQ(unclipped, played);
}

// A distance and blur of 16 are the most that is kept, so those rows press the shadow against the
// view's edge, on the right and bottom or, with -16, on the left and top. Widths of 132.6 and
// 132.3 lie on either side of a half, where rounding to whole pixels goes up for one and down for
// the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowClipTest,
    ::testing::Values(
        ShadowClipCase{"WholePixels", 132, 82, "6", "8", QPointF(10, 10), false},
        ShadowClipCase{"ReachingTheEdge", 132, 82, "16", "16", QPointF(10, 10), false},
        ShadowClipCase{"ReachingTheTopLeft", 132, 82, "-16", "16", QPointF(10, 10), false},
        ShadowClipCase{"FractionalSize", 132.6, 82.4, "6", "8", QPointF(10, 10), false},
        ShadowClipCase{"FractionalSizeAtTheEdge", 132.6, 82.4, "16", "16", QPointF(10, 10),
                       false},
        ShadowClipCase{"FractionalSizeBelowHalf", 132.3, 82.2, "16", "14", QPointF(10, 10),
                       false},
        ShadowClipCase{"FractionalOrigin", 132, 82, "16", "16", QPointF(10.5, 9.25), false},
        ShadowClipCase{"FractionalEverything", 132.7, 82.1, "12", "16", QPointF(10.3, 9.6),
                       false},
        ShadowClipCase{"OuterClip", 132, 82, "16", "16", QPointF(10, 10), true},
        ShadowClipCase{"OuterClipFractional", 132.6, 82.4, "16", "16", QPointF(10.5, 10), true},
        ShadowClipCase{"NoBlur", 132.6, 82.4, "16", "0", QPointF(10, 10), false}),
    [](auto const& info) { return info.param.name; });

TEST_F(ItemHelpersTest, TitleBlurFollowsBorderAndSelection) {
    record.values = {{"BorderBevel", "blur"}, {"Border", "2"}};
    MapItemShadow shadow(view.get());
    // Selected from the start: the blur the border asks for must not be set at all.
    record.selected = true;
    shadow.UpdateFilters();
    EXPECT_FALSE(shadow.Blurred());
    record.selected = false;
    shadow.UpdateFilters();
    EXPECT_TRUE(shadow.Blurred());
    EXPECT_DOUBLE_EQ(shadow.TitleBlurRadius(), 6.0);
    // The second time round the blur is already there, so selecting has to take it away and not
    // merely hold it back.
    record.selected = true;
    shadow.UpdateFilters();
    EXPECT_FALSE(shadow.Blurred());

    record.selected = false;
    // Far beyond any real border, to show that the radius stops at the margin's 32.
    record.values["Border"] = "1e12";  // kept to the margin
    shadow.UpdateFilters();
    EXPECT_DOUBLE_EQ(shadow.TitleBlurRadius(), 32.0);
}

// Paints the body's left half black and its right half white.
class HalvesPolicy : public LookPolicy {
public:
    // The hard edge in the middle makes blurring measurable: unblurred, a pixel left of it is
    // exactly 0, and any grey there has bled over from the white half.
    void Draw(LayoutInfo const*, SRect const& r, LayoutMap&, bool, bool) override {
        SRect left = r;
        left.SetRight(r.Center().x);
        SRect right = r;
        right.SetLeft(r.Center().x);
        paint::Fill(GetDC(), left, PColor::Black());
        paint::Fill(GetDC(), right, PColor::White());
    }
};

TEST_F(ItemHelpersTest, TheTitleIsBlurredUnderTheNameFieldUnlessSelected) {
    HalvesPolicy halves;
    // Switched off so that only the title blur can change the pixels.
    halves.shadows = false;
    LayoutMap layout;
    view->policy = &halves;
    view->layout = &layout;
    // Spans 40 to 92 across and 20 to 34 down. Of the two pixels read, 64,27 lies inside it and
    // 64,50 below it, both 2 left of the edge.
    name().SetFrame(QRectF(40, 20, 52, 14));  // across the edge at x = 66
    record.values = {{"BorderBevel", "blur"}, {"Border", "2"}};
    auto edgeGrey = [&] {
        QImage image(132, 82, QImage::Format_ARGB32_Premultiplied);
        // Red has a grey of 87, so a spot that was not painted cannot pass for the black half.
        image.fill(Qt::red);
        QPainter painter(&image);
        view->PaintItem(painter, MapItemView::Reading::kNo, MapItemView::KeyWindow::kYes,
                        SRect(0, 0, 132, 82));
        painter.end();
        // Just left of the edge, inside the name field; and the same below the field.
        return std::pair{qGray(image.pixel(64, 27)), qGray(image.pixel(64, 50))};
    };
    // Uses the view's own shadow helper and not a separate one as in the tests above, since it is
    // the view that paints here.
    view->ShadowHelper()->UpdateFilters();
    ASSERT_TRUE(view->ShadowHelper()->Blurred());
    auto [inside, below] = edgeGrey();
    EXPECT_GT(inside, 40);  // softened towards the white half
    EXPECT_EQ(below, 0);    // outside the field nothing is blurred
    record.selected = true;
    // The blur is worked out here and not while painting, so the change of selection needs this
    // call before the next picture.
    view->ShadowHelper()->UpdateFilters();
    EXPECT_EQ(edgeGrey().first, 0);
}

}  // namespace
}  // namespace plx
