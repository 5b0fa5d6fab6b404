// Item views from bytes: a few notes whose shape, shadow, border, caption, name alignment, colour
// and lock attributes are texts from the input (numbers of any size, NaN and infinities among
// them), each installed in an item view at a frame from the input, updated, painted once with its
// shadow into a small image, and hit-tested on a grid. Nothing may crash, hang or paint for long
// on what a document says.
//
// Links plx_gui: item views are widgets.

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInterface.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapview/MapItemCaptionFormatter.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemShadow.h"
#include "mapview/MapItemView.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "platform/core/Log.h"

namespace {

using namespace plx;

class Bytes {
public:
    Bytes(uint8_t const* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Text() {
        std::string text;
        for (uint8_t n = Byte() % 16; n > 0; --n) text += char(Byte() % 95 + 32);
        return text;
    }
    // Mostly numbers, written as a document might (huge, negative, not numbers).
    std::string NumberText() {
        static char const* const kWords[] = {"nan", "inf", "-inf", "1e308", "-1e308", "1e-320",
                                             "0",   "-0",  "2",    "150",   "  7",    "4x"};
        uint8_t const kind = Byte();
        if (kind < 64) return kWords[Byte() % (sizeof kWords / sizeof *kWords)];
        if (kind < 200) return std::to_string(int(int8_t(Byte())) * (kind % 7 + 1));
        return Text();
    }

private:
    uint8_t const* data_;
    size_t size_;
    size_t at_ = 0;
};

// Paints a box with the note's colour and its title, as the map's policy will.
class BoxPolicy : public DrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override { return std::make_unique<BoxPolicy>(); }
    bool IsMap() const override { return true; }
    bool HasShadow() const override { return true; }
    bool HasCaption() const override { return true; }
    SRect ResizeHandleRect(LayoutInfo const*, int handle) const override {
        return SRect(handle * 4.0, 0, handle * 4.0 + 6, 6);
    }
    SRect BadgeRect(LayoutInfo const*, SRect const& r) const override {
        return SRect(r.Right() - 40, r.Top(), r.Right(), r.Top() + 50);
    }
    SRect CaptionRect(LayoutInfo const*, SRect const& r) const override {
        return SRect(r.Left(), r.Bottom(), r.Right(), r.Bottom() + 12);
    }
    void Draw(LayoutInfo const* info, SRect const& r, LayoutMap&, bool, bool) override {
        DC* dc = GetDC();
        paint::Fill(dc, r, info->GetColor("Color"));
        paint::DrawLineP(dc, TitleRect(info, r), info->Name(), Alignment::Left);
    }
};

class FuzzItemView : public MapItemView {
public:
    DrawingPolicy* GetDrawingPolicy() const override { return policy; }
    LayoutMap* Layout() const override { return layout; }
    double Margin() const override { return margin; }
    DrawingPolicy* policy = nullptr;
    LayoutMap* layout = nullptr;
    double margin = 32;
};

// The controller of a view the harness owns: no record, no map, so nothing to act on.
class NoController : public MapItemController {};

struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* root = document->GetRoot();
    std::vector<Node*> notes = [this] {
        std::vector<Node*> made;
        for (int i = 0; i < 3; ++i) {
            made.push_back(Node::Create("note", root, root->YoungestSon(), 0, 0, false));
        }
        return made;
    }();
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QApplication, World>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    static char const* const kNumbers[] = {"ShadowDistance", "ShadowBlur", "Border",
                                           "CaptionOpacity"};
    static char const* const kTexts[] = {
        "Shape",        "NameAlignment", "CaptionAlignment", "Color",  "ShadowColor",
        "CaptionColor", "Caption",       "BorderBevel",      "Shadow", "Lock"};
    Bytes in(data, size);
    World& world = fuzz::TheWorld<World>();
    BoxPolicy policy;
    LayoutMap layout;
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    for (Node* note : world.notes) {
        NodeFacade facade(note);
        for (char const* name : kNumbers) facade.Set(name, in.NumberText());
        for (char const* name : kTexts) {
            uint8_t const pick = in.Byte();
            if (pick < 96)
                facade.Set(name, in.Text());
            else if (pick < 128)
                facade.Set(name, "true");
            else if (pick < 140)
                facade.Set(name, "blur");
            else if (pick < 150)
                facade.Set(name, "transparent");
        }
        if (in.Byte() & 1) NodeSelection(note).Select();
        LayoutInfo* info = layout.CreateFor(note);
        double const w = in.Byte() * 2.0;
        double const h = in.Byte() * 2.0;
        info->SetFrame(SRect(0, 0, w, h));

        NoController controller;
        FuzzItemView view;
        view.SetController(&controller);
        view.policy = &policy;
        view.layout = &layout;
        view.margin = (in.Byte() % 5) * 16.0;
        view.WillInstall(info);
        view.UpdateValues();
        view.ShadowHelper()->UpdateFilters();
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            view.PaintItem(painter, MapItemView::Reading::kNo, MapItemView::KeyWindow::kYes,
                           SRect(0, 0, 96, 96));
        }
        // A 12 x 12 grid over the frame and a little beyond.
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 12; ++j) {
                double const x = -8 + (w + 16) * i / 11;
                double const y = -8 + (h + 16) * j / 11;
                (void)view.Geometry()->PartCodeHitBy(SPoint(x, y));
                (void)view.HitTest(QPointF(x, y));
            }
        }
        (void)view.Geometry()->CursorRects();
        view.WillBeRecycled();
        NodeSelection(note).Deselect();
        for (char const* name : kNumbers) facade.Remove(name);
        for (char const* name : kTexts) facade.Remove(name);
    }
    return 0;
}
