#pragma once

// Marks the note that would receive a drop on one of its parts, moves the mark from note to
// note, clears it when the drag leaves or ends, and makes the affected item redraw.
//
// The highlighted note never dangles: the map drops the highlight, recording no change, when the
// note is deleted or the layout is reset. Once the map closes, nothing is highlighted again.
//
// Main thread only.

#include "drawing/layout/LayoutInfo.h"
#include "mapview/PlxMapHelper.h"

namespace plx {

class Node;

class PlxMapHighlighter : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    // The map closes: the highlight is forgotten and none is made from now on.
    void Close() {
        Forget();
        closed_ = true;
    }

    // Highlights the note on the part; a note already highlighted only changes its part.
    virtual void Highlight(Node* note, PlxPartCode part);
    // Clears the highlight and records a change on the note so its views refresh.
    virtual void Remove();
    // Forgets the highlight without touching the note (it is going, or its record is).
    void Forget() { node_ = nullptr; }
    // Forget, when the note is the highlighted one.
    void WillDelete(Node const* note) {
        if (note == node_) Forget();
    }

    // The record of the highlighted note (the null record when none).
    LayoutInfo* Info();
    Node* GetNode() const { return node_; }
    void SetNode(Node* note) { node_ = note; }

private:
    Node* node_ = nullptr;
    bool closed_ = false;
};

}  // namespace plx
