/*
 * Gives the map's commands their shared access to the controller and keeps the list they are made
 * from. A command holds a weak token, turns it into a raw pointer on each call, and forwards the
 * question or answers a neutral value when the controller or map is absent.
 * RegisterMapViewCommands fills one process-wide list of factories;
 * PlxMapViewActions::RegisterActions walks that list and keeps one live command per factory, and
 * ActionFor then searches those commands by selector. The list must be filled before it is walked,
 * so RegisterActions sees to that itself.
 */
#include "mapinteraction/PlxMapViewControllerAction.h"

#include <mutex>

#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewControllerAlignmentAction.h"
#include "mapinteraction/PlxMapViewControllerClipboardActions.h"
#include "mapinteraction/PlxMapViewControllerCommands.h"
#include "mapinteraction/PlxMapViewControllerCreateActions.h"
#include "mapinteraction/PlxMapViewControllerEditSummaryTable.h"
#include "mapinteraction/PlxMapViewControllerExportNote.h"
#include "mapinteraction/PlxMapViewControllerInfoActions.h"
#include "mapinteraction/PlxMapViewControllerMoveAction.h"
#include "mapinteraction/PlxMapViewControllerNavigationActions.h"
#include "mapinteraction/PlxMapViewControllerPaste.h"
#include "mapinteraction/PlxMapViewControllerRoadmap.h"
#include "mapinteraction/PlxMapViewControllerSelectActions.h"
#include "mapinteraction/PlxMapViewControllerTextActions.h"
#include "mapinteraction/PlxMapViewControllerViewActions.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapScale.h"
#include "mapview/PlxMapSelector.h"

