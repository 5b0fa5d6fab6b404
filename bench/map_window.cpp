// A map of 1,000, 10,000 and 100,000 notes in the program's own window, as a user meets it. The
// document file holds a grid of titled notes (3 x 1.5 map units every 4 x 2.5) on its root, each
// linked to its right-hand neighbour. Measured in one run, per size:
//   - open: the document read from its file alone (the document controller, no window);
//   - first paint: the same file opened as the program opens it, its window shown and its map
//     painted; the goal is at most 1.5 times the open alone;
//   - drag step: one note dragged by half a map unit back and forth, each step with its posted
//     work and the repaint that follows; the goal at 100,000 notes is at most 1.3 times the step
//     at 1,000;
//   - select all: Select All on the map and the repaint that follows, per note; the goal is a
//     cost linear in the notes (the same per note at every size).
// BM_FirstPaint repeats only the open alone and the first paint, at 100,000 notes, and checks
// that the map was painted: for repetitions, and to profile the way from open to first paint.
// Times are the main thread's CPU time (where the program reads, lays out and paints), so that
// other processes on a busy machine do not blur the ratios. Folders (home, support,
// configuration, temporary) are moved under a fresh temporary folder for the run, so nothing of
// the user's is read or written.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QScrollArea>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/InterfaceServices.h"
#include "app/PlxApplication.h"
#include "document/PlxDocument.h"
#include "document/Qelvo.h"
#include "document/QelvoWriter.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "mapdraw/MapItemParts.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapLayout.h"
#include "mapview/PlxMapSelector.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/DocumentController.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/PEvent.h"
#include "startup/CoreServices.h"
#include "windows/PlxWindowController.h"

