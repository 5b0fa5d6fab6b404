#pragma once

// What a layout record asks of the controller of its note's item view. The map view's item
// controllers implement it; the recycling pool keeps them between installations and shares each
// with the record that uses it (std::shared_ptr), so neither owns the other alone.
//
// Main thread only. Every operation but ItemView is optional: the defaults do nothing and answer
// none.

namespace plx {

namespace platform {
class IAnimator;
class Responder;
}  // namespace platform

class IItemView;
class LayoutInfo;
class PlxMapView;

class IItemController {
public:
    virtual ~IItemController() = default;

    virtual IItemView* ItemView() = 0;
    // The controller's view; its item view unless it says otherwise.
    virtual IItemView* View() { return ItemView(); }
    // Moves the item view in the current animation group; none without a view.
    virtual platform::IAnimator* Animator() { return nullptr; }
    // The record that the controller now shows: a record taking the controller, or the null
    // record when the one holding it lets go.
    virtual void SetInfo(LayoutInfo* /*info*/) {}
    // The note's measures changed: lay the item view out again.
    virtual void AdjustView() {}
    virtual void BeginEditingName() {}
    virtual void FinishedEditing() {}
    virtual void CancelEditing() {}
    virtual void DoPrototypeMenu(platform::Responder* /*sender*/) {}
    virtual PlxMapView* MapView() { return nullptr; }
};

}  // namespace plx
