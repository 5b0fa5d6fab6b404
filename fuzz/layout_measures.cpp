// Note attribute values from bytes (sizes, border, fonts, colours, opacity, width, names) through
// a layout record, the title measures of a layout policy and the measures and text colours of a
// drawing policy, at a host scale from the bytes. Nothing may crash, and no measuring loop may
// hang on what a document says.
//
// Links plx_gui: it measures text with the interface's fonts.

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInterface.h"
#include "graphics/PStyle.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/Log.h"

namespace {

using namespace plx;

// The order is part of the input format: entry i takes its value from line i + 2, so "Width" reads
// the third line and "MapBackgroundColor", at index 20, the twenty-third. Inserting or reordering
// names changes what saved inputs mean; appending does not.
char const* const kAttributes[] = {"Width",         "Height",          "Border",
                                   "MapTextSize",   "NameFont",        "NameColor",
                                   "Color",         "TitleOpacity",    "Opacity",
                                   "NameAlignment", "Shape",           "SubtitleSize",
                                   "CaptionSize",   "Badge",           "Name",
                                   "NameBold",      "TextFont",        "TextFontSize",
                                   "CaptionFont",   "OutlineTextSize", "MapBackgroundColor"};

// Only the scale and margin vary with the input. The parent is null, the rectangles are default
// ones, and requests to move, recycle or install a view do nothing, so measuring runs without a
// map view.
class Host : public PlxMapItemHolder {
public:
    double MapScale() const override { return scale; }
    double Margin() const override { return margin; }
    Node* Parent() const override { return nullptr; }
    SRect PortRect() const override { return SRect(); }
    SRect BoundingBox() const override { return SRect(); }
    void SetFrameWithOffset(SRect const&, SPoint const&) override {}
    void RecycleView(LayoutInfo*) override {}
    void InstallViewIfVisible(LayoutInfo*) override {}

    double scale = 32;
    double margin = 0;
};

// The using declarations make the inherited measuring steps public here, so the harness can call
// each one directly.
class Measures : public LayoutPolicy {
public:
    std::unique_ptr<LayoutPolicy> Clone() const override { return std::make_unique<Measures>(); }
    SRect TitleRect(LayoutInfo*, SRect const& rect) const override { return rect; }
    bool NeedToRecordTextWidth(double, double) const override { return true; }
    using LayoutPolicy::DoMeasure;
    using LayoutPolicy::FinishMeasurement;
    using LayoutPolicy::TitleHeightIsCached;
};

class Drawing : public DrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override { return std::make_unique<Drawing>(); }
    bool CanComputeSize() const override { return true; }
};

// Members initialise in declaration order, and each line uses the one before: the document
// supplies the root, the root holds the container, the container holds the note.
struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* container = Node::Create("Container", document->GetRoot(), nullptr, 0, 0, false);
    Node* note = Node::Create("Note", container, nullptr, 0, 0, false);
};

// The bytes as lines: the first two pick the scale and margin, each further line is the value
// of the next attribute.
std::vector<std::string> Lines(uint8_t const* data, size_t size) {
    // Starting with one empty line keeps lines[0] and lines.back() valid for empty input. A
    // trailing newline adds an empty last line.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += char(data[i]);
    }
    return lines;
}

// strtod never throws: "12x" gives 12, text without a number gives 0, and "nan" and "inf" come
// through as such. Reading stops at an embedded zero byte.
double Number(std::string const& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QGuiApplication, World>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    World& world = fuzz::TheWorld<World>();
    std::vector<std::string> lines = Lines(data, size);
    Host host;
    host.scale = Number(lines[0]);
    if (lines.size() > 1) host.margin = Number(lines[1]);
    // The sizes are unsigned, so without the test a single line would give 1 - 2, wrap to a huge
    // count and index past the end. Five lines give 3: Width, Height and Border.
    size_t const given = lines.size() > 2 ? lines.size() - 2 : 0;
    size_t const count = std::min(given, std::size(kAttributes));
    for (size_t i = 0; i < count; ++i) {
        // The map background belongs to the note's container; the other values go on the note
        // itself.
        Node* target =
            std::strcmp(kAttributes[i], "MapBackgroundColor") == 0 ? world.container : world.note;
        NodeFacade(target).Set(kAttributes[i], lines[i + 2]);
    }

    {
        // The host is declared outside this block, so it outlives the record and policies that are
        // handed its address.
        LayoutInfo info(world.note);
        info.SetMapView(&host);
        // The last line serves twice: "32", "0", "200" sets Width to "200" and the text size to
        // 200.
        info.SetTextSize(Number(lines.back()));
        (void)info.ScaledBorder();
        (void)info.SubtitleTextSize();
        (void)info.CaptionTextSize();
        (void)info.GetSubtitleFont();
        (void)info.GetCaptionFont();
        (void)info.TextFont();
        (void)info.NameFont();
        (void)info.IsRectangular();
        (void)info.GetNameAlignment();
        (void)info.Opacity();
        (void)info.BodyFrame();
        (void)info.XPos();

        Measures measures;
        measures.ForView(&host);
        // Scale and margin double as right and bottom edges, so the rectangle may be empty,
        // inverted, infinite or NaN.
        SRect const rect(0, 0, host.scale, host.margin);
        int const height = measures.DoMeasure(&info, rect);
        measures.FinishMeasurement(&info, height, rect);
        (void)measures.TitleHeightIsCached(&info, rect);

        Drawing drawing;
        drawing.SetTextSize(Number(lines.back()));
        (void)drawing.TitleDrawingRect(&info, rect);
        (void)drawing.GetWidthFor(&info, rect);
        (void)drawing.ChooseFont(&info);
        (void)drawing.GetFont(&info);
        (void)drawing.ChooseTextColor(world.note, PColor::White());
        (void)drawing.CreatePStyleFor(&info, Number(lines.back()), 2);
    }

    // The note and container outlast this input, so the same count and targets are used to undo
    // each Set; a value left behind would make later results depend on earlier inputs.
    for (size_t i = 0; i < count; ++i) {
        Node* target =
            std::strcmp(kAttributes[i], "MapBackgroundColor") == 0 ? world.container : world.note;
        NodeFacade(target).Remove(kAttributes[i]);
    }
    return 0;
}
