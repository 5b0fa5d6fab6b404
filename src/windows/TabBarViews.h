#pragma once

// The views of a tab bar: the bar (a grey gradient with a line along its bottom) and one view per
// tab, each painting itself from its tab in the model (VaskelView, VaskelTab): the tab outline,
// thumbnail, title, close and settings widgets. Presses, drags and releases on a tab view go to
// its tab in the bar's coordinates; entering and leaving a tab shows and hides its close widget.
// The bar hosts its tab views: it takes Qt's mouse events and contextual menus and routes them to
// the tab under the pointer.
//
// After the model changes, Sync makes the tab views match it: one per tab, at its frame, in its
// stacking order, in time linear in the tabs.
//
// Main thread only.

#include <QMenu>
#include <QPainterPath>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/PHostView.h"
#include "platform/qt/PView.h"
#include "windows/VaskelView.h"

namespace plx {

class VaskelTabView;

class VaskelBarView : public platform::PHostView {
public:
    VaskelBarView(QRectF const& frame, std::shared_ptr<VaskelView> model);
    ~VaskelBarView() override;

    VaskelView& Model() const { return *model_; }
    void Sync();
    std::vector<VaskelTabView*> TabViews() const;

    // The font titles are drawn in, and a title's width in it.
    static QFont TitleFont();
    static double TitleWidth(std::string_view text);

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;
    void FrameDidChange(QRectF const& oldFrame) override;
    void MouseEntered(platform::PEvent const& event) override;
    void MouseExited(platform::PEvent const& event) override;

private:
    std::shared_ptr<VaskelView> model_;
    int trackingArea_ = 0;
    // The tab views back to front as last stacked.
    std::vector<QWidget*> stacked_;
};

class VaskelTabView : public platform::PView {
public:
    VaskelTabView(VaskelBarView& bar, std::shared_ptr<VaskelTab> tab);
    VaskelTab& Tab() const { return *tab_; }
    QWidget* HitTest(QPointF const& point) override;

    // The outline of a tab over the rectangle.
    static QPainterPath Outline(SRect const& rect);

    // The contextual menu, "Tab": a new window, the tab's URL, and the six view types, of which
    // the tab's own is disabled.
    QMenu* MenuForEvent(platform::PEvent const& event) override;
    bool ValidateMenuItem(QAction& item) override;

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;
    void MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;
    void MouseEntered(platform::PEvent const& event) override;
    void MouseExited(platform::PEvent const& event) override;
    void UpdateTrackingAreas() override;

private:
    SPoint InBar(platform::PEvent const& event) const;
    void DrawThumbnail(QPainter& painter) const;
    void DrawWidget(QPainter& painter, SRect const& rect) const;

    VaskelBarView& bar_;
    std::shared_ptr<VaskelTab> tab_;
    std::unique_ptr<QMenu> menu_;
    int trackingArea_ = 0;
};

}  // namespace plx
