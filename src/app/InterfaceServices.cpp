#include "app/InterfaceServices.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include "action/OutsideEffects.h"
#include "action/PlxDispatcher.h"
#include "action/Speak.h"
#include "app/CPlacard.h"
#include "app/DesktopNotifications.h"
#include "app/FindBarView.h"
#include "app/FindViewController.h"
#include "app/MapPolicies.h"
#include "app/MapScrollArea.h"
#include "app/PlxApplication.h"
#include "app/PlxSettingsWindowController.h"
#include "app/PlxSharingMenu.h"
#include "app/PlxURLMaker.h"
#include "app/QtSpeechEngine.h"
#include "app/SoundThemePlayer.h"
#include "browser/PlxAttributeBrowserController.h"
#include "document/DocumentServices.h"
#include "document/PlxDocument.h"
#include "foundation/STime.h"
#include "inspectors/GridController.h"
#include "inspectors/InfoController.h"
#include "inspectors/InspectorController.h"
#include "inspectors/RunProgress.h"
#include "mapdraw/MapItemParts.h"
#include "mapinteraction/MapItemAdjuster.h"
#include "mapinteraction/MapItemEditing.h"
#include "mapinteraction/PlxExportChooser.h"
#include "mapinteraction/PlxMapKibbitzers.h"
#include "mapview/IViewState.h"
#include "mapview/InfoPopover.h"
#include "mapview/MapItemView.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/RecyclingPool.h"
#include "model/NodeFacade.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/DocumentController.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/ApplicationActivity.h"
#include "platform/qt/DatePicker.h"
#include "platform/qt/EventGroupCloser.h"
#include "platform/qt/MainQueuePump.h"
#include "textpane/LinkViewController.h"
#include "textpane/PlxTextWindowController.h"
#include "textpane/RubberBandLine.h"
#include "textpane/WebLinkController.h"
#include "textpane/WidgetTracker.h"
#include "widgets/BadgePicker.h"
#include "widgets/ValueCellView.h"
#include "windows/PlxProgressView.h"
#include "windows/PlxWindowController.h"
#include "windows/ViewState.h"
#include "windows/WindowServices.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorErrors.h"
#include "windows/coordinator/PlxMapCoordinatorTabs.h"
#include "windows/coordinator/PlxMapCoordinatorViewPane.h"
#include "windows/coordinator/PlxMapCoordinatorViewState.h"

namespace plx {

namespace {

// The date popover's month title and "tomorrow", in the program's own date words.
class DateWords : public platform::DateWords {
public:
    std::string MonthTitle(int64_t secondsSince1970) const override {
        return STime(static_cast<double>(secondsSince1970)).AsExportString("MM y");
    }
    int64_t Tomorrow() const override {
        return static_cast<int64_t>(STime::For("tomorrow").SecondsSince1970());
    }
};

// The window around an attribute browser: its coordinator, held weakly.
class CoordinatorBrowserHost : public IAttributeBrowserHost {
public:
    explicit CoordinatorBrowserHost(PlxMapCoordinator* coordinator)
        : coordinator_(coordinator), life_(coordinator->Life()) {}

    PlxMap* MapView() const override {
        PlxMapCoordinator* coordinator = Coordinator();
        return coordinator ? coordinator->MapView() : nullptr;
    }
    void UpdateViewState(IViewState const& state) override {
        PlxMapCoordinator* coordinator = Coordinator();
        auto* part = coordinator ? dynamic_cast<PlxMapCoordinatorViewState*>(
                                       coordinator->ViewStateHelper())
                                 : nullptr;
        auto const* tabState = dynamic_cast<ViewState const*>(&state);
        if (part && tabState) part->Update(*tabState);
    }
    void ViewStateHasChanged(IViewState* state) override {
        if (PlxMapCoordinator* coordinator = Coordinator()) coordinator->ViewStateHasChanged(state);
    }
    void WillChangeSelection() override {
        if (PlxMapCoordinator* coordinator = Coordinator()) coordinator->WillChangeSelection();
    }
    void DidChangeSelection() override {
        if (PlxMapCoordinator* coordinator = Coordinator()) coordinator->DidChangeSelection();
    }
    ILinkTracking* Tracking() const override {
        PlxMapCoordinator* coordinator = Coordinator();
        return coordinator ? coordinator->LinkTracking() : nullptr;
    }
    // The map view's chain knows the window's commands.
    bool Perform(std::string_view command, QObject* sender) override {
        PlxMap* map = MapView();
        return map && map->TryToPerform(command, sender);
    }

private:
    PlxMapCoordinator* Coordinator() const { return life_.expired() ? nullptr : coordinator_; }

