// The text pane with a long note: 200,000 characters of styled text with 500 text links.
//   BM_ReadRtfdAlone    reading the note's RTFD into styled text, the floor of a load;
//   BM_LoadIntoView     what showing the note costs: preparing the view, loading its text and
//                       marking its links;
//   BM_CopyOnce         one copy of the view's styled text;
//   BM_WriteBackMain    the main thread's share of a write-back: the copy with its link marks.
// The ratios to report: load ÷ RTFD alone, and the write-back's main share ÷ one copy.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenApplication.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "platform/core/RtfdArchive.h"
#include "textpane/PlxTextView.h"
#include "textpane/PlxTextViewLinks.h"

namespace {

using namespace plx;

void EnsureApplication() { bench::EnsureApplication<QApplication>("bench_text_pane"); }

constexpr size_t kCharacters = 200000;
constexpr int kLinks = 500;

class Owner : public TextViewOwner {
public:
    Node* Viewing() const override { return note; }
    Node* note = nullptr;
};

// One document for all the benchmarks: the long note and the notes its links lead to.
struct World {
    World() {
        Node* root = document->GetRoot();
        note = Node::Create("long", root, nullptr, 0, 0, false);
        platform::TextAttributes plain;
        plain.fontName = "Liberation Serif";
        plain.fontSize = 13;
        platform::TextAttributes bold = plain;
        bold.bold = true;
        platform::AttributedString text;
        int word = 0;
        while (text.Length() < kCharacters) {
            text.Append(word % 7 == 0 ? "emphasis " : "ordinary words ", word % 7 ? plain : bold);
            if (++word % 40 == 0) text.Append("\n", plain);
        }
        rtfd = platform::RtfdArchive::Write(text);
        NodeText(note).SetText(text.String());
        NodeText(note).SetRTFD(rtfd);
        Node* after = note;
        size_t const step = text.Length() / kLinks;
        for (int i = 0; i < kLinks; ++i) {
            after = Node::Create(("target " + std::to_string(i)).c_str(), root, after, 0, 0, false);
            if (Link* link = NodeLinks(note).CreateLink(note, after))
                link->BeTextLink(int(i * step), 8, -1, 0);
        }
        owner.note = note;
        view.SetOwner(&owner);
        view.resize(600, 800);
        Show();
    }
    void Show() {
        view.PrepareTextPane(note);
        view.LoadText(note);
        view.AddLinksFor(note);
    }

    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* note = nullptr;
    std::string rtfd;
    Owner owner;
    PlxTextView view;
};

World& TheWorld() {
    EnsureApplication();  // before the view
    static World* world = new World;
    return *world;
}

void BM_ReadRtfdAlone(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        platform::AttributedString text;
        benchmark::DoNotOptimize(platform::RtfdArchive::Read(world.rtfd, text));
    }
}
BENCHMARK(BM_ReadRtfdAlone)->Unit(benchmark::kMillisecond);

void BM_LoadIntoView(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) world.Show();
    state.counters["links"] = world.view.Links().TextLinkCount();
}
BENCHMARK(BM_LoadIntoView)->Unit(benchmark::kMillisecond);

void BM_CopyOnce(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) benchmark::DoNotOptimize(world.view.Text());
}
BENCHMARK(BM_CopyOnce)->Unit(benchmark::kMillisecond);

void BM_WriteBackMain(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) {
        platform::AttributedString copy = world.view.Text();
        std::vector<PlxTextViewLinks::Run> runs = world.view.Links().Runs();
        auto marked = world.view.Links().Marked();
        benchmark::DoNotOptimize(copy);
        benchmark::DoNotOptimize(runs);
        benchmark::DoNotOptimize(marked);
    }
}
BENCHMARK(BM_WriteBackMain)->Unit(benchmark::kMillisecond);

}  // namespace
