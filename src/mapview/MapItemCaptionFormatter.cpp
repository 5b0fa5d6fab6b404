/*
 * Fills the caption field with the note's caption, in its colour, opacity, font and alignment.
 * Update does the whole job each time and falls back to Clear when there is nothing to show; both
 * write through SetText, which tolerates a missing field.
 */
#include "mapview/MapItemCaptionFormatter.h"

#include <algorithm>
#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "widgets/PlxTextField.h"

namespace plx {

double MapItemCaptionFormatter::OpacityFor(double percent) {
    // Clamping would let a NaN through, since it fails both comparisons, so it is caught first; 40
    // gives 0.4 and 150 gives 1.0.
    if (std::isnan(percent)) return 1.0;
    return std::clamp(percent / 100.0, 0.0, 1.0);
}

void MapItemCaptionFormatter::SetText(PlxTextField* field, std::string const& text) {
    if (field) field->SetText(text);
}

void MapItemCaptionFormatter::Clear() { SetText(Caption(), std::string()); }

void MapItemCaptionFormatter::Update() {
    PlxTextField* field = Caption();
    LayoutInfo* info = Info();
    if (!field || !info || !HasCaption()) {
        Clear();
        return;
    }
    PColor colour = info->GetColor("CaptionColor");
    colour.SetAlpha(OpacityFor(info->GetDouble("CaptionOpacity")));
    field->SetFont(info->GetCaptionFont());
    field->SetDrawsBackground(false);
    field->SetEditable(true);
    std::string const alignment = info->GetString("CaptionAlignment");
    field->SetAlignment(alignment == "center"  ? TextAlignment::kCenter
                        : alignment == "right" ? TextAlignment::kRight
                                               : TextAlignment::kLeft);
    field->SetTextColor(colour);
    SetText(field, CaptionString());
    field->Redraw();
}

}  // namespace plx