namespace plx {
namespace {

namespace fs = std::filesystem;

constexpr double kCellWidth = 4;
constexpr double kCellHeight = 2.5;
constexpr int kDragSteps = 40;

// The main thread's CPU time, in milliseconds.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A temporary folder, removed with everything in it when the program ends.
struct TemporaryFolder {
    fs::path path;
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// The folders the program uses, under one temporary folder for the whole run.
fs::path const& Folder() {
    static TemporaryFolder const folder{[] {
        char pattern[] = "/tmp/plx-bench-window-XXXXXX";
        fs::path made = mkdtemp(pattern);
        for (char const* sub : {"home", "resources", "tmp"}) fs::create_directories(made / sub);
        setenv("HOME", (made / "home").c_str(), 1);
        setenv("PLENTHORN_SUPPORT_DIR", (made / "support").c_str(), 1);
        setenv("PLENTHORN_CONFIG_DIR", (made / "config").c_str(), 1);
        setenv("PLENTHORN_RESOURCES_DIR", (made / "resources").c_str(), 1);
        setenv("TMPDIR", (made / "tmp").c_str(), 1);
        return made;
    }()};
    return folder.path;
}

// The application, with what the program installs for its windows.
PlxApplication& Application() {
    static PlxApplication* application = [] {
        Folder();
        static int argc = 1;
        static char name[] = "bench_map_window";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto* qt = new QApplication(argc, argv);  // for the whole run
        InstallCoreServices();
        InstallInterfaceServices(*qt);
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        return new PlxApplication(MakeDocumentServices(),
                                  MakeWindowServices());  // for the whole run
    }();
    return *application;
}

// The document file of the notes; written once per size.
std::string DocumentFile(int count) {
    fs::path const path = Folder() / ("map-" + std::to_string(count) + ".plx");
    if (fs::exists(path)) return path.string();
    Qelvo document;
    {
        StIgnoreChanges quiet(&document);
        Node* root = document.Root();
        int const columns = std::max(40, int(std::lround(std::sqrt(count * 1.6))));
        Node* left = nullptr;
        Node* elder = nullptr;
        for (int i = 0; i < count; ++i) {
            Node* note =
                Node::Create(("Note " + std::to_string(i)).c_str(), root, elder, 0, 0, false);
            NodeFacade facade(note);
            facade.SetDouble("Xpos", (i % columns) * kCellWidth);
            facade.SetDouble("Ypos", (i / columns) * kCellHeight);
            facade.SetDouble("Width", 3);
            facade.SetDouble("Height", 1.5);
            if (left && i % columns != 0) NodeLinks(left).CreateLink(left, note);
            left = elder = note;
        }
    }
    std::ostringstream out;
    QelvoWriter(&document).Write(out);
    std::ofstream(path, std::ios::binary) << out.str();
    return path.string();
}

void Drain() {
    for (int i = 0; i < 3; ++i) {
        platform::MainQueue::Get().RunUntilIdle();
        QApplication::processEvents();
    }
}

// The map laid out for the size its window was shown at, as a user's first resize leaves it,
// before the next measurement.
void Settle(PlxWindowController& window) {
    window.Map()->MapLayout().UpdateGeometry();
    Drain();
}

// A closed document's notes are freed a moment after it closes, from the main queue: that is
// waited for here, so that the next measurement does not pay for them.
void FreeClosedDocuments() {
    std::this_thread::sleep_for(
        std::chrono::duration<double>(2 * PlxDocument::kHypertextDeleteDelay));
    Drain();
}

void CloseAll() {
    PlxApplication& app = Application();
    for (auto const& document : app.Controller().Documents()) {
        auto plx = std::dynamic_pointer_cast<PlxDocument>(document);
        if (!plx) continue;
        // The drag and Select All edited it: closing would ask whether to save.
        plx->UpdateChangeCount(platform::ChangeKind::Cleared);
        for (PlxWindowController* window : PlxApplication::WindowsOf(*plx)) window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FreeClosedDocuments();
}

double OpenAlone(std::string const& path) {
    PlxApplication& app = Application();
    std::shared_ptr<platform::Document> opened;
    double const start = Now();
    app.Controller().OpenDocument(path, [&](std::shared_ptr<platform::Document> const& document,
                                            std::string const&) { opened = document; });
    double const ms = Now() - start;
    if (auto plx = std::dynamic_pointer_cast<PlxDocument>(opened)) plx->Closed();
    app.Controller().RemoveDocument(opened.get());
    opened.reset();
    FreeClosedDocuments();
    return ms;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct Opened {
    PlxWindowController* window = nullptr;
    double ms = 0;
    // Whether the map received a paint before the time was taken.
    bool painted = false;
};

Opened OpenWindow(std::string const& path) {
    Opened opened;
    double const start = Now();
    std::string error;
    std::shared_ptr<PlxDocument> document = Application().OpenFile(path, &error);
    if (!document) return opened;
    std::vector<PlxWindowController*> const windows = PlxApplication::WindowsOf(*document);
    if (windows.empty()) return opened;
    PlxWindowController* window = windows.front();
    PaintCounter counter;
    if (PlxMap* map = window->Map()) map->installEventFilter(&counter);
    window->resize(1200, 800);
    // Shown, and the map painted as the window shows it first.
    window->show();
    platform::MainQueue::Get().RunPending();
    QApplication::processEvents();
    opened.ms = Now() - start;
    if (PlxMap* map = window->Map()) map->removeEventFilter(&counter);
    opened.window = window;
    opened.painted = counter.paints > 0;
    return opened;
}

platform::PEvent MouseAt(PlxMap& map, QScrollArea& area, platform::EventType type,
                         SPoint const& mapPoint) {
    SPoint const inView = map.Geometry().ScreenPointFor(mapPoint);
    QPointF const window = map.ConvertToWindow(QPointF(inView.x, inView.y));
    return platform::PEvent::Mouse(type, &area, window, 1, platform::ModifierFlags::None);
}

// Per step; negative when the note has no item view.
double DragStep(PlxWindowController& window) {
    PlxMap& map = *window.Map();
    QScrollArea& area = *window.ScrollArea();
    // A note in the third row and column: on screen, away from the map's edges.
    SPoint const at(2 * kCellWidth, 2 * kCellHeight);
    Node* note = nullptr;
    for (Node* n = map.Parent() ? map.Parent()->Son() : nullptr; n && !note; n = n->Brother())
        if (NodeFacade(n).GetDouble("Xpos") == at.x && NodeFacade(n).GetDouble("Ypos") == at.y)
            note = n;
    LayoutInfo* info = note ? map.InfoFor(note) : nullptr;
    auto* controller =
        info ? dynamic_cast<MapItemController*>(info->GetController().get()) : nullptr;
    MapItemView* view = controller ? controller->MapItem() : nullptr;
    if (!view) return -1;
    view->MouseDown(MouseAt(map, area, platform::EventType::LeftMouseDown, at + SPoint(1.5, 0.75)));
    Drain();
    double total = 0;
    for (int step = 0; step < kDragSteps; ++step) {
        double const dx = (step % 2) * 0.5 + 0.25;
        double const start = Now();
        view->MouseDragged(
            MouseAt(map, area, platform::EventType::LeftMouseDragged, at + SPoint(1.5 + dx, 0.75)));
        // The posted work, then the events that follow, the repaint among them.
        platform::MainQueue::Get().RunPending();
        QApplication::processEvents();
        total += Now() - start;
    }
    view->MouseUp(MouseAt(map, area, platform::EventType::LeftMouseUp, at + SPoint(1.75, 0.75)));
    Drain();
    return total / kDragSteps;
}

double SelectAll(PlxWindowController& window) {
    PlxMap& map = *window.Map();
    map.Selector().ClearSelection();
    Drain();
    double const start = Now();
    if (LayoutPolicy* policy = map.GetLayoutPolicy()) policy->SelectAll();
    platform::MainQueue::Get().RunPending();
    QApplication::processEvents();
    double const ms = Now() - start;
    map.Selector().ClearSelection();
    Drain();
    return ms;
}

struct AtOneThousand {
    double drag = 0;
    double selectPerNote = 0;
};

AtOneThousand& First() {
    static AtOneThousand first;
    return first;
}

void BM_MapWindow(benchmark::State& state) {
    int const count = int(state.range(0));
    Application();
    std::string const path = DocumentFile(count);
    for (auto _ : state) {
        // The least of a few runs each: the file in the page cache, the allocator warm.
        OpenAlone(path);
        double open = OpenAlone(path);
        for (int i = 0; i < 2; ++i) open = std::min(open, OpenAlone(path));
        Opened first = OpenWindow(path);
        if (!first.window) {
            state.SkipWithError("the document did not open in a window");
            return;
        }
        CloseAll();
        Opened again = OpenWindow(path);
        if (!again.window) {
            state.SkipWithError("the document did not open in a window again");
            return;
        }
        double const firstPaint = std::min(first.ms, again.ms);
        PlxWindowController* window = again.window;
        Settle(*window);
        double const drag = DragStep(*window);
        double const select = SelectAll(*window);
        CloseAll();

        double const selectPerNote = select * 1e6 / count;
        if (count == 1000) First() = {drag, selectPerNote};
        state.counters["open_ms"] = open;
        state.counters["first_paint_ms"] = firstPaint;
        state.counters["first_paint_ratio"] = firstPaint / open;
        state.counters["drag_step_ms"] = drag;
        state.counters["select_all_ms"] = select;
        state.counters["select_all_ns_per_note"] = selectPerNote;
        if (First().drag > 0) {
            state.counters["drag_vs_1k"] = drag / First().drag;
            state.counters["select_per_note_vs_1k"] = selectPerNote / First().selectPerNote;
        }
    }
}
BENCHMARK(BM_MapWindow)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first paint alone, beside the open alone, at one size: each repetition opens the file
// alone, then opens it in a window until its map is painted. The ratio is of the sums.
void BM_FirstPaint(benchmark::State& state) {
    int const count = int(state.range(0));
    Application();
    std::string const path = DocumentFile(count);
    // The file in the page cache, the allocator warm.
    OpenAlone(path);
    double open = 0;
    double firstPaint = 0;
    for (auto _ : state) {
        open += OpenAlone(path);
        Opened const opened = OpenWindow(path);
        if (!opened.window || !opened.painted) {
            state.SkipWithError("the document's map was not painted in its window");
            return;
        }
        firstPaint += opened.ms;
        CloseAll();
    }
    double const runs = double(state.iterations());
    state.counters["open_ms"] = open / runs;
    state.counters["first_paint_ms"] = firstPaint / runs;
    state.counters["first_paint_ratio"] = firstPaint / open;
}
BENCHMARK(BM_FirstPaint)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
