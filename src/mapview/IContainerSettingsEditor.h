#pragma once

// A popover that edits the settings of the container a map view shows (a view type's own, such
// as the timeline's), made by a folder above this one and kept by the map view while it may be
// open: it goes when the view closes or the next one takes its place, and hears of notes about
// to be deleted, so that it can close when its container goes.
//
// Main thread only.

namespace plx {

class Node;

class IContainerSettingsEditor {
public:
    virtual ~IContainerSettingsEditor() = default;
    // The note (and everything inside it) is about to be deleted.
    virtual void WillDelete(Node const* note) = 0;
};

}  // namespace plx
