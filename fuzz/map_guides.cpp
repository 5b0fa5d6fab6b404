// Links plx_gui
// The map's guides on whatever a document may hold: bytes become a small map (positions and
// sizes on a grid or not numbers at all, shapes with "oval" among them, adornments with title
// sizes, the map's scale) and a note dragged or resized across it. Snapping the drag, the four
// edge snaps in any order and drawing the guides into a recording context never crash, never
// write a value that is not finite into a note's position or size, and a snapped drag on a sane
// map never answers one.

#include <QApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzInterface.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/RecordingDC.h"
#include "mapinteraction/PlxMapKibbitzers.h"
#include "model/Adornment.h"
#include "model/NodeFacade.h"
#include "model/StIgnoreChanges.h"
#include "support/GuidesMap.h"

namespace {

// Positions and sizes step by this much of a map unit.
constexpr double kStep = 0.125;

using namespace plx;

constexpr int kNotes = 16;
constexpr int kAdornments = 3;
char const* const kShapes[] = {"", "oval", "Oval", "rectangle", "circle"};
double const kScales[] = {32, 16, 64, 8, 256, 1, 0.5};

bool Finite(Node* note) {
    NodeFacade const facade(note);
    for (char const* name : {"Xpos", "Ypos", "Width", "Height"}) {
        if (!std::isfinite(facade.GetDouble(name))) return false;
    }
    return true;
}

struct World {
    World() {
        StIgnoreChanges quiet(map.document.get());
        for (int i = 0; i < kAdornments; ++i) {
            notes.push_back(
                Adornment::Create(map.container, map.container->YoungestSon(), 0, 0, false));
        }
        for (int i = kAdornments; i < kNotes; ++i) notes.push_back(map.Add("n", 0, 0, 1, 1));
    }
    test::GuidesMap map;
    std::vector<Node*> notes;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QApplication, World>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    fuzz::FuzzBytes in(data, size);
    World& world = fuzz::TheWorld<World>();
    test::GuidesMap& m = world.map;
    double const scale = in.Pick(kScales);
    m.map->SetMapScale(scale);
    for (Node* note : world.notes) {
        NodeFacade facade(note);
        facade.SetDouble("Xpos", in.Number(kStep));
        facade.SetDouble("Ypos", in.Number(kStep));
        facade.SetDouble("Width", in.Number(kStep));
        facade.SetDouble("Height", in.Number(kStep));
        facade.Set("Shape", in.Pick(kShapes));
    }
    m.Lay();
    for (int i = 0; i < kAdornments; ++i)
        m.map->InfoFor(world.notes[static_cast<size_t>(i)])->SetTextSize(in.Number(kStep));

    Node* dragged = world.notes[in.Byte() % kNotes];
    LayoutInfo* info = m.map->InfoFor(dragged);
    bool const wasFinite = Finite(dragged);
    uint8_t const gesture = in.Byte();
    RecordingDC dc;
    m.guides->Draw(info, &dc);
    if (gesture % 2 == 0) {
        SRect const body = info->BodyFrame();
        SPoint const proposed(body.Left() + in.Number(kStep), body.Top() + in.Number(kStep));
        SPoint const to = m.guides->Snap(info, proposed);
        bool const sane = std::isfinite(proposed.x) && std::isfinite(proposed.y);
        if (sane && !(std::isfinite(to.x) && std::isfinite(to.y))) std::abort();
    } else {
        // The edges a handle moves, in the order the handle snaps them.
        if (gesture & 2) m.guides->SnapLeft(info);
        if (gesture & 4) m.guides->SnapRight(info);
        if (gesture & 8) m.guides->SnapTop(info);
        if (gesture & 16) m.guides->SnapBottom(info);
    }
    m.guides->Draw(info, &dc);
    if (wasFinite && !Finite(dragged)) std::abort();
    return 0;
}
