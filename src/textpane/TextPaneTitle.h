#pragma once

// The text pane's title field: the viewed note's name, italic for an alias (whose tool tip says
// so), shrunk to fit a long name; a name typed and committed renames the note (not undoable, as
// the map's own name field's first edit is not either).
//
// Main thread only.

#include "textpane/PlxTextFieldWithBlackInsertionPoint.h"

namespace plx {

class Node;

class TextPaneTitle : public PlxTextFieldWithBlackInsertionPoint {
public:
    static constexpr double kLargest = 24.0;
    static constexpr double kSmallest = 12.0;

    explicit TextPaneTitle(QWidget* parent = nullptr);

    // Shows the note's name (null: empties and hides the field).
    void Update(Node* note);
    Node* Note() const { return note_; }
    // The point size that fits the name into the field's width, from kLargest down to kSmallest.
    double FittingSize() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rename();
    void Fit();

    Node* note_ = nullptr;
};

}  // namespace plx
