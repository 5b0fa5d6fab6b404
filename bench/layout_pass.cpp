// A layout pass of a small policy over 10,000 notes of one container: records made and marked in
// use, each note's rectangle read from its Xpos, Ypos and Width, its title measured through the
// record's cache and its frame set. Cold passes start from an empty layout map, so every title is
// measured; warm passes find every height cached. Each is timed beside its floor in the same
// run: for cold passes, SFont::NeededHeight of the same names in the same rectangles; for warm
// ones, reading Xpos, Ypos and Width through NodeFacade. The counters give both times per pass
// and their ratios (pass / floor).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "LayoutBench.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutPolicy.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "drawing/paint/SFontMeasure.h"
#include "graphics/SFont.h"
#include "model/NodeLook.h"

namespace plx {
namespace {

constexpr int kNotes = 10000;
constexpr int kPerRow = 100;
constexpr double kScale = 32;
constexpr float kTitleSize = 12;

// The note's rectangle on the map, in points.
SRect MapFrame(NodeFacade const& note) {
    double const x = note.GetDouble("Xpos") * kScale;
    double const y = note.GetDouble("Ypos") * kScale;
    double const w = note.GetDouble("Width") * kScale;
    return SRect(x, y, x + w, y + kScale);
}

// Places every child of the shown container at its map rectangle, as high as its title.
class TitlePolicy : public LayoutPolicy {
public:
    std::unique_ptr<LayoutPolicy> Clone() const override { return std::make_unique<TitlePolicy>(); }
    SRect TitleRect(LayoutInfo*, SRect const& rect) const override { return rect; }

protected:
    void DoPrepare(Node* parent) override {
        NodeFacade(parent).ApplyToChildren([this](Node* child) {
            LayoutInfo* info = GetLayout()->CreateFor(child);
            info->SetInUse(true);
            info->CacheTextSize(kTitleSize);
        });
    }
    void DoLayout(Node* parent) override {
        NodeFacade(parent).ApplyToChildren([this](Node* child) {
            LayoutInfo* info = GetLayout()->Get(child);
            SRect const rect = MapFrame(*info);
            if (TitleHeightIsCached(info, rect)) return;
            FinishMeasurement(info, DoMeasure(info, rect), rect);
        });
    }
};

using World = bench::LayoutWorld<TitlePolicy>;

World& TheWorld() {
    static World* world = [] {
        bench::StartLayoutApplication("bench_layout_pass");
        auto* made = new World(0, SRect(0, 0, 1000, 1000));
        Node* container =
            Node::Create("Container", made->document->GetRoot(), nullptr, 0, 0, false);
        Node* elder = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            double const x = (i % kPerRow) * 4.0;
            double const y = (i / kPerRow) * 2.0;
            std::string const title = "Note " + std::to_string(i) + " of the pass";
            elder = Node::Create(title.c_str(), container, elder, x, y, false);
        }
        made->Show(container);
        return made;
    }();
    return *world;
}

// What a cold pass cannot do without: measuring each name in its rectangle.
double MeasureFloor(World const& world) {
    return world.MeasuringFloor(bench::Walk::kChildren, [](Node* child) {
        NodeFacade const note(child);
        SFont const font(NodeLook(child).NameFont(), kTitleSize);
        return paint::NeededHeight(font, note.DisplayName(), MapFrame(note));
    });
}

// What a warm pass cannot do without: reading each note's place.
double ReadFloor(World const& world) {
    return world.MeasuringFloor(bench::Walk::kChildren,
                                [](Node* child) { return MapFrame(NodeFacade(child)).Width(); });
}

void BM_LayoutPassCold(benchmark::State& state) {
    World& world = TheWorld();
    bench::RunAgainstFloor(state, world, bench::Records::kCold,
                           [&] { return MeasureFloor(world); });
}
BENCHMARK(BM_LayoutPassCold)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LayoutPassWarm(benchmark::State& state) {
    World& world = TheWorld();
    bench::RunAgainstFloor(state, world, bench::Records::kWarm, [&] { return ReadFloor(world); });
}
BENCHMARK(BM_LayoutPassWarm)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace plx
