#pragma once

// Counts the hide and show events that reach the widgets it is installed on as an event filter.

#include <QEvent>
#include <QObject>

namespace plx::test {

class VisibilityEvents : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Hide) ++hides;
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
    int hides = 0;
    int shows = 0;
};

}  // namespace plx::test
