#pragma once

// What the outline's rows and the chart's boxes paint alike: both take their text size and colour
// from the outline's attributes, settle a separator's alignment the same way, are dragged the
// outline's way and may carry a checkbox. Each view derives its own painting from this.
//
// Main thread only.

#include <string>

#include "drawing/layout/DrawingPolicy.h"

namespace plx {

class OutlineRowsDrawingPolicy : public DrawingPolicy {
public:
    static constexpr int kSeparatorJustification = 1;

    void EditSettings(VaskelTab* tab, PlxMapView* view) override;
    bool HasSettingsWidget() const override { return true; }
    bool CanHaveCheckbox() const override { return true; }
    // A row or box is dragged over another, before, after or into it.
    void MouseDragged(platform::PEvent const& event, MapItemPart* part) override;
    void MouseUp(platform::PEvent const& event, MapItemPart* part) override;
    // The note's own name alignment is not used.
    int Justification(LayoutInfo const* info) const override;
    std::string FontSizeAttribute() const override { return "OutlineTextSize"; }
    void FontSizeFactor(Node* note, int size) const override;
    void UseCheckbox(bool flag) override { hasCheckbox_ = flag; }
    bool HasCheckbox() const override { return hasCheckbox_; }
    double TextSize(Node const* note) const override;
    PColor ChooseTextColor(Node const* note, PColor const& background) const override;

protected:
    // On a selected row or box the link widget, elsewhere the note's colour swatch if it asks for
    // one.
    void DrawWidget(LayoutInfo const* info, SRect const& rect) const;
    // The title's place is kept in the record, as the note's parts find the title through it; a
    // selected title is highlighted there.
    void HighlightTitle(LayoutInfo const* info, SRect const& rect, bool selected) const;
    // The title's highlight: `active` in the key window.
    virtual void HighlightRect(LayoutInfo const* info, SRect const& rect, bool active) const = 0;

private:
    bool hasCheckbox_ = false;
};

}  // namespace plx
