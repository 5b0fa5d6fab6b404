// An HTML export of 10,000 nested notes (ten top-level notes of ten containers of a hundred)
// through a typical template (title, a few attributes, the text, a value), beside a floor in the
// same run: the same files, of the same sizes, written with plain std::ofstream. Then the second
// export, which finds every page unchanged, beside reading those files. The ratio to the floor is
// what to watch. Last, two shapes whose export time must stay linear: same-named notes and a deep
// chain of containers, each at two sizes.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/HTMLExporter.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "model/StIgnoreChanges.h"

namespace plx {
namespace {

namespace fs = std::filesystem;

constexpr char kTemplate[] =
    "<!DOCTYPE html>\n<html><head><title>^title^</title></head><body>\n<h1>^title^</h1>\n"
    "<p class=\"meta\">^get(Created)^ ^get(Color)^ ^get(Width)^</p>\n<div>^get(Text)^</div>\n"
    "<p>^value($Name.size)^</p>\n</body></html>\n";

// The document's template, in a container that is not exported; answers the container.
Node* AddTemplate(Hypertext& doc, char const* text) {
    Node* root = doc.GetRoot();
    Node* templates = Node::Create("Templates", root, nullptr, 0, 0, false);
    templates->SetBoolean("HTMLDontExport", true);
    templates->SetBoolean("HTMLExportChildren", false);
    Node* page = Node::Create("page", templates, nullptr, 0, 0, false);
    page->SetBoolean("IsTemplate", true);
    NodeText(page).SetText(text);
    root->Set("HTMLExportTemplate", std::string("/Templates/page"));
    return templates;
}

void ExportInto(Hypertext& doc, fs::path const& folder) {
    fs::create_directories(folder);
    NodeSettings(&doc).SetExportFolder(SFile(folder.string()));
    HTMLExporter exporter(&doc);
    exporter.LoadTemplate();
    exporter.DoExport();
}

struct World {
    World() {
        StIgnoreChanges quiet(&doc);
        Node* root = doc.GetRoot();
        Node* top = AddTemplate(doc, kTemplate);
        for (int t = 0; t < 10; ++t) {
            top = Node::Create(("part " + std::to_string(t)).c_str(), root, top, 0, 0, false);
            Node* box = nullptr;
            for (int b = 0; b < 10; ++b) {
                box = Node::Create(("box " + std::to_string(b)).c_str(), top, box, 0, 0, false);
                Node* note = nullptr;
                for (int n = 0; n < 99; ++n) {
                    note =
                        Node::Create(("note " + std::to_string(n)).c_str(), box, note, 0, 0, false);
                    NodeText(note).SetText("Some text of note " + std::to_string(n) +
                                           " with an ampersand & a <tag>.");
                }
            }
        }
        base = fs::temp_directory_path() / ("plx-bench-export-" + std::to_string(::getpid()));
        fs::remove_all(base);
    }
    ~World() { fs::remove_all(base); }

    void ExportInto(fs::path const& folder) { plx::ExportInto(doc, folder); }

