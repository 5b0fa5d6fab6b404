/*
 * Connects the browser's view to its controller and table, and paints the control panel's
 * background. SetTable and SetViewController must both come before AwakeFromNib, which fetches the
 * table's delegate and data source from the controller.
 */
#include "browser/PlxAttributeBrowser.h"

#include <QPainter>

#include "browser/PlxAttributeBrowserController.h"
#include "browser/PlxAttributeBrowserDataSource.h"
#include "browser/PlxAttributeBrowserTableDelegate.h"
#include "browser/PlxTableView.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/SRect.h"
#include "platform/core/Log.h"

namespace plx {

PlxAttributeBrowser::PlxAttributeBrowser(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlxAttributeBrowser"));
    // The map's overlay lists the views above it; the browser lies there by design.
    setProperty("plx.quietAboveOverlay", true);
}

void PlxAttributeBrowser::SetViewController(PlxAttributeBrowserController* controller) {
    viewController_ = controller;
    // Without this the controller would be known to the view but missing from the responder chain.
    SetNextResponder(controller);
}

void PlxAttributeBrowser::AwakeFromNib() {
    PlxAttributeBrowserController* controller = ViewController();
    if (!table_) platform::Log::Write("PlxAttributeBrowser: no table");
    if (!controller) platform::Log::Write("PlxAttributeBrowser: no controller");
    // Both checks above log before this return, so one run reports everything that is missing.
    if (!table_ || !controller) return;
    table_->SetKeyDelegate(&controller->GetTableDelegate());
    table_->SetSource(&controller->GetTableDelegate());
    table_->SetDataSource(&controller->GetDataSource());
    // Last, so that the reload finds the sources set above.
    table_->ReloadData();
}

PlxAttributeBrowserControlView::PlxAttributeBrowserControlView(QWidget* parent)
    : QWidget(parent) {}

void PlxAttributeBrowserControlView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    std::unique_ptr<DC> dc = DC::For(&painter);
    // Channels have 16 bits: 52428 is 0xCCCC and 61166 is 0xEEEE.
    paint::GradientFill(dc.get(), SRect(0, 0, width(), height()), "gradient",
                        PColor(52428, 52428, 52428), PColor(61166, 61166, 61166));
}

}  // namespace plx
