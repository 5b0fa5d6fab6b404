#pragma once

// Chooses the pads of one link record from its two note rectangles, the sides the user fixed on
// the link and its arrow size. By default a link leaves its source sideways and arrives at its
// destination from above or below; notes stacked one above the other, or side by side, change
// that. Comparisons are strict: equal values keep the earlier choice.
//
// Made on the stack for one layout of one link; keeps a pointer to the record it serves.

#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "drawing/links/LinkPadDescriptor.h"

namespace plx {

class LinkInfo;

class LinkPadValet {
public:
    explicit LinkPadValet(LinkInfo const& info);
    virtual ~LinkPadValet() = default;
    LinkPadValet(LinkPadValet const&) = delete;
    LinkPadValet& operator=(LinkPadValet const&) = delete;

    virtual bool GoesRight() const { return dx_ > 0; }
    virtual bool GoesDown() const { return dy_ > 0; }
    // The notes sit one above the other, or nearly so.
    virtual bool IsStackedVertically() const;
    // The notes sit side by side, or nearly so.
    virtual bool IsStackedHorizontally() const;
    virtual LinkPadDescriptor StartingPad() const;
    virtual LinkPadDescriptor EndingPad() const;
    // The pads of any rectangle: the valet's own two, or enlarged copies where widgets go.
    virtual LinkPadDescriptor TopPad(SRect const& r) const;
    virtual LinkPadDescriptor BottomPad(SRect const& r) const;
    virtual LinkPadDescriptor LeftPad(SRect const& r) const;
    virtual LinkPadDescriptor RightPad(SRect const& r) const;
    virtual void Initialize();

    SRect const& SourceRect() const { return sourceRect_; }
    SRect const& DestRect() const { return destRect_; }

private:
    LinkPadDescriptor Pad(PadSide side, SPoint const& point, double slope,
                          SPoint const& step) const;
    // The fixed pad of the code on the rectangle; none for an automatic code.
    bool FixedPad(long long code, SRect const& r, LinkPadDescriptor& pad) const;
    double ArrowSize() const;

    LinkInfo const& info_;
    double horizontalDistance_ = 0;
    double verticalDistance_ = 0;
    double dx_ = 0;
    double dy_ = 0;
    double horizontalGap_ = 0;
    double verticalGap_ = 0;
    double sourceWidth_ = 0;
    double sourceHeight_ = 0;
    SPoint sourceCenter_;
    SPoint destCenter_;
    SRect sourceRect_;
    SRect destRect_;
};

}  // namespace plx
