#pragma once

// What the layout benchmarks share: the offscreen application with animations off, a document
// whose shown container sits on a headless host of fixed values, a timed layout pass, a timed
// walk measuring the container's notes, and the loop that times passes beside their floor in
// the same run and reports both with their ratio (pass / floor). Header only: each benchmark is
// one program.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <memory>
#include <mutex>

#include "OffscreenApplication.h"
#include "graphics/SRect.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/qt/AnimationContext.h"
#include "support/HeadlessMapHost.h"

namespace plx::bench {

// The program's application, painting offscreen, with animations off so a pass never waits.
inline void StartLayoutApplication(char const* program) {
    EnsureApplication<QGuiApplication>(program);
    platform::AnimationContext::SetAnimations(platform::Animations::Off);
}

template <class Work>
double Millis(Work const& work) {
    auto const start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Which of a pass's stages a benchmark times.
enum class PassStages { kPrepareAndLayout, kPrepareLayoutAndFinish };

// Whether each timed pass starts from an empty layout map (every record made and every title
// measured) or from the records the previous pass left.
enum class Records { kCold, kWarm };

// Which notes a measuring floor walks.
enum class Walk { kChildren, kDescendants };

// A document, the container the host shows, and a layout policy laying it out at a scale of 32.
template <class Policy>
struct LayoutWorld {
    LayoutWorld(double margin, SRect const& port) : host(32, margin, port) {}

    void Show(Node* shown) {
        container = shown;
        host.parent = shown;
    }

    // Milliseconds of one pass.
    double Pass(PassStages stages = PassStages::kPrepareLayoutAndFinish) {
        return Millis([&] {
            policy.Prepare(&host, &host, container);
            policy.Layout(&host, &host, container);
            if (stages == PassStages::kPrepareLayoutAndFinish) {
                policy.Finish(&host, &host, container);
            }
        });
    }

    // Milliseconds of summing what `measure` answers for each note the walk reaches, in outline
    // order.
    template <class Measure>
    double MeasuringFloor(Walk walk, Measure const& measure) const {
        return Millis([&] {
            double sum = 0;
            if (walk == Walk::kChildren) {
                for (Node* note = NodeFacade(container).Son(); note;
                     note = NodeFacade(note).Brother()) {
                    sum += measure(note);
                }
            } else {
                Node* const stop = NodeFacade(container).Sentinel();
                for (Node* note = NodeFacade(container).Son(); note && note != stop;
                     note = NodeFacade(note).Next()) {
                    sum += measure(note);
                }
            }
            benchmark::DoNotOptimize(sum);
        });
    }

    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* container = nullptr;
    test::HeadlessMapHost host;
    Policy policy;
};

// Milliseconds per pass of each, and the pass's time as a ratio of the floor's in the same run.
inline void ReportAgainstFloor(benchmark::State& state, double pass, double floor) {
    double const runs = double(state.iterations());
    state.counters["pass_ms"] = pass / runs;
    state.counters["floor_ms"] = floor / runs;
    state.counters["ratio"] = pass / floor;
}

// Times whole passes beside the floor (a callable answering its own milliseconds), holding the
// document's lock throughout.
template <class Policy, class Floor>
void RunAgainstFloor(benchmark::State& state, LayoutWorld<Policy>& world, Records records,
                     Floor const& floor) {
    std::lock_guard<Node::ModelLock> hold(world.document->Lock());
    if (records == Records::kWarm) world.Pass();
    double pass = 0;
    double floorMs = 0;
    for (auto _ : state) {
        if (records == Records::kCold) world.host.map.Clear();
        pass += world.Pass();
        floorMs += floor();
    }
    ReportAgainstFloor(state, pass, floorMs);
}

}  // namespace plx::bench
