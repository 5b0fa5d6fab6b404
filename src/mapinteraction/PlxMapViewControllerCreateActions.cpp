/*
 * Creates agents, aliases, separators, adornments and duplicates, and deletes notes. The creating
 * commands work out a container and an elder, the sibling the new note comes after, and file a
 * single action for undo. Deletion runs in two stages: the selection moves on and the views fade,
 * then a completion removes the notes through the static DeleteThrough, which Cut shares. Since
 * time passes between the stages, the completion checks again that the controller, the map and
 * each note still exist.
 */
#include "mapinteraction/PlxMapViewControllerCreateActions.h"

#include <QAction>
#include <QString>
#include <QVariant>

#include <memory>

#include "attributes/AdornmentSpec.h"
#include "attributes/AgentSpec.h"
#include "attributes/NodeSpec.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/QtGeometry.h"
#include "editing/BundleAliasAction.h"
#include "editing/BundleDeleteAction.h"
#include "editing/BundleDuplicateAction.h"
#include "editing/MakeNoteAction.h"
#include "editing/UndoableLAction.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapLayout.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"
#include "platform/core/Localized.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/IAnimator.h"

namespace plx {

namespace {

// How long deleted notes' views take to shrink and fade.
constexpr double kDeletionSeconds = 0.25;

bool DocumentIsValid(PlxMapViewControllerAction const& command) {
    return !HypertextFacade(command.GetHypertext()).Invalid();
}

void SetTitle(QAction* item, char const* title) {
    if (item) item->setText(QString::fromStdString(platform::Localized(title)));
}

PlxActorRef ActorOf(PlxMapViewControllerAction const& command) {
    Actionable* controller = command.Controller();
    return controller ? controller->Actor() : PlxActorRef();
}

// Falls back to the origin when there is no controller or no menu position has been set.
SPoint MenuPosOf(PlxMapViewControllerAction const& command) {
    Actionable* controller = command.Controller();
    return controller ? controller->MenuPos().value_or(SPoint(0, 0)) : SPoint(0, 0);
}

}  // namespace

// ---- Child notes -----------------------------------------------------------------------------

bool PlxMapViewControllerCreateChildNote::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && WithMap(false, [](PlxMap& map) { return !map.IsMap(); });
}

// ---- Agents and aliases ----------------------------------------------------------------------

bool PlxMapViewControllerCreateAgent::ValidateMenuItem(QAction* /*item*/) {
    return Parent() != nullptr;
}

void PlxMapViewControllerCreateAgent::Do(QObject* /*sender*/) {
    Hypertext* document = GetHypertext();
    if (!DocumentIsValid(*this)) return;
    AgentSpec spec(document);
    spec.name = "agent";
    SPoint const at = MenuPosOf(*this);
    Node* container = Parent();
    // A null elder means that no sibling is named for the agent to follow. On a map the selected
    // note becomes the elder only if it is a direct child of the shown container, since an elder
    // must share the new note's parent.
    Node* elder = nullptr;
    if (Node* selected = SelectedNote()) {
        if (ShowsMap()) {
            if (NodeFacade(selected).Father() == container) elder = selected;
        } else if (selected != container) {
            // The agent follows the selected row.
            container = NodeFacade(selected).Father();
            elder = selected;
        }
    }
    // Also catches a selected row without a father, for which the container has just become null.
    if (!container || !NodeFacade(container).CanReceiveChildren()) return;
    UndoableLAction::UndoFor(
        std::make_unique<MakeAgentAction>(spec, container, elder, at.x, at.y, ActorOf(*this)),
        UndoManager(), platform::Localized("Create agent"));
}

bool PlxMapViewControllerCreateAlias::ValidateMenuItem(QAction* /*item*/) {
    Node* selected = SelectedNote();
    return Parent() && DocumentIsValid(*this) && selected && NodeFacade(selected).CanBeAliased();
}

