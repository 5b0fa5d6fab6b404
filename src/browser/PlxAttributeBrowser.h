#pragma once

// The attribute browser's view: the control panel above its table, shown in a window's view pane
// in place of the map view. It knows its controller, which comes next in the responder chain.
// The map's overlay does not report it as a view stacked above it.
//
// Main thread only.

#include <QWidget>

#include "platform/qt/Responder.h"

namespace plx {

class PlxAttributeBrowserController;
class PlxTableView;

class PlxAttributeBrowser : public QWidget, public platform::Responder {
public:
    explicit PlxAttributeBrowser(QWidget* parent = nullptr);

    // Logs a missing table or controller, then gives the table its delegate and data source.
    void AwakeFromNib();

    PlxAttributeBrowserController* ViewController() const { return viewController_.Get(); }
    void SetViewController(PlxAttributeBrowserController* controller);
    PlxTableView* Table() const { return table_; }
    void SetTable(PlxTableView* table) { table_ = table; }

    QWidget* ResponderWidget() override { return this; }

private:
    platform::Responder::Weak<PlxAttributeBrowserController> viewController_;
    PlxTableView* table_ = nullptr;
};

// The control panel's background: a gradient from #CCCCCC to #EEEEEE.
class PlxAttributeBrowserControlView : public QWidget {
public:
    explicit PlxAttributeBrowserControlView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace plx
