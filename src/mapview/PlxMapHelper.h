#pragma once

// The base of the map view's helpers (layout, changes, scale, geometry, item views, selection
// and the rest): it holds its map view weakly and answers, in one line each, what helpers need
// from it. A helper keeps no copy of the map view's state; it asks each time. Once the map view
// is gone every question answers none, zero or false and every request does nothing.
//
// Ownership: the map view owns its helpers; the reference back is weak, so no cycle.
//
// Main thread only (PlxMapChanges says where it departs from that).

#include "drawing/layout/LayoutHolder.h"
#include "platform/qt/Responder.h"

namespace plx {

class DrawingPolicy;
class Hypertext;
class IMapViewController;
class IViewState;
class LayoutInfo;
class LayoutMap;
class LayoutPolicy;
class Node;
class PlxMap;

class PlxMapHelper : public LayoutHolder {
public:
    explicit PlxMapHelper(PlxMap* map);
    ~PlxMapHelper() override = default;
    PlxMapHelper(PlxMapHelper const&) = delete;
    PlxMapHelper& operator=(PlxMapHelper const&) = delete;

    // Null once the map view is gone.
    PlxMap* MapView() const;
    void SetMapView(PlxMap* map);

    virtual Node* Parent() const;
    virtual Hypertext* GetHypertext() const;
    LayoutInfo* InfoFor(Node const* note) override;
    LayoutMap* GetLayout() override;
    virtual IMapViewController* ViewController() const;
    virtual IViewState* ViewState() const;
    virtual DrawingPolicy* GetDrawingPolicy() const;
    virtual LayoutPolicy* GetLayoutPolicy() const;
    virtual bool IsOutline() const;
    virtual double MapScale() const;
    virtual void SetScale(double scale);
    // True when the map view is gone, or its own answer (PlxMap::DocumentHasBeenClosed).
    virtual bool DocumentHasBeenClosed() const;
    virtual void UpdateTextAndLayoutImmediately();
    virtual void ViewStateHasChanged();
    virtual void DoLayoutAndRedraw();
    virtual void RedrawItems();

private:
    platform::Responder::Weak<PlxMap> map_;
};

}  // namespace plx
