// Finding a note by name among 100,000 through the document's name index (its cache fresh, as
// after a rebuild), beside std::map<std::string, Node*>::find over the same names. Each iteration
// is one look-up of a name taken in a shuffled order; the last pair looks up names that no note
// has.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeIndex.h"
#include "model/StIgnoreChanges.h"

namespace plx {
namespace {

constexpr std::size_t kNotes = 100000;

struct World {
    World() {
        StIgnoreChanges quiet(&doc);
        Node* root = doc.GetRoot();
        // A thousand containers of a hundred: names are not all siblings of the root.
        Node* lastContainer = nullptr;
        Node* container = nullptr;
        Node* elder = nullptr;
        for (std::size_t i = 0; i < kNotes; ++i) {
            std::string const name = "note " + std::to_string(i);
            Node* note = nullptr;
            if (i % 100 == 0) {
                note = Node::Create(name.c_str(), root, lastContainer, 0, 0, false);
                lastContainer = container = note;
                elder = nullptr;
            } else {
                note = Node::Create(name.c_str(), container, elder, 0, 0, false);
                elder = note;
            }
            names.push_back(name);
            missing.push_back("absent " + std::to_string(i));
        }
        // Made in one go once the notes exist, as the index's cache is.
        for (Node* note = root->Son(); note; note = note->Next()) map.emplace(note->Name(), note);
        std::mt19937 random(11);
        std::shuffle(names.begin(), names.end(), random);
        doc.GetIndex()->RebuildNameCache();
    }

    Hypertext doc;
    std::map<std::string, Node*> map;
    std::vector<std::string> names;
    std::vector<std::string> missing;
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

template <class Find>
void EachName(benchmark::State& state, std::vector<std::string> const& names, Find find) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(find(names[i]));
        if (++i == names.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NodeIndexFind(benchmark::State& state) {
    World& world = TheWorld();
    NodeIndex const& index = *world.doc.GetIndex();
    EachName(state, world.names, [&](std::string const& name) { return index.Find(name); });
}

void BM_StdMapFind(benchmark::State& state) {
    World& world = TheWorld();
    EachName(state, world.names, [&](std::string const& name) { return world.map.find(name); });
}

void BM_NodeIndexFindMissing(benchmark::State& state) {
    World& world = TheWorld();
    NodeIndex const& index = *world.doc.GetIndex();
    EachName(state, world.missing, [&](std::string const& name) { return index.Find(name); });
}

void BM_StdMapFindMissing(benchmark::State& state) {
    World& world = TheWorld();
    EachName(state, world.missing, [&](std::string const& name) { return world.map.find(name); });
}

BENCHMARK(BM_NodeIndexFind);
BENCHMARK(BM_StdMapFind);
BENCHMARK(BM_NodeIndexFindMissing);
BENCHMARK(BM_StdMapFindMissing);

}  // namespace
}  // namespace plx
