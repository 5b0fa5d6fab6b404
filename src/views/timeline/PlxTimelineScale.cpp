/*
 * Draws the timeline's date strip in a fixed order: the background first, because it fills the
 * strip, then the area labels, then the tics. The longer Draw stores context, frame and placement
 * and hands over to the shorter one, which picks the colours. LabelBins sets the stroke colour
 * before DrawTics runs, and DrawTics collects the grid positions anew.
 */
#include "views/timeline/PlxTimelineScale.h"

#include <memory>

#include "drawing/layout/TimelineInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PStyle.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "views/timeline/PlxTimelineScaleWorker.h"

namespace plx {

TimelineScaleSpan TimelineScaleSpan::Of(TimelineInfo const& timeline) {
    TimelineScaleSpan span;
    span.first = timeline.First();
    span.last = timeline.Last();
    span.xNoDate = timeline.XNoDate();
    span.xOutOfRange = timeline.XOutOfRange();
    span.xStart = timeline.XStart();
    span.margin = timeline.Margin();
    span.width = timeline.Width();
    return span;
}

void PlxTimelineScale::Draw(DC* dc, SRect const& frame, TimelineInfo const& timeline,
                            Node const* container) {
    SetDC(dc);
    SetFrame(frame);
    SetSpan(TimelineScaleSpan::Of(timeline));
    Draw(container);
}

void PlxTimelineScale::Draw(Node const* container) {
    platform::AssertMainThread();
    // Without a context the colours and grid positions of the last drawing stay as they were.
    if (!dc_) return;
    container_ = container;
    if (container_) {
        NodeFacade const facade(container_);
        bottomColor_ = facade.GetColor("TimelineScaleColor");
        topColor_ = facade.GetColor("TimelineScaleColor2");
    } else {
        bottomColor_ = PColor::Black();
        topColor_ = PColor::White();
    }
    // Has to follow the choice of topColor_, which it must contrast with.
    labelColor_ = topColor_.ChooseContrastingBlackOrWhite();
    DrawBackground();
    LabelBins();
    DrawTics();
}

void PlxTimelineScale::DrawBackground() {
    Gradient(bottomColor_, topColor_, frame_, frame_.MidBottom(), frame_.MidTop()).Draw(dc_);
}

void PlxTimelineScale::LabelBins() {
    paint::Stroke(dc_, labelColor_);
    std::unique_ptr<PStyle> style = PStyle::CreateStyleFor(kFontName, kFontSize, labelColor_,
                                                           TextTraits{}, Alignment::Center, 0);
    // Each area ends where the next begins: edges at 0 and 60 give a box 60 wide, and equal edges
    // give no label.
    SRect const noDate(span_.xNoDate, frame_.Top(), span_.xOutOfRange, frame_.Bottom());
    if (noDate.Width() > 0) paint::DrawLineP(dc_, noDate, kNoDate, Alignment::Center, style.get());
    // This one reaches up to the top of the view.
    SRect const outOfRange(span_.xOutOfRange, 0, span_.xStart, frame_.Bottom());
    if (outOfRange.Width() > 0)
        paint::DrawLineP(dc_, outOfRange, kOutOfRange, Alignment::Center, style.get());
}

void PlxTimelineScale::DrawTics() {
    // Cleared before a worker is sought: CreateFor returns null for a range without real dates or
    // width, and old positions must not remain then.
    gridPositions_.clear();
    if (std::unique_ptr<PlxTimelineScaleWorker> worker = PlxTimelineScaleWorker::CreateFor(*this))
        worker->Draw();
}

}  // namespace plx
