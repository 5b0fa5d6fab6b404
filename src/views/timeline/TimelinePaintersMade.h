#pragma once

// The timeline's real painters for its drawing policy: the scribe fed from the pass's timeline
// record and bands, the date strip, and the settings popover.
//
// Main thread only.

#include "views/timeline/TimelinePainters.h"

namespace plx {

class TimelineInfo;
struct TimelineScribeValues;

// What the scribe paints from, as the record holds it for the pass.
TimelineScribeValues ScribeValuesOf(TimelineInfo const& timeline);

TimelinePainters MadeTimelinePainters();

}  // namespace plx
