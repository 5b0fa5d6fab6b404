#pragma once

// Opens a note's text in a window of its own. The text pane implements it and the application
// installs it; until one is installed, asking for a text window does nothing.
//
// Main thread only.

#include <memory>

namespace plx {

class Node;
class PlxMapView;

class TextWindowOpener {
public:
    virtual ~TextWindowOpener() = default;
    // Brings the note's text window to the front as the key window; map is the view it came from.
    virtual void Open(Node const* note, PlxMapView* map) = 0;

    static void Install(std::unique_ptr<TextWindowOpener> opener);
    // None until one is installed.
    static TextWindowOpener* Installed();
};

}  // namespace plx
