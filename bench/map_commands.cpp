// The map's commands over 10,000 notes of one shown container, animation off, each beside the
// model operation alone on the same notes in the same run:
//   - Delete and Undo through "delete:" (next selection, records, the map told) against a
//     BundleDeleteAction through the undo bridge and its undo;
//   - Align Lefts through "alignLefts:" (undo snapshot, records moved) against the same snapshot
//     and the same Xpos writes done directly;
//   - Select All through "selectAll:" (change batch, undo record) against selecting the notes
//     directly;
//   - Copy through "copy:" (the clipping and the names written to the general pasteboard and the
//     desktop's clipboard) against the document's copy into a pasteboard item alone.
// Each iteration does both and reports their times and the ratio (goal: within 1.5 times).

#include <benchmark/benchmark.h>

#include <QObject>
#include <QScrollArea>

#include <chrono>
#include <memory>
#include <string>

#include "MapBench.h"
#include "editing/BundleDeleteAction.h"
#include "editing/UndoableLAction.h"
#include "editing/UndoableMove.h"
#include "graphics/PStyle.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/PlxMapSelector.h"
#include "model/Hypertext.h"
#include "model/HypertextConstructionHelp.h"
#include "model/HypertextSelection.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/Pasteboard.h"
#include "platform/core/UndoManager.h"

namespace plx {
namespace {

constexpr int kColumns = 100;

PStyle const& TitleStyle() {
    static std::unique_ptr<PStyle> style =
        PStyle::CreateStyleFor("HelveticaNeue", 10, PColor::Black(), {}, Alignment::Left, 0);
    return *style;
}

struct CommandWorld {
    explicit CommandWorld(int count) {
        bench::StartApplication("bench_map_commands");
        bench::UseBenchPolicies(TitleStyle(), 16);
        document = std::make_unique<Hypertext>();
        Node* root = document->GetRoot();
        container = Node::Create("Map", root, root->YoungestSon(), 0, 0, false);
        for (int i = 0; i < count; ++i)
            notes.push_back(bench::MakeNote(container, "Note " + std::to_string(i),
                                            (i % kColumns) * 4.0, (i / kColumns) * 2.5, 3, 1.5));
        area = std::make_unique<QScrollArea>();
        map = bench::ShowMap(*area, document.get(), container, 1000, 700);
        map->SetUndoManager(&undo);
        controller = std::make_unique<PlxMapViewController>(PlxMapViewController::Made::kForTest);
        controller->SetMapView(map);
        // Deletes at once rather than after the views fade.
        sender.setProperty("isTest", true);
    }
    ~CommandWorld() {
        undo.RemoveAllActions();
        controller.reset();
        area.reset();
    }
    void SelectAll() {
        map->Selector().SetSelection(notes);
        undo.CloseGroup();
    }

    std::unique_ptr<Hypertext> document;
    Node* container = nullptr;
    NodeVector notes;
    platform::UndoManager undo;
    std::unique_ptr<QScrollArea> area;
    PlxMap* map = nullptr;  // owned by the area
    std::unique_ptr<PlxMapViewController> controller;
    QObject sender;
};

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double command, double model) {
    double const n = double(state.iterations());
    state.counters["command_ms"] = command / n * 1000;
    state.counters["model_ms"] = model / n * 1000;
    state.counters["ratio"] = model > 0 ? command / model : 0;
}

void BM_DeleteAndUndo(benchmark::State& state) {
    CommandWorld world(int(state.range(0)));
    double command = 0;
    double model = 0;
    for (auto _ : state) {
        world.SelectAll();
        auto start = std::chrono::steady_clock::now();
        world.controller->Dispatch("delete:", &world.sender);
        world.undo.CloseGroup();
        world.undo.Undo();
        command += Since(start);

        // Undo selected the notes again; the model operation starts from no selection.
        world.map->Selector().ClearSelection();
        start = std::chrono::steady_clock::now();
        UndoableLAction::UndoFor(std::make_unique<BundleDeleteAction>(world.notes), &world.undo,
                                 "Delete");
        world.undo.CloseGroup();
        world.undo.Undo();
        model += Since(start);
    }
    Report(state, command, model);
}
BENCHMARK(BM_DeleteAndUndo)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AlignLefts(benchmark::State& state) {
    CommandWorld world(int(state.range(0)));
    double command = 0;
    double model = 0;
    for (auto _ : state) {
        world.SelectAll();
        auto start = std::chrono::steady_clock::now();
        world.controller->Dispatch("alignLefts:", nullptr);
        world.undo.CloseGroup();
        command += Since(start);
        world.undo.Undo();

        start = std::chrono::steady_clock::now();
        UndoableMove::UndoFor(world.notes, &world.undo, "Align");
        {
            StIgnoreChanges ignore(world.notes.front());
            double const x = NodeFacade(world.notes.front()).GetDouble("Xpos");
            for (Node* note : world.notes) NodeFacade(note).SetDouble("Xpos", x);
        }
        world.undo.CloseGroup();
        model += Since(start);
        world.undo.Undo();
    }
    Report(state, command, model);
}
BENCHMARK(BM_AlignLefts)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SelectAll(benchmark::State& state) {
    CommandWorld world(int(state.range(0)));
    double command = 0;
    double model = 0;
    for (auto _ : state) {
        world.map->Selector().ClearSelection();
        HypertextSelection(world.document.get()).Clear();
        world.undo.CloseGroup();
        auto start = std::chrono::steady_clock::now();
        world.controller->Dispatch("selectAll:", nullptr);
        world.undo.CloseGroup();
        command += Since(start);

        world.map->Selector().ClearSelection();
        HypertextSelection(world.document.get()).Clear();
        start = std::chrono::steady_clock::now();
        world.map->Selector().SetSelection(world.notes);
        model += Since(start);
    }
    world.undo.RemoveAllActions();
    Report(state, command, model);
}
BENCHMARK(BM_SelectAll)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Copy(benchmark::State& state) {
    CommandWorld world(int(state.range(0)));
    // The copy writes the document's selection: the notes are selected there and on the map.
    world.SelectAll();
    NodeSelection::SelectInOrder(world.notes);
    std::shared_ptr<HypertextConstructionHelp> help =
        HypertextConstructionHelp::ForHypertext(world.document.get());
    double command = 0;
    double model = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        world.controller->Dispatch("copy:", nullptr);
        command += Since(start);

        start = std::chrono::steady_clock::now();
        platform::PasteboardItem item;
        {
            ModelHold hold(world.document->Lock());
            help->Copy(item);
        }
        model += Since(start);
        bytes = item.DataForType(platform::PasteboardItem::kStringType).size();
        benchmark::DoNotOptimize(bytes);
    }
    if (bytes == 0) state.SkipWithError("the copy wrote nothing");
    Report(state, command, model);
}
BENCHMARK(BM_Copy)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace plx
