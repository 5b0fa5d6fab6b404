#pragma once

// What tests reach inside a host view: the repaint requests of its whole tree, as they are made.

#include <QRectF>

#include <functional>
#include <utility>

#include "platform/qt/PHostView.h"

namespace plx::test {

class PHostViewTestApi {
public:
    explicit PHostViewTestApi(platform::PHostView& host) : host_(host) {}
    // Each request of the host or of a view inside it, in the host's coordinates; empty stops.
    void WatchDisplay(std::function<void(QRectF const&)> watcher) {
        host_.SetDisplayWatcher(std::move(watcher));
    }

private:
    platform::PHostView& host_;
};

}  // namespace plx::test
