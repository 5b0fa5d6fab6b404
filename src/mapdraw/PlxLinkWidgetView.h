#pragma once

// The link widget as a view of its own, for the rows of lists: it paints the widget into its
// bounds, slides in when its row is selected and fades out when another is, and a drag from it
// draws out a link from the tracking coordinator's selected note (the row's note, which its owner
// selects when told of the press).
//
// Two resting states: revealed (shown, opaque, at its frame) and concealed (hidden, opacity 1,
// the frame unchanged); the animations run between them.
//
// Main thread only.

#include <memory>

#include "mapdraw/PlxLinkTracker.h"
#include "platform/qt/PView.h"

namespace plx {

class Node;
class PlxLinkWidgetView;

// Told of every press on a link widget view.
class ILinkWidgetTarget {
public:
    virtual ~ILinkWidgetTarget() = default;
    virtual void LinkWidget(PlxLinkWidgetView* view) = 0;
};

class PlxLinkWidgetView : public platform::PView {
public:
    explicit PlxLinkWidgetView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~PlxLinkWidgetView() override;

    // Slides in from 16 points below, passes its place by 4 and settles.
    void Reveal();
    // Fades out, then hides and is opaque again.
    void Conceal();

    void MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

    // Not owned; null tells nobody.
    void SetTarget(ILinkWidgetTarget* target) { target_ = target; }
    ILinkWidgetTarget* Target() const { return target_; }
    // Kept weakly: it answers null once its coordinator has gone.
    void SetTracking(ILinkTracking* tracking);
    ILinkTracking* Tracking() const;
    // The row's note, kept for the owner; the view never reads it.
    void SetSourceNode(Node* note) { sourceNode_ = note; }
    Node* SourceNode() const { return sourceNode_; }
    // The drag's tracker; null outside a drag.
    PlxLinkTracker* LinkTracker() const { return linkTracker_.get(); }

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

private:
    ILinkWidgetTarget* target_ = nullptr;
    ILinkTracking* tracking_ = nullptr;
    std::weak_ptr<void> trackingLife_;  // the coordinator that owns tracking_
    Node* sourceNode_ = nullptr;
    std::unique_ptr<PlxLinkTracker> linkTracker_;
};

}  // namespace plx
