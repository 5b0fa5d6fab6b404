/*
 * Reports scrolling and viewport resizes of the nearest scroll area around a widget. Follow finds
 * that area, drops the old links through Detach, then hooks up both scroll bars and the viewport.
 * The constructor calls it once, and eventFilter calls it again when the widget's parent changes.
 */
#include "platform/qt/ScrollBoundsObserver.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

#include "platform/core/MainQueue.h"

namespace plx::platform {

namespace {

QAbstractScrollArea* EnclosingArea(QWidget const& widget) {
    // Starts at the parent, so a watched widget that is itself a scroll area does not count as its
    // own.
    for (QWidget* w = widget.parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
    return nullptr;
}

}  // namespace

ScrollBoundsObserver::ScrollBoundsObserver(QWidget& watched,
                                           std::function<void(BoundsChange)> changed)
    : watched_(&watched), changed_(std::move(changed)) {
    AssertMainThread();
    watched.installEventFilter(this);
    Follow();
}

ScrollBoundsObserver::~ScrollBoundsObserver() {
    AssertMainThread();
    Detach();
    if (watched_) watched_->removeEventFilter(this);
}

bool ScrollBoundsObserver::eventFilter(QObject* object, QEvent* event) {
    if (object == watched_ && event->type() == QEvent::ParentChange) {
        Follow();
    } else if (object == viewport_ && event->type() == QEvent::Resize) {
        if (changed_) changed_(BoundsChange::kResized);
    }
    // Never consumes an event: the widgets still handle their own.
    return false;
}

void ScrollBoundsObserver::Follow() {
    QAbstractScrollArea* const area = watched_ ? EnclosingArea(*watched_) : nullptr;
    // The viewport is compared too, because an area can be given a new one and the filter must
    // then move.
    if (area == area_ && (!area || viewport_ == area->viewport())) return;
    Detach();
    area_ = area;
    if (!area) return;
    auto const moved = [this] {
        if (changed_) changed_(BoundsChange::kMoved);
    };
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        connections_.push_back(connect(bar, &QScrollBar::valueChanged, this, moved));
    viewport_ = area->viewport();
    if (viewport_) viewport_->installEventFilter(this);
}

void ScrollBoundsObserver::Detach() {
    for (QMetaObject::Connection const& connection : connections_) disconnect(connection);
    connections_.clear();
    if (viewport_) viewport_->removeEventFilter(this);
    viewport_ = nullptr;
    area_ = nullptr;
}

}  // namespace plx::platform
