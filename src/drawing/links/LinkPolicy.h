#pragma once

// How the links of a view are routed and drawn. LinkPolicy is the interface; PlainLinkPolicy, the
// one implementation, is used by every map. Geometry is in view points at the map's current
// scale, y growing downward. A policy keeps no per-link state: what it computes goes into the
// link record (LinkInfo) until the record's next layout.
//
// Main thread only; the caller holds the document's model lock, since records read their links.

#include <optional>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LinkInfo;

class LinkPolicy {
public:
    LinkPolicy() = default;
    LinkPolicy(LinkPolicy const&) = default;
    LinkPolicy& operator=(LinkPolicy const&) = default;
    virtual ~LinkPolicy() = default;

    // By the record's kind: a link, an in-stub or an out-stub; nothing for any other.
    virtual void Layout(LinkInfo& info);
    virtual void LayoutLink(LinkInfo& info) = 0;
    virtual void LayoutInStub(LinkInfo& info) = 0;
    virtual void LayoutOutStub(LinkInfo& info) = 0;
    virtual void Draw(DC* /*dc*/, LinkInfo& /*info*/) {}
    virtual void DrawLink(DC* dc, LinkInfo& info) = 0;
    // The link's label.
    virtual void DrawPathname(DC* dc, LinkInfo& info) = 0;
    // Point size of labels, set before every layout and drawing pass.
    virtual void SetTextSize(double size) { textSize_ = size; }
    double TextSize() const { return textSize_; }
    // Opacity of links outside the selected note's neighbourhood.
    virtual void SetNeighborhoodOpacity(double opacity) { neighborhoodOpacity_ = opacity; }
    virtual double NeighborhoodOpacity() const { return neighborhoodOpacity_; }
    virtual bool DrawWebLinks() const { return false; }
    // Where drawing the routed record may paint, as it stands (its widgets as highlighted, its
    // neighbourhood): empty when it paints nothing, none when the policy cannot tell (anywhere).
    // From the record alone: its link, which may have gone meanwhile, is not read.
    virtual std::optional<SRect> Extent(LinkInfo const& /*info*/) const { return std::nullopt; }
    virtual SRect DeleteWidgetRect(LinkInfo const& /*info*/) const { return {}; }
    virtual SRect InfoWidgetRect(LinkInfo const& /*info*/) const { return {}; }

private:
    double textSize_ = 10.0;
    double neighborhoodOpacity_ = 1.0;
};

}  // namespace plx
