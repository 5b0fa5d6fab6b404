// Links from bytes: note rectangles (any doubles, infinite and NaN among them), which notes the
// links join, pad codes, style bits, widths, labels, label offsets, guards, arrow kinds, a map
// scale, a label size and a port, gathered for the shown container, laid out, drawn into a
// recording context and a small image, hit-tested, animated and closed. Nothing may crash or
// hang on what a document says.
//
// Links plx_gui: it draws through the interface's drawing context.

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInterface.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/links/MapLayout.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Offscreen.h"
#include "drawing/paint/RecordingDC.h"
#include "mapview/LinkAnimator.h"
#include "model/CLink.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeSelection.h"
#include "platform/core/Log.h"

namespace {

using namespace plx;

class Host : public PlxMapItemHolder, public LayoutHolder {
public:
    double MapScale() const override { return scale; }
    double Margin() const override { return 0; }
    Node* Parent() const override { return parent; }
    SRect PortRect() const override { return port; }
    SRect BoundingBox() const override { return SRect(); }
    void SetFrameWithOffset(SRect const&, SPoint const&) override {}
    void RecycleView(LayoutInfo*) override {}
    void InstallViewIfVisible(LayoutInfo*) override {}
    bool HasLinks() const override { return true; }
    bool IsTimeline() const override { return timeline; }
    bool IsReading() const override { return reading; }
    double LinkLabelSize() const override { return labelSize; }
    NodeVector SelectedNotes() const override { return selected; }
    bool IsKeyWindow() const override { return true; }
    LayoutInfo* InfoFor(Node const* note) override { return map.Get(note); }
    LayoutMap* GetLayout() override { return &map; }

    mutable LayoutMap map;
    double scale = 32;
    double labelSize = 10;
    bool timeline = false;
    bool reading = false;
    Node* parent = nullptr;
    SRect port;
    NodeVector selected;
};

// Reads the input front to back; past its end every read answers zero.
class Bytes {
public:
    Bytes(uint8_t const* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    double Double() {
        uint8_t raw[8] = {};
        for (uint8_t& b : raw) b = Byte();
        double d;
        std::memcpy(&d, raw, sizeof d);
        return d;
    }
    // Small numbers most of the time, any double now and then.
    double Number() {
        uint8_t const kind = Byte();
        if (kind < 200) return double(int8_t(Byte())) * 8;
        return Double();
    }
    std::string Text() {
        std::string text;
        for (uint8_t n = Byte() % 12; n > 0; --n) text += char(Byte() % 95 + 32);
        return text;
    }

private:
    uint8_t const* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

// One document for the whole run: six notes on the shown map, two elsewhere. Each input makes
// its own links and takes them away again.
struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* root = document->GetRoot();
    Node* elsewhere = Node::Create("elsewhere", root, nullptr, 0, 0, false);
    std::vector<Node*> notes = [this] {
        std::vector<Node*> made;
        for (int i = 0; i < 8; ++i) {
            Node* parent = i < 6 ? root : elsewhere;
            made.push_back(Node::Create("n", parent, parent->YoungestSon(), 0, 0, false));
        }
        return made;
    }();
};

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QGuiApplication, World>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    Bytes in(data, size);
    World& world = fuzz::TheWorld<World>();
    Hypertext* document = world.document.get();
    Host host;
    host.parent = world.root;
    host.scale = in.Number();
    host.labelSize = in.Number();
    host.timeline = in.Byte() & 1;
    host.reading = in.Byte() & 1;
    host.port = SRect(in.Number(), in.Number(), in.Number(), in.Number());
    if (in.Byte() & 1) host.port = SRect(-1e6, -1e6, 1e6, 1e6);

    std::vector<Node*> const& notes = world.notes;
    for (Node* note : notes) {
        if (in.Byte() % 8 == 0) continue;  // not laid out
        double const left = in.Number();
        double const top = in.Number();
        host.map.CreateFor(note)->SetFrame(SRect(left, top, left + in.Number(), top + in.Number()));
    }
    std::vector<Link*> made;
    for (int n = in.Byte() % 12; n > 0; --n) {
        Node* source = notes[in.Byte() % notes.size()];
        Node* destination = notes[in.Byte() % notes.size()];
        std::string const label = in.Text();
        std::string const guard = in.Byte() & 1 ? "$Checked" : "";
        Link* link = new CLink(document, label.c_str(), guard.c_str(), source, destination);
        made.push_back(link);
        link->SetStyle(LinkStyle(int(in.Byte()) << 3 | int(in.Byte() & 1) << 8));
        link->SetLinkWidth(in.Number());
        link->SourcePad(in.Byte() % 10);
        link->DestPad(in.Byte() % 10);
        link->ArrowType(in.Byte() % 3);
        link->SetLabelOffset(SPoint(in.Number(), in.Number()));
        link->AnimationState(layout::SaturatingInt(in.Double()));
        link->Dragging(in.Byte() % 2);
    }
    if (!notes.empty() && (in.Byte() & 1)) {
        NodeSelection(notes[0]).Select();
        host.selected = {notes[0]};
    }

    {
        LinkAnimator animator(host, host);
        animator.UpdateLinks();
        // A link deleted before the view hears of it, as a rule on the worker may.
        if (!made.empty() && (in.Byte() & 1)) {
            made.back()->Delete();
            made.pop_back();
        }
        RecordingDC recording;
        animator.Draw(&recording);
        Offscreen image(SRect(0, 0, 64, 64));
        if (std::unique_ptr<DC> dc = image.CreateDC()) animator.Draw(dc.get());
        image.Finish();
        for (int n = in.Byte() % 4; n > 0; --n) {
            SPoint const p(in.Number(), in.Number());
            if (LinkInfo* hit = animator.LinkAt(p)) {
                std::unique_ptr<LinkInfo> clone = hit->Clone();
                clone->LabelOffset(SPoint(in.Number(), in.Number()));
                animator.UpdateLinkHighlight(*clone);
            }
            animator.HighlightLinkAt(p);
            animator.RemoveHighlights();
        }
        animator.Animate();
        animator.ScaleHasChanged();
        animator.Draw(&recording);
        animator.WillClose();
    }
    for (Link* link : made) link->Delete();
    NodeSelection(notes[0]).Deselect();
    return 0;
}
