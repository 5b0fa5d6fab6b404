/*
 * Measures the two note rectangles at construction and answers pad questions from those figures.
 * The rectangles are copies, so a record given new ones needs Initialize again, while arrow size,
 * link width and fixed sides are read from the record at each call. A fixed side wins; otherwise a
 * default is taken and later tests may replace it, so their order is part of the result.
 */
#include "drawing/links/LinkPadValet.h"

#include <cmath>

#include "drawing/links/LinkInfo.h"

namespace plx {

LinkPadValet::LinkPadValet(LinkInfo const& info) : info_(info) { Initialize(); }

void LinkPadValet::Initialize() {
    sourceRect_ = info_.SourceRect();
    destRect_ = info_.DestRect();
    sourceCenter_ = sourceRect_.Center();
    destCenter_ = destRect_.Center();
    sourceWidth_ = sourceRect_.Width();
    sourceHeight_ = sourceRect_.Height();
    dx_ = destCenter_.x - sourceCenter_.x;
    dy_ = destCenter_.y - sourceCenter_.y;
    horizontalDistance_ = std::fabs(dx_);
    verticalDistance_ = std::fabs(dy_);
    // Free space between the facing edges, negative when the notes overlap on this axis: centres
    // 100 apart with widths 60 and 80 leave 100 - 30 - 40 = 30.
    horizontalGap_ = horizontalDistance_ - sourceWidth_ / 2 - destRect_.Width() / 2;
    verticalGap_ = verticalDistance_ - sourceHeight_ / 2 - destRect_.Height() / 2;
}

double LinkPadValet::ArrowSize() const { return double(info_.ArrowSize()); }

bool LinkPadValet::IsStackedVertically() const { return ArrowSize() > horizontalGap_; }

bool LinkPadValet::IsStackedHorizontally() const { return ArrowSize() > verticalGap_; }

LinkPadDescriptor LinkPadValet::Pad(PadSide side, SPoint const& point, double slope,
                                    SPoint const& step) const {
    LinkPadDescriptor pad;
    pad.side = side;
    pad.point = point;
    pad.slope = slope;
    pad.step = step;
    return pad;
}

LinkPadDescriptor LinkPadValet::TopPad(SRect const& r) const {
    return Pad(PadSide::kTop, r.MidTop(), -1000.0, {info_.LinkWidth(), 0});
}

LinkPadDescriptor LinkPadValet::BottomPad(SRect const& r) const {
    return Pad(PadSide::kBottom, r.MidBottom(), 1000.0, {info_.LinkWidth(), 0});
}

LinkPadDescriptor LinkPadValet::LeftPad(SRect const& r) const {
    return Pad(PadSide::kLeft, r.MidLeft(), 0.0, {0, info_.LinkWidth()});
}

LinkPadDescriptor LinkPadValet::RightPad(SRect const& r) const {
    return Pad(PadSide::kRight, r.MidRight(), 0.0, {0, info_.LinkWidth()});
}

bool LinkPadValet::FixedPad(long long code, SRect const& r, LinkPadDescriptor& pad) const {
    switch (PadCode(code)) {
        case PadCode::kTop:
            pad = TopPad(r);
            return true;
        case PadCode::kRight:
            pad = RightPad(r);
            return true;
        case PadCode::kBottom:
            pad = BottomPad(r);
            return true;
        case PadCode::kLeft:
            pad = LeftPad(r);
            return true;
        case PadCode::kAutomatic:
            break;
    }
    // Automatic and unknown codes both end here with the pad untouched, and the caller goes on to
    // choose by geometry.
    return false;
}

LinkPadDescriptor LinkPadValet::StartingPad() const {
    LinkPadDescriptor pad;
    if (FixedPad(info_.SourcePad(), sourceRect_, pad)) return pad;
    pad = GoesRight() ? RightPad(sourceRect_) : LeftPad(sourceRect_);
    if (IsStackedVertically()) pad = GoesDown() ? BottomPad(sourceRect_) : TopPad(sourceRect_);
    // The product is taken in whole numbers, as the size is one.
    if (IsStackedHorizontally() && double(4LL * info_.ArrowSize()) > horizontalGap_) {
        // The destination's left pad serves just for its y, the note's middle height: a source
        // from y 0 to 40 and a destination centred at 50 give the bottom pad.
        LinkPadDescriptor a = LeftPad(destRect_);
        LinkPadDescriptor b = BottomPad(sourceRect_);
        LinkPadDescriptor c = TopPad(sourceRect_);
        if (a.point.y > b.point.y)
            pad = b;
        else if (c.point.y > a.point.y)
            pad = c;
    }
    return pad;
}

LinkPadDescriptor LinkPadValet::EndingPad() const {
    // The start point, fixed or chosen, is what the tests below measure from.
    LinkPadDescriptor s = StartingPad();
    LinkPadDescriptor pad;
    if (FixedPad(info_.DestPad(), destRect_, pad)) return pad;
    pad = GoesDown() ? TopPad(destRect_) : BottomPad(destRect_);
    LinkPadDescriptor l = LeftPad(destRect_);
    LinkPadDescriptor r = RightPad(destRect_);
    double const twice = 2.0 * ArrowSize();
    if (IsStackedVertically()) {
        if (l.point.x - s.point.x > twice)
            pad = l;
        else if (s.point.x - r.point.x > twice)
            pad = r;
    }
    // After the step above, and may undo it.
    if (IsStackedHorizontally()) {
        // Clearance of more than 0 is enough here: with arrow size 10, start x 100 and left edge
        // 115, the step above passes over the left pad (15 against 20) and this one takes it.
        if (l.point.x - s.point.x > 0)
            pad = l;
        else if (s.point.x - r.point.x > 0)
            pad = r;
    }
    return pad;
}

}  // namespace plx
