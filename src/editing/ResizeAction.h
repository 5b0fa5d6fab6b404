#pragma once

// Gives a note a new "Width" and "Height" and, when the two corners differ, moves it (under its
// parent, after its elder) to the new top-left corner divided by the scale. Undo gives back the
// old size and corner. Corners are kept in doubles, so large maps keep their coordinates.

#include "graphics/SPoint.h"
#include "editing/LAction.h"

namespace plx {

class ResizeAction : public NodeAction {
public:
    // Acts on the very note given; corners in the order new, then old.
    ResizeAction(Node* note, double newWidth, double newHeight, SPoint const& newTopLeft,
                 SPoint const& oldTopLeft, double scale);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    void Apply(double width, double height, SPoint const& topLeft);

    double newWidth_;
    double newHeight_;
    double oldWidth_ = 0;
    double oldHeight_ = 0;
    SPoint newTopLeft_;
    SPoint oldTopLeft_;
    double scale_;
};

}  // namespace plx
