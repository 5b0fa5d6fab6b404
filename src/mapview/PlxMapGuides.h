#pragma once

// The alignment and spacing guides of one map view: drawn while a note is dragged, and asked on
// the release to snap the dragged note's position or the edges of a resized note. This class is
// what the map view and the note parts talk to; the map interaction installs the guides that do
// the work (SetMaker). On its own it draws nothing and snaps nothing: a proposed position comes
// back as its map point, and a resized note keeps the size the mouse gave it.
//
// Main thread only, inside the map view's drawing pass and mouse handling.

#include <functional>
#include <memory>

#include "graphics/SPoint.h"
#include "mapview/PlxMapHelper.h"

namespace plx {

class DC;
class LayoutInfo;
class LayoutMap;

class PlxMapGuides : public PlxMapHelper {
public:
    using Maker = std::function<std::unique_ptr<PlxMapGuides>(PlxMap&)>;

    using PlxMapHelper::PlxMapHelper;

    // The guides each new map view makes: the maker's of its services, else these.
    static std::unique_ptr<PlxMapGuides> Make(PlxMap& map, Maker const& maker);

    // Whether guides are shown now: the map view's answer (a note dragged on a map that uses
    // guides, no drop target highlighted).
    virtual bool ShouldDrawGuides() const;
    // Draws the guides of the dragged note's record.
    virtual void Draw(LayoutInfo* /*dragged*/, DC* /*dc*/) {}

    // The dragged note's proposed top-left corner (view coordinates) snapped, in map units;
    // the origin when the map view has no geometry.
    virtual SPoint Snap(LayoutInfo* dragged, SPoint const& proposed);
    // The released edge of a resized note snapped, by changing the note's attributes.
    virtual void SnapLeft(LayoutInfo* /*resized*/) {}
    virtual void SnapRight(LayoutInfo* /*resized*/) {}
    virtual void SnapTop(LayoutInfo* /*resized*/) {}
    virtual void SnapBottom(LayoutInfo* /*resized*/) {}

    // Told while a note is dragged, at the end of a drag or resize, when the map shows another
    // container and at each layout pass; the guides keep nothing between drags to forget.
    virtual void UpdateGuides(LayoutInfo* /*dragged*/) {}
    virtual void ResetGuides() {}
    virtual void ResetGuidesFor(LayoutMap const& /*layout*/) {}

    // Whether a drag or resize is under way, so that guides are shown and snaps applied.
    virtual bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = false;
};

}  // namespace plx
