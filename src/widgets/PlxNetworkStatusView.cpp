/*
 * Draws a sync status as a small dial and keeps it current from notifications. A notification is
 * handed on to the main queue, where the status found for its document replaces the held one and a
 * repaint is requested. Painting locks the weak status afresh, so one that has died since is drawn
 * as inactive. DrawRect sets the rectangle that the other drawing methods read, so it has to run
 * before them.
 */
#include "widgets/PlxNetworkStatusView.h"

#include <QPainter>

#include <numbers>

#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PColor.h"
#include "graphics/SLine.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"

namespace plx {

PlxNetworkStatusView::PlxNetworkStatusView(QWidget* parent)
    : QWidget(parent), self_(std::make_shared<PlxNetworkStatusView*>(this)) {
    setObjectName(QStringLiteral("PlxNetworkStatusView"));
    std::weak_ptr<PlxNetworkStatusView*> weak = self_;
    // The observer captures only the weak pointer and touches no member of the view, since it may
    // run off the main thread.
    observer_ = platform::NotificationCenter::Default().AddObserver(
        NoteSyncStatus::kNotification, [weak](platform::Notification const& notice) {
            uint64_t const* document = notice.Get<uint64_t>("hypertext");
            if (!document) return;
            uint64_t const identity = *document;
            platform::DispatchQueue::Main()->Async([weak, identity] {
                // The lock keeps the pointer's holder alive, not the view; the view stays valid
                // because it is destroyed on this same thread.
                std::shared_ptr<PlxNetworkStatusView*> alive = weak.lock();
                if (!alive) return;
                PlxNetworkStatusView* view = *alive;
                // Compared here, not on posting: the pane may have changed documents while the
                // block was queued.
                if (NoteSyncStatus::Identity(view->hypertext_) != identity) return;
                view->Set(NoteSyncStatus::ForDocument(identity));
            });
        });
}

PlxNetworkStatusView::~PlxNetworkStatusView() {
    platform::NotificationCenter::Default().RemoveObserver(observer_);
}

void PlxNetworkStatusView::Set(std::shared_ptr<NoteSyncStatus> const& status) {
    platform::AssertMainThread();
    status_ = status;
    update();
}

void PlxNetworkStatusView::UsingHypertext(Hypertext* document) {
    platform::AssertMainThread();
    if (document == hypertext_) return;
    hypertext_ = document;
    if (std::shared_ptr<NoteSyncStatus> status = status_.lock()) status->ResetStep();
    update();
}

void PlxNetworkStatusView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    std::unique_ptr<DC> dc = DC::For(&painter);
    DrawRect(dc.get());
}

void PlxNetworkStatusView::DrawRect(DC* dc) {
    rect_ = SRect(0, 0, width(), height());
    rect_.Inset(kInset, kInset);
    DrawProgress(dc);
    // Drawn last, the ring covers the outer edge of the slice or bar.
    paint::Stroke(dc, PColor::Gray(8));
    dc->PenSize(kPen);
    paint::FrameOval(dc, rect_);
}

void PlxNetworkStatusView::DrawProgress(DC* dc) {
    std::shared_ptr<NoteSyncStatus> const status = status_.lock();
    if (!status || !status->IsActive()) {
        DrawInactive(dc);
        return;
    }
    if (status->CantLogin()) {
        DrawCantLogin(dc);
        return;
    }
    StDrawingState state(dc);
    paint::Fill(dc, PColor::Gray(4));
    // Angles fall clockwise from the top: a progress of 0.25 runs from pi/2 to 0, a quarter turn.
    double const start = std::numbers::pi / 2;
    paint::PaintArc(dc, rect_, start, start - 2 * std::numbers::pi * status->Progress(),
                    ArcDirection::Clockwise);
}

void PlxNetworkStatusView::DrawInactive(DC* dc) {
    StDrawingState state(dc);
    paint::Draw(dc, SLine(rect_.MidLeft(), rect_.MidRight()), PColor::Gray(4), kPen);
}

void PlxNetworkStatusView::DrawCantLogin(DC* dc) {
    StDrawingState state(dc);
    // The slash joins the box's corners, which lie outside the oval; the clip trims it to the
    // ring.
    paint::ClipOval(dc, rect_);
    paint::Draw(dc, SLine(SPoint(rect_.Right(), rect_.Top()), SPoint(rect_.Left(), rect_.Bottom())),
                PColor::BrightRed(), kPen);
}

}  // namespace plx
