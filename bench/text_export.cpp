// The rich-text export of 10,000 notes (a hundred top-level notes of a hundred children, each
// with a title and a line of text), beside its floor in the same run: one styled text of the same
// titles and texts, already made, written through the RTF writer. The ratio to the floor is what
// to watch: it is what collecting the notes, their titles and their texts costs on top.
//
// Then the HTML pane's export of the same 10,000 notes, one page each through a template (title,
// two attributes, the text; each top-level note lists its children), collected piece by piece as
// the pane shows it, beside its floor: plain ExportOne of the same pages by the same exporter.
// Last, the pane's export as each selection makes it, with an exporter of its own per note.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/ExportedHTML.h"
#include "export/HTMLExporter.h"
#include "export/PlxExportModel.h"
#include "export/TextExporter.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "model/StIgnoreChanges.h"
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

// The same notes, each exporting through a page template; the templates sit in a container that
// is not exported, after the notes.
struct PageWorld {
    static constexpr char kPage[] =
        "<!DOCTYPE html>\n<html><head><title>^title^</title></head><body>\n<h1>^title^</h1>\n"
        "<p class=\"meta\">^get(Created)^ ^get(Width)^</p>\n<div>^text^</div>\n"
        "<ul>^children(/Templates/item)^</ul>\n</body></html>\n";
    static constexpr char kItem[] = "<li>^title^</li>\n";

    PageWorld() {
        StIgnoreChanges quiet(&doc);
        Node* root = doc.GetRoot();
        for (int i = 0; i < 100; ++i) {
            Node* top = Node::Create(("Section " + std::to_string(i)).c_str(), root,
                                     root->YoungestSon(), 0, 0, false);
            NodeText(top).SetText("The section's own words, one line of them.");
            notes.push_back(top);
            for (int j = 0; j < 99; ++j) {
                Node* note = Node::Create(("Note " + std::to_string(j)).c_str(), top,
                                          top->YoungestSon(), 0, 0, false);
                NodeText(note).SetText(
                    "A line of text that a note might hold, & about <this> long.");
                notes.push_back(note);
            }
        }
        Node* templates = Node::Create("Templates", root, root->YoungestSon(), 0, 0, false);
        templates->SetBoolean("HTMLDontExport", true);
        templates->SetBoolean("HTMLExportChildren", false);
        Node* page = Node::Create("page", templates, nullptr, 0, 0, false);
        page->SetBoolean("IsTemplate", true);
        NodeText(page).SetText(kPage);
        Node* item = Node::Create("item", templates, page, 0, 0, false);
        item->SetBoolean("IsTemplate", true);
        NodeText(item).SetText(kItem);
        root->Set("HTMLExportTemplate", std::string("/Templates/page"));
    }
    Hypertext doc;
    std::vector<Node*> notes;
};

PageWorld& Pages() {
    static PageWorld world;
    return world;
}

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

// The pane's way: each page collected piece by piece.
void BM_PaneExport_Collecting(benchmark::State& state) {
    PageWorld& world = Pages();
    HTMLExporter exporter(&world.doc);
    size_t pieces = 0;
    for (auto _ : state) {
        ModelHold hold(world.doc.Lock());
        for (Node* note : world.notes) {
            ExportedHTML page;
            page.CollectPage(exporter, note);
            pieces += page.Pieces().size();
        }
    }
    benchmark::DoNotOptimize(pieces);
    state.SetItemsProcessed(state.iterations() * int64_t(world.notes.size()));
}
BENCHMARK(BM_PaneExport_Collecting)->Unit(benchmark::kMillisecond);

// The floor: the same pages through plain ExportOne into a string.
void BM_PaneExport_ExportOneFloor(benchmark::State& state) {
    PageWorld& world = Pages();
    HTMLExporter exporter(&world.doc);
    size_t bytes = 0;
    for (auto _ : state) {
        ModelHold hold(world.doc.Lock());
        for (Node* note : world.notes) {
            exporter.IsExporting(note);
            std::ostringstream out;
            exporter.ExportOne(out, note, nullptr);
            bytes += out.str().size();
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * int64_t(world.notes.size()));
}
BENCHMARK(BM_PaneExport_ExportOneFloor)->Unit(benchmark::kMillisecond);

// As each selection makes it: an exporter of its own for each page.
void BM_PaneExport_EachSelection(benchmark::State& state) {
    PageWorld& world = Pages();
    size_t pieces = 0;
    for (auto _ : state) {
        ModelHold hold(world.doc.Lock());
        for (Node* note : world.notes) {
            HTMLExporter exporter(&world.doc);
            ExportedHTML page;
            page.CollectPage(exporter, note);
            pieces += page.Pieces().size();
        }
    }
    benchmark::DoNotOptimize(pieces);
    state.SetItemsProcessed(state.iterations() * int64_t(world.notes.size()));
}
BENCHMARK(BM_PaneExport_EachSelection)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
