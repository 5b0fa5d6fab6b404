// The key-attribute table reloading: ten rows (string, set, list, date, colour, Boolean and four
// more) for one note of a document of 1,000 and of 10,000 notes, against reading the same ten
// formatted values through NodeLook in the same run. The "ratio" counter is the reload's time
// over the reading's: a reload that walked the document (for the value menus' candidates) would
// grow with the document, while showing the values costs a constant factor over reading them.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenApplication.h"
#include "attributes/AttributeInfo.h"
#include "foundation/ArgList.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "platform/core/MainQueue.h"
#include "widgets/AttributeView.h"

namespace {

using namespace plx;

void EnsureApplication() { bench::EnsureApplication<QApplication>("bench_key_attribute_table"); }

constexpr char kNames[] = "Motto;Flavours;Steps;Due;Shade;Done;Name;Width;Created;URL";

class Holder : public AttributeViewHolder {
public:
    Node* Viewing() const override { return note; }
    ArgList Attributes() const override { return ArgList(kNames); }
    Node* note = nullptr;
};

struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* note = nullptr;
    explicit World(int count) {
        AttributeInfo info(document.get());
        info.CreateBasicAttribute("Motto", "User", true, AttributeType::kString);
        info.CreateBasicAttribute("Flavours", "User", true, AttributeType::kSet);
        info.CreateBasicAttribute("Steps", "User", true, AttributeType::kList);
        info.CreateBasicAttribute("Due", "User", true, AttributeType::kDate);
        info.CreateBasicAttribute("Shade", "User", true, AttributeType::kColor);
        info.CreateBasicAttribute("Done", "User", true, AttributeType::kBoolean);
        Node* root = document->GetRoot();
        Node* last = nullptr;
        for (int i = 0; i < count; ++i) {
            last = Node::Create(("note " + std::to_string(i)).c_str(), root, last, i % 40, i / 40,
                                false);
            last->Set("Motto", "value " + std::to_string(i % 97));
            last->Set("Flavours", "a" + std::to_string(i % 13) + ";b" + std::to_string(i % 7));
            last->Set("Steps", "one;two");
            last->Set("Due", "2026-03-14");
            last->Set("Shade", "#336699");
            last->Set("Done", i % 2 ? "true" : "false");
        }
        note = last;
    }
};

void KeyAttributeTable(benchmark::State& state) {
    EnsureApplication();
    World world(int(state.range(0)));
    Holder holder;
    holder.note = world.note;
    AttributeView table;
    table.resize(320, 10 * 22 + 4);
    table.SetHolder(&holder);
    table.show();
    ArgList const names(kNames);
    double reload = 0;
    double read = 0;
    std::size_t total = 0;
    for (auto _ : state) {
        auto const a = std::chrono::steady_clock::now();
        table.ReloadData();
        auto const b = std::chrono::steady_clock::now();
        NodeLook const look(world.note);
        std::string const format = NodeFacade(world.note).GetString("KeyAttributeDateFormat");
        for (std::string const& name : names) total += look.GetFormattedString(name, format).size();
        auto const c = std::chrono::steady_clock::now();
        reload += std::chrono::duration<double>(b - a).count();
        read += std::chrono::duration<double>(c - b).count();
    }
    benchmark::DoNotOptimize(total);
    state.counters["ratio"] = read > 0 ? reload / read : 0;
    table.SetHolder(nullptr);
    world.document.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

BENCHMARK(KeyAttributeTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
