#include "app/PlxMapLocatable.h"

#include <QObject>

#include "drawing/layout/LayoutInfo.h"
#include "editing/UndoableViewRecords.h"
#include "mapinteraction/PlxMapViewStateUndo.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapNodeLocator.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

namespace {

// Keeps the map's view-state undo record target as long as the map itself: undo records hold
// it weakly.
class FocusUndoAnchor : public QObject {
public:
    explicit FocusUndoAnchor(PlxMap& map)
        : QObject(&map), view(std::make_shared<PlxMapViewStateUndo>(map)) {
        setObjectName(QStringLiteral("FocusUndoAnchor"));
    }
    std::shared_ptr<PlxMapViewStateUndo> view;
};

std::shared_ptr<PlxMapViewStateUndo> UndoViewOf(PlxMap& map) {
    auto* anchor = map.findChild<FocusUndoAnchor*>(QStringLiteral("FocusUndoAnchor"),
                                                   Qt::FindDirectChildrenOnly);
    if (!anchor) anchor = new FocusUndoAnchor(map);
    return anchor->view;
}

}  // namespace

PlxMapLocatable::PlxMapLocatable(PlxMap* map) : map_(map) {}

std::shared_ptr<PlxLocatable> PlxMapLocatable::For(PlxMap* map) {
    return map ? std::make_shared<PlxMapLocatable>(map) : nullptr;
}

Node* PlxMapLocatable::Parent() const {
    PlxMap* map = map_.Get();
    return map ? map->Parent() : nullptr;
}

bool PlxMapLocatable::CanLocate(Node const* note) {
    PlxMap* map = map_.Get();
    return map && map->NodeLocator().CanLocate(note);
}

void PlxMapLocatable::Locate(Node* note) {
    if (PlxMap* map = map_.Get()) map->NodeLocator().Locate(note);
}

void PlxMapLocatable::SetFindString(std::string const& text) {
    if (PlxMap* map = map_.Get()) map->NodeLocator().SetFindString(text);
}

std::vector<std::string> PlxMapLocatable::RecentSearches() const {
    PlxMap* map = map_.Get();
    return map ? map->Commands().RecentSearches() : std::vector<std::string>();
}

void PlxMapLocatable::SetRecentSearches(std::vector<std::string> const& searches) {
    if (PlxMap* map = map_.Get()) map->Commands().SetRecentSearches(searches);
}

bool PlxMapLocatable::OpenTextWindow(Node* note) {
    PlxMap* map = map_.Get();
    // Any note of the view's document: a found note is often not shown, or shown without an item
    // view, so the map opens the window rather than the note's record.
    return map && note && map->Document() && NodeFacade(note).GetHypertext() == map->Document() &&
           map->OpenTextWindow(note);
}

void PlxMapLocatable::ShowContainerOf(Node* note, std::string const& actionName) {
    PlxMap* map = map_.Get();
    if (!map || !note) return;
    UndoableViewState::UndoFor(UndoViewOf(*map), map->UndoManager(), actionName);
    map->SetParentSafely(note->Father());
}

}  // namespace plx
