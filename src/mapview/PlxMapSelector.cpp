#include "mapview/PlxMapSelector.h"

#include <algorithm>

#include "mapview/PlxMap.h"
#include "model/NodeFinder.h"

namespace plx {

void PlxMapSelector::SetSelection(NodeVector const& notes) {
    selected_ = notes;
    if (PlxMap* map = MapView()) map->SelectionHasChanged();
}

void PlxMapSelector::Select(Node* note, Extend extend) {
    NodeVector notes = extend == Extend::kYes ? selected_ : NodeVector();
    if (note && std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    SetSelection(notes);
}

void PlxMapSelector::SelectNodes(NodeVector const& notes, Extend extend) {
    NodeVector all = extend == Extend::kYes ? selected_ : NodeVector();
    for (Node* note : notes)
        if (note && std::find(all.begin(), all.end(), note) == all.end()) all.push_back(note);
    SetSelection(all);
}

void PlxMapSelector::ValidateAndSelect(NodeVector const& notes) {
    Hypertext* document = GetHypertext();
    NodeVector held;
    if (document) {
        NodeFinder finder(document);
        for (Node* note : notes)
            if (finder.HasNode(note)) held.push_back(note);
    }
    SelectNodes(held, Extend::kNo);
}

}  // namespace plx
