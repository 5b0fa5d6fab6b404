// A window's tab bar filling up: a document's "tabs" element read into a bar whose window shows
// every tab (a view per tab, as the window does), and tabs added one at a time as a hand-over of
// many tab URLs adds them, with the window told once at the end. Counters give the time per tab
// (per "tab" element when reading) at each size; adding is linear when the time per tab stays
// flat as the count grows (the bar holds at most VaskelView::kMostTabs tabs, so beyond that
// reading only passes the rest over).

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenApplication.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "windows/TabBarViews.h"
#include "windows/VaskelView.h"
#include "windows/ViewState.h"

namespace {

using namespace plx;

void EnsureApplication() { bench::EnsureApplication<QApplication>("bench_tab_bar"); }

// A window as far as its bar goes: it brings the bar's views up to date whenever told.
class Window : public TabBarHost {
public:
    Hypertext* TabDocument() const override { return document; }
    void ShowViewState(ViewState const&) override {}
    void OpenWindowFor(ViewState const&) override {}
    platform::UndoManager* TabUndoManager() const override { return nullptr; }
    void SetHiddenTabBar(bool) override {}
    void TabsChanged() override {
        if (view) view->Sync();
    }
    Hypertext* document = nullptr;
    VaskelBarView* view = nullptr;
};

struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    std::vector<Node*> notes;
    World() {
        Node* root = document->GetRoot();
        for (int i = 0; i < 200; ++i)
            notes.push_back(Node::Create(("N" + std::to_string(i)).c_str(), root,
                                         root->YoungestSon(), 0, 0, false));
    }
};

World& TheWorld() {
    static World world;
    return world;
}

std::unique_ptr<XMLItem> TabsElement(int count) {
    World& world = TheWorld();
    std::string text = "<tabs>";
    for (int i = 0; i < count; ++i)
        text +=
            "<tab viewType=\"0\" ID=\"" +
            std::to_string(
                world.notes[static_cast<std::size_t>(i) % world.notes.size()]->GetID().GetID()) +
            "\" selected=\"" + (i == count / 2 ? "1" : "0") + "\"/>";
    text += "</tabs>";
    XMLReader reader;
    reader.Parse(text);
    return std::unique_ptr<XMLItem>(reader.Release());
}

void BM_ReadTabs(benchmark::State& state) {
    EnsureApplication();
    int const count = static_cast<int>(state.range(0));
    std::unique_ptr<XMLItem> const tabs = TabsElement(count);
    double seconds = 0;
    for (auto _ : state) {
        Window window;
        window.document = TheWorld().document.get();
        auto bar = std::make_shared<VaskelView>(SRect(0, 0, 1000, 28), &window);
        bar->Loaded();
        VaskelBarView view(QRectF(0, 0, 1000, 28), bar);
        window.view = &view;
        auto const start = std::chrono::steady_clock::now();
        bar->TabFromXML(tabs.get());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(bar->TabCount());
        bar->ForgetHost();
    }
    state.counters["us_per_element"] =
        seconds * 1e6 / static_cast<double>(state.iterations()) / count;
}
BENCHMARK(BM_ReadTabs)->Arg(10)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// As a hand-over of tab URLs: each makes a tab on another note, which the bar selects.
void BM_AddTabs(benchmark::State& state) {
    EnsureApplication();
    int const count = static_cast<int>(state.range(0));
    World& world = TheWorld();
    std::vector<std::unique_ptr<ViewState>> states;
    for (int i = 0; i < count; ++i) {
        states.push_back(std::make_unique<ViewState>());
        states.back()->SetParent(world.notes[static_cast<std::size_t>(i) % world.notes.size()]);
        states.back()->SetViewType(ViewType::kMap);
    }
    double seconds = 0;
    for (auto _ : state) {
        Window window;
        window.document = world.document.get();
        auto bar = std::make_shared<VaskelView>(SRect(0, 0, 1000, 28), &window);
        bar->Loaded();
        VaskelBarView view(QRectF(0, 0, 1000, 28), bar);
        window.view = &view;
        auto const start = std::chrono::steady_clock::now();
        {
            VaskelView::Updates const together;
            for (auto const& each : states) {
                if (bar->OpenTab(ViewType::kMap, each->Parent())) continue;
                if (VaskelTab* tab = bar->NewTabForViewState(*each, bar->TabCount() + 1))
                    bar->SelectTab(tab);
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(bar->TabCount());
        bar->ForgetHost();
    }
    state.counters["us_per_tab"] = seconds * 1e6 / static_cast<double>(state.iterations()) / count;
}
BENCHMARK(BM_AddTabs)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
