#pragma once

// What a map view is given when it is made: the makers of its parts, of its item views' helpers
// and of its window's scroll area, which the folders above this one (the map's drawing and
// interaction, the windows, the application) provide. The map keeps its own copy and hands it to
// its item views and their parts as they ask; a map made without services uses the plain
// stand-ins of this folder. Each maker may be empty: then the stand-in, or nothing, as its
// comment says.
//
// Main thread only.

#include <functional>
#include <memory>

#include "mapview/IViewState.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "model/NodeVector.h"

class QObject;
class QScrollArea;
class QWidget;

namespace plx {

class Hypertext;
class MapItemPart;
class Node;
class PlxMap;
class PlxMapGuides;

struct MapServices {
    // The part object for a code hit on an item view (empty: a part that does nothing).
    std::function<std::unique_ptr<MapItemPart>(ItemPartCode code, MapItemView* item)> parts;
    // What places an item view's fields (empty: none).
    MapItemView::FieldAdjuster fieldAdjuster;
    // What an item view's text editing is (empty: edits end with nothing more).
    MapItemView::EditingMaker editing;
    // The map's alignment and spacing guides (empty: guides that snap nothing).
    std::function<std::unique_ptr<PlxMapGuides>(PlxMap*)> guides;
    // The view state the map starts with (empty: none).
    IViewState::Maker viewState;
    // The badge picker a note's badge opens (empty: nothing).
    std::function<void(NodeVector const& notes, MapItemView* item)> badgePicker;
    // Opens the link browser on the note's outbound links, by the map.
    std::function<void(Node* note, PlxMap* map)> browseLinks;
    // A further window on the map's document (empty: nothing).
    std::function<void(Hypertext* document, QObject* sender)> newWindow;
    // The scroll area the window's map sits in (empty: a plain one).
    std::function<QScrollArea*(QWidget* parent)> scrollArea;
};

}  // namespace plx
