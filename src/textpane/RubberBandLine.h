#pragma once

// The line drawn from a note to the pointer while a link is dragged out of it. It keeps the
// drag's line in map coordinates, the note it starts from, and the anchor and text range the
// link will start at; the window's overlay asks it to draw itself over the map. Idle (no source)
// it draws nothing.
//
// Main thread only.

#include "graphics/PColor.h"
#include "graphics/SLine.h"
#include "mapview/IMapWindowParts.h"
#include "mapview/LinkAnchor.h"

namespace plx {

class RubberBandLine : public IRubberBand {
public:
    // Drawn in the colour a note's tracked widgets take, so it shows on light and dark maps.
    static constexpr PColor kColour = PColor::TrackingColor();
    static constexpr double kWidth = 2.0;

    void SetRange(TextRange range) override { range_ = range; }
    TextRange Range() const { return range_; }
    void SetAnchor(LinkAnchor const& anchor) override { anchor_ = anchor; }
    LinkAnchor Anchor() const override { return anchor_; }
    void TrackLinkFrom(Node* source, SLine const& line) override;
    SLine Line() const override { return line_; }
    Node* LinkSource() const override { return source_; }
    void DontTrack() override;
    bool IsTracking() const { return tracking_; }
    void Draw(DC* dc, SPoint const& by) override;

private:
    TextRange range_;
    LinkAnchor anchor_;
    Node* source_ = nullptr;  // not owned
    SLine line_;
    bool tracking_ = false;
};

}  // namespace plx
