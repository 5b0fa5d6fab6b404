#include "mapdraw/TextScribe.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/PStyleText.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/StyledText.h"
#include "graphics/PStyle.h"
#include "mapdraw/ChildTable.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/TitleScribe.h"
#include "model/NodeLook.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"

namespace plx {

namespace {
constexpr double kPerScale = 0.03125;
constexpr double kTextBaseSize = 12.0;
}  // namespace

TextScribe::TextScribe(MapDrawingPolicy const* policy, LayoutInfo const* info)
    : policy_(policy), info_(info), dc_(policy ? policy->GetDC() : nullptr) {}

int TextScribe::BodySize() const { return layout::SaturatingInt(info_->MapBodyFontSize()); }

std::string TextScribe::GetText() const { return info_->GetText(); }

bool TextScribe::HasTable() const {
    return info_->CanHaveSummaryTable() && !info_->GetString("TableExpression").empty();
}

bool TextScribe::DrawingText() const {
    if (!info_ || !info_->IsValid() || info_->Inside() || info_->IsAdornment()) return false;
    if (!info_->IsRectangular()) return false;
    bool const table = HasTable();
    // The text's length without a copy of it: asked at every install and paint of the note.
    std::size_t const length = table ? 0 : NodeText(info_->GetNode()).TextSize();
    if (!table && length == 0) return false;
    int const size = BodySize();
    if (size < 2) return false;
    SRect const box = TextDrawingBox();
    if (!table && length < kShortText)
        return !(info_->Frame().Width() < 2.0 * size || box.Height() < size);
    return box.Height() >= size;
}

SRect TextScribe::TextDrawingBox() const {
    SRect box = info_->TitleRect();
    int const size = BodySize();
    double offset = info_->TitleHeight();
    if (!info_->GetString("Subtitle").empty()) offset += info_->SubtitleHeight();
    int top = layout::SaturatingInt(box.Top() + offset);
    if (size <= 14) top += size / 2;
    if (top > box.Bottom()) top = layout::SaturatingInt(box.Bottom() - 4.0);
    box.SetTop(top);
    double const border = info_->ScaledBorder();
    if (box.Width() > border && box.Height() > 4.0) box.Inset(border * 0.5 + 4.0, 2.0);
    return box;
}

PColor TextScribe::BodyTextColor(PColor const& fill) const {
    std::string const named = info_->GetString("MapBodyTextColor");
    if (!info_->IsValid() || named == "auto" || named == "automatic") return BlendedTextColor(fill);
    return info_->GetColor("MapBodyTextColor");
}

PColor TextScribe::BlendedTextColor(PColor const& fill) const {
    return policy_ ? policy_->ChooseTextColor(info_->GetNode(), fill) : PColor::Black();
}

void TextScribe::Draw() const {
    if (!dc_ || !policy_ || !DrawingText()) return;
    StDrawingState state(dc_);
    if (info_->TitleHeight() == 0) TitleScribe measure(policy_, info_, info_->BodyRect());
    SRect const box = TextDrawingBox();
    float const size = float(info_->MapBodyFontSize()) * info_->Scale() * float(kPerScale);
    if (size < 2.0f) return;
    paint::Clip(dc_, box);
    PColor const colour = BodyTextColor(info_->GetColor("Color"));
    paint::Fill(dc_, colour);
    paint::Stroke(dc_, colour);
    Format(box, size);
}

void TextScribe::Format(SRect const& box, double size) const {
    if (HasTable())
        FormatTable(box, size);
    else
        FormatText(box, size);
}

void TextScribe::FormatText(SRect const& box, double size) const {
    StDrawingState state(dc_);
    SRect r = box;
    if (r.Width() < kLeastLayoutWidth) r.SetWidth(kLeastLayoutWidth);
    paint::Clip(dc_, box);
    // The text shrinks with the note's own interior scale. A 0 has always given half size; files
    // may hold any number, and one below 0 counts as 1.
    double const interiorScale = info_->GetDouble("InteriorScale");
    double const k = interiorScale > 0 ? 1.0 / interiorScale : (interiorScale == 0 ? 0.5 : 1.0);
    double const textScale = size / kTextBaseSize * k;
    if (!(textScale > 0) || !std::isfinite(textScale)) return;
    // Laid out at the base size in the scaled context, so wrapping follows the unscaled box.
    if (platform::GraphicsContext* cg = dc_->GetCG()) cg->ScaleCTM(textScale, textScale);
    SRect const scaled(r.Left() / textScale, r.Top() / textScale, r.Right() / textScale,
                       r.Bottom() / textScale);
    NodeText const text(info_->GetNode());
    PColor const colour = BodyTextColor(info_->GetColor("Color"));
    // The note's own styled text, all in the body colour. Runs without a font of their own (all
    // of a plain text, pasted or typed in a field) are drawn as unstyled text is, in the standard
    // face: the document's text font is the one the text pane gives new text, not the map's.
    std::unique_ptr<PStyle> style = PStyle::CreateStyleFor(
        PStyle::kDefaultFontName, kTextBaseSize, colour, TextTraits{}, Alignment::Left, 0.0);
    platform::AttributedString styled = text.CreateAttributedThumbnail();
    styled.SetForeground(
        {0, styled.Length()},
        platform::TextColor{colour.Red(), colour.Green(), colour.Blue(),
                            uint16_t(std::lround(std::clamp(colour.Alpha(), 0.0, 1.0) * 65535))});
    TextAttributes const attributes = paint::CoreText(*style);
    paint::DrawStyled(dc_, scaled, styled, StyledTextDefaults{attributes.font, attributes.colour});
}

void TextScribe::FormatTable(SRect const& box, double size) const {
    NodeLook const look(info_->GetNode());
    std::unique_ptr<PStyle> style = look.CreateOutlineStyle(
        look.NameFont(), size, BodyTextColor(info_->GetColor("Color")), 0, 0.0);
    ChildTable table(dc_, box, layout::SaturatingInt(size), style.get());
    table.For(info_->GetNode());
    table.Draw();
}

}  // namespace plx
