/*
 * Measures and draws the title and subtitle of a map note. Construction does the layout: it picks
 * colour and font size, measures the title, places the subtitle beneath it and, on notes that show
 * no body text and are not adornments, centres the pair vertically. The draw methods then paint
 * into those rectangles. Text size and heights are stored in the LayoutInfo record, which the body
 * text's layout reads too; MeasureTitleHeight fills it without an object. The text size must be
 * recorded before the title is measured, and the title measured before the subtitle.
 */
#include "mapdraw/TitleScribe.h"

#include <algorithm>
#include <cmath>

#include "graphics/PStyle.h"
#include "graphics/SFont.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/SFontMeasure.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/TextScribe.h"
#include "model/NodeLook.h"

namespace plx {

namespace {
constexpr double kTitleSmallest = 4.0;
// Subtitles no higher than this keep their full size even when they do not fit.
constexpr double kSubtitleCapFrom = 9.0;
}  // namespace

TitleScribe::TitleScribe(MapDrawingPolicy const* policy, LayoutInfo const* info,
                         SRect const& bounds)
    : policy_(policy), info_(info), dc_(policy->GetDC()), bounds_(bounds) {
    title_ = info->DisplayName();
    subtitle_ = info->GetString("Subtitle");
    NodeLook const look(info->GetNode());
    colour_ = policy->ChooseTextColor(info->GetNode(), look.GetColor("Color"));
    titleDrawingRect_ = policy->TitleDrawingRect(info, info->Frame());
    fontName_ = look.NameFont();
    if (info->Inside()) colour_ = colour_.Mix(NodeFacade(info->Father()).GetColor("Color"), 0.75);
    fontSize_ = FontSizeFor(policy, info);
    // MeasureMainTitle reads the size back from the record, so this must come before the
    // rectangles are computed.
    Record()->SetTextSize(fontSize_);
    titleRect_ = ComputeMainTitleRect();
    subtitleRect_ = ComputeSubtitleRect();
    // Needs both heights recorded by the two calls above. A negative slack is ignored, so a title
    // too tall for its note starts at the top instead of being pushed above it.
    int const slack = VerticalSlack();
    if (slack > 0) {
        titleRect_.Offset(0, slack);
        subtitleRect_.Offset(0, slack);
    }
}

LayoutInfo* TitleScribe::Record() const {
    // The measures are a cache of the record's, kept for every painter of the note.
    return const_cast<LayoutInfo*>(info_);
}

double TitleScribe::FontSizeFor(MapDrawingPolicy const* policy, LayoutInfo const* info) {
    std::shared_ptr<PlatformFont const> font = policy->GetFont(info);
    // Without a font the size is 0, which MeasureMainTitle answers with an empty rectangle.
    double size = font ? font->font.pointSizeF() : 0.0;
    // Only a note drawn inside its container is scaled by it: the container's scale is a
    // preference read (and reconciled) anew each time, so a note on the map asks nothing.
    if (!info->Inside()) return size;
    double const interiorScale = NodeFacade(info->Father()).GetDouble("InteriorScale");
    // An interior scale of 2 turns 12 points into 6; zero or a negative scale leaves the size
    // alone.
    if (interiorScale > 0) size /= interiorScale;
    return size;
}

double TitleScribe::MeasureTitleHeight(MapDrawingPolicy const* policy, LayoutInfo const* info) {
    auto* record = const_cast<LayoutInfo*>(info);
    double const fontSize = FontSizeFor(policy, info);
    record->SetTextSize(fontSize);
    SRect const drawing = policy->TitleDrawingRect(info, info->Frame());
    auto const fontName = [info] { return NodeLook(info->GetNode()).NameFont(); };
    // Passed as a callable so that the font name and title are looked up only when the recorded
    // height cannot be reused.
    auto const text = [&] { return TitleText{fontName(), info->DisplayName()}; };
    SRect const title = MeasureMainTitle(info, text, drawing);
    // The body text is placed below a subtitle by the height measured here.
    std::string const subtitle = info->GetString("Subtitle");
    if (!subtitle.empty()) {
        SRect r = drawing;
        r.SetTop(title.Bottom());
        double const size = fontSize * info->GetDouble("SubtitleSize") / 100.0;
        record->SetSubtitleHeight(MeasureSubtitle(record, fontName(), subtitle, size, r));
    }
    return title.Height();
}

template <typename Text>
SRect TitleScribe::MeasureMainTitle(LayoutInfo const* info, Text const& text, SRect r) {
    auto* record = const_cast<LayoutInfo*>(info);
    double const size = info->TextSize();
    // Returns before touching the record, so the title height and width kept there stay as they
    // were.
    if (size < kTitleSmallest) return SRect();
    double height = 0;
    // The recorded height already includes leading and the one-line minimum, so it is used as it
    // stands.
    if (info->CachedTitleWidth() == r.Width() && info->TitleHeight() > 0) {
        height = info->TitleHeight();
    } else {
        TitleText const laidOut = text();
        // Kept only beside a subtitle's measures: a title alone is laid out at one width.
        height = MeasuredHeight(record, laidOut.fontName, laidOut.title, size, r,
                                Keep::kBesideOthers);
        // The line count is estimated from the height: 36 at size 12 gives 3 lines and so adds 2
        // leadings, one per gap.
        int const lines = layout::SaturatingInt(std::floor(height / size));
        if (lines > 0) height += info->NameLeading() * (lines - 1);
        height = std::max(height, size);
        // Height and width are stored together because the test above relies on the pair.
        record->SetTitleHeight(height);
        record->CachedTitleWidth(r.Width());
    }
    r.SetHeight(height);
    return r;
}

double TitleScribe::MeasureSubtitle(LayoutInfo* record, std::string const& fontName,
                                    std::string const& subtitle, double size, SRect const& r) {
    return MeasuredHeight(record, fontName, subtitle, size, r, Keep::kAlways);
}

double TitleScribe::MeasuredHeight(LayoutInfo* record, std::string const& fontName,
                                   std::string const& text, double size, SRect const& r,
                                   Keep keep) {
    // The height depends on nothing but the font, the text and the width.
    float const points = layout::SaturatingFloat(size);
    double const width = r.Width();
    // The points are compared after narrowing to float, the same value that is stored below, so
    // lookups and entries agree.
    if (LayoutInfo::TextMeasure const* kept = record->FindMeasure(fontName, points, text, width))
        return kept->height;
    SFont const font(fontName, points);
    double const height = paint::NeededHeight(font, text, r);
    if (keep == Keep::kAlways || record->KeepsMeasures())
        record->KeepMeasure({fontName, points, text, width, height});
    return height;
}

SRect TitleScribe::ComputeMainTitleRect() const {
    auto const text = [this] { return TitleText{fontName_, title_}; };
    return MeasureMainTitle(info_, text, titleDrawingRect_);
}

SRect TitleScribe::ComputeSubtitleRect() const {
    if (!HasSubtitle()) return EmptySubtitleRect();
    SRect r = titleDrawingRect_;
    // Hangs the subtitle from the title's lower edge, which is why titleRect_ has to be set first.
    r.SetTop(titleRect_.Bottom());
    LayoutInfo* const record = Record();
    record->SetSubtitleHeight(MeasureSubtitle(record, fontName_, subtitle_, SubtitleTextSize(), r));
    r.SetHeight(info_->SubtitleHeight());
    return r;
}

// Reserves one line for a missing subtitle, cut to the room left: with a 14 point line and 10
// points below the title, the height is 10.
SRect TitleScribe::EmptySubtitleRect() const {
    SRect r = titleDrawingRect_;
    r.SetTop(titleRect_.Bottom());
    SFont const font(fontName_, layout::SaturatingFloat(SubtitleTextSize()));
    double const line = double(paint::Ascent(font) + paint::Descent(font));
    double const room = titleDrawingRect_.Bottom() - r.Top();
    r.SetHeight(std::min(line, room));
    return r;
}

double TitleScribe::SubtitleTextSize() const {
    return fontSize_ * info_->GetDouble("SubtitleSize") / 100.0;
}

PColor TitleScribe::SubtitleColor() const {
    PColor colour = info_->GetString("SubtitleColor") == "automatic"
                        ? colour_
                        : info_->GetColor("SubtitleColor");
    // Opacity is held as a percentage, so 40 becomes an alpha of 0.4.
    colour.SetAlpha(info_->GetDouble("SubtitleOpacity") / 100.0);
    return colour;
}

std::unique_ptr<PStyle> TitleScribe::Style(float size, PColor const& colour, int alignment) const {
    NodeLook const look(info_->GetNode());
    return look.CreateOutlineStyle(fontName_, size, colour, alignment, 0.0);
}

int TitleScribe::VerticalSlack() const {
    if (info_->IsAdornment()) return 0;
    // Body text lies directly below the title, so the title stays at the top when it shows.
    // DrawingText works without a policy and builds no TitleScribe, so this cannot recurse even
    // though TextScribe::Draw constructs one.
    if (TextScribe(nullptr, info_).DrawingText()) return 0;
    double const used =
        double(layout::SaturatingInt(info_->TitleHeight() + info_->SubtitleHeight()));
    // Half the unused height goes above: 100 high with 40 used moves the title down by 30.
    return layout::SaturatingInt((titleDrawingRect_.Height() - used) * 0.5);
}

void TitleScribe::DrawMainTitle() {
    StDrawingState state(dc_);
    NodeLook const look(info_->GetNode());
    std::unique_ptr<PStyle> style =
        Style(layout::SaturatingFloat(fontSize_), colour_, look.GetNameAlignment());
    paint::DrawP(dc_, titleRect_, title_, AlignmentFromNumber(info_->GetNameAlignment()),
                 style.get());
}

void TitleScribe::DrawSubtitle() {
    if (subtitle_.empty() || subtitleRect_.Height() <= 0) return;
    double size = info_->GetDouble("SubtitleSize") / 100.0 * fontSize_;
    // A size of 14 in a rectangle 10 high is drawn at 10, while in one 8 high it stays 14.
    if (subtitleRect_.Height() > kSubtitleCapFrom) size = std::min(size, subtitleRect_.Height());
    StDrawingState state(dc_);
    int const alignment = info_->GetNameAlignment();
    std::unique_ptr<PStyle> style =
        Style(layout::SaturatingFloat(size), SubtitleColor(), alignment);
    paint::DrawP(dc_, subtitleRect_, subtitle_, AlignmentFromNumber(alignment), style.get());
}

}  // namespace plx
