// Timeline attributes from bytes on a few notes and their container (dates from the far past to
// the far future and never, any band, the range, labels, the start and end attribute names,
// read-only), then a layout pass of the timeline, a drawing pass of every item into a recording
// context, hit tests and drag steps. Nothing may crash or hang, and every frame stays finite.
//
// Links plx_gui: it measures and draws with the interface's fonts.

#include <QGuiApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzInterface.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/RecordingDC.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/HeadlessMapHost.h"
#include "views/timeline/TimelineDrawingPolicy.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace {

using namespace plx;

// Lays out, draws, hit-tests and drags a small timeline whose attributes come from the input.
// World keeps one container and its notes between inputs, so each run writes attributes first,
// works through a map host in an inner block, and removes the attributes at the end. One byte
// cursor feeds all the stages in turn: container settings, then each note's dates and band, the
// zoom, the drawing and the drag. Frames are tested once after the layout and again after the
// drag.
constexpr int kNotes = 6;

char const* const kDates[] = {"StartDate", "EndDate", "DueDate"};
char const* const kDateTexts[] = {"never",    "1/1/2024",  "12/31/1899", "3/3/9999",
                                  "7/4/1776", "1/1/-4000", "",           "2/29/2024 13:45"};
char const* const kNames[] = {"StartDate", "EndDate", "DueDate", "Created", "", "NoSuchName"};
char const* const kLabels[] = {"", "a;b;c", ";;;", "one", "x;y;z;w;v;u;t;s"};

// Tests the four edges themselves, so a NaN or an infinity in any one of them fails the frame.
bool Finite(SRect const& r) {
    return std::isfinite(r.Left()) && std::isfinite(r.Top()) && std::isfinite(r.Right()) &&
           std::isfinite(r.Bottom());
}

struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* container = Node::Create("Container", document->GetRoot(), nullptr, 0, 0, false);
    std::vector<Node*> notes;
    World() {
        Node* elder = nullptr;
        for (int i = 0; i < kNotes; ++i) {
            std::string const name = "Note " + std::to_string(i);
            // The first five notes go under the container and the sixth under the first note,
            // giving the container one grandchild. By then notes.front() exists, since the list is
            // filled as the loop goes.
            elder = Node::Create(name.c_str(), i < kNotes - 1 ? container : notes.front(), elder, 0,
                                 0, false);
            notes.push_back(elder);
        }
    }
};

