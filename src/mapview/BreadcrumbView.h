#pragma once

// The strip above the view pane that shows where the shown container lies: one chevron-shaped
// tab per note on the path from the document's root to the container. Clicking a tab shows that
// note's map and selects in it the child through which the path went on. While the root itself
// is shown the strip is 0 points tall, otherwise 24.
//
// The path is kept across events: each note is checked against the document before it is drawn
// or followed, and a click on a note that has gone does nothing.
//
// Main thread only.

#include "graphics/SRect.h"
#include "model/NodeVector.h"
#include "platform/qt/PView.h"

namespace plx {

class DC;
class PlxMap;

class BreadcrumbView : public platform::PView {
public:
    static constexpr double kHeight = 24.0;
    static constexpr double kMaxTabWidth = 150.0;
    static constexpr double kLeftInset = 10.0;
    // Whether a change of height moves over a tenth of a second.
    enum class Animate { kNo, kYes };

    explicit BreadcrumbView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~BreadcrumbView() override;

    PlxMap* MapView() const;
    void SetMapView(PlxMap* map);
    void SetAnimate(Animate animate) { animate_ = animate; }
    NodeVector Nodes() const { return nodes_; }
    void SetNodes(NodeVector const& nodes) { nodes_ = nodes; }
    int ActiveTab() const { return activeTab_; }

    // Rebuilds the path from the map view's shown container and shows or hides the strip.
    void ParentDidChange();
    int Tabs() const { return static_cast<int>(nodes_.size()); }
    SRect TabRect(int index) const;
    // The first tab from the left containing the point; -1 for none.
    int TabHitBy(SPoint const& point) const;
    void DrawTab(int index, DC* dc);
    void MouseDown(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;
    // Shows the tab's note with the next note on the path selected (the note itself for the
    // last tab); nothing for -1 or a note the document no longer holds.
    void Clicked(int index);

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

private:
    bool Holds(Node const* note) const;
    void SetBarHeight(double height);

    Animate animate_ = Animate::kNo;
    int activeTab_ = -1;
    platform::Responder::Weak<PlxMap> map_;
    NodeVector nodes_;
};

}  // namespace plx
