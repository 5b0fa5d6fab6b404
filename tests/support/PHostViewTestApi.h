#pragma once

// What tests reach inside a host view: the repaint requests of its whole tree, as they are made,
// and the cursor rectangles its views give.

#include <QRectF>

#include <functional>
#include <utility>
#include <vector>

#include "platform/qt/PHostView.h"

namespace plx::test {

class PHostViewTestApi {
public:
    explicit PHostViewTestApi(platform::PHostView& host) : host_(host) {}
    // Each request of the host or of a view inside it, in the host's coordinates; empty stops.
    void WatchDisplay(std::function<void(QRectF const&)> watcher) {
        host_.SetDisplayWatcher(std::move(watcher));
    }
    // The cursor rectangles the host's views give now, in the host's coordinates, back to front.
    std::vector<QRectF> CursorRects() {
        host_.RebuildCursorRects();
        return Kept();
    }
    // Those the host keeps after looking for the cursor at the point (host coordinates) as it
    // does for a pointer that has not moved: asked anew only when the views changed since.
    std::vector<QRectF> CursorRectsAt(QPointF const& hostPoint) {
        host_.UpdateCursor(hostPoint, platform::PHostView::CursorLook::kAtThePointer);
        return Kept();
    }

private:
    std::vector<QRectF> Kept() const {
        std::vector<QRectF> rects;
        for (auto const& each : host_.cursorRects_) rects.push_back(each.rect);
        return rects;
    }

    platform::PHostView& host_;
};

}  // namespace plx::test
