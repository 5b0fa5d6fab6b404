#pragma once

// Lays out the notes on a smart adornment: left to right in rows below its title band, 0.5 map
// units apart and from its sides, sorted by the adornment's sort settings when it has any; the
// notes that do not fit are stacked in a cascade near its top-left corner.
//
// Thread safety: runs where the container's actions run; the caller holds the document's lock.

#include "graphics/SPoint.h"
#include "model/NodeVector.h"

namespace plx {

class Node;

// Where a note on a sticky adornment lies, as fractions of the adornment's width and height, so
// it keeps that place when the adornment is resized.
struct AdornmentResizeValetData {
    Node* note = nullptr;  // a note of the document, not owned
    SPoint relative;
};

class AdornmentValet {
public:
    // Map units between notes, and from the adornment's sides.
    static constexpr double kGap = 0.5;
    // How far each note of the cascade lies from the one before.
    static constexpr double kCascadeStep = 0.1;

    AdornmentValet(Node* adornment, NodeVector const& notes);
    virtual ~AdornmentValet() = default;

    virtual void Do();
    // Sets the note's Xpos and Ypos; nothing for an invalid note.
    virtual void Place(Node* note, double x, double y);
    // Orders the notes by the adornment's sort settings, when it has a valid sort.
    virtual void Sort();

    NodeVector const& Notes() const { return notes_; }
    // The height of the adornment's title band, in map units.
    double TitleBand() const;

private:
    Node* adornment_;
    NodeVector notes_;
    double width_ = 0;
    double height_ = 0;
    SPoint origin_;
};

}  // namespace plx
