/*
 * Carries out the commands that change what the window shows and how: following aliases and links,
 * toggling settings of the selected note, applying stamps, switching checkboxes, columns and
 * guides, dividing text pane and view, and adding built-in prototypes and templates. For a toggle,
 * ValidateMenuItem also brings the item's check mark or title in line with the current state. The
 * settings live in note attributes, in the view state or in the document's preferences, and after
 * a change Do tells whoever shows or saves them. Commands that stand behind several menu items
 * tell them apart by the sender's title.
 */
#include "mapinteraction/PlxMapViewControllerViewActions.h"

#include <QAction>

#include "action/Stamp.h"
#include "attributes/BuiltInPrototypes.h"
#include "document/Prefs.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "editing/UndoableViewRecords.h"
#include "export/BuiltInTemplates.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewControllerNavigationActions.h"
#include "mapinteraction/PlxMapViewStateUndo.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemView.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxProgressBarView.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

bool ViewActionContainerShown(PlxMapViewControllerAction const& command) {
    return command.Parent() != nullptr;
}

// The title doubles as the lookup key for stamps, prototypes and templates, so changing an item's
// text changes what is asked for. A sender that is not a QAction gives an empty title.
std::string ViewActionSenderTitle(QObject* sender) {
    auto const* item = qobject_cast<QAction const*>(sender);
    return item ? item->text().toStdString() : std::string();
}

// A check mark shows just on a checkable action, so that property is set first. A null item is
// accepted, which lets callers pass on a failed cast.
void ViewActionSetChecked(QAction* item, bool checked) {
    if (!item) return;
    item->setCheckable(true);
    item->setChecked(checked);
}

// The selected note when it is an alias; null otherwise.
Node* ViewActionSelectedAlias(PlxMapViewControllerAction const& command) {
    // NodeFacade is asked only after the null test, so an empty selection ends as null here.
    Node* note = command.SelectedNote();
    return note && NodeFacade(note).IsAlias() ? note : nullptr;
}

void ViewActionSelectAndReveal(PlxMapViewControllerAction const& command, PlxMap& map,
                               Node* original) {
    // The callers switch to the original's container beforehand, so that its record can be looked
    // up in the view now shown. Without a valid record the note is still selected, but nothing
    // scrolls.
    map.Selector().Select(original);
    LayoutInfo* info = command.InfoFor(original);
    if (info && info->IsValid()) map.ScrollToInfo(info);
}

// The split between text pane and view; the window applies the view state's new ratio.
void ViewActionSetSplit(PlxMapViewControllerAction const& command, double ratio) {
    // The ratio is the view's share: 0.0 leaves the text pane alone, 1.0 the view alone, and 0.5
    // divides evenly. It is stored before the coordinator is told, because the coordinator is
    // handed the state and not the number. With no coordinator the ratio is stored and nothing
    // more happens.
    IViewState* state = command.ViewState();
    if (!state) return;
    state->SetSplitRatio(ratio);
    if (IMapCoordinator* coordinator = command.Coordinator())
        coordinator->ViewStateHasChanged(state);
}

// Null without a document; both guide methods test for that before they read the setting.
Prefs* ViewActionPrefs(PlxMapViewControllerAction const& command) {
    Hypertext* document = command.GetHypertext();
    return document ? document->GetPreferences() : nullptr;
}

}  // namespace

// Counts by the same test that PlxMapViewControllerTextWindow::Do uses to gather its notes, so the
// two must change together. Two notes and one adornment count as 2.
std::size_t TextWindowNoteCount(NodeVector const& selected) {
    std::size_t count = 0;
    for (Node* note : selected)
        if (note && !NodeFacade(note).IsAdornment()) ++count;
    return count;
}

// --- Aliases and their originals. ---

PlxMapViewControllerShowOriginal::PlxMapViewControllerShowOriginal(Actionable* controller)
    : PlxMapViewControllerAction(controller) {}