    PlxMapCoordinator* coordinator_;
    std::weak_ptr<PlxMapCoordinator*> life_;
};

// One find from the common-words cloud at a time, like the date popover; it goes as the
// application quits.
std::unique_ptr<FindViewController>& WordFind() {
    static std::unique_ptr<FindViewController> current;
    return current;
}

// A click on a word of a Get Info common-words cloud opens a find popover for it from the note; a
// note chosen there is shown in its document's first window.
bool FindWordFromCloud(std::string const& word, QWidget& anchor, Node* note) {
    platform::AssertMainThread();
    std::unique_ptr<FindViewController>& current = WordFind();
    current = std::make_unique<FindViewController>();
    // Without a view, a chosen note is shown in its document's first window.
    current->SetChooseWithoutView([](Node* chosen) {
        platform::DocumentController* controller = platform::DocumentController::Shared();
        Hypertext* notes = NodeFacade(chosen).GetHypertext();
        if (!controller || !notes) return;
        for (std::shared_ptr<platform::Document> const& each : controller->Documents()) {
            auto document = std::dynamic_pointer_cast<PlxDocument>(each);
            if (!document || document->GetHypertext() != notes) continue;
            std::vector<PlxWindowController*> const windows = PlxApplication::WindowsOf(*document);
            if (!windows.empty() && windows.front()->Coordinator())
                windows.front()->Coordinator()->PerformFindPanelAction(chosen);
            return;
        }
    });
    return current->Find(word, anchor, note);
}

// The date popover open now: one at a time. It goes soon after it closes; a new opening takes
// the last one down, and so does quitting, while the application still holds its windows.
std::unique_ptr<platform::PlxDatePicker>& DatePopover() {
    static std::unique_ptr<platform::PlxDatePicker> current;
    return current;
}

// A date cell's calendar button opens the date popover with the program's own date words.
void OpenDatePopover(ValueCellView& cell, STime const& start) {
    std::unique_ptr<platform::PlxDatePicker>& current = DatePopover();
    current.reset();
    current = std::make_unique<platform::PlxDatePicker>(std::make_unique<DateWords>(), &cell);
    platform::PlxDatePicker* const picker = current.get();
    picker->SetDidClose([picker] {
        platform::DispatchQueue::Main()->Async([picker] {
            if (DatePopover().get() == picker) DatePopover().reset();
        });
    });
    picker->ForView(cell, static_cast<int64_t>(start.SecondsSince1970()));
}

// The program's date cells open the date popover; its file cells choose in Qt's file dialog.
ValuePickers ProgramPickers() { return {.date = &OpenDatePopover, .file = {}}; }

std::unique_ptr<InfoPopover> MakeInfoPopover() {
    return std::make_unique<InfoController>(&FindWordFromCloud, ProgramPickers());
}

}  // namespace

void InstallInterfaceServices(QCoreApplication& application) {
    platform::AssertMainThread();
    // The application owns the pump: it goes before the event loop it posts to.
    if (!application.findChild<platform::MainQueuePump*>(QString(), Qt::FindDirectChildrenOnly))
        new platform::MainQueuePump(&application);
    // One user input event is one undo group.
    if (!application.findChild<platform::EventGroupCloser*>(QString(), Qt::FindDirectChildrenOnly))
        platform::EventGroupCloser::Install(application);
    // The application's activity reaches its observers as notifications, and the documents'
    // dispatchers, which tick slower while it is in the background.
    platform::ApplicationActivity::Install(application);
    PlxDispatcher::InstallApplicationIsActive(&platform::ApplicationActivity::IsActive);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] {
        WordFind().reset();
        DatePopover().reset();
    });
}

DocumentServices MakeDocumentServices() {
    DocumentServices services;
    // Each document keeps one pool of item views for all its map views.
    services.recyclingPool = [] { return std::make_unique<RecyclingPool>(); };
    // A large document shows its reading on a placard.
    services.readingProgress = &CPlacard::ReaderProgress;
    return services;
}

