#pragma once

// The scroll area a map view sits in, and the responder after it: wheel events that no item view
// or the map view took scroll the area, as they would scroll the view's enclosing scroll view.
// Precise deltas are pixels; a wheel's steps scroll as many lines as the system's setting, each
// line one single step of the bar. Positive deltas move the content down and right (the view
// toward its top and left edges). The view always covers the area: a view smaller than the area
// grows to its size (rightward and downward only, so no note moves), and a click anywhere on the
// area reaches the map.
//
// Main thread only.

#include <QScrollArea>

#include "platform/qt/Responder.h"

namespace plx {

class MapScrollArea : public QScrollArea, public platform::Responder {
    Q_OBJECT
public:
    explicit MapScrollArea(QWidget* parent = nullptr);

    void ScrollWheel(platform::PEvent const& event) override;
    QWidget* ResponderWidget() override { return this; }

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace plx
