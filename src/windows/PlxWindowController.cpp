#include "windows/PlxWindowController.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <sstream>
#include <string_view>
#include <utility>

#include "document/DocumentInspector.h"
#include "document/PlxDocument.h"
#include "document/Qelvo.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "mapdraw/PlxHintView.h"
#include "mapdraw/PlxOverlayView.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/BackdropView.h"
#include "mapview/BreadcrumbView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxProgressBarView.h"
#include "mapview/RecyclingPool.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/NodeFacade.h"
#include "model/NodeSettings.h"
#include "platform/core/DocumentController.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/Responder.h"
#include "textpane/PlxParkingSpaceView.h"
#include "textpane/PlxTextTabs.h"
#include "views/outline/ColumnHeaderView.h"
#include "windows/PlxErrorViewController.h"
#include "windows/PlxViewManager.h"
#include "windows/StampMenuValet.h"
#include "windows/TabBarViews.h"
#include "windows/ViewsControl.h"
#include "windows/WindowServices.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorErrors.h"
#include "windows/coordinator/PlxMapCoordinatorHover.h"
#include "windows/coordinator/PlxMapCoordinatorTabs.h"
#include "windows/coordinator/PlxMapCoordinatorText.h"
#include "windows/coordinator/PlxMapCoordinatorTracking.h"
#include "windows/coordinator/PlxMapCoordinatorViewPane.h"
#include "windows/coordinator/PlxMapCoordinatorViewState.h"