void PlxMapViewControllerCreateAlias::Do(QObject* /*sender*/) {
    Node* selected = SelectedNote();
    Node* shown = Parent();
    if (!DocumentIsValid(*this) || !selected || !shown) return;
    // Lives until UndoFor has returned, so it spans the creation of all the aliases.
    StChanges batch(shown);
    // The aliases go beside the selected note, which serves as their elder; a note without a
    // father falls back to the shown container.
    Node* container = NodeFacade(selected).Father();
    if (!container) container = shown;
    UndoableLAction::UndoFor(
        std::make_unique<BundleAliasAction>(selected, SelectedNotes(), container, selected),
        UndoManager(), platform::Localized("Create Alias"));
}

// ---- Separators and adornments ---------------------------------------------------------------

bool PlxMapViewControllerCreateSeparator::ValidateMenuItem(QAction* item) {
    // Without a map the answer is false. The menu title is set here too, since the one command
    // stands for separators in some views and adornments in others.
    return WithMap(false, [&](PlxMap& map) {
        if (!Parent()) return false;
        if (map.HasSeparators()) {
            SetTitle(item, "Create Separator");
            return true;
        }
        if (map.HasAdornments()) {
            SetTitle(item, "Create Adornment");
            return true;
        }
        return false;
    });
}

void PlxMapViewControllerCreateSeparator::PlaceBySelectedNote() {
    Node* selected = SelectedNote();
    Actionable* controller = Controller();
    if (!selected || !controller) return;
    SPoint const at = NodePosition(selected).GetPosition();
    // Shifts the place up and to the left of the selected note, in map units: a note at (4, 6)
    // gives (3.5, 4.5). The result is stored as the controller's menu position, where
    // CreateAdornment picks it up, so this has to run first.
    controller->SetMenuPos(SPoint(at.x - 0.5, at.y - 1.5));
}

void PlxMapViewControllerCreateSeparator::Do(QObject* /*sender*/) {
    WithMap([&](PlxMap& map) {
        Node* shown = Parent();
        if (!DocumentIsValid(*this) || !shown) return;
        // Views with adornments get an adornment in place of a separator, and the code below
        // serves the remaining views.
        if (map.HasAdornments()) {
            PlaceBySelectedNote();
            CreateAdornment();
            return;
        }
        NodeSpec spec;
        spec.name = "untitled";
        Node* container = shown;
        Node* elder = nullptr;
        Node* selected = SelectedNote();
        // Three cases: a selected note other than the container is followed by the separator under
        // the same father; if the container itself is selected, or nothing is, the separator goes
        // into the container with no elder.
        if (selected && NodeFacade(selected).Valid() && selected != shown) {
            container = NodeFacade(selected).Father();
            elder = selected;
        } else if (selected && NodeFacade(selected).Valid()) {
            container = selected;
        }
        if (!container) return;
        UndoableLAction::UndoFor(std::make_unique<MakeSeparatorAction>(spec, container, elder),
                                 UndoManager(), platform::Localized("Create Separator"));
    });
}

void PlxMapViewControllerCreateSeparator::CreateAdornment() {
    Node* container = Parent();
    if (!DocumentIsValid(*this) || !container) return;
    // Sorting comes before the search for the elder, so the search reads the children in their
    // final order.
    NodeActions(container).SortAdornments();
    // Ahead of the adornments already there: the elder is the note before the first of them.
    NodeFacade const shown(container);
    // With children A, B and adornment P, the first adornment is P and the elder is B. Without P,
    // the elder is the youngest child, again B.
    Node* first = NodeFacade(shown.Son()).NextAdornment();
    Node* elder = first ? NodeFacade(first).ElderBrother() : shown.YoungestSon();
    StChanges batch(container);
    AdornmentSpec spec;
    spec.name = "untitled";
    SPoint const at = MenuPosOf(*this);
    UndoableLAction::UndoFor(
        std::make_unique<MakeAdornmentAction>(spec, container, elder, at.x, at.y, ActorOf(*this)),
        UndoManager(), platform::Localized("Create Adornment"));
}

