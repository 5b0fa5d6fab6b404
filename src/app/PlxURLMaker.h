#pragma once

// Document URLs: "plenthorn://" + the document's name + the container's path + "?view=" + the
// view-type name + "+select=" + the selected notes' IDs, each followed by ";". The name and path
// are percent-encoded as UTF-8, keeping only the characters a URL host or path may hold ("/"
// stays in the path).
//
// A note's URL opens its parent in outline view with the note selected; a tab's URL opens the
// tab's container in the tab's view type with its selection. Callers hold the model lock, as for
// any tree walk.

#include <string>
#include <string_view>

#include "attributes/NoteServices.h"
#include "mapview/IViewState.h"

namespace plx {

class Node;

class PlxURLMaker {
public:
    std::string ForNote(Node const* note) const;
    std::string ForViewState(IViewState const& state) const;
    std::string SelectionStringForNode(Node const* note) const;
    std::string SelectionString(IViewState const& state) const;

    static std::string ViewTypeName(ViewType type);
    static std::string EncodeHost(std::string_view text);
    static std::string EncodePath(std::string_view text);
    // What the note URL attribute answers with (ForNote); the application installs it for its
    // life. Copy URL gets its view-state URLs through the maps' services.
    static NoteServices::URLMaker ForNotes();
};

}  // namespace plx
