/*
 * Joins the timeline's abstract painters to the concrete classes, so that the drawing policy needs
 * to know only the interfaces. MadeTimelinePainters fills three makers that run later, when the
 * policy calls them: one builds a scribe from the map's record as it stands then, one a date
 * strip, and one opens the settings.
 */
#include "views/timeline/TimelinePaintersMade.h"

#include <memory>

#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/TimelineInfo.h"
#include "views/timeline/PlxTimelineScale.h"
#include "views/timeline/PlxTimelineScribe.h"
#include "views/timeline/PlxTimelineSettingsViewController.h"
#include "views/timeline/TimelineBand.h"

namespace plx {

TimelineScribeValues ScribeValuesOf(TimelineInfo const& timeline) {
    TimelineScribeValues values;
    values.xNoDate = timeline.XNoDate();
    values.xOutOfRange = timeline.XOutOfRange();
    values.xStart = timeline.XStart();
    values.width = timeline.Width();
    values.margin = timeline.Margin();
    values.background = timeline.BackgroundColor();
    values.timeline = timeline.TimelineColor();
    values.bandLabel = timeline.BandLabelColor();
    values.fontName = timeline.GetFont().Name();
    values.textSize = timeline.TextSize();
    values.bandEnds = timeline.BandEnds();
    // These are the positions the record holds when the scribe is made; the pass's own tics reach
    // the scribe afterwards through SetGridPositions.
    values.gridPositions = timeline.GridPositions();
    return values;
}

TimelinePainters MadeTimelinePainters() {
    TimelinePainters painters;
    painters.scribe = [](LayoutMap& map, DC* dc, SRect const& frame) {
        // The bands are laid out by the map's records; the scribe asks for each as it paints.
        auto bands = [&map](int index, SRect const& bounds, SFont const& font) {
            // The map is captured by reference and the scribe calls this while painting, so the
            // map must outlive the scribe. The band record is temporary; only its index,
            // rectangles and label are handed on.
            TimelineBandInfo const band(index, map, bounds, font);
            return TimelineScribeBand{index, band.GetRect(), band.LabelRect(), band.Label()};
        };
        auto scribe =
            std::make_unique<PlxTimelineScribe>(ScribeValuesOf(map.GetTimeline()), bands);
        // Context and frame are set before the scribe is returned, so the caller receives one that
        // is ready to paint.
        scribe->SetDC(dc);
        scribe->SetFrame(frame);
        return std::unique_ptr<TimelineScribe>(std::move(scribe));
    };
    painters.scale = [] { return std::make_unique<PlxTimelineScale>(); };
    painters.settings = [](PlxMapView& view, double spanStart) {
        PlxTimelineSettingsViewController::Open(&view, spanStart);
    };
    return painters;
}

}  // namespace plx