bool PlxMapViewControllerCreateAdornment::ValidateMenuItem(QAction* item) {
    return WithMap(false, [&](PlxMap& map) {
        if (!Parent() || !map.HasAdornments()) return false;
        SetTitle(item, "Create Adornment");
        return true;
    });
}

void PlxMapViewControllerCreateAdornment::Do(QObject* /*sender*/) {
    Actionable* controller = Controller();
    // A contextual menu has already fixed the position at the click, so the selected note
    // overrides it only when the command came some other way.
    if (DocumentIsValid(*this) && SelectedNote() && controller &&
        !controller->UsingContextualMenu())
        PlaceBySelectedNote();
    CreateAdornment();
}

// ---- Duplicate -------------------------------------------------------------------------------

bool PlxMapViewControllerDuplicate::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HasSelection();
}

void PlxMapViewControllerDuplicate::Do(QObject* /*sender*/) {
    NodeVector const notes = SelectedNotes();
    if (notes.empty() || !HypertextFacade(GetHypertext()).CanEdit()) return;
    UndoableLAction::UndoFor(std::make_unique<BundleDuplicateAction>(notes), UndoManager(),
                             platform::Localized("Duplicate"));
    // The geometry is brought up to date before scrolling, so that ScrollTo works from a layout
    // that includes the duplicates. The selection is asked for again here because the action has
    // run since it was read above.
    WithMap([this](PlxMap& map) {
        map.MapLayout().UpdateGeometry();
        map.ScrollTo(SelectedNote());
    });
}

// ---- Delete ----------------------------------------------------------------------------------

bool PlxMapViewControllerDeleteAction::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HasSelection();
}

bool PlxMapViewControllerDeleteAction::Immediately(QObject const* sender) {
    // A sender without the property yields an invalid QVariant, which converts to false, so
    // ordinary menu items and a null sender take the animated path.
    return sender && sender->property("isTest").toBool();
}

void PlxMapViewControllerDeleteAction::Do(QObject* sender) {
    Actionable* controller = Controller();
    WithMap([&](PlxMap& map) {
        if (IsReader() || !controller) return;
        Node* next = nullptr;
        Node* selected = SelectedNote();
        // Outside a map the selection moves to a neighbour. Among siblings A, B, C, deleting B
        // selects A and deleting A selects B; an only child gives way to its father, unless that
        // is the shown container. On a map next stays null and the selection is cleared.
        if (!map.IsMap() && NodeFacade(selected).Valid()) {
            NodeFacade const facade(selected);
            next = facade.ElderBrother();
            if (!next) next = facade.Brother();
            if (!next && facade.Father() != Parent()) next = facade.Father();
            // Notes still fading from an earlier deletion are no place to go.
            LayoutInfo* record = next ? InfoFor(next) : nullptr;
            if (record && record->WillBeDeleted()) next = nullptr;
        }
        // Taken before the selection changes below; read afterwards, it would name the neighbour
        // instead of the notes to delete.
        NodeVector const notes = SelectedNotes();
        if (next)
            controller->Select(next);
        else
            controller->ClearSelection();
        if (Immediately(sender))
            PerformDeletion(notes);
        else
            AnimateDeletion(notes);
    });
}

