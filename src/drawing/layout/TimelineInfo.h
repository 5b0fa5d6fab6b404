#pragma once

// The timeline settings of one view, kept by its layout map: the timeline's width and the ends of
// its bands, in the order the timeline placed them. The timeline view fills in the rest.
//
// Main thread only.

#include <vector>

namespace plx {

class TimelineInfo {
public:
    TimelineInfo() = default;
    virtual ~TimelineInfo() = default;

    double Width() const { return width_; }
    void SetWidth(double width) { width_ = width; }

    void BandEndsAt(double y) { bandEnds_.push_back(y); }
    std::vector<double> const& BandEnds() const { return bandEnds_; }
    void ClearBands() { bandEnds_.clear(); }

private:
    double width_ = 0;
    std::vector<double> bandEnds_;
};

}  // namespace plx