PlxMapViewControllerShowOriginal::~PlxMapViewControllerShowOriginal() = default;

bool PlxMapViewControllerShowOriginal::ValidateMenuItem(QAction*) {
    return ViewActionContainerShown(*this) && ViewActionSelectedAlias(*this);
}

// Records the present view for undo, moves to the container that holds the original, then selects
// and reveals it. With no alias or no original it returns before the undo record is made.
void PlxMapViewControllerShowOriginal::Do(QObject*) {
    Node* alias = ViewActionSelectedAlias(*this);
    WithMap([&](PlxMap& map) {
        if (!alias) return;
        Node* original = NodeFacade(alias).GetOriginal();
        if (!original) return;
        // The undo helper is kept between runs and made anew when the command meets another map.
        // Shared ownership means that replacing it here does not destroy one that is still held
        // elsewhere.
        if (!undoView_ || undoView_->Map() != &map)
            undoView_ = std::make_shared<PlxMapViewStateUndo>(map);
        // Must come before the container and the selection change, so that undo has the old view
        // to return to.
        UndoableViewState::UndoFor(undoView_, UndoManager(), "Show Original");
        Node* father = NodeFacade(original).Father();
        // An original already in the shown container needs no switch, and one without a father
        // leaves the container as it is.
        if (father && father != Parent()) map.SetParentSafely(father);
        ViewActionSelectAndReveal(*this, map, original);
    });
}

bool PlxMapViewControllerShowOriginalInNewTab::ValidateMenuItem(QAction*) {
    return ViewActionContainerShown(*this) && ViewActionSelectedAlias(*this);
}

void PlxMapViewControllerShowOriginalInNewTab::Do(QObject* /*sender*/) {
    Node* alias = ViewActionSelectedAlias(*this);
    // Without a tab the original would replace this tab's view: nothing then.
    if (!alias) return;
    // The original is found before a tab is opened, so an alias without one leaves the tabs as
    // they were.
    Node* original = NodeFacade(alias).GetOriginal();
    if (!original || !PlxMapViewControllerNewTab::OpenNewTab(*this)) return;
    // Entered after the tab is open. Unlike Show Original, this makes no undo record.
    WithMap([&](PlxMap& map) {
        if (Node* father = NodeFacade(original).Father()) map.SetParentSafely(father);
        ViewActionSelectAndReveal(*this, map, original);
    });
}

// --- The selected note's own settings. ---

bool PlxMapViewControllerSmartQuotes::ValidateMenuItem(QAction* item) {
    // The count is tested before the facade is built, so SelectedNote() below stands for the one
    // selected note.
    if (!ViewActionContainerShown(*this) || SelectedNotes().size() != 1) return false;
    ViewActionSetChecked(item, NodeFacade(SelectedNote()).GetBoolean("SmartQuotes"));
    return true;
}

void PlxMapViewControllerSmartQuotes::Do(QObject*) {
    if (SelectedNotes().size() != 1) return;
    NodeFacade note(SelectedNote());
    // Writes the opposite of the note's current value; no undo record is made.
    note.SetBoolean("SmartQuotes", !note.GetBoolean("SmartQuotes"));
    // The text pane reads the setting again.
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->UpdateText();
}

// The title names what choosing the item will do: with HideKeyAttributes true it reads "Show Key
// Attributes".
bool PlxMapViewControllerHideKeyAttributes::ValidateMenuItem(QAction* item) {
    Node* note = SelectedNote();
    if (!ViewActionContainerShown(*this) || !note) return false;
    NodeFacade const facade(note);
    // With no key attributes there is nothing to hide, so the item says so and is disabled. The
    // title is set again below once the note has some, so this text does not linger.
    if (facade.GetString("KeyAttributes").empty()) {
        if (item) {
            item->setText(QStringLiteral("No Key Attributes"));
            item->setChecked(false);
        }
        return false;
    }
    if (item)
        item->setText(facade.GetBoolean("HideKeyAttributes")
                          ? QStringLiteral("Show Key Attributes")
                          : QStringLiteral("Hide Key Attributes"));
    return true;
}

