#pragma once

// Watches the visible part of the scroll area that encloses a widget: the callback runs whenever
// that part moves (either scroll bar's value changes) or changes size (the area's viewport is
// resized), and says which. It follows the widget: put into a scroll area later, or moved to
// another, it watches the new one; taken out of every scroll area, it watches nothing. It looks
// again when the widget itself gets a new parent (setWidget, takeWidget, setParent), not when an
// ancestor does.
//
// Stops when it goes: make it and delete it on the main thread, which sends the callbacks.

#include <QAbstractScrollArea>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace plx::platform {

enum class BoundsChange { kMoved, kResized };

class ScrollBoundsObserver : public QObject {
    Q_OBJECT
public:
    ScrollBoundsObserver(QWidget& watched, std::function<void(BoundsChange)> changed);
    ~ScrollBoundsObserver() override;

    // The area watched now; null when the widget is in none.
    QAbstractScrollArea* Area() const { return area_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Follow();
    void Detach();

    QPointer<QWidget> watched_;
    QPointer<QAbstractScrollArea> area_;
    // The viewport whose resizes are filtered.
    QPointer<QWidget> viewport_;
    std::function<void(BoundsChange)> changed_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace plx::platform