namespace plx {

// Goes through SetController, so construction and a later change of controller obtain the token in
// the same way.
PlxMapViewControllerAction::PlxMapViewControllerAction(Actionable* controller) {
    SetController(controller);
}

bool PlxMapViewControllerAction::ValidateMenuItem(QAction* /*item*/) { return true; }

void PlxMapViewControllerAction::Do(QObject* /*sender*/) {}

// The lock holds only the small shared cell with the pointer in it, not the controller, and only
// until this returns. Use the result at once and ask again after anything that could destroy the
// controller, rather than storing it.
Actionable* PlxMapViewControllerAction::Controller() const {
    std::shared_ptr<Actionable*> live = controller_.lock();
    return live ? *live : nullptr;
}

// Only a weak reference to the token is stored, so a command does not prolong its life. Passing
// null replaces the old reference with an empty one, after which Controller() answers null.
void PlxMapViewControllerAction::SetController(Actionable* controller) {
    controller_ = controller ? controller->Life() : std::weak_ptr<Actionable*>();
}

Node* PlxMapViewControllerAction::SelectedNote() const {
    Actionable* c = Controller();
    return c ? c->SelectedNote() : nullptr;
}

// With no controller the answer is an empty vector, so HasSelection and HasMultipleSelection both
// turn false without a check of their own.
NodeVector PlxMapViewControllerAction::SelectedNotes() const {
    Actionable* c = Controller();
    return c ? c->SelectedNotes() : NodeVector();
}

Hypertext* PlxMapViewControllerAction::GetHypertext() const {
    Actionable* c = Controller();
    return c ? c->GetHypertext() : nullptr;
}

platform::UndoManager* PlxMapViewControllerAction::UndoManager() const {
    Actionable* c = Controller();
    return c ? c->UndoManager() : nullptr;
}

// Asks the controller instead of casting it, so an owner of another kind can answer null.
// SelectNote relies on that answer to choose its route.
PlxMapViewController* PlxMapViewControllerAction::WindowController() const {
    Actionable* c = Controller();
    return c ? c->WindowController() : nullptr;
}

PlxMap* PlxMapViewControllerAction::MapView() const {
    Actionable* c = Controller();
    return c ? c->MapView() : nullptr;
}

bool PlxMapViewControllerAction::ShowsMap() const {
    // The fallback is false, so CanExpandInMap in the alignment commands fails, and their menu
    // items stay off, when there is no map.
    return WithMap(false, [](PlxMap& map) { return map.IsMap(); });
}

IMapCoordinator* PlxMapViewControllerAction::Coordinator() const {
    Actionable* c = Controller();
    return c ? c->Coordinator() : nullptr;
}

LayoutInfo* PlxMapViewControllerAction::InfoFor(Node const* note) const {
    Actionable* c = Controller();
    return c ? c->InfoFor(note) : nullptr;
}

IViewState* PlxMapViewControllerAction::ViewState() const {
    // The result type is spelled out because a bare nullptr would be deduced as std::nullptr_t, to
    // which the map's pointer cannot convert. The two policy getters below do it for the same
    // reason.
    return WithMap<IViewState*>(nullptr, [](PlxMap& map) { return map.ViewState(); });
}

DrawingPolicy* PlxMapViewControllerAction::GetDrawingPolicy() const {
    return WithMap<DrawingPolicy*>(nullptr, [](PlxMap& map) { return map.GetDrawingPolicy(); });
}

LayoutPolicy* PlxMapViewControllerAction::GetLayoutPolicy() const {
    return WithMap<LayoutPolicy*>(nullptr, [](PlxMap& map) { return map.GetLayoutPolicy(); });
}

Node* PlxMapViewControllerAction::Parent() const {
    Actionable* c = Controller();
    return c ? c->Parent() : nullptr;
}

double PlxMapViewControllerAction::Scale() const {
    // Zero stands for "no map", so a caller that divides by the scale has to rule it out first.
    return WithMap(0.0, [](PlxMap& map) { return map.Scale().Scale(); });
}

// Const because the command itself does not change; the new scale is kept by the map. Without a
// map the value is dropped.
void PlxMapViewControllerAction::SetScale(double scale) const {
    WithMap([scale](PlxMap& map) { map.SetMapScale(scale); });
}

// False also covers a missing controller, so it does not by itself show that there is a controller
// to work with.
bool PlxMapViewControllerAction::IsReader() const {
    Actionable* c = Controller();
    return c && c->IsReader();
}

// Goes with ClicksBackWhenClosed: a command that calls this for its popover needs to hand the
// popover that closure, or nothing here tells the controller that the popover has gone.
void PlxMapViewControllerAction::IgnoreMouseDuringPopover() const {
    if (Actionable* c = Controller()) c->IgnoreMouseDuringPopover();
}

// The window controller is looked up now, not when the popover closes. The closure captures a weak
// reference and nothing of the command, so it may run after both are destroyed; Get() then yields
// null and nothing is called.
std::function<void()> PlxMapViewControllerAction::ClicksBackWhenClosed() const {
    platform::Responder::Weak<PlxMapViewController> weak(WindowController());
    return [weak] {
        if (auto* live = weak.Get()) live->PopoverDismissed();
    };
}

// Null is turned away first, so neither route receives it. The map's selector is used directly
// only when there is no window controller, since going to it otherwise would bypass the
// controller's own Select.
void PlxMapViewControllerAction::SelectNote(Node* note) const {
    if (!note) return;
    if (auto* controller = WindowController())
        controller->Select(note);
    else if (PlxMap* map = MapView())
        map->Selector().Select(note);
}

void PlxMapViewControllerAction::SelectNote(Node* note, Extend extend) const {
    // A plain selection has a single path, the overload without Extend, so passing kNo gives
    // exactly what SelectNote(note) does.
    if (extend == Extend::kNo) {
        SelectNote(note);
        return;
    }
    // Extending by null leaves the present selection as it is.
    if (!note) return;
    if (auto* controller = WindowController())
        controller->Select(note, extend);
    else if (PlxMap* map = MapView())
        map->Selector().Select(note, extend);
}


namespace {

// The list is built on the first call, so a registration finds it ready however early it is made.
// The writer, RegisterMapViewCommand, and the reader, MapViewCommandClasses, share this one
// vector.
std::vector<MapViewCommandClass>& ClassList() {
    static auto* list = new std::vector<MapViewCommandClass>;  // never destroyed: read to the end
    return *list;
}

// Pairs a command's kSelector with a factory for it. The concrete type survives only inside the
// lambda, which lets one list hold them all; the type needs a kSelector, a constructor taking an
// Actionable*, and PlxMapViewControllerAction as a base.
template <class Command>
void Register() {
    RegisterMapViewCommand({std::string(Command::kSelector), [](Actionable* controller) {
                                return std::make_unique<Command>(controller);
                            }});
}

}  // namespace

// An entry without a factory is dropped too, which is why RegisterActions can call make untested.
// A repeated selector is not refused: both entries stay, and ActionFor finds the command of the
// earlier one first.
void RegisterMapViewCommand(MapViewCommandClass entry) {
    if (entry.selector.empty() || !entry.make) return;
    ClassList().push_back(std::move(entry));
}

// This is the live list, not a copy. A later registration appears in it and may move its elements,
// so do not register while iterating over it.
std::vector<MapViewCommandClass> const& MapViewCommandClasses() { return ClassList(); }

void RegisterMapViewCommands() {
    static std::once_flag once;
    // RegisterActions comes through here for each controller. Without the flag, a second
    // controller would append the whole set again and get two commands for every action.
    std::call_once(once, [] {
        // One slot for each Register call below, group by group: 10 + 14 + 9 + 10 + 9 + 2 + 14 +
        // 27 + 6 = 101. If a command is added and this is not raised, the vector merely grows once
        // more.
        ClassList().reserve(101);
        // Selection movement.
        Register<PlxMapViewControllerSelectExtendUp>();
        Register<PlxMapViewControllerSelectExtendDown>();
        Register<PlxMapViewControllerMoveUpAction>();
        Register<PlxMapViewControllerMoveRightAction>();
        Register<PlxMapViewControllerMoveLeftAction>();
        Register<PlxMapViewControllerPageUpAction>();
        Register<PlxMapViewControllerMoveDownAction>();
        Register<PlxMapViewControllerPageDownAction>();
        Register<PlxMapViewControllerEndAction>();
        Register<PlxMapViewControllerStartAction>();
        // Alignment, sizing and distribution.
        Register<PlxMapViewControllerAlignTops>();
        Register<PlxMapViewControllerAlignBottoms>();
        Register<PlxMapViewControllerAlignLeft>();
        Register<PlxMapViewControllerAlignRight>();
        Register<PlxMapViewControllerAlignHorizontal>();
        Register<PlxMapViewControllerAlignVertical>();
        Register<PlxMapViewControllerExpandHorizontal>();
        Register<PlxMapViewControllerExpandVertical>();
        Register<PlxMapViewControllerExpandPropoortionately>();
        Register<PlxMapViewControllerShrinkToFit>();
        Register<PlxMapViewControllerDistributeVertically>();
        Register<PlxMapViewControllerDistributeHorizontally>();
        Register<PlxMapViewControllerEqualWidths>();
        Register<PlxMapViewControllerEqualHeights>();
        // Creation and deletion.
        Register<PlxMapViewControllerCreateAgent>();
        Register<PlxMapViewControllerCreateAlias>();
        Register<PlxMapViewControllerCreateSeparator>();
        Register<PlxMapViewControllerCreateAdornment>();
        Register<PlxMapViewControllerDuplicate>();
        Register<PlxMapViewControllerCreateNote>();
        Register<PlxMapViewControllerCreateChildNote>();
        Register<PlxMapViewControllerDeleteAction>();
        Register<PlxMapViewControllerDeleteForwardAction>();
        // Font, cleanup and outline expansion.
        Register<PlxMapViewControllerFontAction>();
        Register<PlxMapViewControllerCleanup>();
        Register<PlxMapViewControllerCleanupToRow>();
        Register<PlxMapViewControllerCleanupToColumn>();
        Register<PlxMapViewControllerCleanupToBox>();
        Register<PlxMapViewControllerHoistAction>();
        Register<PlxMapViewControllerExpand>();
        Register<PlxMapViewControllerCollapse>();
        Register<PlxMapViewControllerExpandAll>();
        Register<PlxMapViewControllerCollapseAll>();
        // Info, links, summary table, explode, timeline, background and badge.
        Register<PlxMapViewControllerBrowseLinks>();
        Register<PlxMapViewControllerGetInfoParent>();
        Register<PlxMapViewControllerGetInfo>();
        Register<PlxMapViewControllerEditSummaryTable>();
        Register<PlxMapViewControllerRoadmap>();
        Register<PlxMapViewControllerExplodeAction>();
        Register<PlxMapViewControllerChangeTimelineSettings>();
        Register<PlxMapViewControllerEditBackground>();
        Register<PlxMapViewControllerEditBadge>();
        // Standard size and standard font.
        Register<PlxMapViewControllerStandardSizeAction>();
        Register<PlxMapViewControllerStandardFontAction>();
        // Clipboard, selection, zoom, tabs and focus.
        Register<PlxMapViewControllerCopyAsImage>();
        Register<PlxMapViewControllerNewTab>();
        Register<PlxMapViewControllerNextTab>();
        Register<PlxMapViewControllerPreviousTab>();
        Register<PlxMapViewControllerCopy>();
        Register<PlxMapViewControllerCut>();
        Register<PlxMapViewControllerPaste>();
        Register<PlxMapViewControllerSelectAll>();
        Register<PlxMapViewControllerDeselectAll>();
        Register<PlxMapViewControllerMagnify>();
        Register<PlxMapViewControllerShrink>();
        Register<PlxMapViewControllerStandardScale>();
        Register<PlxMapViewControllerFocus>();
        Register<PlxMapViewControllerExpandView>();
        // Text, columns, view modes and navigation.
        Register<PlxMapViewControllerEditName>();
        Register<PlxMapViewControllerShowOriginal>();
        Register<PlxMapViewControllerShowOriginalInNewTab>();
        Register<PlxMapViewControllerStrikeThrough>();
        Register<PlxMapViewControllerSmartQuotes>();
        Register<PlxMapViewControllerCheckboxAction>();
        Register<PlxMapViewControllerColumnAction>();
        Register<PlxMapViewControllerNextColumn>();
        Register<PlxMapViewControllerPreviousColumn>();
        Register<PlxMapViewControllerBuiltInPrototype>();
        Register<PlxMapViewControllerBuiltInTemplate>();
        Register<PlxMapViewControllerStamp>();
        Register<PlxMapViewControllerFind>();
        Register<PlxMapViewControllerTextOnly>();
        Register<PlxMapViewControllerViewOnly>();
        Register<PlxMapViewControllerViewAndText>();
        Register<PlxMapViewControllerHideKeyAttributes>();
        Register<PlxMapViewControllerTextWindow>();
        Register<PlxMapViewControllerUseGuides>();
        Register<PlxMapViewControllerExportNote>();
        Register<PlxMapViewControllerExportHTML>();
        Register<PlxMapViewControllerExportOutline>();
        Register<PlxMapViewControllerExportDocumentRTF>();
        Register<PlxMapViewControllerCopyURL>();
        Register<PlxMapViewControllerNavigateAction>();
        Register<PlxMapViewControllerNavigateBackAction>();
        Register<PlxMapViewControllerCoverPageAction>();
        // Note order and indentation.
        Register<PlxMapViewControllerMoveNoteUp>();
        Register<PlxMapViewControllerMoveNoteDown>();
        Register<PlxMapViewControllerMoveToFront>();
        Register<PlxMapViewControllerSendToBack>();
        Register<PlxMapViewControllerIndent>();
        Register<PlxMapViewControllerOutdent>();
    });
}

void PlxMapViewActions::RegisterActions(Actionable* controller) {
    // Has to come before the loop, which would make nothing from an empty list.
    RegisterMapViewCommands();
    // The present size is counted in because commands are appended. Those put in earlier through
    // Add stay in front, and so win in ActionFor when they share a selector.
    actions_.reserve(actions_.size() + MapViewCommandClasses().size());
    // Each call makes fresh commands bound to this controller, so two windows share the factories
    // but no command objects.
    for (MapViewCommandClass const& entry : MapViewCommandClasses()) Add(entry.make(controller));
}

// Takes ownership. Null is dropped here, which lets ActionFor dereference each element without a
// test.
void PlxMapViewActions::Add(std::unique_ptr<PlxMapViewControllerAction> action) {
    if (action) actions_.push_back(std::move(action));
}

// Compares with what the command object reports, not with the selector in the class list. The scan
// stops at the first match, so order decides between duplicates. The table keeps ownership; a
// later Add may move the vector's elements but not the commands they point to.
PlxMapViewControllerAction* PlxMapViewActions::ActionFor(std::string_view selector) const {
    for (auto const& action : actions_)
        if (action->SelectorString() == selector) return action.get();
    return nullptr;
}

}  // namespace plx
