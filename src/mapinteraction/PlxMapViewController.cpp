/*
 * Runs the commands of a map view and keeps the window around it in step. Menu actions and command
 * keys meet in Dispatch, which runs the registered command and compares undo counts to decide
 * whether the document is marked changed; the type-ahead selects or makes notes directly.
 * Questions about the map go through WithMap with a neutral fallback, so the controller also
 * answers while no view is connected. A note made by CreateNewNote carries the controller's actor,
 * and DidCreate then reveals, selects and shows it. Notices from the map are passed on to the
 * coordinator.
 */
#include "mapinteraction/PlxMapViewController.h"

#include <QWidget>

#include <algorithm>
#include <unordered_set>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutPolicy.h"
#include "editing/NodeCreateAction.h"
#include "editing/UndoableCreate.h"
#include "editing/UndoableLAction.h"
#include "mapinteraction/MapKeys.h"
#include "mapinteraction/PlxMapDropImport.h"
#include "mapinteraction/PlxMapViewLinkWidgetTracker.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxMapViewNoteCreator.h"
#include "mapview/WithMap.h"
#include "model/HypertextFacade.h"
#include "model/Matcher.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeName.h"
#include "model/NodePosition.h"
#include "model/NodeSettings.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/core/UndoRegistrations.h"
#include "platform/qt/Popover.h"