namespace plx {

namespace {

// The view pane's rows: the outline's column header above everything else.
constexpr int kHeaderRow = 0;
constexpr int kPaneRow = 1;

// The commands the map view controller serves.
constexpr std::string_view kMapControllerCommands[] = {"textOnly:",
                                                       "viewOnly:",
                                                       "textAndView:",
                                                       "becomeMap:",
                                                       "becomeOutline:",
                                                       "becomeChart:",
                                                       "becomeAttributeBrowser:",
                                                       "becomeTimeline:",
                                                       "becomeTreemap:",
                                                       "roadmap:",
                                                       "browseLinks:",
                                                       "expand:",
                                                       "expandAll:",
                                                       "collapse:",
                                                       "collapseAll:",
                                                       "newTab:",
                                                       "useColumns:",
                                                       "useCheckbox:",
                                                       "hideKeyAttributes:",
                                                       "magnify:",
                                                       "shrink:",
                                                       "standardScale:",
                                                       "performFindPanelAction:"};

bool IsMapControllerCommand(std::string_view action) {
    for (std::string_view command : kMapControllerCommands)
        if (command == action) return true;
    return false;
}

using PaneSwitch = void (PlxMapCoordinatorViewPane::*)();
constexpr std::pair<std::string_view, PaneSwitch> kPaneSwitches[] = {
    {"becomeMap:", &PlxMapCoordinatorViewPane::BecomeMap},
    {"becomeOutline:", &PlxMapCoordinatorViewPane::BecomeOutline},
    {"becomeChart:", &PlxMapCoordinatorViewPane::BecomeChart},
    {"becomeAttributeBrowser:", &PlxMapCoordinatorViewPane::BecomeAttributeBrowser},
    {"becomeTimeline:", &PlxMapCoordinatorViewPane::BecomeTimeline},
    {"becomeTreemap:", &PlxMapCoordinatorViewPane::BecomeTreemap},
};

using TabsCommand = void (PlxMapCoordinatorTabs::*)();
constexpr std::pair<std::string_view, TabsCommand> kTabsCommands[] = {
    {"nextTab:", &PlxMapCoordinatorTabs::NextTab},
    {"previousTab:", &PlxMapCoordinatorTabs::PreviousTab},
    {"toggleVaskelBar:", &PlxMapCoordinatorTabs::ToggleVaskelBar},
    // Forward navigation shows or hides the tab bar.
    {"navigateForward:", &PlxMapCoordinatorTabs::ToggleVaskelBar},
};

// The text pane's commands that the map's chain passes to it while it shows a note.
constexpr std::string_view kTextPaneCommands[] = {
    "linkToSelection:", "footnoteAsChild:", "footnoteAsSibling:", "webLink:"};

bool IsTextPaneCommand(std::string_view action) {
    return std::find(std::begin(kTextPaneCommands), std::end(kTextPaneCommands), action) !=
           std::end(kTextPaneCommands);
}

bool IsWindowCommand(std::string_view action) {
    if (IsMapControllerCommand(action) || action == "toggleTextPaneSelectorVisibility:" ||
        action == "showErrors:" || action == "selectViewType:")
        return true;
    for (auto const& entry : kTabsCommands)
        if (entry.first == action) return true;
    return false;
}

}  // namespace

platform::Responder::ActionHandler PlxWindowController::ActionFor(std::string_view name) const {
    auto* self = const_cast<PlxWindowController*>(this);
    if (name == "saveDocument:") return [self](QObject*) { self->Save(); };
    if (name == "saveDocumentAs:") return [self](QObject*) { self->SaveAs(); };
    // The Stamps menu's fixed entries open the document's inspector.
    if (name == StampMenuValet::kInspectStamps)
        return [self](QObject*) {
            if (self->document_) self->document_->StampInspector();
        };
    if (name == StampMenuValet::kQuickstamp)
        return [self](QObject*) {
            if (self->document_) self->document_->Quickstamp();
        };
    if (name == "inspect:")
        return [self](QObject*) {
            if (self->document_) self->document_->Inspect();
        };
    if (name == "editSettings:")
        return [self](QObject*) {
            if (self->document_) self->document_->EditSettings();
        };
    if (name == "undo:") return [self](QObject*) { self->Undo(); };
    if (name == "redo:") return [self](QObject*) { self->Redo(); };
    if (name == "performClose:") return [self](QObject*) { self->close(); };
    if (name == "orderFrontFontPanel:") return [self](QObject*) { self->ShowFontPanel(); };
    if (name == "printDocument:") return [self](QObject*) { self->Print(); };
    if (name == "runPageLayout:") return [self](QObject*) { self->PageSetup(); };
    if (IsTextPaneCommand(name)) {
        std::string action(name);
        return [self, action](QObject* sender) {
            TextPaneController* pane = self->TextPaneShowingANote();
            if (platform::Responder::ActionHandler handler =
                    pane ? pane->ActionFor(action) : nullptr)
                handler(sender);
        };
    }
    if (IsWindowCommand(name)) {
        std::string action(name);
        return [self, action](QObject* sender) { self->PerformCommand(action, sender); };
    }
    return platform::Responder::ActionFor(name);
}

PlxWindowController::PlxWindowController(std::shared_ptr<PlxDocument> document,
                                         PlxViewManager* manager)
    : document_(std::move(document)), manager_(manager) {
    platform::AssertMainThread();
    resize(800, 600);
    // The window and the application are linked weakly: either may go first.
    if (manager_) SetNextResponder(manager_->Services().applicationResponder.Get());
    MakeActions();
    UpdateEditedMark();
}

PlxWindowController::~PlxWindowController() {
    if (!document_) return;
    // A window destroyed without closing leaves the document as a closed one would.
    if (!closed_) document_->Closing(this);
    TakeDown();
    document_->RemoveWindowController(this);
    if (manager_) manager_->Closing(this);
    document_->Closed();
}

PlxMapCoordinator* PlxWindowController::Coordinator() const {
    return controller_ ? coordinator_ : nullptr;
}

PlxMapCoordinatorTabs* PlxWindowController::TabsPart() const {
    return PlxMapCoordinatorTabs::Of(Coordinator());
}

PlxMapCoordinatorViewState* PlxWindowController::ViewStatePart() const {
    PlxMapCoordinator* coordinator = Coordinator();
    return coordinator ? dynamic_cast<PlxMapCoordinatorViewState*>(coordinator->ViewStateHelper())
                       : nullptr;
}

void PlxWindowController::LoadWindow() {
    platform::AssertMainThread();
    if (loaded_ || closed_ || !document_) return;
    loaded_ = true;
    BuildChrome();
    map_->ItemManager().SetRecyclingPool(RecyclingPool::Of(document_->GetRecyclingPool()));
    map_->SetUndoManager(document_->UndoManager());
    Hypertext* hypertext = document_->GetHypertext();
    // The coordinator finds this window's saved frame and tabs by its number.
    Coordinator()->SetDocument(hypertext, std::to_string(windowId_));
    if (hypertext) SetParent(HypertextFacade(hypertext).Root());
    document_->WindowDidLoad();
    Coordinator()->WindowDidLoad();
    if (auto* errors = dynamic_cast<PlxMapCoordinatorErrors*>(Coordinator()->Errors()))
        errors->UpdateErrorButton();
    UpdateEditedMark();
    platform::Responder::MakeFirstResponder(this, map_);
}

void PlxWindowController::UseViewState(ViewState const& state) {
    LoadWindow();
    if (PlxMapCoordinatorViewState* part = ViewStatePart()) part->UseViewState(state);
}

void PlxWindowController::BuildChrome() {
    WindowServices const services = manager_ ? manager_->Services() : WindowServices();
    auto made = std::make_unique<PlxMapCoordinator>(services.coordinator);
    PlxMapCoordinator* coordinator = made.get();
    controller_ = std::make_unique<PlxMapViewController>(PlxMapViewController::Made::kForWindow,
                                                         std::move(made));
    coordinator_ = coordinator;
    toolbar_ = addToolBar(tr("Toolbar"));
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    // Always there: no menu offers to hide it.
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar_->toggleViewAction()->setVisible(false);
    views_ = new ViewsControl(
        [this](ViewsControl& control) { PerformCommand("selectViewType:", &control); },
        [this](ViewType type) {
            return ViewState::TableOf(map_ ? map_->ViewState() : nullptr).IsBuilt(type);
        },
        toolbar_);
    toolbar_->addWidget(views_);
    // Known before the first tab is shown, which checks its view type.
    controller_->SetToolbarItems({views_});

    auto* chrome = new QWidget;
    auto* column = new QVBoxLayout(chrome);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    tabs_ = std::make_shared<VaskelView>(SRect(0, 0, width(), VaskelView::kShownHeight), this);
    tabs_->Loaded();
    tabBarView_ = new VaskelBarView(QRectF(0, 0, width(), VaskelView::kShownHeight), tabs_);
    tabBarView_->setParent(chrome);
    tabBarView_->setFixedHeight(static_cast<int>(tabs_->HeightConstant()));
    column->addWidget(tabBarView_);

    breadcrumbs_ = new BreadcrumbView(QRectF(0, 0, width(), 0), chrome);
    breadcrumbs_->setFixedHeight(0);
    column->addWidget(breadcrumbs_);

    split_ = new QSplitter(Qt::Horizontal, chrome);
    split_->setChildrenCollapsible(true);
    // The view pane: the scroll area lies over the backdrop in one cell, and its viewport
    // paints nothing of its own, so the container's background shows behind the notes.
    auto* pane = new QWidget(split_);
    auto* stack = new QGridLayout(pane);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // The outline's column header lies directly above the rows (row 0, 0 high while hidden).
    columnHeader_ = new ColumnHeaderView(QRectF(), pane);
    stack->addWidget(columnHeader_, kHeaderRow, 0);
    backdrop_ = new BackdropView(QRectF(), pane);
    scrollArea_ = services.map.scrollArea ? services.map.scrollArea(pane) : new QScrollArea(pane);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->viewport()->setAutoFillBackground(false);
    stack->addWidget(backdrop_, kPaneRow, 0);
    stack->addWidget(scrollArea_, kPaneRow, 0);
    stack->setRowStretch(kPaneRow, 1);
    scrollArea_->raise();
    // The first-use hints lie over the map and let every press through to it.
    hintView_ = new PlxHintView(QRectF(), pane);
    hintView_->SetHidden(true);
    stack->addWidget(hintView_, kPaneRow, 0);
    hintView_->raise();
    // A dragged link can be parked in the well at the map's corner; the line of the drag is
    // drawn in the overlay, on top of everything in the pane.
    parkingSpace_ = new PlxParkingSpaceView(pane);
    parkingSpace_->StayInCornerOf(scrollArea_->viewport());
    overlay_ = new PlxOverlayView(QRectF(), pane);
    overlay_->setHidden(true);
    stack->addWidget(overlay_, kPaneRow, 0);
    overlay_->raise();
    // The text pane beside the view pane; it carries the error button at its top right. It is
    // placed once the map exists (below).
    errorButton_ = new QToolButton(split_);
    errorButton_->setObjectName(QStringLiteral("errorButton"));
    errorButton_->setAutoRaise(true);
    errorButton_->setEnabled(false);
    errorButton_->setToolTip(tr("Problems in this document"));
    connect(errorButton_, &QToolButton::clicked, this,
            [this] { PerformCommand("showErrors:", errorButton_); });
    split_->addWidget(pane);
    split_->setStretchFactor(0, 1);
    column->addWidget(split_, 1);

    progressBar_ = new PlxProgressBarView(QRectF(), chrome);
    progressBar_->setFixedHeight(0);
    column->addWidget(progressBar_);
    setCentralWidget(chrome);

    map_ = new PlxMap(QRectF(0, 0, 1, 1), nullptr, services.map);
    // The find bar, when the program gives one, lies between the breadcrumbs and the panes.
    if (IFindBar* bar = coordinator->MakeFindBar(*map_, chrome))
        column->insertWidget(column->indexOf(split_), &bar->Widget());
    scrollArea_->setWidget(map_);
    map_->setAutoFillBackground(false);
    if (auto* next = dynamic_cast<platform::Responder*>(scrollArea_)) {
        map_->SetNextResponder(next);
        // What the views do not answer reaches the window.
        if (!next->NextResponder()) next->SetNextResponder(this);
    } else {
        map_->SetNextResponder(this);
    }
    // Keys go to the map: a click that gives the scroll area Qt's focus gives it to the map.
    scrollArea_->setFocusProxy(map_);
    auto textTabs =
        std::make_unique<PlxTextTabs>(map_, document_ ? document_->UndoManager() : nullptr);
    TextPaneController& textPane = textTabs->Pane();
    // The text tabs are as narrow at the divider as the text pane they hold.
    textPane_ = textTabs->View();
    split_->addWidget(textPane_);
    textPane.SetErrorButton(errorButton_);
    textPane.SetNextResponder(this);
    coordinator->UseTextTabs(std::move(textTabs));
    // The text pane's well is the window's second one: links dragged on the map reach it too.
    if (PlxMapCoordinatorTracking* tracking = coordinator->Tracking())
        tracking->AddParkingSpace(textPane.ParkingSpace());
    controller_->SetMapView(map_);
    breadcrumbs_->SetMapView(map_);
    coordinator->SetBackdrop(backdrop_);
    coordinator->SetHintView(hintView_);
    coordinator->SetParkingSpace(parkingSpace_);
    coordinator->SetOverlay(overlay_);
    hintView_->SetViewType(0);
    coordinator->SetBreadcrumbView(breadcrumbs_);
    coordinator->SetProgressBarView(progressBar_);
    coordinator->SetErrorButton(errorButton_);
    if (PlxMapCoordinatorTabs* part = TabsPart()) part->SetTabBar(tabs_);
    if (PlxMapCoordinatorViewState* part = ViewStatePart()) {
        part->SetSplitView(split_);
        part->SetColumnHeader(columnHeader_);
    }
    columnHeader_->SetOutline(map_);
    // The titles follow the rows as they scroll sideways.
    connect(scrollArea_->horizontalScrollBar(), &QScrollBar::valueChanged, columnHeader_,
            [header = columnHeader_](int x) { header->SetScrollOffset(x); });
    coordinator->Hover()->InstallHoverView(*map_);
    coordinator->AwakeFromNib();
}

// --- What the document asks ---

void PlxWindowController::SetParent(Node* note) {
    if (!loaded_) return;
    // A document read again has new notes: the map and the tabs take up the new ones.
    Hypertext* notes = note ? NodeFacade(note).GetHypertext() : nullptr;
    if (map_ && notes && notes != map_->Document()) map_->SetDocument(notes);
    PlxMapCoordinatorViewState* state = ViewStatePart();
    if (state) state->WillSetParent(note);
    PlxMapCoordinatorTabs* tabs = TabsPart();
    bool const restored = tabs && tabs->RestoreTabsForNode(note, windowId_);
    if (!restored) {
        if (state)
            state->DoSetParent(note);
        else if (map_)
            map_->SetParent(note);
    }
    platform::AnimationContext::Current().SetDuration(0);
    if (Hypertext* hypertext = document_ ? document_->GetHypertext() : nullptr)
        HypertextFacade(hypertext).DidSetParent();
}

Node* PlxWindowController::Parent() const { return map_ ? map_->Parent() : nullptr; }

void PlxWindowController::ResetLayout() {
    // The map lets go of the old notes while they still exist.
    if (map_) map_->SetParent(nullptr);
    if (PlxMapCoordinator* coordinator = Coordinator()) coordinator->ResetLayout();
    // The notes are read again: no tab may keep a state on the old ones. The next SetParent
    // makes the tabs afresh (the saved ones, or those of the shown container).
    if (tabs_) tabs_->RemoveAllTabs();
}

void PlxWindowController::UpdateTabs() {
    if (PlxMapCoordinatorTabs* part = TabsPart()) part->UpdateTabs();
    UpdateEditedMark();
}

void PlxWindowController::ScrollTo(Node* note) {
    if (PlxMapCoordinatorViewState* part = ViewStatePart()) part->ScrollTo(note);
}

void PlxWindowController::OpenTab(std::string const& view, Node* note) {
    if (PlxMapCoordinatorTabs* part = TabsPart()) part->OpenTab(view, note);
}

void PlxWindowController::RecordShownPlaces() {
    if (loaded_ && !closed_ && map_ && map_->IsMap()) map_->RecordScrollPosition();
}

void PlxWindowController::ExportTabs(std::ostream& out) const {
    if (out.fail()) return;
    PlxMapCoordinatorTabs* part = TabsPart();
    if (!part) return;
    std::ostringstream text;
    part->ExportTabs(text);
    out << text.str();
}

bool PlxWindowController::RulerIsVisible() const {
    PlxMapCoordinator* coordinator = Coordinator();
    return coordinator && coordinator->RulerIsVisible();
}

bool PlxWindowController::Record(WindowRecord& record) const {
    if (!loaded_ || closed_) return false;
    QRect const frame = geometry();
    record.bounds = SRect(frame.left(), frame.top(), frame.left() + frame.width(),
                          frame.top() + frame.height());
    record.ruler = RulerIsVisible();
    std::ostringstream text;
    text << "<tabs>";
    ExportTabs(text);
    text << "</tabs>";
    XMLReader reader;
    if (reader.Parse(text.str()))
        record.tabs = std::shared_ptr<XMLItem const>(reader.Release());
    else
        record.tabs.reset();
    return true;
}

void PlxWindowController::ShowWindow() {
    LoadWindow();
    show();
    raise();
    activateWindow();
}

void PlxWindowController::UpdateEditedMark() {
    if (!document_) return;
    setWindowTitle(QString::fromStdString(document_->DisplayName()) + QStringLiteral("[*]"));
    setWindowModified(document_->IsDocumentEdited());
}

void PlxWindowController::WillClose() {
    if (PlxMapCoordinator* coordinator = Coordinator()) coordinator->Closing();
}

void PlxWindowController::Closing() {
    WillClose();
    TakeDown();
}

// --- Commands ---

bool PlxWindowController::PerformCommand(std::string const& action, QObject* sender) {
    platform::AssertMainThread();
    if (!loaded_ || !controller_) return false;
    PlxMapCoordinatorTabs* tabs = TabsPart();
    if (IsMapControllerCommand(action)) {
        // The controller's own handler only: the chain after it leads back to this window.
        if (platform::Responder::ActionHandler handler = controller_->ActionFor(action)) {
            handler(sender);
            return true;
        }
        // Until the map view controller has the view switches and New Tab, the window's parts
        // serve them.
        PlxMapCoordinator* coordinator = Coordinator();
        auto* pane = coordinator ? dynamic_cast<PlxMapCoordinatorViewPane*>(coordinator->ViewPane())
                                 : nullptr;
        for (auto const& [name, become] : kPaneSwitches) {
            if (pane && action == name) {
                (pane->*become)();
                return true;
            }
        }
        if (tabs && action == "newTab:") {
            tabs->NewTab();
            return true;
        }
        return false;
    }
    for (auto const& [name, command] : kTabsCommands) {
        if (tabs && action == name) {
            (tabs->*command)();
            return true;
        }
    }
    if (action == "toggleTextPaneSelectorVisibility:") {
        PlxMapCoordinator* coordinator = Coordinator();
        if (!coordinator || !coordinator->Text()) return false;
        coordinator->Text()->ToggleTextPaneSelectorVisibility();
        return true;
    }
    if (action == "selectViewType:") {
        auto* control = qobject_cast<ViewsControl*>(sender);
        int const segment = control ? control->SelectedSegment() : -1;
        char const* command = ViewsControl::SegmentCommand(segment);
        if (!command) return false;
        // The view shown stays as it is (switching would mark the document changed).
        if (map_ && static_cast<int>(map_->GetViewType()) == segment) return true;
        return PerformCommand(command, sender);
    }
    if (action == "showErrors:") {
        PlxMapCoordinator* coordinator = Coordinator();
        auto* errors =
            coordinator ? dynamic_cast<PlxMapCoordinatorErrors*>(coordinator->Errors()) : nullptr;
        if (!errors) return false;
        errors->ShowErrors();
        return true;
    }
    return false;
}

bool PlxWindowController::ValidateMenuItem(QAction& item) {
    Hypertext* hypertext = document_ ? document_->GetHypertext() : nullptr;
    if (!hypertext || !loaded_ || !controller_) return false;
    std::string const action = platform::Responder::ActionName(item);
    if (action == "saveDocument:" || action == "saveDocumentAs:" || action == "performClose:" ||
        action == StampMenuValet::kInspectStamps || action == StampMenuValet::kQuickstamp ||
        action == "inspect:" ||
        action == "printDocument:" || action == "runPageLayout:" ||
        action == "orderFrontFontPanel:" || action == "editSettings:")
        return true;
    if (action == "undo:" || action == "redo:") {
        platform::UndoManager* undo = document_->UndoManager();
        return undo && (action == "undo:" ? undo->CanUndo() : undo->CanRedo());
    }
    if (action == "nextTab:" || action == "previousTab:") return true;
    if (IsTextPaneCommand(action)) {
        TextPaneController* pane = TextPaneShowingANote();
        if (pane) return pane->ValidateMenuItem(item);
        if (action == "linkToSelection:") item.setText(tr("Link to selected text"));
        return false;
    }
    if (action == "toggleVaskelBar:") {
        if (PlxMapCoordinatorTabs* tabs = TabsPart()) tabs->AdjustTabBarMenuItem(item);
        return true;
    }
    if (action == "toggleTextPaneSelectorVisibility:") {
        bool const hidden = NodeSettings(hypertext).TextPaneSelectorHidden() != 0;
        item.setText(hidden ? tr("Show Text Pane Selector") : tr("Hide Text Pane Selector"));
    }
    return controller_->ValidateMenuItem(item);
}

// --- TabBarHost ---

Hypertext* PlxWindowController::TabDocument() const {
    if (map_ && map_->Document()) return map_->Document();
    return document_ ? document_->GetHypertext() : nullptr;
}

void PlxWindowController::ShowViewState(ViewState const& state) {
    if (map_) map_->RestoreSavedViewState(state.Copy());
}

std::shared_ptr<ViewState::PolicyTable const> PlxWindowController::TabPolicies() const {
    // The table of the states the map's services make, asked of a fresh one: the map may not
    // hold a state of its own yet while the file's tabs are read.
    WindowServices const services = manager_ ? manager_->Services() : WindowServices();
    IViewState::Maker const& maker = map_ ? map_->Services().viewState : services.map.viewState;
    std::shared_ptr<IViewState> const made = maker ? maker() : nullptr;
    auto const* state = dynamic_cast<ViewState const*>(made.get());
    return state ? state->SharedTable() : nullptr;
}

void PlxWindowController::OpenWindowFor(ViewState const& state) {
    if (!manager_) return;
    if (PlxWindowController* window = manager_->NewWindowFor(&state)) window->ShowWindow();
}

platform::UndoManager* PlxWindowController::TabUndoManager() const {
    return document_ ? document_->UndoManager() : nullptr;
}

void PlxWindowController::SetHiddenTabBar(bool hidden) {
    if (Hypertext* hypertext = TabDocument()) HypertextFacade(hypertext).SetHiddenTabBar(hidden);
}

void PlxWindowController::TabsChanged() {
    if (!tabBarView_ || !tabs_) return;
    tabBarView_->setFixedHeight(static_cast<int>(tabs_->HeightConstant()));
    tabBarView_->Sync();
}

// --- The window ---

void PlxWindowController::closeEvent(QCloseEvent* event) {
    if (closed_ || !document_) {
        QMainWindow::closeEvent(event);
        return;
    }
    // Its question is open already (a second Close, or Quit, while it waits): that answer
    // decides.
    if (document_->IsAskingToClose()) {
        event->ignore();
        return;
    }
    CommitTextEditing();
    // The document's last window asks about unsaved changes; Cancel keeps the window.
    std::vector<DocumentWindow*> const others = document_->WindowControllers();
    bool const last =
        std::none_of(others.begin(), others.end(), [this](DocumentWindow* w) { return w != this; });
    platform::DocumentQuestions* questions = Questions();
    if (last && questions && !document_->CanCloseDocument(questions)) {
        event->ignore();
        return;
    }
    DocumentInspector* inspector = DocumentInspector::Shared();
    if (inspector) inspector->DontInspect();
    document_->Closing(this);
    TakeDown();
    document_->RemoveWindowController(this);
    if (inspector) {
        inspector->SetUndoManager(nullptr);
        inspector->Update();
    }
    // A document without windows is no longer open.
    if (last)
        if (platform::DocumentController* open = platform::DocumentController::Shared())
            open->RemoveDocument(document_.get());
    QMainWindow::closeEvent(event);
}

TextPaneController* PlxWindowController::TextPaneShowingANote() const {
    PlxMapCoordinator* coordinator = controller_ ? Coordinator() : nullptr;
    auto* text = coordinator ? dynamic_cast<PlxTextTabs*>(coordinator->TextTabs()) : nullptr;
    return text && text->Pane().Viewing() ? &text->Pane() : nullptr;
}

void PlxWindowController::CommitTextEditing() {
    if (!controller_) return;
    PlxMapCoordinator* coordinator = Coordinator();
    if (auto* text = coordinator ? dynamic_cast<PlxTextTabs*>(coordinator->TextTabs()) : nullptr)
        text->CommitEditing();
}

void PlxWindowController::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) WindowDidBecomeMain();
}