// A date: one of the texts, or seconds since 1970 from the bytes (any number, never included).
void SetDate(fuzz::FuzzBytes& bytes, NodeFacade note, char const* name) {
    uint8_t const kind = bytes.Byte();
    // Multiples of 3 choose a text. Otherwise odd kinds use a unit of one 365-day year and even
    // kinds one of a thousand: 3 is a text, 1 a year (31536000 seconds), 2 a thousand years.
    if (kind % 3 == 0) {
        note.Set(name, kDateTexts[bytes.Byte() % std::size(kDateTexts)]);
        return;
    }
    double const seconds = bytes.Number(86400.0 * 365.0 * (kind % 2 ? 1 : 1000));
    // A number that is not finite writes nothing, and the attribute then stays removed, as the
    // previous input's cleanup left it.
    if (std::isfinite(seconds)) note.SetTime(name, STime(seconds));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QGuiApplication, World>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    World& world = fuzz::TheWorld<World>();
    fuzz::FuzzBytes bytes(data, size);
    NodeFacade container(world.container);
    container.SetString("TimelineStartAttribute", kNames[bytes.Byte() % std::size(kNames)]);
    container.SetString("TimelineEndAttribute", kNames[bytes.Byte() % std::size(kNames)]);
    container.SetString("TimelineBandLabels", kLabels[bytes.Byte() % std::size(kLabels)]);
    container.SetBoolean("TimelineDescendants", bytes.Byte() % 2);
    // About half the byte values leave this end of the range unset, so the layout also runs with
    // one end or neither given.
    if (bytes.Byte() % 2) SetDate(bytes, container, "TimelineStart");
    if (bytes.Byte() % 2) SetDate(bytes, container, "TimelineEnd");
    for (Node* n : world.notes) {
        NodeFacade note(n);
        for (char const* name : kDates) SetDate(bytes, note, name);
        double const band = bytes.Number(1) * (bytes.Byte() % 4 ? 1 : 1e8);
        // The cast drops the fraction, so -2.7 gives band -2. Casting NaN or an infinity to long
        // is undefined in C++, so those become 0, as do sizes from 1e15 up.
        note.SetLong("TimelineBand",
                     std::isfinite(band) && std::fabs(band) < 1e15 ? static_cast<long>(band) : 0);
        note.SetBoolean("ReadOnly", bytes.Byte() % 5 == 0);
    }

    {
        test::HeadlessMapHost host(32, 32, SRect(0, 0, 800, 600));
        host.parent = world.container;
        TimelineLayoutPolicy layout;
        // Passed on as it comes, without the finiteness test that dates and bands get.
        double const zoom = bytes.Number(0.25);
        layout.Prepare(&host, &host, world.container);
        layout.Magnify(zoom);
        layout.Layout(&host, &host, world.container);
        layout.Finish(&host, &host, world.container);

        RecordingDC dc;
        TimelineDrawingPolicy drawing;
        drawing.SetDC(&dc);
        drawing.Finish(host.map, world.container, SRect(0, 0, 800, 600));
        for (Node* n : world.notes) {
            LayoutInfo* info = host.InfoFor(n);
            // A note without a valid layout entry has no frame to judge or draw. It also reads no
            // bytes here, so the next note takes them.
            if (!info->IsValid()) continue;
            if (!Finite(info->Frame())) {
                // The frame is printed before the abort, so the report shows which edge went
                // wrong.
                std::fprintf(stderr, "a frame is not finite: %s\n",
                             info->Frame().ToString().c_str());
                std::abort();
            }
            drawing.SetDC(&dc);
            info->SetTracking(bytes.Byte() % 3 == 0 ? kTimelineBody : 0);
            drawing.Draw(info, info->Frame(), host.map, bytes.Byte() % 2, false);
            // Tracking is cleared before the hit tests, so neither they nor the later drag start
            // from the state set for drawing.
            info->SetTracking(0);
            // The point is not tied to the item's frame, so hits and misses both occur. The part
            // is asked for with the item and again with none.
            SPoint const p(bytes.Number(8), bytes.Number(8));
            (void)drawing.GetPart(info, host.map, p);
            (void)drawing.GetPart(nullptr, host.map, p);
        }

        // Drag steps on one note; no step may leave it a date out of a never.
        Node* dragged = world.notes[bytes.Byte() % kNotes];
        LayoutInfo* info = host.InfoFor(dragged);
        if (info->IsValid()) {
            SPoint const to(bytes.Number(16), bytes.Number(16));
            SPoint const offset(bytes.Number(4), bytes.Number(4));
            layout.TrackDrag(info, to, offset, static_cast<signed char>(bytes.Byte() % 2));
            layout.TrackStartDate(info, bytes.Number(16), bytes.Number(4));
            layout.TrackEndDate(info, bytes.Number(16), bytes.Number(4));
            layout.MouseUp();
            // All the notes are tested again, not just the dragged one.
            for (Node* n : world.notes) {
                if (!Finite(host.InfoFor(n)->Frame())) std::abort();
            }
        }
        // The map is emptied while the notes still carry this input's attributes; their removal
        // comes after the host is gone.
        host.map.Clear();
    }

    // The notes outlive the input. A date or band left behind would reach the next run wherever
    // that run writes none, and a failure could then depend on earlier inputs.
    for (Node* n : world.notes) {
        NodeFacade note(n);
        for (char const* name : kDates) note.Remove(name);
        note.Remove("TimelineBand");
        note.Remove("ReadOnly");
    }
    for (char const* name : {"TimelineStartAttribute", "TimelineEndAttribute", "TimelineBandLabels",
                             "TimelineDescendants", "TimelineStart", "TimelineEnd"})
        container.Remove(name);
    return 0;
}
