#pragma once

// What the map view asks of the helper that draws, times and animates its links.
//
// Main thread only.

#include "graphics/SPoint.h"

namespace plx {

class DC;
class LinkInfo;

class PlxMap;

namespace platform {
class PView;
}

class ILinkAnimator {
public:
    virtual ~ILinkAnimator() = default;
    virtual void Start(PlxMap& /*map*/) {}
    virtual void Stop(PlxMap& /*map*/) {}
    virtual void WillClose() {}
    virtual void UpdateLinks() {}
    // The links may have changed: gathered again before they are next drawn, hit or asked for.
    // An animator that cannot wait gathers them now.
    virtual void LinksChanged() { UpdateLinks(); }
    // Notes changed (moved, resized, other values) but no link, and no note came or went: the
    // links shown are the same. An animator that cannot tell gathers them again.
    virtual void NotesChanged() { UpdateLinks(); }
    virtual void WillSetParent() {}
    virtual void ScaleHasChanged() {}
    // Draws the links into the context, timing it.
    virtual void Draw(DC* /*dc*/) {}
    // The visible rectangle moved and the view kept the pixels the old and new one both show:
    // links drawn there that no longer show are to be drawn again.
    virtual void PortMoved() {}
    // Seconds the last drawing of the links took.
    virtual double LinkDrawingTime() const { return 0; }
    // The widgets' tracking areas and cursor rectangles, in the given view.
    virtual void UpdateTrackingAreas(platform::PView& /*view*/) {}
    virtual void AddCursorRectsFor(platform::PView& /*view*/) {}
    // The records no longer match the document (links are about to be deleted).
    virtual void SetNeedsLayout() {}
    // The notes' frames may have moved, or their layout records been made again.
    virtual void LayoutHasChanged() {}
    // The record under the point (view coordinates); null when none.
    virtual LinkInfo* LinkAt(SPoint const& /*p*/) { return nullptr; }
    virtual void HighlightLinkAt(SPoint const& /*p*/) {}
    virtual void RemoveHighlights() {}
    virtual void UpdateLinkHighlight(LinkInfo const& /*clone*/) {}
};

}  // namespace plx
