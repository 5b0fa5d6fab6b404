// A note's full look as the painters ask for it (border colour, title, text and outline sizes,
// shape, bevel, name font and text styles) over 10,000 notes, beside plain reads of the same
// attributes from the same notes in the same run. Each iteration is one note; the ratio of the
// two times is what the look's rules cost over reading the values.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeLook.h"
#include "model/NodeText.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

constexpr std::size_t kNotes = 10000;

struct LookWorld {
    LookWorld() {
        // Nobody watches this document: its changes need not be dispatched.
        StIgnoreChanges quiet(&doc);
        Node* root = doc.GetRoot();
        Node* prototype = Node::Create("Prototype", root, nullptr, 0, 0, false);
        prototype->Set("Color", "#336699");
        prototype->Set("BorderBevel", "plain");
        prototype->Set("NameFont", "Lucida Grande");
        Node* elder = prototype;
        notes.reserve(kNotes);
        for (std::size_t i = 0; i < kNotes; ++i) {
            std::string name = "n";
            name += std::to_string(i);
            Node* note = Node::Create(name.c_str(), root, elder, 0, 0, false);
            note->SetPrototype(prototype, false);
            // A quarter each: own colour, own text size, own outline size, a child.
            switch (i % 4) {
                case 0:
                    note->Set("Color", "#ffcc00");
                    break;
                case 1:
                    note->Set("MapBodyTextSize", "14");
                    break;
                case 2:
                    note->Set("OutlineTextSize", "150");
                    break;
                default:
                    Node::Create("child", note, nullptr, 0, 0, false);
                    break;
            }
            notes.push_back(note);
            elder = note;
        }
    }
    ~LookWorld() { platform::MainQueue::Get().RunUntilIdle(); }

    Hypertext doc;
    std::vector<Node*> notes;
};

LookWorld& World() {
    static LookWorld world;
    return world;
}

void BM_FullLook(benchmark::State& state) {
    auto const& notes = World().notes;
    std::size_t i = 0;
    for (auto _ : state) {
        Node const* note = notes[i++ % notes.size()];
        NodeLook const look(note);
        benchmark::DoNotOptimize(look.GetBorderColor());
        benchmark::DoNotOptimize(look.MapBodyFontSize(32));
        benchmark::DoNotOptimize(look.MapTextSize(16));
        benchmark::DoNotOptimize(look.OutlineTextSize(12));
        benchmark::DoNotOptimize(look.GetShape());
        benchmark::DoNotOptimize(look.BevelType());
        benchmark::DoNotOptimize(look.GetNameFont());
        benchmark::DoNotOptimize(look.CreateBodyTextStyle(NodeText(note), 12, PColor::Black()));
    }
    state.counters["ns_per_note"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullLook);

void BM_PlainReads(benchmark::State& state) {
    auto const& notes = World().notes;
    std::size_t i = 0;
    for (auto _ : state) {
        Node const* note = notes[i++ % notes.size()];
        benchmark::DoNotOptimize(note->GetString("BorderColor"));
        benchmark::DoNotOptimize(note->GetColor("Color"));
        benchmark::DoNotOptimize(note->GetString("BorderBevel"));
        benchmark::DoNotOptimize(note->GetDouble("MapBodyTextSize"));
        benchmark::DoNotOptimize(note->GetLong("TextFontSize"));
        benchmark::DoNotOptimize(note->GetLong("MapTextSize"));
        benchmark::DoNotOptimize(note->GetLong("OutlineTextSize"));
        benchmark::DoNotOptimize(note->GetString("Shape"));
        benchmark::DoNotOptimize(note->GetString("NameFont"));
        benchmark::DoNotOptimize(note->GetBoolean("NameBold"));
        benchmark::DoNotOptimize(note->GetString("TextFont"));
        benchmark::DoNotOptimize(note->GetString("TextAlign"));
        benchmark::DoNotOptimize(note->GetDouble("LineSpacing"));
    }
    state.counters["ns_per_note"] =
        benchmark::Counter(static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainReads);

}  // namespace
}  // namespace plx
