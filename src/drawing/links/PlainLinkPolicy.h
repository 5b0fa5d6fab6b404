#pragma once

// The link policy of every map. Layout: a link between two shown notes runs from a pad of its
// source to a pad of its destination (LinkPadValet), straight or as a curve whose handles
// parallel links of one note push apart; stubs are short arrows onto a shown destination (16
// points plus the arrow) or out of a shown source (32 plus the arrow). Drawing: the stroke in
// the link's colour and style, the arrowhead, the widgets of neighbourhood links, the guard
// marker, the stub count and the label; links outside the neighbourhood at half opacity, the
// dashes of those inside marching.
//
// Numbers from documents (widths, offsets, rectangles) are used as doubles; where a whole
// number is needed it is made by saturating, so no value crashes or hangs layout or drawing.

#include <string>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "drawing/links/LinkPolicy.h"

namespace plx {

class PColor;

class PlainLinkPolicy : public LinkPolicy {
public:
    static constexpr double kWidgetSize = 8.0;

    // Routes the record by its kind, and keeps where its stroke paints.
    void Layout(LinkInfo& info) override;
    void LayoutLink(LinkInfo& info) override;
    void LayoutInStub(LinkInfo& info) override;
    void LayoutOutStub(LinkInfo& info) override;
    void Draw(DC* dc, LinkInfo& info) override;
    void DrawLink(DC* dc, LinkInfo& info) override;
    void DrawPathname(DC* dc, LinkInfo& info) override;
    std::optional<SRect> Extent(LinkInfo const& info) const override;
    SRect DeleteWidgetRect(LinkInfo const& info) const override;
    SRect InfoWidgetRect(LinkInfo const& info) const override;

    virtual void DrawInStub(DC* dc, LinkInfo& info);
    virtual void DrawOutStub(DC* dc, LinkInfo& info);
    virtual void DoDrawLink(DC* dc, LinkInfo& info);
    virtual void DrawBroadLink(DC* dc, LinkInfo& info);
    virtual void DrawBezierLink(DC* dc, LinkInfo& info);
    virtual PColor LinkColor(LinkInfo const& info) const;
    virtual void ChooseOpacity(DC* dc, LinkInfo const& info);
    virtual SPoint ChooseLabelPosition(LinkInfo const& info) const;
    virtual void ChooseLineStyle(DC* dc, LinkInfo& info);
    virtual void Dotted(DC* dc);
    virtual void Dashed(DC* dc);
    virtual void DotDashed(DC* dc);
    virtual void Solid(DC* dc);
    // Where an arrowhead's axis runs from.
    virtual SPoint ArrowBase(LinkInfo const& info) const;
    virtual void DrawDeleteWidget(DC* dc, LinkInfo& info);
    virtual void DrawInfoWidget(DC* dc, LinkInfo& info);
    virtual void DrawSourceWidget(DC* dc, LinkInfo& info);
    virtual void DrawDestWidget(DC* dc, LinkInfo& info);
    virtual void DrawLinkLabelBounds(DC* dc, LinkInfo& info);
    virtual void DrawStubCount(DC* dc, LinkInfo& info);
    virtual void DrawGuardFieldIndicator(DC* dc, LinkInfo& info);
    // Radians: the link's direction at its guard point, plus an eighth of a turn.
    virtual double GuardFieldAngle(LinkInfo const& info) const;
    virtual void DrawArrow(DC* dc, LinkInfo& info, SPoint const& tip, SPoint const& base, int size);
    virtual SRect GuardFieldRect(LinkInfo const& info) const;
    // The label's box, empty when no label is shown; also sets the record's label area and
    // caches the label's width.
    virtual SRect LabelRect(LinkInfo& info);
    virtual double WidgetSize() const { return kWidgetSize; }

private:
    void SetDash(DC* dc, double phase, std::initializer_list<double> pattern);
};

}  // namespace plx
