#include "mapview/PlxMapValet.h"

#include <algorithm>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "mapview/IMapViewController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapItemManager.h"
#include "model/NodePosition.h"
#include "model/NodeVector.h"

namespace plx {

namespace {

// An item view showing a record, or none.
MapItemView* ItemOf(QWidget* view) {
    auto* item = dynamic_cast<MapItemView*>(view);
    return item && item->Info() ? item : nullptr;
}

// Back to front: adornments, then notes, then everything else.
enum class Stack { kAdornment, kNote, kOther };

Stack StackOf(MapItemView const* item) {
    if (!item) return Stack::kOther;
    return item->Info()->IsAdornment() ? Stack::kAdornment : Stack::kNote;
}

uint32_t SiblingOrderOf(MapItemView const* item) {
    Node const* note = item->Info()->GetNode();
    return note ? NodePosition(note).SiblingOrder() : 0;
}

}  // namespace

void PlxMapValet::RedrawItems() {
    if (DocumentHasBeenClosed()) return;
    RestoreItemOrder();
    PlaceDraggedItemInFront();
}

void PlxMapValet::RefreshItems() {
    if (DocumentHasBeenClosed()) return;
    UpdateAndRedraw();
    RedrawItems();
}

void PlxMapValet::UpdateAndRedraw() {
    PlxMap& map = Map();
    // Every view is filled afresh: so is every note that comes into sight later.
    map.ItemManager().KeptLooks().Forget();
    for (QWidget* view : map.Subviews()) {
        if (MapItemView* item = ItemOf(view)) {
            item->UpdateValues();
            item->SetNeedsDisplay();
        }
    }
}

void PlxMapValet::RestoreItemOrder() {
    if (!Parent()) return;
    IMapViewController* controller = ViewController();
    if (controller && controller->Dragging()) return;
    if (!ItemsInOrder()) RestoreItemOrderAfterChange();
}

bool PlxMapValet::ItemsInOrder() const {
    // Read in place off the map's Qt children, which hold every view waiting in the pool too: a
    // scroll asks on each step, and a copied list of subviews cast twice over cost it more.
    bool noteSeen = false;
    for (QObject* child : Map().children()) {
        auto* item = dynamic_cast<MapItemView*>(child);
        if (!item || !item->Info() || !platform::PView::IsSubview(item)) continue;
        if (item->Info()->IsAdornment()) {
            if (noteSeen) return false;
        } else {
            noteSeen = true;
        }
    }
    return true;
}

void PlxMapValet::RestoreItemOrderAfterChange() {
    PlxMap& map = Map();
    struct Entry {
        QWidget* view;
        MapItemView* item;
        Stack stack;
        uint32_t order;
    };
    std::vector<Entry> entries;
    for (QWidget* view : map.Subviews()) {
        MapItemView* item = ItemOf(view);
        entries.push_back({view, item, StackOf(item), item ? SiblingOrderOf(item) : 0});
    }
    // A strict ordering: by stack, then among item views the later sibling further back.
    std::stable_sort(entries.begin(), entries.end(), [](Entry const& a, Entry const& b) {
        if (a.stack != b.stack) return a.stack < b.stack;
        if (a.stack == Stack::kOther) return false;
        return a.order > b.order;
    });
    std::vector<QWidget*> backToFront;
    backToFront.reserve(entries.size());
    for (Entry const& e : entries) backToFront.push_back(e.view);
    map.SetSubviews(backToFront);
}

void PlxMapValet::PlaceDraggedItemInFront() {
    IMapViewController* controller = ViewController();
    Node* dragged = controller ? controller->Dragging() : nullptr;
    if (!dragged) return;
    PlxMap& map = Map();
    if (LayoutInfo* info = map.InfoFor(dragged)) info->BringToFront();
}

void PlxMapValet::InstallAdornments(NodeVector const* notes) {
    PlxMap& map = Map();
    if (!notes) return;
    notes->Adornments().Apply([&map](Node* note) {
        if (LayoutInfo* info = map.InfoFor(note)) info->Reinstall();
    });
}

void PlxMapValet::InstallNotes(NodeVector const* notes) {
    PlxMap& map = Map();
    if (!notes) return;
    notes->RemoveAdornments().Apply([&map](Node* note) {
        if (LayoutInfo* info = map.InfoFor(note)) info->Reinstall();
    });
}

}  // namespace plx
