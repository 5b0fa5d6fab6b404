// A tree of notes from bytes, with weights from bytes (negative, 0, not a number, infinite,
// huge) read through a weight expression, laid out as a treemap in a port and at a zoom factor
// (within the map's range) from bytes. Nothing may crash, every frame must be finite, and every
// note's frame must lie inside its container's.
//
// Links plx_gui: the treemap's layout is the interface's.

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzInterface.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapview/PlxMapScale.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/HeadlessMapHost.h"
#include "views/treemap/TreemapLayoutPolicy.h"

namespace {

using namespace plx;

constexpr int kMostNotes = 48;

char const* const kExpressions[] = {"$Width", "$Width*1e300", "1/0", "0-$Width", "", "$Height"};

bool Finite(SRect const& r) {
    return std::isfinite(r.Left()) && std::isfinite(r.Top()) && std::isfinite(r.Width()) &&
           std::isfinite(r.Height());
}

// Inside, give or take the rounding of sums of shares.
bool Inside(SRect const& inner, SRect const& outer) {
    double const slack = 1e-9 * (std::fabs(outer.Width()) + std::fabs(outer.Height()) +
                                 std::fabs(outer.Left()) + std::fabs(outer.Top())) +
                         1e-9;
    return inner.Left() >= outer.Left() - slack && inner.Top() >= outer.Top() - slack &&
           inner.Right() <= outer.Right() + slack && inner.Bottom() <= outer.Bottom() + slack;
}

double FiniteOr(double value, double otherwise) { return std::isfinite(value) ? value : otherwise; }

// One document for the run: making one for every input would cost more than the layout. Its
// notes are hung into a new tree for every input.
struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* top = Node::Create("top", document->GetRoot(), nullptr, 0, 0, false);
    std::vector<Node*> pool;
    World() {
        for (int i = 0; i < kMostNotes; ++i)
            pool.push_back(Node::Create("n", top, top->YoungestSon(), 0, 0, false));
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QGuiApplication, World>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    fuzz::FuzzBytes bytes(data, size);
    World& world = fuzz::TheWorld<World>();
    Node* const top = world.top;
    // A port as the platform gives one (finite), at a zoom factor the map allows.
    double const width = FiniteOr(bytes.Number(16), 400);
    double const height = FiniteOr(bytes.Number(16), 300);
    double const scale = std::clamp(FiniteOr(bytes.Number(4), PlxMapScale::kStandardScale),
                                    PlxMapScale::kMinScale, PlxMapScale::kMaxScale);
    char const* expression = kExpressions[bytes.Byte() % std::size(kExpressions)];
    int const count = bytes.Byte() % kMostNotes;
    for (Node* note : world.pool) note->Unhook();
    // The notes not in this input's tree wait beside it, under the document's root.
    std::vector<Node*> notes{top};
    for (int i = 0; i < kMostNotes; ++i) {
        Node* note = world.pool[std::size_t(i)];
        if (i >= count) {
            world.document->GetRoot()->AddYoungestSon(note);
            continue;
        }
        notes[bytes.Byte() % notes.size()]->AddYoungestSon(note);
        NodeFacade(note).SetDouble("Width", bytes.Number(1));
        notes.push_back(note);
    }

    test::HeadlessMapHost host(scale, 0, SRect(0, 0, width, height));
    host.parent = top;
    TreemapLayoutPolicy policy;
    policy.SetWeightExpression(expression);
    policy.Prepare(&host, &host, top);
    policy.Layout(&host, &host, top);

    for (Node* note : notes) {
        LayoutInfo* info = host.InfoFor(note);
        if (!info->IsValid() || !info->InUse()) continue;
        if (!Finite(info->Frame())) std::abort();
        if (!std::isfinite(info->TreemapWeight())) std::abort();
        if (note == top) continue;
        LayoutInfo* parent = host.InfoFor(NodeFacade(note).Father());
        if (parent->IsValid() && parent->InUse() && !Inside(info->Frame(), parent->Frame()))
            std::abort();
    }
    (void)policy.NodeHitBy(top, SPoint(width / 2, height / 2));
    return 0;
}
