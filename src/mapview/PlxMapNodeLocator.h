#pragma once

// Brings a found note into sight on the map view: expands the collapsed ancestors that hide it
// below the shown container, scrolls to it, selects it and highlights the text searched for.
// Find and link following use the host's one locator.
//
// Main thread only, under the model lock.

#include <string>

#include "mapview/PlxMapHelper.h"

namespace plx {

class PlxMapNodeLocator : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    // The note is laid out, valid, and not drawn inside another note.
    virtual bool CanLocate(Node const* note);
    // Shows the note, expanding its collapsed ancestors once when that is what hides it; a note
    // outside the shown container is left alone.
    virtual void Locate(Node* note);
    // Scrolls to, selects and highlights the note when it is laid out, visible and not drawn
    // inside another note; false otherwise.
    virtual bool LocateIfRevealed(Node* note);
    // Expands the note's collapsed ancestors below the shown container; lays the view out again
    // when one changed.
    virtual void ExpandAncestorsOf(Node const* note);

    // The text last searched for, highlighted in a located note; empty for none.
    std::string const& FindString() const { return findString_; }
    void SetFindString(std::string text) { findString_ = std::move(text); }

private:
    std::string findString_;
};

}  // namespace plx
