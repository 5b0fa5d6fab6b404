// The rich-text export of 10,000 notes (a hundred top-level notes of a hundred children, each
// with a title and a line of text), beside its floor in the same run: one styled text of the same
// titles and texts, already made, written through the RTF writer. The ratio to the floor is what
// to watch: it is what collecting the notes, their titles and their texts costs on top.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "export/PlxExportModel.h"
#include "export/TextExporter.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "platform/core/RtfWriter.h"

namespace plx {
namespace {

struct TextWorld {
    TextWorld() {
        Node* root = doc.GetRoot();
        for (int i = 0; i < 100; ++i) {
            Node* top = Node::Create(("Section " + std::to_string(i)).c_str(), root,
                                     root->YoungestSon(), 0, 0, false);
            NodeText(top).SetText("The section's own words, one line of them.");
            for (int j = 0; j < 99; ++j) {
                Node* note = Node::Create(("Note " + std::to_string(j)).c_str(), top,
                                          top->YoungestSon(), 0, 0, false);
                NodeText(note).SetText("A line of text that a note might hold, about this long.");
            }
        }
    }
    Hypertext doc;
};

TextWorld& World() {
    static TextWorld world;
    return world;
}

void BM_TextExport_RTF(benchmark::State& state) {
    TextWorld& world = World();
    TextExporter exporter(&world.doc);
    for (auto _ : state) {
        ModelHold hold(world.doc.Lock());
        std::string const rtf = exporter.FileContents(exporter.ExportedString());
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TextExport_RTF)->Unit(benchmark::kMillisecond);

// The floor: the same styled text, made once, through the writer alone.
void BM_TextExport_WriterFloor(benchmark::State& state) {
    TextWorld& world = World();
    platform::AttributedString text;
    {
        TextExporter exporter(&world.doc);
        ModelHold hold(world.doc.Lock());
        text = exporter.ExportedString();
    }
    for (auto _ : state) {
        std::string const rtf = platform::RtfWriter::Write(text);
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TextExport_WriterFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