    Hypertext doc;
    fs::path base;
};

World& TheWorld() {
    static World world;
    return world;
}

struct Written {
    std::vector<std::pair<std::string, std::string>> files;  // relative path, contents
};

Written const& Pages() {
    static Written written = [] {
        Written w;
        fs::path const folder = TheWorld().base / "reference";
        TheWorld().ExportInto(folder);
        for (auto const& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string contents((std::istreambuf_iterator<char>(in)), {});
            w.files.emplace_back(fs::relative(entry.path(), folder).string(), contents);
        }
        return w;
    }();
    return written;
}

void BM_FirstExport(benchmark::State& state) {
    // The document is built once, outside the timing.
    TheWorld();
    int run = 0;
    for (auto _ : state) {
        fs::path const folder = TheWorld().base / ("first" + std::to_string(run++));
        TheWorld().ExportInto(folder);
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(Pages().files.size());
}
BENCHMARK(BM_FirstExport)->Unit(benchmark::kMillisecond);

void BM_FloorWrite(benchmark::State& state) {
    Written const& pages = Pages();
    int run = 0;
    for (auto _ : state) {
        fs::path const folder = TheWorld().base / ("floor" + std::to_string(run++));
        for (auto const& [path, contents] : pages.files) {
            fs::path const file = folder / path;
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << contents;
        }
        state.PauseTiming();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FloorWrite)->Unit(benchmark::kMillisecond);

void BM_UnchangedExport(benchmark::State& state) {
    Pages();
    fs::path const folder = TheWorld().base / "reference";
    for (auto _ : state) TheWorld().ExportInto(folder);
}
BENCHMARK(BM_UnchangedExport)->Unit(benchmark::kMillisecond);

void BM_FloorRead(benchmark::State& state) {
    Written const& pages = Pages();
    fs::path const folder = TheWorld().base / "reference";
    for (auto _ : state) {
        size_t bytes = 0;
        for (auto const& [path, contents] : pages.files) {
            std::ifstream in(folder / path, std::ios::binary);
            std::string read((std::istreambuf_iterator<char>(in)), {});
            bytes += read.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_FloorRead)->Unit(benchmark::kMillisecond);

// Exports whose cost should grow with the notes and the depth, not faster: a container of notes
// that all share a name (each page is named after the others' names with a number), and a chain
// of containers one inside the next (each page's path is as long as its depth). Each is built once
// per size, outside the timing; the ratio between sizes is what to watch (1,000 to 16,000 notes
// is 16 times as many; a chain of 990 is about 8 times one of 125).
struct Shaped {
    enum class Shape { kSameNames, kChain };

    Shaped(Shape shape, int count) {
        StIgnoreChanges quiet(&doc);
        Node* root = doc.GetRoot();
        Node* templates = AddTemplate(doc, "<html><body><h1>^title^</h1>^text^</body></html>\n");
        if (shape == Shape::kSameNames) {
            Node* box = Node::Create("box", root, templates, 0, 0, false);
            Node* note = nullptr;
            for (int n = 0; n < count; ++n) note = Node::Create("note", box, note, 0, 0, false);
        } else {
            Node* parent = root;
            Node* elder = templates;
            for (int n = 0; n < count; ++n) {
                parent = Node::Create("c", parent, elder, 0, 0, false);
                elder = nullptr;
            }
        }
        base = fs::temp_directory_path() /
               ("plx-bench-shaped-" + std::to_string(::getpid()) + "-" + std::to_string(count));
        fs::remove_all(base);
    }
    ~Shaped() { fs::remove_all(base); }

    Hypertext doc;
    fs::path base;
};

void RunShaped(benchmark::State& state, Shaped::Shape shape) {
    Shaped world(shape, static_cast<int>(state.range(0)));
    int run = 0;
    for (auto _ : state) {
        ExportInto(world.doc, world.base / std::to_string(run));
        state.PauseTiming();
        fs::remove_all(world.base / std::to_string(run++));
        state.ResumeTiming();
    }
    state.counters["notes"] = static_cast<double>(state.range(0));
}

void BM_SameNamedNotes(benchmark::State& state) { RunShaped(state, Shaped::Shape::kSameNames); }
BENCHMARK(BM_SameNamedNotes)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// A floor for a shape: `write` puts as many small pages as asked for into a fresh folder, as
// plainly as can be.
void RunFloor(benchmark::State& state,
              std::function<void(fs::path, std::string const& page, int64_t count)> const& write) {
    fs::path const base =
        fs::temp_directory_path() / ("plx-bench-floor-" + std::to_string(::getpid()));
    std::string const page(60, 'x');
    int run = 0;
    for (auto _ : state) {
        fs::path const folder = base / std::to_string(run++);
        fs::create_directories(folder);
        write(folder, page, state.range(0));
        state.PauseTiming();
        fs::remove_all(base);
        state.ResumeTiming();
    }
}

// The same-named notes' floor: the pages in one folder.
void BM_SameNamedNotesFloor(benchmark::State& state) {
    RunFloor(state, [](fs::path folder, std::string const& page, int64_t count) {
        folder /= "box";
        fs::create_directory(folder);
        for (int64_t n = 0; n < count; ++n)
            std::ofstream(folder / ("note_" + std::to_string(n) + ".html"), std::ios::binary)
                << page;
    });
}
BENCHMARK(BM_SameNamedNotesFloor)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_NestedChain(benchmark::State& state) { RunShaped(state, Shaped::Shape::kChain); }
BENCHMARK(BM_NestedChain)->Arg(125)->Arg(250)->Arg(500)->Arg(990)->Unit(benchmark::kMillisecond);

// The chain's floor: each page written, and the next folder made, by its whole path. Every
// call on a path walks all of its folders, so even this grows with the square of the depth.
void BM_NestedChainFloor(benchmark::State& state) {
    RunFloor(state, [](fs::path folder, std::string const& page, int64_t count) {
        for (int64_t n = 0; n < count; ++n) {
            std::ofstream(folder / "c.html", std::ios::binary) << page;
            folder /= "c";
            fs::create_directory(folder);
        }
    });
}
BENCHMARK(BM_NestedChainFloor)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond);

// The chain's floor when every call names one entry of a folder held open: each page written and
// the next folder made and opened relative to its parent's descriptor, as a walk would that never
// names a whole path. This one grows with the depth alone; the gap between the two floors is what
// whole-path calls cost a deep export.
void BM_NestedChainFloorAt(benchmark::State& state) {
    RunFloor(state, [](fs::path folder, std::string const& page, int64_t count) {
        int at = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int64_t n = 0; n < count && at >= 0; ++n) {
            int const fd = ::openat(at, "c.html", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd >= 0) {
                benchmark::DoNotOptimize(::write(fd, page.data(), page.size()));
                ::close(fd);
            }
            ::mkdirat(at, "c", 0777);
            int const next = ::openat(at, "c", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ::close(at);
            at = next;
        }
        if (at >= 0) ::close(at);
    });
}
BENCHMARK(BM_NestedChainFloorAt)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(990)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plx
