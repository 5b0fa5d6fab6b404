// Effective-value reads over 1,000 notes (in cache) and 100,000 notes (memory-bound): a note's own
// value, a value inherited through a three-level prototype chain, and an attribute's default,
// each with the reader taking the model lock per read and with the reader holding it already;
// beside them one plain std::unordered_map look-up of the same (note, attribute) keys. Each
// iteration is one read. Then what writes cost, and the heap a note takes (counter
// heap_bytes_per_note: the note with its values, text, links and records, as the world made it).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "attributes/Attribute.h"
#include "attributes/Props.h"
#include "attributes/Value.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

struct Key {
    Node const* note;
    Attribute const* attribute;
    bool operator==(Key const& other) const {
        return note == other.note && attribute == other.attribute;
    }
};

struct KeyHash {
    std::size_t operator()(Key const& key) const {
        return std::hash<void const*>()(key.note) * 31 + std::hash<void const*>()(key.attribute);
    }
};

struct World {
    explicit World(std::size_t count) {
        Props* props = doc.GetProps();
        Attribute* rootAttribute = props->Root();
        props->CreateNameAttribute("Name", Props::kRootName);
        for (char const* name : {"Created", "Modified"})
            props->CreateBasicAttribute(name, rootAttribute, true, AttributeType::kDate);
        for (char const* name : {"Xpos", "Ypos"})
            props->CreateBasicAttribute(name, rootAttribute, true, AttributeType::kNumber);
        props->CreateBasicAttribute("ID", rootAttribute, true, AttributeType::kUnsigned);
        props->CreateBasicAttribute("Creator", rootAttribute, true, AttributeType::kString);
        own = props->CreateBasicAttribute("OwnWidth", rootAttribute, true, AttributeType::kNumber);
        inherited = props->CreateBasicAttribute("InheritedWidth", rootAttribute, true,
                                                AttributeType::kNumber);
        fallback = props->CreateBasicAttribute("DefaultWidth", rootAttribute, true,
                                               AttributeType::kNumber);
        fallback->SetDefault("42");
        extra =
            props->CreateBasicAttribute("ExtraWidth", rootAttribute, true, AttributeType::kNumber);

        // Nobody watches this document: its changes need not be dispatched.
        StIgnoreChanges quiet(&doc);
        Node* root = doc.GetRoot();
        Node* p3 = Node::Create("p3", root, nullptr, 0, 0, false);
        Node* p2 = Node::Create("p2", root, p3, 0, 0, false);
        Node* p1 = Node::Create("p1", root, p2, 0, 0, false);
        p2->SetPrototype(p3, false);
        p1->SetPrototype(p2, false);
        p3->SetDouble("InheritedWidth", 7);

        Node* elder = p1;
        notes.reserve(count);
        std::size_t const heapBefore = mallinfo2().uordblks;
        for (std::size_t i = 0; i < count; ++i) {
            std::string name = "n";
            name += std::to_string(i);
            Node* note = Node::Create(name.c_str(), root, elder, 0, 0, false);
            note->SetPrototype(p1, false);
            note->SetDouble("OwnWidth", static_cast<double>(i));
            notes.push_back(note);
            elder = note;
        }
        heapPerNote = double(mallinfo2().uordblks - heapBefore) / double(count);

        map.reserve(count * 2);
        for (Node* note : notes) {
            map[{note, own}] = note->Get(own);
            map[{note, inherited}] = note->Get(inherited);
        }
    }

    Hypertext doc;
    Attribute* own = nullptr;
    Attribute* inherited = nullptr;
    Attribute* fallback = nullptr;
    Attribute* extra = nullptr;
    double heapPerNote = 0;
    std::vector<Node*> notes;
    std::unordered_map<Key, Value const*, KeyHash> map;
};

// One world per size, made on first use and kept for the whole run.
World& TheWorld(benchmark::State const& state) {
    static std::unordered_map<std::size_t, World*> worlds;
    std::size_t count = static_cast<std::size_t>(state.range(0));
    World*& world = worlds[count];
    if (!world) world = new World(count);
    return *world;
}

// One read per iteration, cycling through the notes of the world for the state's size.
template <class Read>
void EachNote(benchmark::State& state, Read read) {
    World& world = TheWorld(state);
    std::size_t const count = world.notes.size();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read(world, i));
        if (++i == count) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void ReadEffective(benchmark::State& state, Attribute* World::*which) {
    EachNote(state,
             [which](World& world, std::size_t i) { return world.notes[i]->Get(world.*which); });
}