MapServices MakeMapServices() {
    MapServices services;
    // Presses on item views reach the parts of the notes.
    ProvideMapItemParts(services);
    MapItemAdjuster::Provide(services);
    MapItemEditing::Provide(services);
    // Every map view's alignment and spacing guides.
    PlxMapKibbitzers::Provide(services);
    // The notes are drawn by the map's painters, and their shadows cast their own outlines.
    ProvideMapPainters(services);
    // Exports ask for their folder or file in Qt's file dialogs.
    services.exportChooser = std::make_shared<PlxExportChooser>();
    // Links dragged between notes are finished in the link popover.
    WebLinkController::Provide(services);
    // Presses on a selected link's widgets are followed by the link widget trackers.
    WidgetTracker::Provide(services);
    // The map view makes its tabs' view states through this.
    services.viewState = ViewState::MakerWith(MakeViewPolicies());
    services.badgePicker = [](NodeVector const& notes, MapItemView* item) {
        PlxMap* map = item ? item->MapView() : nullptr;
        BadgePicker::Open(notes, item, map ? map->UndoManager() : nullptr);
    };
    // An adornment's grid widget opens the grid popover.
    GridController::Provide(services);
    // A note's Get Info.
    services.info = &MakeInfoPopover;
    // The text pane's date cells open the date popover.
    services.valuePickers = ProgramPickers();
    // The map's link browser, and its rows in the roadmap.
    LinkViewController::Provide(services);
    // Notes open in text windows of their own, which show Get Info without a map.
    services.textWindows = [icons = MapIconPolicy()](NodeVector const& notes) {
        return !PlxTextWindowController::Open(notes, &MakeInfoPopover, ProgramPickers(), icons)
                    .empty();
    };
    // Copy URL copies the view's own URL.
    services.viewStateURL = [](IViewState const& state) {
        return PlxURLMaker().ForViewState(state);
    };
    // The map's "new window" opens a further window on its own document.
    services.newWindow = [](Hypertext* notes, QObject*) {
        platform::DocumentController* controller = platform::DocumentController::Shared();
        if (!controller) return;
        for (std::shared_ptr<platform::Document> const& each : controller->Documents()) {
            auto document = std::dynamic_pointer_cast<PlxDocument>(each);
            if (document && document->GetHypertext() == notes) {
                document->NewWindow();
                return;
            }
        }
    };
    // A window's map view scrolls in the program's own scroll area.
    services.scrollArea = [](QWidget* parent) { return new MapScrollArea(parent); };
    return services;
}

InspectorServices MakeInspectorServices() {
    InspectorServices services;
    // The statistics pane shows agent and rule runs in the window layer's strip.
    services.runProgress = [](QWidget* parent) -> std::unique_ptr<RunProgress> {
        return std::make_unique<RunProgressOf<PlxProgressView>>(
            new PlxProgressView(QRectF(), parent));
    };
    return services;
}

void InstallOutsideEffects(QCoreApplication& application) {
    platform::AssertMainThread();
    OutsideEffects::Install(std::make_shared<DesktopNotifications>(QDBusConnection::sessionBus()));
    OutsideEffects::Install(std::make_shared<SoundThemePlayer>(SoundThemePlayer::Canberra()));
    OutsideEffects::Install(
        Speak::EffectFor(std::make_shared<Speak>(MakeQtSpeechEngine())));
    // Nothing reaches the desktop once the program is on its way out.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] {
        OutsideEffects::Install(std::shared_ptr<OutsideEffects::Notifications>());
        OutsideEffects::Install(std::shared_ptr<OutsideEffects::Sounds>());
        OutsideEffects::Install(std::shared_ptr<OutsideEffects::Speech>());
    });
}

WindowServices MakeWindowServices() {
    WindowServices services;
    services.map = MakeMapServices();
    // The window's coordinators make the window's own helpers through these.
    PlxMapCoordinator::WindowParts& parts = services.coordinator;
    parts.tabs = [](PlxMapCoordinator* c) { return std::make_unique<PlxMapCoordinatorTabs>(c); };
    parts.viewState = [](PlxMapCoordinator* c) {
        return std::make_unique<PlxMapCoordinatorViewState>(c);
    };
    parts.viewPane = [](PlxMapCoordinator* c) {
        return std::make_unique<PlxMapCoordinatorViewPane>(c);
    };
    parts.errors = [](PlxMapCoordinator* c) {
        return std::make_unique<PlxMapCoordinatorErrors>(c);
    };
    // Each window's find bar above its map.
    parts.findBar = [](PlxMap& map, QWidget* parent) -> IFindBar* {
        return new FindBarView(&map, parent);
    };
    // The line drawn while a link is dragged out of a note.
    parts.rubberBand = [] { return std::make_unique<RubberBandLine>(); };
    // The view that stands in for the map while a tab shows the attribute browser.
    // Its cells draw their notes' icons as the window's map services say.
    parts.attributeBrowser = [](PlxMapCoordinator* c) -> std::unique_ptr<IAttributeBrowser> {
        PlxMap* map = c->MapView();
        return PlxAttributeBrowserController::CreateBrowserFor(
            std::make_unique<CoordinatorBrowserHost>(c),
            map ? map->Services().iconPolicy : IconPolicyMaker());
    };
    // "editSettings:" opens the document's settings window.
    services.settingsWindow = [](Hypertext* hypertext) -> QWidget* {
        return PlxSettingsWindowController::Open(hypertext);
    };
    // The File menu shares the front document's selected notes, or its file.
    services.shareMenu = [](QWidget* parent) -> QMenu* { return new PlxSharingMenu(parent); };
    return services;
}

}  // namespace plx
