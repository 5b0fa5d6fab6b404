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

#include "FuzzInterface.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/RecordingDC.h"
#include "mapinteraction/PlxMapKibbitzers.h"
#include "model/Adornment.h"
#include "model/NodeFacade.h"
#include "model/StIgnoreChanges.h"
#include "support/GuidesMap.h"

namespace {

using namespace plx;

class Bytes {
public:
    Bytes(uint8_t const* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Mostly quarter units near the origin, sometimes the awkward numbers.
    double Number() {
        uint8_t const kind = Byte();
        switch (kind % 24) {
            case 0:
                return std::numeric_limits<double>::quiet_NaN();
            case 1:
                return std::numeric_limits<double>::infinity();
            case 2:
                return -std::numeric_limits<double>::infinity();
            case 3:
                return 1e300;
            case 4:
                return -1e-300;
            case 5: {
                double raw = 0;
                for (size_t i = 0; i < sizeof raw; ++i) {
                    uint8_t const b = Byte();
                    std::memcpy(reinterpret_cast<char*>(&raw) + i, &b, 1);
                }
                return raw;
            }
            default:
                return (static_cast<int>(Byte()) - 64) / 8.0;
        }
    }

private:
    uint8_t const* data_;
    size_t size_;
    size_t at_ = 0;
};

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

World& TheWorld() {
    static World* world = new World;  // for the whole run
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    plx::fuzz::StartInterface<QApplication>(argc, argv);
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    Bytes in(data, size);
    World& world = TheWorld();
    test::GuidesMap& m = world.map;
    double const scale = kScales[in.Byte() % (sizeof kScales / sizeof *kScales)];
    m.map->SetMapScale(scale);
    for (Node* note : world.notes) {
        NodeFacade facade(note);
        facade.SetDouble("Xpos", in.Number());
        facade.SetDouble("Ypos", in.Number());
        facade.SetDouble("Width", in.Number());
        facade.SetDouble("Height", in.Number());
        facade.Set("Shape", kShapes[in.Byte() % (sizeof kShapes / sizeof *kShapes)]);
    }
    m.Lay();
    for (int i = 0; i < kAdornments; ++i)
        m.map->InfoFor(world.notes[static_cast<size_t>(i)])->SetTextSize(in.Number());

    Node* dragged = world.notes[in.Byte() % kNotes];
    LayoutInfo* info = m.map->InfoFor(dragged);
    bool const wasFinite = Finite(dragged);
    uint8_t const gesture = in.Byte();
    RecordingDC dc;
    m.guides->Draw(info, &dc);
    if (gesture % 2 == 0) {
        SRect const body = info->BodyFrame();
        SPoint const proposed(body.Left() + in.Number(), body.Top() + in.Number());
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