void PlxWindowController::WindowDidBecomeMain() {
    if (!document_ || closed_) return;
    document_->SetWindowController(this);
    Hypertext* hypertext = document_->GetHypertext();
    if (DocumentInspector* inspector = DocumentInspector::Shared()) {
        inspector->ForHypertext(hypertext);
        inspector->SetUndoManager(document_->UndoManager());
        inspector->Update();
    }
    document_->UpdateStampMenu(hypertext);
}

void PlxWindowController::TakeDown() {
    if (closed_) return;
    closed_ = true;
    UpdateStampMenu();
    if (!controller_) return;
    PlxMapCoordinator* coordinator = Coordinator();
    if (tabs_) tabs_->ForgetHost();
    // The document's error popover outlives the window: it lets go of the window's button.
    if (manager_) manager_->Errors().WindowWillClose(*this);
    coordinator->Closing();
    if (map_) map_->WillClose();
    // The hover panel belongs to its controller, not to the map it lies in.
    coordinator->Hover()->RemoveHoverView();
    delete takeCentralWidget();  // the chrome, the scroll area, and the map with it
    controller_->SetToolbarItems({});
    if (toolbar_) {
        removeToolBar(toolbar_);
        delete toolbar_;  // and the view control with it
    }
    toolbar_ = nullptr;
    views_ = nullptr;
    tabBarView_ = nullptr;
    breadcrumbs_ = nullptr;
    split_ = nullptr;
    scrollArea_ = nullptr;
    backdrop_ = nullptr;
    map_ = nullptr;
    textPane_ = nullptr;
    progressBar_ = nullptr;
    hintView_ = nullptr;
    errorButton_ = nullptr;
    controller_.reset();
    coordinator_ = nullptr;
    tabs_.reset();
}

}  // namespace plx