void PlxMapViewControllerHideKeyAttributes::Do(QObject*) {
    Node* note = SelectedNote();
    if (!note) return;
    NodeFacade facade(note);
    facade.SetBoolean("HideKeyAttributes", !facade.GetBoolean("HideKeyAttributes"));
    // The text pane is refreshed after the attribute is written, so it meets the new value.
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->UpdateText();
}

bool PlxMapViewControllerTextWindow::ValidateMenuItem(QAction*) {
    // Adornments do not count towards the limit: nine notes and three adornments pass, ten notes
    // do not.
    std::size_t const count = TextWindowNoteCount(SelectedNotes());
    return ViewActionContainerShown(*this) && count >= 1 && count < 10;
}

void PlxMapViewControllerTextWindow::Do(QObject*) {
    // Gathers the selection without its adornments, since they get no text window.
    NodeVector notes;
    for (Node* note : SelectedNotes())
        if (note && !NodeFacade(note).IsAdornment()) notes.push_back(note);
    WithMap([&](PlxMap& map) {
        // The service is an optional callback; when it is not set, the command does nothing.
        if (MapServices::TextWindows const& open = map.Services().textWindows;
            open && !notes.empty())
            open(notes);
    });
}

namespace {

// A stamp running over many notes reports on the window's progress strip.
class StampOnProgressStrip : public StampProgress {
public:
    // Keeps a reference, so the strip must outlive this object. Do meets that by making the object
    // on its stack for a single stamp run.
    explicit StampOnProgressStrip(PlxProgressBarView& strip) : strip_(strip) {}
    void SetMaximum(int maximum) override { strip_.SetMax(maximum); }
    // The strip takes the label first and the value second, the reverse of this interface.
    void Update(int value, std::string const& label) override { strip_.Update(label, value); }
    void Show() override { strip_.Show(); }
    void Hide() override { strip_.Hide(); }

private:
    PlxProgressBarView& strip_;
};

}  // namespace

bool PlxMapViewControllerStamp::ValidateMenuItem(QAction*) {
    return ViewActionContainerShown(*this) && HasSelection();
}

// Finds the stamp by the chosen item's title and applies it to the selection, with progress
// reports when the window has a strip for them.
void PlxMapViewControllerStamp::Do(QObject* sender) {
    Hypertext* document = GetHypertext();
    // The document is checked before its stamps are asked for; the order keeps a null document
    // from being used.
    if (HypertextFacade(document).Invalid() || !document->GetStamps()) return;
    Stamp const stamp = document->GetStamps()->Get(ViewActionSenderTitle(sender));
    if (stamp.Invalid()) return;
    IMapCoordinator* coordinator = Coordinator();
    PlxProgressBarView* strip = coordinator ? coordinator->ProgressBarView() : nullptr;
    // Progress is optional: without a coordinator or a strip the stamp is still applied, with a
    // null reporter.
    if (!strip) {
        stamp.ApplyTo(SelectedNotes(), nullptr);
        return;
    }
    StampOnProgressStrip progress(*strip);
    stamp.ApplyTo(SelectedNotes(), &progress);
}

// --- The view. ---

bool PlxMapViewControllerCheckboxAction::ValidateMenuItem(QAction* item) {
    DrawingPolicy* policy = GetDrawingPolicy();
    IViewState* state = ViewState();
    // The drawing policy decides whether this kind of view can have checkboxes; when it cannot,
    // the item is disabled and its check mark is left as it was.
    if (!ViewActionContainerShown(*this) || !policy || !state || !policy->CanHaveCheckbox())
        return false;
    ViewActionSetChecked(item, state->UsingCheckboxes());
    return true;
}

