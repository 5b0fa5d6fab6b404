/*
 * Runs the commands that show something about a note or the shown container: its links, info,
 * explode settings, timeline settings, background or badge. Each Do asks Target() for its note
 * afresh instead of relying on an earlier menu validation, and does nothing when that yields null.
 * The work then runs inside WithMap, which hands over the shown map. Apart from the timeline
 * settings, a command that opens its popover also has mouse input ignored while the popover is up.
 */
#include "mapinteraction/PlxMapViewControllerInfoActions.h"

#include <QAction>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/links/LinkInfo.h"
#include "mapinteraction/ExplodeController.h"
#include "mapview/InfoPopover.h"
#include "mapview/MapItemView.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapBackgroundEditor.h"
#include "mapview/PlxMapItemManager.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodeLinks.h"
#include "widgets/BadgePicker.h"

namespace plx {

namespace {

// The note, while the shown document still holds it; null otherwise.
Node* InfoActionLive(PlxMapViewControllerAction const& command, Node* note) {
    // Callers may hold a note that has since been deleted, so membership in the document is
    // settled before any facade reads the note.
    Hypertext* document = command.GetHypertext();
    if (!note || !document || !NodeFinder(document).HasNode(note)) return nullptr;
    return note;
}

bool InfoActionInTreemap(PlxMapViewControllerAction const& command) {
    return command.WithMap(false, [](PlxMap& map) { return map.IsTreemap(); });
}

// In the treemap, the note under the contextual click; otherwise `otherwise`.
Node* InfoActionTarget(PlxMapViewControllerAction const& command, Node* otherwise) {
    // The fallback counts only outside the treemap. In the treemap a click that hit no note gives
    // null, even while another note is selected.
    if (!InfoActionInTreemap(command)) return InfoActionLive(command, otherwise);
    Actionable* controller = command.Controller();
    return controller ? InfoActionLive(command, controller->MenuClickNote()) : nullptr;
}

bool InfoActionOneSelected(PlxMapViewControllerAction const& command) {
    return command.Parent() && command.SelectedNotes().size() == 1;
}

// Get Info names the note it is for.
bool InfoActionValidateGetInfo(Node* target, QAction* item) {
    // The root is refused before the title is touched, so the item keeps its old text then. The
    // item may be null when only the answer is wanted.
    if (!target || NodeFacade(target).IsRoot()) return false;
    if (item)
        item->setText(QStringLiteral("Get Info for: %1")
                          .arg(QString::fromStdString(NodeFacade(target).DisplayName())));
    return true;
}

std::unique_ptr<InfoPopover> InfoActionShowInfo(PlxMapViewControllerAction const& command,
                                                   Node* target) {
    using Shown = std::unique_ptr<InfoPopover>;
    // Null comes back without a map or a target. Otherwise the popover object is returned even if
    // ShowFor did not show it, and the mouse is ignored only when it did. The caller must keep the
    // result, since dropping it destroys the popover object.
    return command.WithMap<Shown>(nullptr, [&](PlxMap& map) -> Shown {
        if (!target) return nullptr;
        Shown info = InfoPopover::Make(&map);
        info->SetMapView(&map);
        info->ShowFor(target, &map);
        if (info->PopoverShown()) command.IgnoreMouseDuringPopover();
        return info;
    });
}

}  // namespace

// --- Links. ---

Node* PlxMapViewControllerBrowseLinks::Target() const {
    return InfoActionTarget(*this, SelectedNote());
}

bool PlxMapViewControllerBrowseLinks::ValidateMenuItem(QAction*) {
    Node* target = Target();
    return Parent() && target && NodeLinks(target).HasLinks();
}

void PlxMapViewControllerBrowseLinks::Do(QObject*) {
    Actionable* controller = Controller();
    LinkInfo* current = controller ? controller->TakeCurrentLink() : nullptr;
    Node* target = Target();
    Link* chosen = nullptr;
    if (Hypertext* document = GetHypertext(); current && document) {
        // The lock covers finding the link again and reading its source, and is released at the
        // end of this block, before any popover opens.
        ModelHold hold(document->Lock());
        // The clicked link is listed among its own source's links, whatever is selected.
        if (current->Refind()) chosen = current->GetLink();
        // The source replaces the target even when it is no longer in the document: the target is
        // then null and nothing opens, rather than the selected note's links appearing with a
        // foreign link chosen. If the link cannot be found again, the target stays and no link is
        // preselected.
        if (chosen && chosen->SourceNode()) target = InfoActionLive(*this, chosen->SourceNode());
    }
    WithMap([&](PlxMap& map) {
        if (!target) return;
        auto const& open = map.Services().browseLinks;
        // Without an installed browser this leaves before the mouse is ignored, as there would be
        // no popover to end that state.
        if (!open) return;
        // By the note's item view when it has one, else by the map.
        LayoutInfo* info = InfoFor(target);
        QWidget* anchor = info && info->IsValid() ? map.ItemManager().ItemViewOf(info) : nullptr;
        open(target, &map, anchor, chosen);
        IgnoreMouseDuringPopover();
    });
}

// --- Get Info. ---

PlxMapViewControllerGetInfoParent::PlxMapViewControllerGetInfoParent(Actionable* controller)
    : PlxMapViewControllerAction(controller) {}

// Defined here, where InfoPopover is a complete type, as deleting one through a unique_ptr
// requires.
PlxMapViewControllerGetInfoParent::~PlxMapViewControllerGetInfoParent() = default;

Node* PlxMapViewControllerGetInfoParent::Target() const {
    return InfoActionTarget(*this, Parent());
}

bool PlxMapViewControllerGetInfoParent::ValidateMenuItem(QAction* item) {
    return Parent() && InfoActionValidateGetInfo(Target(), item);
}

void PlxMapViewControllerGetInfoParent::Do(QObject*) {
    Node* target = Target();
    if (!target || NodeFacade(target).IsRoot()) return;
    // The new popover is made and shown before the assignment releases the previous one. A null
    // result also clears the one kept.
    shown_ = InfoActionShowInfo(*this, target);
}

PlxMapViewControllerGetInfo::PlxMapViewControllerGetInfo(Actionable* controller)
    : PlxMapViewControllerAction(controller) {}

PlxMapViewControllerGetInfo::~PlxMapViewControllerGetInfo() = default;

// Uses the selection even in the treemap, unlike the parent command, which takes the clicked note
// there.
Node* PlxMapViewControllerGetInfo::Target() const { return InfoActionLive(*this, SelectedNote()); }

bool PlxMapViewControllerGetInfo::ValidateMenuItem(QAction* item) {
    return Parent() && InfoActionInTreemap(*this) && InfoActionValidateGetInfo(Target(), item);
}

void PlxMapViewControllerGetInfo::Do(QObject*) {
    Node* target = Target();
    if (!target || NodeFacade(target).IsRoot()) return;
    shown_ = InfoActionShowInfo(*this, target);
}

// --- Explode, timeline, background, badge. ---

Node* PlxMapViewControllerExplodeAction::Target() const { return SelectedNote(); }

bool PlxMapViewControllerExplodeAction::ValidateMenuItem(QAction*) {
    // The count is tested first so that the facade below wraps a selected note. With none or
    // several selected, the answer is no.
    if (!InfoActionOneSelected(*this)) return false;
    NodeFacade const note(Target());
    return note.CanReceiveChildren() && !note.IsAgent() && !note.IsAlias() && !note.IsAdornment();
}

// The popover beside the note's item view (the map's when the note has none).
void PlxMapViewControllerExplodeAction::Do(QObject*) {
    WithMap([&](PlxMap& map) {
        Node* target = Target();
        if (!target) return;
        LayoutInfo* info = InfoFor(target);
        QWidget* anchor = info && info->IsValid() ? map.ItemManager().ItemViewOf(info) : nullptr;
        // The explode popover always gets an anchor: the whole map stands in when the note has no
        // valid layout record or no item view.
        ExplodeController::Open(target, anchor ? anchor : &map, UndoManager());
        IgnoreMouseDuringPopover();
    });
}

Node* PlxMapViewControllerChangeTimelineSettings::Target() const { return Parent(); }

bool PlxMapViewControllerChangeTimelineSettings::ValidateMenuItem(QAction*) {
    return Target() && WithMap(false, [](PlxMap& map) { return map.IsTimeline(); });
}

// The timeline's drawing policy opens its settings popover; this folder lies below it.
void PlxMapViewControllerChangeTimelineSettings::Do(QObject*) {
    WithMap([&](PlxMap& map) {
        // The view type is tested again here because the view may have changed since the menu item
        // was validated.
        if (!Target() || !map.IsTimeline()) return;
        if (DrawingPolicy* policy = map.GetDrawingPolicy()) policy->EditSettings(nullptr, &map);
    });
}

Node* PlxMapViewControllerEditBackground::Target() const { return Parent(); }

bool PlxMapViewControllerEditBackground::ValidateMenuItem(QAction* item) {
    return WithMap(false, [&](PlxMap& map) {
        if (!Target() || !(map.IsMap() || map.IsOutline() || map.IsChart())) return false;
        if (item) item->setText(QStringLiteral("Edit Background\u2026"));
        return true;
    });
}

void PlxMapViewControllerEditBackground::Do(QObject*) {
    WithMap([&](PlxMap& map) {
        if (!Target()) return;
        map.EditBackground(nullptr);
        // Asked for only after EditBackground has run, so that it reflects the editing just begun.
        // Without an editor or its popover the mouse stays live.
        PlxMapBackgroundEditor* editor = map.BackgroundEditor();
        if (editor && editor->GetPopover()) IgnoreMouseDuringPopover();
    });
}

Node* PlxMapViewControllerEditBadge::Target() const { return SelectedNote(); }

bool PlxMapViewControllerEditBadge::ValidateMenuItem(QAction*) {
    return InfoActionOneSelected(*this);
}

void PlxMapViewControllerEditBadge::Do(QObject*) {
    WithMap([&](PlxMap& map) {
        if (!Target()) return;
        // The picker receives the whole selection, not just the target. Validation admits exactly
        // one note, but a call that bypasses it with three selected passes all three.
        BadgePicker::Open(SelectedNotes(), &map, UndoManager());
        IgnoreMouseDuringPopover();
    });
}

}  // namespace plx
