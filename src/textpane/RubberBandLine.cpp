/*
 * Keeps the line of a link drag and paints it, shifted by the given offset, only while tracking is
 * on.
 */
#include "textpane/RubberBandLine.h"

#include "drawing/paint/DC.h"
#include "drawing/paint/SLineDrawing.h"
#include "platform/core/MainQueue.h"

namespace plx {

void RubberBandLine::TrackLinkFrom(Node* source, SLine const& line) {
    platform::AssertMainThread();
    source_ = source;
    line_ = line;
    tracking_ = true;
}

void RubberBandLine::DontTrack() {
    platform::AssertMainThread();
    source_ = nullptr;
    // The last line stays in line_, so Draw goes by this flag and not by the line.
    tracking_ = false;
}

void RubberBandLine::Draw(DC* dc, SPoint const& by) {
    platform::AssertMainThread();
    if (!dc || !tracking_) return;
    StDrawingState state(dc);
    dc->Translate(by);
    dc->Antialias(Antialiasing::On);
    paint::Draw(dc, line_, kColour, kWidth);
}

}  // namespace plx
