// Sorting 10,000 sibling notes by two attributes (a text with 20 values, then a number) with the
// comparator the program sorts containers with, beside std::stable_sort of the same keys read
// beforehand into plain structs. Both sort the same starting order with std::stable_sort and count
// their comparisons; the counter ns_per_comparison is the time of one sort divided by its
// comparisons, in real time. The comparator runs twice: with the model lock held (as the sort queue
// does: comparisons run in place) and without (each comparison crosses to the comparison queue).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "attributes/Attribute.h"
#include "attributes/Props.h"
#include "model/AttributeValueComparator.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/StIgnoreChanges.h"

namespace plx {
namespace {

constexpr std::size_t kChildren = 10000;

struct Keys {
    std::string status;
    double rank;
};

struct World {
    World() {
        Props* props = doc.GetProps();
        status =
            props->CreateBasicAttribute("SortStatus", props->Root(), true, AttributeType::kString);
        rank = props->CreateBasicAttribute("SortRank", props->Root(), true, AttributeType::kNumber);
        StIgnoreChanges quiet(&doc);
        Node* container = Node::Create("container", doc.GetRoot(), nullptr, 0, 0, false);
        std::mt19937 random(7);
        Node* elder = nullptr;
        for (std::size_t i = 0; i < kChildren; ++i) {
            // Appended, not added to a literal: GCC 12 warns falsely about the latter.
            std::string name = "n";
            name += std::to_string(i);
            Node* note = Node::Create(name.c_str(), container, elder, 0, 0, false);
            std::string value = "status ";
            value += std::to_string(random() % 20);
            double const number = static_cast<double>(random() % 1000);
            note->Set("SortStatus", value);
            note->SetDouble("SortRank", number);
            children.push_back(note);
            keys.push_back({value, number});
            elder = note;
        }
    }

    Hypertext doc;
    Attribute* status = nullptr;
    Attribute* rank = nullptr;
    std::vector<Node*> children;
    std::vector<Keys> keys;
};

World& TheWorld() {
    static World* world = new World();
    return *world;
}

void Report(benchmark::State& state, std::int64_t comparisons) {
    state.counters["comparisons_per_sort"] =
        benchmark::Counter(static_cast<double>(comparisons) / double(state.iterations()));
    state.counters["ns_per_comparison"] =
        benchmark::Counter(static_cast<double>(comparisons),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SortNotes(benchmark::State& state, bool holdLock) {
    World& world = TheWorld();
    AttributeValueComparator const comparator(
        world.status, world.rank, AttributeValueComparator::Direction::kForward,
        AttributeValueComparator::Direction::kForward, "", "");
    std::int64_t comparisons = 0;
    std::unique_lock<Node::ModelLock> hold(world.doc.Lock(), std::defer_lock);
    if (holdLock) hold.lock();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Node*> notes = world.children;
        state.ResumeTiming();
        std::stable_sort(notes.begin(), notes.end(), [&](Node* a, Node* b) {
            ++comparisons;
            return comparator(static_cast<Node const*>(a), static_cast<Node const*>(b));
        });
        benchmark::DoNotOptimize(notes.data());
    }
    Report(state, comparisons);
}

void BM_ComparatorHoldingTheModelLock(benchmark::State& state) { SortNotes(state, true); }
void BM_ComparatorThroughTheComparisonQueue(benchmark::State& state) { SortNotes(state, false); }

void BM_StableSortOfPreReadKeys(benchmark::State& state) {
    World& world = TheWorld();
    std::int64_t comparisons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Keys const*> keys;
        keys.reserve(world.keys.size());
        for (Keys const& k : world.keys) keys.push_back(&k);
        state.ResumeTiming();
        std::stable_sort(keys.begin(), keys.end(), [&](Keys const* a, Keys const* b) {
            ++comparisons;
            if (int const c = a->status.compare(b->status)) return c < 0;
            return a->rank < b->rank;
        });
        benchmark::DoNotOptimize(keys.data());
    }
    Report(state, comparisons);
}

// Real time: comparisons through the queue spend theirs on another thread.
BENCHMARK(BM_ComparatorHoldingTheModelLock)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComparatorThroughTheComparisonQueue)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StableSortOfPreReadKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace plx
