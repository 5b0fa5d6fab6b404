#pragma once

// What layout code asks of a note's item view, so that records and policies run headless: the
// map view's item views implement it, tests hand in recording ones. Frames are in the host view's
// coordinates; moving a view smoothly goes through its animator (IItemController::Animator).
//
// Main thread only.

#include "graphics/SRect.h"

namespace plx {

// A view that takes part in the keyboard focus chain (an item's name field, an outline cell).
class IKeyView {
public:
    virtual ~IKeyView() = default;
    // Tab from this view moves focus to next (none ends the chain).
    virtual void SetNextKeyView(IKeyView* next) = 0;
};

// One attribute cell of an outline row, kept by the note's record in column order.
class IColumnView : public IKeyView {
public:
    virtual void RemoveFromSuperview() = 0;
    // Clicks the cell as the mouse would; answers whether its editing began.
    virtual bool DoClick() = 0;
};

class IItemView {
public:
    virtual ~IItemView() = default;

    // The note's values changed: read them again and redraw.
    virtual void ValuesHaveChanged() = 0;
    virtual void SetNeedsDisplay() = 0;
    virtual SRect Frame() const = 0;
    // At once, without animation.
    virtual void SetFrame(SRect const& frame) = 0;
    // The view's own coordinates: its frame's size at the origin.
    virtual SRect Bounds() const { return SRect(0, 0, Frame().Width(), Frame().Height()); }
    virtual double Opacity() const = 0;
    virtual void SetOpacity(double opacity) = 0;
    virtual void RemoveFromSuperview() = 0;
    // The field that shows the note's name, first in the item's focus chain; none when the view
    // has no editable name.
    virtual IKeyView* NameField() { return nullptr; }
};

}  // namespace plx
