/*
 * Records into calls_, and stops before calls_ goes, ahead of the base's context.
 */
#include "drawing/paint/RecordingDC.h"

namespace plx {

RecordingDC::RecordingDC() : QuartzDC(std::make_unique<platform::GraphicsContext>()) {
    GetCG()->Record(&calls_);
}

RecordingDC::~RecordingDC() { GetCG()->Record(nullptr); }

}  // namespace plx
