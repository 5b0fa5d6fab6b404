#pragma once

// STAND-IN: replaced by GridController
// The grid popover of a note: shown beside the note's item view, it edits the note's grid
// attributes as one "Set Grid" step. This one writes down whom it was shown for and edits
// nothing; controllers come from one maker, which tests replace.
//
// Main thread only.

#include <functional>
#include <memory>

namespace plx {

class MapItemView;
class Node;

class GridController {
public:
    GridController() = default;
    GridController(GridController const&) = delete;
    GridController& operator=(GridController const&) = delete;
    virtual ~GridController() = default;

    // Shows the popover for the note beside the item view.
    virtual void For(Node* note, MapItemView* item);

    Node* ShownFor() const { return note_; }
    MapItemView* ShownIn() const { return item_; }

    // A popover stays while it is on screen: the one shown last is kept here (replacing any
    // earlier one) until the next is shown or Dismiss.
    static GridController* Shown();
    static void KeepShown(std::unique_ptr<GridController> controller);
    static void Dismiss();

    using Maker = std::function<std::unique_ptr<GridController>()>;
    static std::unique_ptr<GridController> Make();
    // Null restores the plain controller.
    static void SetMaker(Maker maker);

private:
    Node* note_ = nullptr;         // not owned
    MapItemView* item_ = nullptr;  // not owned
};

}  // namespace plx
