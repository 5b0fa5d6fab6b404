/*
 * Turns a number per note into a fill in two passes over shared state: every Evaluate of a drawing
 * has to come before the first ColorFor, because Evaluate widens min_ and max_ and ColorFor reads
 * them. The expression setters store text alone, so new text takes effect at the next Reset, which
 * parses it. Border colours use neither the range nor the gradient.
 */
#include "views/treemap/TreemapColorChooser.h"

#include <algorithm>
#include <cmath>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/MatchList.h"
#include "action/TrustGate.h"
#include "drawing/layout/LayoutInfo.h"
#include "model/NodeLook.h"

namespace plx {

namespace {

constexpr double kHalfTurn = 180.0;
constexpr double kTurn = 360.0;
// A selected note's border stands out from its fill by this much without a border expression.
constexpr double kSelectedBorderContrast = 2.0;
constexpr double kLightLuma = 0.5;

std::unique_ptr<AAValue> ParseIfAny(std::string const& text) {
    return text.empty() ? nullptr : Action::Parse(text, false);
}

}  // namespace

TreemapColorChooser::TreemapColorChooser() = default;
TreemapColorChooser::~TreemapColorChooser() = default;

// Hues may leave 0 to 360 here: from 350 to 10 the end becomes 370, a step of 20, and from 10 to
// 350 it becomes -10. StartHue, EndHue and the hue ColorFor blends are these unwrapped values.
void TreemapColorChooser::SetColors(PColor const& start, PColor const& end) {
    start_ = start;
    end_ = end;
    start.ToHSV(startHue_, startSaturation_, startValue_);
    end.ToHSV(endHue_, endSaturation_, endValue_);
    startAlpha_ = start.Alpha();
    endAlpha_ = end.Alpha();
    while (startHue_ > endHue_) endHue_ += kTurn;
    if (endHue_ - startHue_ > kHalfTurn) endHue_ -= kTurn;
}

void TreemapColorChooser::Reset() {
    colorAction_ = ParseIfAny(colorExpression_);
    borderAction_ = ParseIfAny(borderExpression_);
    min_ = std::numeric_limits<double>::infinity();
    max_ = -std::numeric_limits<double>::infinity();
}

void TreemapColorChooser::Evaluate(LayoutInfo* info) {
    if (!info) return;
    double value = 0.0;
    if (colorAction_ && info->GetNode()) {
        TrustGate::StWithoutQuestions colouring;
        MatchList context;
        value = colorAction_->GetDouble(info->GetNode(), context);
        if (!std::isfinite(value)) value = 0.0;
    }
    info->Treemap().colorValue = value;
    min_ = std::min(min_, value);
    max_ = std::max(max_, value);
}

PColor TreemapColorChooser::ColorFor(LayoutInfo const* info) {
    // Equal values leave no width to divide by: with every note at 5 the range becomes 5 to 6, t
    // is 0 and all get the start colour. Without a colour expression the same happens at 0.
    if (min_ >= max_) max_ = min_ + 1;
    double t = info ? (info->Treemap().colorValue - min_) / (max_ - min_) : 0.0;
    // An empty range (nothing evaluated) or one too wide for a double puts the note at the start.
    if (!std::isfinite(t)) t = 0.0;
    t = std::clamp(t, 0.0, 1.0);
    auto between = [t](double from, double to) { return from * (1 - t) + to * t; };
    PColor colour =
        PColor::HSV(between(startHue_, endHue_), between(startSaturation_, endSaturation_),
                    between(startValue_, endValue_));
    colour.SetAlpha(between(startAlpha_, endAlpha_));
    return colour;
}

PColor TreemapColorChooser::BorderColorFor(LayoutInfo const* info) const {
    if (!info || !info->GetNode()) return PColor::Black();
    Node* note = info->GetNode();
    // An expression overrides selection: the contrast below applies only when none was parsed.
    if (borderAction_) {
        TrustGate::StWithoutQuestions colouring;
        MatchList context;
        return NodeLook(note).TranslateColor(borderAction_->Value(note, context));
    }
    PColor const own = info->GetColor("Color");
    if (!info->IsSelected()) return own;
    return own.Luma() > kLightLuma ? own.Darker(kSelectedBorderContrast)
                                   : own.Lighter(kSelectedBorderContrast);
}

}  // namespace plx
