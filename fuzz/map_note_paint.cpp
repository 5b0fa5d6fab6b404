// Map notes from bytes: a container with a child, an adornment and a plain note whose shape,
// pattern, border, bevel, grid, badge, sizes, interior scale, scroll, summary table and body
// text (plain, or styled with runs of any size and spacing) come from the input (numbers of any
// size, NaN and infinities among them), laid out by the map's layout policy and painted by its
// drawing policy into a small image or a recording context, selected or not. Nothing may crash
// or hang on what a document says; every save is restored, and every table cell is valid UTF-8.
//
// Links plx_gui: the painters measure text.

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzInterface.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/RecordingDC.h"
#include "foundation/Utf8.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/MapLayoutPolicy.h"
#include "mapdraw/SummaryTableModel.h"
#include "model/Adornment.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "support/HeadlessMapHost.h"

namespace {

using namespace plx;

// Hands out the input front to back. Past the end Byte answers 0, so each later choice still gets
// a value: Text comes back empty, OneOf answers the first word of its list and NumberText answers
// "nan". An empty input therefore still runs the whole pass.
class Bytes {
public:
    Bytes(uint8_t const* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Any bytes, invalid UTF-8 included.
    std::string Text() {
        std::string text;
        // The length is read once, before the characters, and the remainder keeps it between 0 and
        // 23.
        for (uint8_t n = Byte() % 24; n > 0; --n) text += char(Byte());
        return text;
    }
    // The first byte picks the kind of text. Below 96 it is one of the awkward words, from 96 to
    // 219 a signed byte times 1 to 9, and from 220 raw text that need not be a number. With kind
    // 100 the factor is 100 % 9 + 1 = 2, so a next byte of 0xFE (-2) gives "-4".
    std::string NumberText() {
        static char const* const kWords[] = {"nan", "inf", "-inf", "1e308", "-1e308", "1e-320",
                                             "0",   "-0",  "0.5",  "2",     "150",    "4x",
                                             "-1",  "1e9", "20",   "-20"};
        uint8_t const kind = Byte();
        if (kind < 96) return kWords[Byte() % (sizeof kWords / sizeof *kWords)];
        if (kind < 220) return std::to_string(int(int8_t(Byte())) * (kind % 9 + 1));
        return Text();
    }
    std::string OneOf(std::vector<char const*> const& words) {
        // Picks of 240 and above, 16 in 256, give raw text in place of a known word. The list must
        // not be empty, as its size is the divisor.
        uint8_t const pick = Byte();
        if (pick >= 240) return Text();
        return words[pick % words.size()];
    }

private:
    uint8_t const* data_;
    size_t size_;
    size_t at_ = 0;
};

using Host = test::HeadlessMapHost;

// Members are built in the order they are declared, and each node names earlier ones as its father
// or elder sibling, so reordering them would use pointers not yet set. The box holds the child,
// which holds the grandchild; the plain note and the adornment stand beside the box.
struct World {
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* root = document->GetRoot();
    Node* shown = Node::Create("map", root, nullptr, 0, 0, false);
    Node* box = Node::Create("box", shown, nullptr, 0, 0, false);
    Node* child = Node::Create("child", box, nullptr, 0, 0, false);
    Node* grandchild = Node::Create("grandchild", child, nullptr, 0, 0, false);
    Node* plain = Node::Create("plain", shown, box, 0, 0, false);
    Node* board = Adornment::Create(shown, plain, 0, 0, false);
};

// Builds the note's summary table in a fixed frame and aborts on a cell that is not valid UTF-8.
// Size, frame and note are set before updateModel, and rows are counted after it. The column loop
// goes one past columns(): with two columns it asks for 0, 1 and 2.
void CheckCells(Node* note) {
    SummaryTableModel model;
    model.setTsize(12);
    model.setFrame(SRect(0, 0, 200, 200));
    model.setNode(note);
    model.updateModel();
    for (int row = 0; row < model.rows(); ++row)
        for (int column = 0; column < model.columns() + 1; ++column)
            if (!utf8::IsValid(model.textForColumn(column, row))) abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QGuiApplication, World>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    // The order of these names decides which input byte belongs to which attribute. Adding or
    // moving one shifts everything read after it, so saved inputs would then describe other notes.
    static char const* const kNumbers[] = {"Xpos",
                                           "Ypos",
                                           "Width",
                                           "Height",
                                           "Border",
                                           "BorderDash",
                                           "GridRows",
                                           "GridColumns",
                                           "InteriorScale",
                                           "MapScrollX",
                                           "MapScrollY",
                                           "TitleHeight",
                                           "Base",
                                           "Tip",
                                           "Bend",
                                           "Opacity",
                                           "BadgeSize",
                                           "MapTextSize",
                                           "MapBodyTextSize",
                                           "SubtitleSize",
                                           "FillOpacity"};
    std::vector<char const*> const shapes = {
        "",       "oval",         "diamond", "tag",       "left tag", "right tag", "down tag",
        "up tag", "vertical tag", "bubble",  "hex",       "lozenge",  "cloud",     "leaf",
        "lotus",  "banner",       "arrow",   "container", "agent",    "rectangle"};
    std::vector<char const*> const patterns = {
        "",    "plain", "lines", "gradient", "radial", "diagonal", "cylinder",
        "bar", "vbar",  "pie",   "ring",     "plot",   "bargraph", "xyplot"};
    std::vector<char const*> const bevels = {"",       "none",      "raised", "plain",
                                             "normal", "automatic", "blur",   "inherited"};
    std::vector<char const*> const colours = {"",        "transparent", "automatic",
                                              "#ff0000", "red",         "nonsense"};
    Bytes in(data, size);
    World& world = fuzz::TheWorld<World>();
    std::vector<Node*> const notes = {world.box, world.child, world.plain, world.board};
    // The grandchild is not in this list, so it takes no attributes from the input.
    for (Node* note : notes) {
        NodeFacade facade(note);
        // Each name costs one byte, and only an odd one is followed by a value. A skipped
        // attribute is left as it was, not reset.
        for (char const* name : kNumbers)
            if (in.Byte() & 1) facade.Set(name, in.NumberText());
        facade.Set("Shape", in.OneOf(shapes));
        facade.Set("Pattern", in.OneOf(patterns));
        facade.Set("BorderBevel", in.OneOf(bevels));
        facade.Set("Color", in.OneOf(colours));
        facade.Set("BorderColor", in.OneOf(colours));
        facade.Set("Badge", in.Byte() & 1 ? in.Text() : std::string());
        facade.Set("GridLabels", in.Text());
        facade.Set("Subtitle", in.Text());
        facade.Set("Direction", in.Byte() & 1 ? "true" : "false");
        if (in.Byte() & 1) NodeSelection(note).Select();
    }
    // The plain note's body: plain text, or styled text whose runs have any size and spacing.
    if (in.Byte() & 1) {
        NodeText(world.plain).SetText(in.Text());
    } else {
        platform::TextAttributes run;
        // strtod takes the leading number and answers 0 where there is none: "4x" gives 4, "nan" a
        // NaN, and raw text often 0.
        run.fontSize = std::strtod(in.NumberText().c_str(), nullptr);
        run.bold = in.Byte() & 1;
        run.italic = in.Byte() & 1;
        run.paragraph.lineSpacing = std::strtod(in.NumberText().c_str(), nullptr);
        run.paragraph.paragraphSpacing = std::strtod(in.NumberText().c_str(), nullptr);
        // The remainder keeps the value that is cast between 0 and 4.
        run.paragraph.alignment = platform::TextAlignment(in.Byte() % 5);
        platform::AttributedString styled(in.Text());
        // Only this second stretch carries the run's attributes; the text before it keeps the
        // defaults.
        styled.Append(in.Text(), run);
        NodeText(world.plain).SetRTFD(&styled);
    }
    NodeFacade(world.box).Set("TableExpression", in.Byte() & 1 ? "$Name+'|'+$Width" : "$Text");
    NodeFacade(world.box).Set("TableHeading", in.Text());
    // The name may be invalid UTF-8, yet the cells CheckCells reads must be valid.
    NodeFacade(world.child).SetString("Name", in.Text());

    Host host{32, 128, SRect(0, 0, 800, 600)};
    // The scale runs from 1 to 128 and is never zero: a byte of 200 gives 200 % 128 + 1 = 73.
    host.scale = double(in.Byte() % 128) + 1;
    host.parent = world.shown;
    MapLayoutPolicy layout;
    // The host needs its scale and parent by now, since it is handed to both Prepare and Layout.
    layout.Prepare(&host, &host, world.shown);
    layout.Layout(&host, &host, world.shown);
    MapDrawingPolicy policy;
    // Recorded for one pass in four, painted into a small image (as the screen clips) otherwise.
    bool const recording = in.Byte() % 4 == 0;
    RecordingDC recorder;
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image, so it is destroyed first and never outlives the pixels it paints
    // on.
    std::unique_ptr<DC> painter = DC::For(&image);
    DC* dc = recording ? static_cast<DC*>(&recorder) : painter.get();
    host.map.Apply([&](LayoutInfo* info) {
        info->SetMapView(&host);
        // These items get their map view but are not painted here, and they use up no input bytes.
        if (info->Inside()) return;
        // As the item view paints: from its corner, the body 64 points in.
        SRect const frame = info->Frame();
        SRect body(0, 0, frame.Width(), frame.Height());
        body.Inset(64, 64);
        info->BodyRect(body);
        // Comes before the Translate and lasts for one item, so that offsets do not add up from
        // one item to the next.
        StDrawingState moved(dc);
        dc->Translate(frame.TopLeft());
        policy.SetDC(dc);
        policy.IsReading(in.Byte() & 1);
        policy.Draw(info, body, host.map, info->IsSelected(), in.Byte() & 1);
        // The context is taken away once the item is drawn, so the rectangle queries below run
        // without one.
        policy.SetDC(nullptr);
        if (recording) recorder.Clear();
        // The answers are dropped: these queries only have to return, for handles -1 to 9 and for
        // whatever sizes the note was given.
        for (int handle = -1; handle <= 9; ++handle) (void)policy.ResizeHandleRect(info, handle);
        (void)policy.BadgeRect(info, body);
        (void)policy.LinkWidgetRect(info, body);
        (void)policy.TitleBarAdjustRect(info, body);
        (void)policy.GetLockWidgetRect(info, body);
    });
    // The count is static, shared by all contexts, so it is checked once all items are painted.
    // Anything but 0 means that saves and restores did not pair up.
    if (DC::sSave != 0) abort();
    CheckCells(world.box);
    // The notes belong to the world, not to this run, so a selection left on would carry over into
    // the next input.
    for (Node* note : notes) NodeSelection(note).Deselect();
    return 0;
}
