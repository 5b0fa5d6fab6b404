#pragma once

// The trackers of a selected link's widgets (WidgetTracker.h):
//   DeleteWidgetTracker   released on the button: deletes the link, one "Delete link" step;
//   InfoWidgetTracker     released on the button: sends its action with the link's record;
//   LinkLabelTracker      the label follows the pointer within 100 points of its default place;
//   LinkSourceTracker     the source end attaches at the pad target under the pointer;
//   LinkDestinationTracker  the same for the destination end.
// Moving a label or a pad registers no undo step; each is recorded as a change of the link and
// marks the document edited.
//
// Main thread only.

#include "textpane/WidgetTracker.h"

namespace plx {

class DeleteWidgetTracker : public WidgetTracker {
public:
    using WidgetTracker::WidgetTracker;

protected:
    void Prepare() override;
    void LeftMouseDragged() override;
    void LeftMouseUp() override;
};

class InfoWidgetTracker : public WidgetTracker {
public:
    using WidgetTracker::WidgetTracker;

protected:
    void Prepare() override;
    void LeftMouseDragged() override;
    void LeftMouseUp() override;
};

class LinkLabelTracker : public WidgetTracker {
public:
    // How far a label may be moved from its default place.
    static constexpr double kRadius = 100.0;
    using WidgetTracker::WidgetTracker;

protected:
    void Prepare() override;
    void LeftMouseDragged() override;
    void LeftMouseUp() override;

private:
    bool first_ = true;
    SPoint pos_;
    SPoint startOffset_;
};

class LinkSourceTracker : public WidgetTracker {
public:
    using WidgetTracker::WidgetTracker;
    // The pad code of the target under the point: 2, 8, 4 or 6 for the top, left, right and
    // bottom targets (left, then bottom, right and top where they overlap); 0 off every target.
    static long long PadAt(LinkWidget const& widget, SPoint const& point);

protected:
    void Prepare() override;
    void LeftMouseDragged() override;
    void LeftMouseUp() override;
    virtual long long Pad() const;
    virtual void SetPad(long long pad);

private:
    long long newPad_ = 0;
    long long startPad_ = 0;
};

class LinkDestinationTracker : public LinkSourceTracker {
public:
    using LinkSourceTracker::LinkSourceTracker;

protected:
    long long Pad() const override;
    void SetPad(long long pad) override;
};

}  // namespace plx