void PlxMapViewControllerCheckboxAction::Do(QObject* sender) {
    IViewState* state = ViewState();
    WithMap([&](PlxMap& map) {
        if (!state) return;
        // Worked out once and reused. Negating UsingCheckboxes() again after the state has changed
        // would give the old value back.
        bool const using_ = !state->UsingCheckboxes();
        state->UseCheckbox(using_);
        if (auto* controller = WindowController()) controller->ViewStateHasChanged(state);
        // The policy is told separately from the view state, and before the layout below, so that
        // both agree when the view is drawn again.
        if (DrawingPolicy* policy = GetDrawingPolicy()) policy->UseCheckbox(using_);
        ViewActionSetChecked(qobject_cast<QAction*>(sender), using_);
        map.DoLayoutAndRedraw();
    });
}

bool PlxMapViewControllerColumnAction::ValidateMenuItem(QAction* item) {
    // Columns belong to the outline, so in other views the item is disabled and its check mark is
    // not touched.
    return WithMap(false, [&](PlxMap& map) {
        IViewState* state = ViewState();
        if (!ViewActionContainerShown(*this) || !map.IsOutline() || !state) return false;
        ViewActionSetChecked(item, state->ShowingColumns());
        return true;
    });
}

void PlxMapViewControllerColumnAction::Do(QObject*) {
    IViewState* state = ViewState();
    WithMap([&](PlxMap& map) {
        if (!state || !map.IsOutline()) return;
        // The toggle itself is left to the map's commands; the view state is merely checked for
        // presence here. The layout follows so that the rows are drawn with the new columns.
        map.Commands().ToggleUseColumns();
        map.DoLayoutAndRedraw();
    });
}

namespace {

// Shared by Next Column and Previous Column, which are enabled in an outline even when no note is
// selected.
bool ViewActionIsOutline(PlxMapViewControllerAction const& command) {
    return ViewActionContainerShown(command) &&
           command.WithMap(false, [](PlxMap& map) { return map.IsOutline(); });
}

// The selected note's item view starts editing its cell of the column.
void ViewActionEditColumn(PlxMapViewControllerAction const& command, int column) {
    // Without a selected note that has a valid record and an item view, no cell is opened and the
    // call ends quietly.
    LayoutInfo* info = command.InfoFor(command.SelectedNote());
    if (!info || info->IsInvalid()) return;
    PlxMap* map = command.MapView();
    if (MapItemView* item = map ? map->ItemManager().ItemViewOf(info) : nullptr)
        item->EditColumn(column);
}

}  // namespace

bool PlxMapViewControllerNextColumn::ValidateMenuItem(QAction*) {
    return ViewActionIsOutline(*this);
}

void PlxMapViewControllerNextColumn::Do(QObject*) { ViewActionEditColumn(*this, 1); }

bool PlxMapViewControllerPreviousColumn::ValidateMenuItem(QAction*) {
    return ViewActionIsOutline(*this);
}

void PlxMapViewControllerPreviousColumn::Do(QObject*) {
    // Neither column command looks at the cell being edited: Next passes 1 and Previous the column
    // count. With ColumnCount() at 3, they open columns 1 and 3.
    WithMap([this](PlxMap& map) { ViewActionEditColumn(*this, map.ColumnCount()); });
}

bool PlxMapViewControllerBuiltInPrototype::ValidateMenuItem(QAction*) {
    return ViewActionContainerShown(*this);
}

void PlxMapViewControllerBuiltInPrototype::Do(QObject* sender) {
    BuiltInPrototypes::Create(GetHypertext(), ViewActionSenderTitle(sender));
}

bool PlxMapViewControllerBuiltInTemplate::ValidateMenuItem(QAction*) {
    return Parent() && BuiltInTemplates(GetHypertext()).CanEdit();
}