void BM_OwnValue(benchmark::State& state) { ReadEffective(state, &World::own); }
void BM_InheritedThreeLevels(benchmark::State& state) { ReadEffective(state, &World::inherited); }
void BM_Default(benchmark::State& state) { ReadEffective(state, &World::fallback); }

// As agents, export and drawing read: the caller holds the model lock for a unit of work, so each
// read enters a lock its thread holds already.
void ReadEffectiveHeld(benchmark::State& state, Attribute* World::*which) {
    std::lock_guard<Node::ModelLock> hold(TheWorld(state).doc.Lock());
    ReadEffective(state, which);
}

void BM_OwnValueLockHeld(benchmark::State& state) { ReadEffectiveHeld(state, &World::own); }
void BM_InheritedThreeLevelsLockHeld(benchmark::State& state) {
    ReadEffectiveHeld(state, &World::inherited);
}
void BM_DefaultLockHeld(benchmark::State& state) { ReadEffectiveHeld(state, &World::fallback); }

// The typed reader that agents use: the value held by a counted reference while it is converted.
void BM_GetDoubleInherited(benchmark::State& state) {
    EachNote(state, [](World& world, std::size_t i) {
        return world.notes[i]->GetDouble("InheritedWidth");
    });
}

void BM_UnorderedMapLookup(benchmark::State& state) {
    EachNote(state, [](World& world, std::size_t i) {
        return world.map.find({world.notes[i], i % 2 ? world.own : world.inherited});
    });
}

// The same look-up under a recursive mutex taken and left per read, as every effective-value read
// holds the document's model lock: the locked instructions keep reads from overlapping.
void BM_UnorderedMapLookupLocked(benchmark::State& state) {
    EachNote(state, [](World& world, std::size_t i) {
        std::lock_guard<Node::ModelLock> hold(world.doc.Lock());
        return world.map.find({world.notes[i], i % 2 ? world.own : world.inherited});
    });
}

// Replacing a note's own value: a new value made, compared with the one held and stored; the old
// one goes to the document's pool, whose batches the main queue frees (run here as the
// application's event loop would).
void BM_SetOwnValue(benchmark::State& state) {
    EachNote(state, [](World& world, std::size_t i) {
        world.notes[i]->Set(world.own, Value::ForDouble(double(i) + 0.5));
        if (i % 1024 == 0) platform::MainQueue::Get().RunPending();
        return i;
    });
}

// A value the note did not hold, added and taken away again.
void BM_AddAndRemoveOwnValue(benchmark::State& state) {
    EachNote(state, [](World& world, std::size_t i) {
        Node* note = world.notes[i];
        note->Set(world.extra, Value::ForDouble(double(i)));
        note->Remove(world.extra);
        if (i % 512 == 0) platform::MainQueue::Get().RunPending();
        return i;
    });
}

void BM_HeapPerNote(benchmark::State& state) {
    World& world = TheWorld(state);
    for (auto _ : state) benchmark::DoNotOptimize(world.heapPerNote);
    state.counters["heap_bytes_per_note"] = world.heapPerNote;
}

BENCHMARK(BM_UnorderedMapLookup)->Arg(1000)->Arg(100000);
BENCHMARK(BM_UnorderedMapLookupLocked)->Arg(1000)->Arg(100000);
BENCHMARK(BM_OwnValue)->Arg(1000)->Arg(100000);
BENCHMARK(BM_InheritedThreeLevels)->Arg(1000)->Arg(100000);
BENCHMARK(BM_Default)->Arg(1000)->Arg(100000);
BENCHMARK(BM_OwnValueLockHeld)->Arg(1000)->Arg(100000);
BENCHMARK(BM_InheritedThreeLevelsLockHeld)->Arg(1000)->Arg(100000);
BENCHMARK(BM_DefaultLockHeld)->Arg(1000)->Arg(100000);
BENCHMARK(BM_GetDoubleInherited)->Arg(1000)->Arg(100000);
BENCHMARK(BM_SetOwnValue)->Arg(1000)->Arg(100000);
BENCHMARK(BM_AddAndRemoveOwnValue)->Arg(1000)->Arg(100000);
BENCHMARK(BM_HeapPerNote)->Arg(100000);

}  // namespace
}  // namespace plx
