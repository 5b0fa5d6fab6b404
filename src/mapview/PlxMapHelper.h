#pragma once

// The base of the helpers the map view owns (layout, scale, geometry, item views, selection and
// the rest): it holds its map view by reference and answers, in one line each, what helpers need
// from it. A helper keeps no copy of the map view's state; it asks each time.
//
// Ownership: the map view owns its helpers and outlives them (its members go before it does), so
// the reference back never dangles. What posted work holds (PlxMapChanges) holds the map weakly
// instead.
//
// Main thread only.

#include "drawing/layout/LayoutHolder.h"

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
    explicit PlxMapHelper(PlxMap& map) : map_(map) {}
    ~PlxMapHelper() override = default;
    PlxMapHelper(PlxMapHelper const&) = delete;
    PlxMapHelper& operator=(PlxMapHelper const&) = delete;

    PlxMap& Map() const { return map_; }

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
    // The map view's own answer (PlxMap::DocumentHasBeenClosed).
    virtual bool DocumentHasBeenClosed() const;
    virtual void UpdateTextAndLayoutImmediately();
    virtual void ViewStateHasChanged();
    virtual void DoLayoutAndRedraw();
    virtual void RedrawItems();

private:
    PlxMap& map_;
};

}  // namespace plx