// By the chosen item's title: "HTML", "OPML", "Scrivener", or a user template file's name.
void PlxMapViewControllerBuiltInTemplate::Do(QObject* sender) {
    Hypertext* document = GetHypertext();
    std::string const title = ViewActionSenderTitle(sender);
    if (!document || title.empty()) return;
    {
        // The lock is taken before the change batch is opened. Locals are destroyed in reverse
        // order, so the batch closes while the lock is still held, and both are gone before
        // DocumentHasChanged() is called below.
        ModelHold hold(document->Lock());
        StChanges const changes(document);
        BuiltInTemplates(document).Choose(title);
    }
    HypertextFacade(document).DocumentHasChanged();
}

bool PlxMapViewControllerFind::ValidateMenuItem(QAction*) {
    return ViewActionContainerShown(*this);
}

// The window's find bar shows or hides.
void PlxMapViewControllerFind::Do(QObject*) {
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->PerformFindPanelAction(nullptr);
}

bool PlxMapViewControllerTextOnly::ValidateMenuItem(QAction*) {
    return ViewActionContainerShown(*this);
}

void PlxMapViewControllerTextOnly::Do(QObject*) { ViewActionSetSplit(*this, 0.0); }

bool PlxMapViewControllerViewOnly::ValidateMenuItem(QAction*) {
    return ViewActionContainerShown(*this);
}

void PlxMapViewControllerViewOnly::Do(QObject*) { ViewActionSetSplit(*this, 1.0); }

bool PlxMapViewControllerViewAndText::ValidateMenuItem(QAction*) {
    return ViewActionContainerShown(*this);
}

void PlxMapViewControllerViewAndText::Do(QObject*) { ViewActionSetSplit(*this, 0.5); }

bool PlxMapViewControllerUseGuides::ValidateMenuItem(QAction* item) {
    return WithMap(false, [&](PlxMap& map) {
        Prefs* prefs = ViewActionPrefs(*this);
        // Guides apply to the map view, so the item is disabled elsewhere even though the setting
        // belongs to the document.
        if (!ViewActionContainerShown(*this) || !prefs || !map.IsMap()) return false;
        ViewActionSetChecked(item, prefs->fUsingGuides != 0);
        return true;
    });
}

void PlxMapViewControllerUseGuides::Do(QObject*) {
    Prefs* prefs = ViewActionPrefs(*this);
    if (!prefs) return;
    // A number used as a flag: 0 becomes 1, and whatever else it holds becomes 0, matching the "!=
    // 0" test in the validation.
    prefs->fUsingGuides = prefs->fUsingGuides ? 0 : 1;
    // The setting is saved with the document, though there is no step to undo.
    HypertextFacade(GetHypertext()).DocumentHasChanged();
}

// --- Links forward and back. ---

bool PlxMapViewControllerNavigateAction::ValidateMenuItem(QAction*) {
    return ViewActionContainerShown(*this) && SelectedNote();
}

void PlxMapViewControllerNavigateAction::Do(QObject*) {
    Node* note = SelectedNote();
    WithMap([&](PlxMap& map) {
        if (!note) return;
        // The note chooses which of its links to follow; when it offers none, the view stays where
        // it is.
        if (Link* link = NodeFacade(note).ChooseDefaultLink()) map.Navigate(link);
    });
}

bool PlxMapViewControllerNavigateBackAction::ValidateMenuItem(QAction*) {
    Node* container = Parent();
    // The way back is asked of the shown container, not of the selected note, so this works
    // without a selection.
    return container && NodeText(container).CanGoBack();
}

void PlxMapViewControllerNavigateBackAction::Do(QObject*) {
    Node* container = Parent();
    WithMap([&](PlxMap& map) {
        if (!container || !NodeText(container).CanGoBack()) return;
        // GoBack() is called once and its result kept, and a null result leaves the view
        // unchanged.
        if (Node* back = NodeText(container).GoBack()) map.Visit(back);
    });
}

bool PlxMapViewControllerCoverPageAction::ValidateMenuItem(QAction*) {
    return ViewActionContainerShown(*this);
}

void PlxMapViewControllerCoverPageAction::Do(QObject*) {}

}  // namespace plx