namespace plx {

// The shared pointer in actor_ has a deleter that does nothing: it does not own the controller,
// and exists so that weak holders can tell when the controller is gone. Commands are registered
// here already, so lookups work before a view is connected.
PlxMapViewController::PlxMapViewController(Made made, std::unique_ptr<IMapCoordinator> coordinator)
    : made_(made),
      coordinator_(coordinator ? std::move(coordinator) : std::make_unique<IMapCoordinator>()),
      actions_(std::make_unique<PlxMapViewActions>()),
      actor_(static_cast<PlxActor*>(this), [](PlxActor*) {}) {
    platform::AssertMainThread();
    coordinator_->ForMapController(this);
    actions_->RegisterActions(this);
    typer_ = std::make_unique<Typer>();
    typer_->SetTellable(this);
    // Drops on the background import what the pasteboard table reads.
    dropImport_ = std::make_unique<PlxMapDropImport>(this);
}

PlxMapViewController::~PlxMapViewController() {
    // Undo entries made for this controller's notes hold it weakly: they read null from now on.
    actor_.reset();
    // The typer is detached before it is cleared, so that clearing cannot call back into a
    // controller being destroyed.
    typer_->SetTellable(nullptr);
    typer_->Clear();
    // The view may have been given another controller in the meantime; only a link that still
    // points here is cut.
    if (PlxMap* map = MapView(); map && map->ViewController() == this)
        map->SetViewController(nullptr);
}

// The old view is released only if it still names this controller, and connecting the same view
// again skips that step. Because the command table is replaced, anything added through AddCommand
// before this call is dropped and has to be added again.
void PlxMapViewController::SetMapView(PlxMap* map) {
    if (PlxMap* old = MapView(); old && old != map && old->ViewController() == this)
        old->SetViewController(nullptr);
    map_ = map;
    mapRef_ = map;
    // The commands are made again for the connected view.
    actions_ = std::make_unique<PlxMapViewActions>();
    actions_->RegisterActions(this);
    if (map) map->SetViewController(this);
}

// The weak reference decides whether the view still exists; the plain pointer is handed out only
// while it does. Callers should ask again after running anything that could close the view, rather
// than keep the result.
PlxMap* PlxMapViewController::MapView() const { return mapRef_.Get() ? map_ : nullptr; }

IMapCoordinator* PlxMapViewController::Coordinator() { return coordinator_.get(); }
IMapCoordinator* PlxMapViewController::Coordinator() const { return coordinator_.get(); }

// --- Commands. ---

PlxMapViewControllerAction* PlxMapViewController::CommandFor(std::string_view selector) const {
    return actions_->ActionFor(selector);
}

// The command runs synchronously inside Dispatch, so the record only has to live as long as this
// call. The command may also take it out through TakeCurrentLink, in which case the final reset
// changes nothing.
void PlxMapViewController::BrowseLinksAndSelect(LinkInfo* info) {
    platform::AssertMainThread();
    currentLink_ = info;
    Dispatch("browseLinks:", nullptr);
    // The record goes with its click: it is never kept past it.
    currentLink_ = nullptr;
}

// Works by difference: undo registrations made during the command, less the selection steps among
// them. With 3 registrations of which 1 is a selection step, 3 > 1 and the document is marked;
// with 1 and 1 it is not. An unknown selector runs nothing, but still clears the contextual-menu
// flag.
void PlxMapViewController::Dispatch(std::string_view selector, QObject* sender) {
    std::uint64_t const filedBefore = platform::UndoRegistrationCount();
    // Looks the view up afresh at each call, since the command in between may disconnect or
    // replace it; without a view the count is 0.
    auto selectionSteps = [this] {
        return WithMap(MapView(), std::uint64_t{0},
                       [](PlxMap& map) { return map.Selector().StepsFiled(); });
    };
    std::uint64_t const selectionBefore = selectionSteps();
    if (PlxMapViewControllerAction* action = CommandFor(selector)) action->Do(sender);
    // Cleared only after the command has run, so that the command can still read it.
    usingContextualMenu_ = false;
    std::uint64_t const filed = platform::UndoRegistrationCount() - filedBefore;
    // Selection steps leave the document unmarked.
    std::uint64_t const selectionAfter = selectionSteps();
    // The counts are unsigned. If the view went away during the command, the count could go from 4
    // to 0, and a plain subtraction would wrap to a huge number and hide every real edit; such a
    // case counts as no selection steps.
    std::uint64_t const selection =
        selectionAfter > selectionBefore ? selectionAfter - selectionBefore : 0;
    if (filed > selection) HypertextFacade(GetHypertext()).DocumentHasChanged();
}

// A handler of the responder itself wins over a registered command. The selector is copied into a
// string because the view passed in may not outlive this call. The handler keeps a plain pointer
// to the controller, so it must not be run after the controller is gone.
platform::Responder::ActionHandler PlxMapViewController::ActionFor(std::string_view name) const {
    if (ActionHandler own = Responder::ActionFor(name)) return own;
    if (!CommandFor(name)) return {};
    auto* self = const_cast<PlxMapViewController*>(this);
    return
        [self, selector = std::string(name)](QObject* sender) { self->Dispatch(selector, sender); };
}

// Without a shown container every item is disabled. An item with no registered command is left
// enabled, as there is no command to ask.
bool PlxMapViewController::ValidateMenuItem(QAction& item) {
    if (!Parent()) return false;
    if (PlxMapViewControllerAction* action = CommandFor(ActionName(item)))
        return action->ValidateMenuItem(&item);
    return true;
}

// --- Selection. ---

void PlxMapViewController::Select(Node* note) {
    WithMap(MapView(),
            [this, note](PlxMap& map) { map.Selector().SelectUndoably(note, UndoManager()); });
}

// Extending toggles: a note already selected is taken out of the selection, and the others stay as
// they are.
void PlxMapViewController::Select(Node* note, Extend extend) {
    if (extend == Extend::kNo) {
        Select(note);
        return;
    }
    WithMap(MapView(),
            [this, note](PlxMap& map) { map.Selector().ToggleUndoably(note, UndoManager()); });
}

// Unlike the two Select forms, this passes the selector no undo manager.
void PlxMapViewController::ClearSelection() {
    WithMap(MapView(), [](PlxMap& map) { map.Selector().ClearSelection(); });
}

// --- What commands ask. ---

Hypertext* PlxMapViewController::GetHypertext() const {
    Node* parent = Parent();
    return parent ? HypertextFacade(parent).GetHypertext() : nullptr;
}

Node* PlxMapViewController::SelectedNote() const {
    return WithMap<Node*>(MapView(), nullptr,
                          [](PlxMap& map) { return map.Selector().SelectedNote(); });
}

NodeVector PlxMapViewController::SelectedNotes() const {
    return WithMap(MapView(), NodeVector(),
                   [](PlxMap& map) { return map.Selector().SelectedNotes(); });
}

Node* PlxMapViewController::Parent() const {
    return WithMap<Node*>(MapView(), nullptr, [](PlxMap& map) { return map.Parent(); });
}

void PlxMapViewController::SetParent(Node* container) {
    WithMap(MapView(), [container](PlxMap& map) { map.SetParentSafely(container); });
}

// Undo and redo come from the same call. Going from A to B files a step that returns to A; undoing
// it calls FocusOn(A), which files a step to B for the redo. The step has to be filed before
// SetParent, because Parent() must still answer the old container. If nothing was shown before,
// undoing does nothing.
bool PlxMapViewController::FocusOn(Node* container) {
    if (!container || !MapView()) return false;
    if (platform::UndoManager* undo = UndoManager()) {
        undo->RegisterUndo(
            [weak = platform::Responder::Weak<PlxMapViewController>(this),
             shown = Parent()](platform::UndoManager::Argument const&) {
                // The undo manager can outlive the controller, so the step holds it weakly and
                // does nothing once it is gone.
                if (PlxMapViewController* self = weak.Get()) self->FocusOn(shown);
            },
            nullptr);
    }
    SetParent(container);
    return true;
}

LayoutInfo* PlxMapViewController::InfoFor(Node const* note) const {
    if (!note) return nullptr;
    return WithMap<LayoutInfo*>(MapView(), nullptr,
                                [note](PlxMap& map) { return map.InfoFor(note); });
}

// The view's manager is preferred at each call, so steps filed in the private one while no view
// was connected stay there and are not moved over. The private manager, once made, is kept for the
// controller's life.
platform::UndoManager* PlxMapViewController::UndoManager() {
    if (auto* undo = WithMap<platform::UndoManager*>(MapView(), nullptr,
                                                     [](PlxMap& map) { return map.UndoManager(); }))
        return undo;
    if (!privateUndo_) privateUndo_ = std::make_unique<platform::UndoManager>();
    return privateUndo_.get();
}

double PlxMapViewController::Margin() const {
    return WithMap(MapView(), 0.0, [](PlxMap& map) { return map.Margin(); });
}

// A second call before any popover has closed replaces the observation, so a single closing still
// ends the pause.
void PlxMapViewController::IgnoreMouseDuringPopover() {
    ignoreClicks_ = true;
    popoverClosed_ =
        platform::Observation(platform::NotificationCenter::Default(), platform::kPopoverDidClose,
                              [this](platform::Notification const&) { PopoverDismissed(); });
}

void PlxMapViewController::PopoverDismissed() {
    ignoreClicks_ = false;
    popoverClosed_.Reset();
}

bool PlxMapViewController::IsReader() const { return coordinator_->IsReader(); }

// The steps depend on their order: a collapsed parent is opened first, so that the new note has a
// row to be selected and shown in, and only then does the map's own DidCreate run. Name editing
// comes last and on a later turn of the main queue.
void PlxMapViewController::DidCreate(Node* note, bool editName) {
    if (!note) return;
    WithMap(MapView(), [&](PlxMap& map) {
        // A new child of a collapsed row: the row is selected and opened so the note shows. Only
        // where the parent has a real record and the view can open rows; otherwise the null record
        // would select nothing and the note would not be selected either.
        Node* parent = NodeFacade(note).Father();
        LayoutInfo* row = InfoFor(parent);
        if (row && row->IsValid() && !row->Expanded() && map.CanExpandAll() &&
            CommandFor("expand:")) {
            // The parent is selected just before the dispatch so that it is the row the command
            // acts on; the new note takes the selection over further down.
            map.Selector().Select(parent);
            Dispatch("expand:", nullptr);
        }
        // The next note made without a click goes half a unit right of this one.
        SPoint const at = menuPos_.value_or(NodePosition(note).GetPosition());
        // With the note at x = 4 and a width of 3, the next position is x = 7.5 on the same y. A
        // stored menu position takes precedence over the note's own as the starting point.
        menuPos_ = SPoint(at.x + NodePosition(note).GetWidth() + 0.5, at.y);
        // Laid out, selected (no undo step of its own: the creation's name stays) and shown.
        map.Commands().DidCreate(note);
        if (!editName) return;
        // The creation's change batch is still open: when it closes the map is laid out again and
        // item views may be made afresh, so a field edited now could be recycled under the typing.
        // The name is edited once that has happened.
        platform::MainQueue::Get().Async(
            [weak = platform::Responder::Weak<PlxMapViewController>(this)] {
                // By the time this runs the controller may be gone, hence the weak reference. The
                // command is dispatched without naming the note.
                if (PlxMapViewController* self = weak.Get()) self->Dispatch("editName:", nullptr);
            });
    });
}

// --- Keys. ---

bool PlxMapViewController::IsTypeable(char16_t c) const {
    // Plain ASCII ranges: accented and other non-ASCII letters are not typeable and go on to the
    // key bindings.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        c == mapkeys::kSpace)
        return true;
    // These two edit or end text already typed; with the type-ahead idle they keep their other
    // meanings.
    if (c == mapkeys::kEscape || c == mapkeys::kDelete) return typer_->IsActive();
    return false;
}

// The order of the branches decides what a key does, since the first match wins: specific modifier
// combinations stand before the plain key, and the type-ahead stands before the key bindings.
// Moving a general branch up would shadow those below it.
void PlxMapViewController::KeyDown(platform::PEvent const& event) {
    using platform::ModifierFlags;
    using namespace mapkeys;
    std::optional<char16_t> const key = KeyCharacter(event);
    if (!key) {
        Responder::KeyDown(event);
        return;
    }
    char16_t const c = *key;
    auto held = [&](ModifierFlags flag) { return platform::Has(event.Modifiers(), flag); };
    // Control is tested before Option, so Tab with both held switches tabs. Tab with neither,
    // whatever else is held, indents.
    if (c == kTab && held(ModifierFlags::Control)) {
        Dispatch(held(ModifierFlags::Shift) ? "previousTab:" : "nextTab:", nullptr);
    } else if (c == kTab && held(ModifierFlags::Option)) {
        SwitchToTextPane();
    } else if (c == kTab) {
        Dispatch("indentSelectedNotes:", nullptr);
    } else if (held(ModifierFlags::Shift) && c == kEnd) {
        // Home, End and the arrows are caught here only with Shift; without it they fall through
        // to the key bindings at the end.
        Dispatch("moveToEnd:", nullptr);
    } else if (held(ModifierFlags::Shift) && c == kHome) {
        Dispatch("moveToStart:", nullptr);
    } else if (held(ModifierFlags::Shift) && c == kDownArrow) {
        Dispatch("moveDownAndExtendSelection:", nullptr);
    } else if (held(ModifierFlags::Shift) && c == kUpArrow) {
        Dispatch("moveUpAndExtendSelection:", nullptr);
    } else if (c == kReturn) {
        if (IsReading())
            Dispatch("navigateForward:", nullptr);
        else
            CreateNewNote(&event);
    } else if (c == kEnter && !held(ModifierFlags::Command)) {
        // 0: edit the name; 1: the inspector's action pane (it comes with the inspectors);
        // anything else: nothing.
        if (NodeSettings(Parent()).EnterKeyAction() == 0) Dispatch("editName:", nullptr);
    } else if (c == kForwardDelete) {
        Dispatch("deleteForward:", nullptr);
    } else if (c == kDelete && !typer_->IsActive()) {
        // While the type-ahead is active this branch is skipped, and Delete reaches the typer
        // below, as IsTypeable accepts it just then.
        Dispatch("delete:", nullptr);
    } else if (c == kBackTab) {
        Dispatch("outdentSelectedNotes:", nullptr);
    } else if (!held(ModifierFlags::Command) && !held(ModifierFlags::Option) && IsTypeable(c) &&
               typer_->KeyDown(c)) {
        // The type-ahead took it.
    } else if (c == kSpace) {
        // Reached when the type-ahead refused the space, or when Command or Option kept it from
        // being offered.
        SwitchToTextPane();
    } else if (std::string_view const bound = KeyBinding(event);
               bound.empty() || !TryToPerform(bound, nullptr)) {
        // A key without a binding, or whose binding nobody performs, goes on along the responder
        // chain.
        Responder::KeyDown(event);
    }
}

void PlxMapViewController::SwitchToTextPane() { coordinator_->SwitchToTextPane(); }

// Does nothing without a container or on an invalid document. The creator is filled from the
// current view first, then adjusted for the modifier keys in the event, and may still answer that
// there is nothing to make.
void PlxMapViewController::CreateNewNote(platform::PEvent const* event) {
    Node* parent = Parent();
    if (HypertextFacade(GetHypertext()).Invalid() || !parent) return;
    // A position left from an earlier click or creation must not steer this note; DidCreate then
    // measures from the note's own position.
    menuPos_.reset();
    PlxMapViewNoteCreator creator;
    // The parent is the shown container of the map, so there is a map.
    creator.shownAs = MapView()->IsMap() ? ShownAs::kMap : ShownAs::kOther;
    creator.selected = SelectedNote();
    creator.viewParent = parent;
    creator.container = parent;
    creator.actor = actor_;
    if (event) creator.ForEvent(*event);
    std::unique_ptr<NodeCreateAction> action = creator.Action();
    if (!action) return;
    platform::UndoManager* undo = UndoManager();
    {
        // The block bounds the time during which the container's changes are ignored: it ends once
        // the creation is filed, before the undo item is named.
        StIgnoreChanges ignore(parent);
        UndoableLAction::UndoFor(std::move(action), undo, "Create note");
    }
    // Opening a collapsed row on the way files its own step: the Undo item still names the
    // creation.
    if (undo && undo->CanUndo()) undo->SetActionName("Create note");
}

// --- Type-ahead. ---

void PlxMapViewController::ShowTypeahead() { coordinator_->TellHints(typer_->StringValue()); }

// Two different outcomes: in an empty container the text makes a note, otherwise it chooses an
// existing one. Nothing happens on empty text or without a container.
void PlxMapViewController::DoTypeahead() {
    std::string const text = typer_->StringValue();
    Node* parent = Parent();
    if (text.empty() || !parent) return;
    if (!NodeFacade(parent).HasChildren()) {
        Node* made = NodeMaker(parent).Make("", parent, nullptr);
        if (!made) return;
        // The text is used as typed, capitals included; lowering applies only to the search below.
        // Naming comes before the undo step is filed, so the step covers a note that already has
        // its name.
        NodeName(made).SetName(text);
        // Undoable like any other new note.
        UndoableCreate::UndoFor(NodeVector{made}, UndoManager(), "Create note");
        return;
    }
    std::string lowered = text;
    for (char& c : lowered) c = Matcher::lc(c);
    Matcher matcher;
    for (Node* note : TypeaheadCandidates()) matcher.Add(note);
    Node* choice = matcher.Choice(lowered);
    // One letter is a guess: it moves the selection only when the matcher is sure.
    if (!choice || (!matcher.IsConfident() && lowered.size() < 2)) return;
    // With one letter typed and an unsure matcher the method has already returned. From two
    // letters on the matcher's choice is taken even when it is unsure, so typing "ab" may move the
    // selection where "a" did not.
    Select(choice);
    WithMap(MapView(), [choice](PlxMap& map) { map.ScrollTo(choice); });
}

// Asks the view for each note's record, so without a view the list is empty even when the
// container has children.
NodeVector PlxMapViewController::TypeaheadCandidates() const {
    NodeVector candidates;
    Node* parent = Parent();
    if (!parent) return candidates;
    WithMap(MapView(), [&](PlxMap& map) {
        NodeFacade(parent).Enumerate([&](Node* note) {
            LayoutInfo* info = map.InfoFor(note);
            if (info && info->IsValid() && info->Visible() && !info->Inside())
                candidates.push_back(note);
        });
    });
    return candidates;
}

// --- Pass-throughs. ---

// The map's note index follows every layout pass, so the guides search where notes are now.
void PlxMapViewController::DidUpdateLayout() {
    WithMap(MapView(), [](PlxMap& map) { map.DidUpdateLayout(); });
}

// The coordinator is told even when no view is connected; only the toolbar update needs one.
void PlxMapViewController::ViewStateHasChanged(IViewState* state) {
    coordinator_->ViewStateHasChanged(state);
    WithMap(MapView(), [](PlxMap& map) { map.UpdateToolbar(); });
}

// Works in two passes: the layout's records say which notes are open, then a walk through the
// outline puts them in order. Views without a view state, or whose layout policy cannot open rows,
// are left alone.
void PlxMapViewController::UpdateExpansionState() {
    WithMap(MapView(), [this](PlxMap& map) {
        if (!map.ViewState() || !map.GetLayoutPolicy() || !map.GetLayoutPolicy()->CanExpandAll())
            return;
        Node const* container = map.Parent();
        // The shown container is left out because it is not a row of its own, and notes without
        // children because being open means nothing for them.
        NodeVector const collected = map.GetLayout()->Collect([container](LayoutInfo* info) {
            return info->IsValid() && info->Expanded() && info->GetNode() != container &&
                   NodeFacade(info->GetNode()).Son() != nullptr;
        });
        std::unordered_set<Node const*> const open(collected.begin(), collected.end());
        // In outline order, so the saved list does not depend on how the records are kept.
        NodeVector ordered;
        // The sentinel marks where the walk by Next leaves the container's subtree. If the records
        // yield C then A while the outline runs A, B, C, the saved list is A, C. A null container
        // skips the loop and gives an empty list.
        Node* const stop = container ? NodeFacade(container).Sentinel() : nullptr;
        for (Node* note = const_cast<Node*>(container); note && note != stop;
             note = NodeFacade(note).Next())
            if (open.count(note)) ordered.push_back(note);
        // Stored even when empty, so that closing the last open row also clears the saved list.
        map.ViewState()->SetExpandedNotes(ordered);
        // The tab keeps its own copy of the view state.
        ViewStateHasChanged(map.ViewState());
    });
}

void PlxMapViewController::DidChangeSelection() {
    WithMap(MapView(), [this](PlxMap& map) { coordinator_->SelectionHasChanged(map.ViewState()); });
}

void PlxMapViewController::WillRestoreViewState(IViewState* saved) {
    coordinator_->WillRestoreViewState(saved);
}

double PlxMapViewController::SplitViewRatio() const { return coordinator_->SplitViewRatio(); }

void PlxMapViewController::SplitViewDidResize() { coordinator_->SplitViewDidResize(); }

// Climbs from the dragged note through its containers looking for the one being deleted. When C is
// dragged inside B inside A, deleting A visits C, B and A and clears the drag; deleting a sibling
// of C leaves it. This is done before the coordinator is told, so that it finds no drag of a note
// about to go.
void PlxMapViewController::WillDelete(Node const* note) {
    for (Node const* up = dragging_; up && note; up = NodeFacade(up).Father()) {
        if (up == note) {
            dragging_ = nullptr;
            break;
        }
    }
    coordinator_->WillDelete(note);
}

// Without a view, or with a view in no window, the answer is false.
bool PlxMapViewController::WindowIsVisible() const {
    return WithMap(MapView(), false,
                   [](PlxMap& map) { return map.window() && map.window()->isVisible(); });
}

// The coordinator hears of the container only while a view is connected, as is the case for both
// UpdateBackdrop forms.
void PlxMapViewController::DidSetParent() {
    WithMap(MapView(), [this](PlxMap& map) { coordinator_->DidSetParent(map.Parent()); });
}

void PlxMapViewController::UpdateBackdrop() {
    WithMap(MapView(), [this](PlxMap& map) { coordinator_->UpdateBackdrop(map.Parent()); });
}

void PlxMapViewController::UpdateBackdrop(BackdropFocus focus) {
    WithMap(MapView(),
            [this, focus](PlxMap& map) { coordinator_->UpdateBackdrop(map.Parent(), focus); });
}

void PlxMapViewController::NeedsBackdrop(bool needs) { coordinator_->NeedsBackdrop(needs); }

void PlxMapViewController::DidSelectTextTabAtIndex(int index) {
    coordinator_->DidSelectTextTabAtIndex(index);
}

void PlxMapViewController::UpdateHints() { coordinator_->UpdateHints(); }

// During a drag the hints are not touched and the pass is only noted, to be made good at the
// release. The attribute browser is regrouped in either case.
void PlxMapViewController::WillUpdateLayout() {
    if (dragging_)
        laidOutWhileDragging_ = true;
    else
        UpdateHints();
    // The browser shows the notes instead of the map: it regroups where the map would lay out.
    if (WithMap(MapView(), false, [](PlxMap& map) { return map.UsingAttributeBrowser(); }))
        coordinator_->UpdateAttributeBrowser();
}

void PlxMapViewController::UseAttributeBrowser(bool use) { coordinator_->UseAttributeBrowser(use); }

Node* PlxMapViewController::AttributeBrowserNodeAt(SPoint const& point) {
    return coordinator_->AttributeBrowserNodeAt(point);
}

// Goes through Dispatch like a menu item, so the document is marked changed by the same undo
// count.
void PlxMapViewController::EditSummaryTable() { Dispatch("editSummaryTable:", nullptr); }

}  // namespace plx
