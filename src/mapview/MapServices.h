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
#include <string>

#include "drawing/layout/IconPolicy.h"
#include "drawing/layout/ItemPainters.h"
#include "drawing/links/LinkWidget.h"
#include "mapview/BodyOutline.h"
#include "mapview/ILinkRow.h"
#include "mapview/IMapItemFormatter.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"
#include "mapview/WebLinkPopover.h"
#include "model/NodeVector.h"
#include "widgets/ValuePickers.h"

class QObject;
class QScrollArea;
class QWidget;

namespace plx {

namespace platform {
class UndoManager;
}

class ExportChooser;
class Hypertext;
class InfoPopover;
class Link;
class LinkInfo;
class LinkWidgetDrag;
class MapItemPart;
class Node;
class PlxMap;
class PlxMapGuides;

struct MapServices {
    // The part object for a code hit on an item view (empty: a part that does nothing).
    std::function<std::unique_ptr<MapItemPart>(ItemPartCode code, MapItemView* item)> parts;
    // What places an item view's fields (empty: none).
    MapItemView::FieldAdjuster fieldAdjuster;
    // What keeps an item view's name and subtitle fields in step with its note (empty: the fields
    // stay as they are).
    IMapItemFormatter::Maker formatter;
    // What an item view's text editing is (empty: edits end with nothing more).
    MapItemView::EditingMaker editing;
    // The map's alignment and spacing guides (empty: guides that snap nothing).
    std::function<std::unique_ptr<PlxMapGuides>(PlxMap&)> guides;
    // The view state the map starts with (empty: none).
    IViewState::Maker viewState;
    // A note's Get Info popover (empty: one that shows nothing).
    std::function<std::unique_ptr<InfoPopover>()> info;
    // What a value cell's buttons open (a date cell's calendar button, a file cell's browse
    // command), in the window's text pane and its text windows (either empty: nothing opens, or
    // Qt's file dialog).
    ValuePickers valuePickers;
    // The grid popover an adornment's grid widget opens beside its item view (empty: nothing).
    std::function<void(Node* note, MapItemView* item)> gridPopover;
    // The badge picker a note's badge opens (empty: nothing).
    std::function<void(NodeVector const& notes, MapItemView* item)> badgePicker;
    // Opens the link browser on the note's outbound links by the anchor (null: by the map), with
    // the chosen link's row selected (null: none).
    std::function<void(Node* note, PlxMap* map, QWidget* anchor, Link* chosen)> browseLinks;
    // The rows of the roadmap's lists (empty: rows of plain text).
    ILinkRow::Maker linkRow;
    // The policy the icons of the map's link lists, roadmap rows and attribute-browser cells draw
    // with (empty: no icon is drawn).
    IconPolicyMaker iconPolicy;
    // The URL that opens a view state again, for Copy URL (empty: Copy URL is disabled). Called
    // under the document's model lock.
    using ViewStateURL = std::function<std::string(IViewState const& state)>;
    ViewStateURL viewStateURL;
    // A further window on the map's document (empty: nothing).
    std::function<void(Hypertext* document, QObject* sender)> newWindow;
    // Opens a text window for each note, or brings its open one forward; answers whether any
    // window shows (empty: none can be opened, and the map says so).
    using TextWindows = std::function<bool(NodeVector const& notes)>;
    TextWindows textWindows;
    // The popover that confirms a link drawn from one of the map's notes or from a parking well
    // (empty: the link is made as drawn).
    WebLinkPopover::Launcher linkPopover;
    // What follows a press on a selected link's widget (empty: nothing).
    std::function<std::unique_ptr<LinkWidgetDrag>(WidgetKind kind, LinkInfo* info, PlxMap* map,
                                                  platform::UndoManager* undo)>
        linkWidgetDrag;
    // Told what an export from the map failed to do: the reason, or the files not written, one a
    // line (empty: a warning over the window).
    // The panels an export from the map asks through (empty: every question is answered
    // "cancelled").
    std::shared_ptr<ExportChooser> exportChooser;
    using ExportFailure = std::function<void(QWidget* over, std::string const& what)>;
    ExportFailure exportFailure;
    // What draws the badges, icons, link widgets and swatches of the map's notes, and a map
    // note's prototype tab and widgets (either empty: those are not drawn).
    ItemPainting painting;
    // The outline of a note's body that its shadow casts (empty: the framework's outline of the
    // shape's name).
    BodyOutline::Maker bodyOutline;
    // The scroll area the window's map sits in (empty: a plain one).
    std::function<QScrollArea*(QWidget* parent)> scrollArea;
};

}  // namespace plx