void PlxMapViewControllerDeleteAction::AnimateDeletion(NodeVector const& notes) {
    WithMap([&](PlxMap& map) {
        Actionable* controller = Controller();
        if (!controller) return;
        bool const outline = map.IsOutline();
        double const margin = map.Margin();
        // The completion is given only weak references and its own copy of the notes, so it does
        // not depend on this command still existing.
        std::weak_ptr<Actionable*> const life = controller->Life();
        platform::Responder::Weak<PlxMap> const mapRef(&map);
        platform::AnimationContext::RunAnimationGroup(
            [&](platform::AnimationContext& group) {
                group.SetDuration(kDeletionSeconds);
                for (Node* note : notes) {
                    LayoutInfo* info = map.InfoFor(note);
                    if (!info || !info->IsValid()) continue;
                    // Set at once, so that a second deletion during the fade does not choose this
                    // note as the next selection.
                    info->WillBeDeleted(true);
                    SRect frame = info->Frame();
                    // An outline row keeps its size and moves sideways by its own height.
                    // Elsewhere the note shrinks about its centre to the margin's size: 120 by 60
                    // with a margin of 20 is inset by 50 and 20, leaving 20 by 20.
                    if (outline)
                        frame.Offset(-frame.Height(), 0);
                    else
                        frame.Inset((frame.Width() - margin) / 2, (frame.Height() - margin) / 2);
                    if (platform::IAnimator* animator = info->ViewAnimator()) {
                        animator->SetFrame(ToQRectF(frame));
                        animator->SetOpacity(0.0);
                    }
                }
            },
            // The window, or the controller and its commands, may go meanwhile.
            [life, mapRef, notes] {
                std::shared_ptr<Actionable*> const owner = life.lock();
                if (!owner || !mapRef.Get()) return;
                DeleteThrough(*owner, notes);
            });
    });
}

void PlxMapViewControllerDeleteAction::PerformDeletion(NodeVector const& notes) {
    if (Actionable* controller = Controller()) DeleteThrough(controller, notes);
}

// Static, and working from the controller alone, so that a completion can call it after the
// command has been destroyed. A controller without a map deletes nothing.
void PlxMapViewControllerDeleteAction::DeleteThrough(Actionable* controller,
                                                     NodeVector const& notes,
                                                     std::string const& undoName) {
    PlxMap* map = controller ? controller->MapView() : nullptr;
    if (!map) return;
    // The notes were kept across an animation: those deleted meanwhile are skipped.
    NodeFinder const finder(map->GetHypertext());
    // A pointer in notes may refer to a note that has already been destroyed, so HasNode has to
    // come before any other use of it.
    NodeVector const present = notes.Collect([&](Node* note) { return finder.HasNode(note); });
    for (Node* note : notes) {
        if (!finder.HasNode(note)) continue;
        LayoutInfo* info = map->InfoFor(note);
        // Takes off the mark set when the fade began, before the delete action runs.
        if (info && info->IsValid()) info->WillBeDeleted(false);
    }
    // Avoids filing an empty undo step when all the notes went during the animation.
    if (present.empty()) return;
    UndoableLAction::UndoFor(std::make_unique<BundleDeleteAction>(present),
                             controller->UndoManager(), platform::Localized(undoName));
    map->Deleted(present);
    map->ItemHasMoved();
}

void PlxMapViewControllerDeleteForwardAction::Do(QObject* sender) {
    WithMap([&](PlxMap& map) {
        if (map.UsingAttributeBrowser()) return;
        // Outside an outline this is the ordinary deletion. In an outline the selection moves
        // forward to the next sibling, where the ordinary command prefers the one before.
        if (!map.IsOutline()) {
            PlxMapViewControllerDeleteAction::Do(sender);
            return;
        }
        if (IsReader()) return;
        Node* selected = SelectedNote();
        LayoutInfo* row = selected ? map.GetLayout()->Get(selected) : nullptr;
        if (!row || !row->IsValid()) return;
        // Found while the selected note is still in the tree, and adornments are passed over.
        Node* next = NodeFacade(selected).Brother();
        while (next && NodeFacade(next).IsAdornment()) next = NodeFacade(next).Brother();
        // Copied before Select or ClearSelection below changes the selection.
        NodeVector const notes = SelectedNotes();
        if (Immediately(sender)) {
            PerformDeletion(notes);
            return;
        }
        AnimateDeletion(notes);
        // Through the controller: the view's selection is the one shown.
        LayoutInfo* nextRow = next ? map.InfoFor(next) : nullptr;
        Actionable* controller = Controller();
        if (!controller) return;
        // Only a sibling with a valid layout record is selected; after the last row the selection
        // is cleared.
        if (nextRow && nextRow->IsValid())
            controller->Select(next);
        else
            controller->ClearSelection();
    });
}

}  // namespace plx
