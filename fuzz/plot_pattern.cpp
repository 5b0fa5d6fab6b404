// A note's "Pattern" from bytes, as any document may carry it: parsed as a plot description,
// its plot made for the note and drawn into a recording context or a small image, and drawn as
// a gauge. The plot's colours, colour list, direction, background opacity and the values its
// children carry (numbers of any size, NaN and infinities among them, dates, text), how many
// children there are and which are separators, adornments or deleted, and the rectangle's size
// come from the input too. Nothing may crash or hang, and every save is restored.
//
// Links plx_gui: the plots measure and draw text.

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzInterface.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/RecordingDC.h"
#include "mapdraw/Plot.h"
#include "mapdraw/PlxPlot.h"
#include "model/Adornment.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace {

using namespace plx;

class PlotBytes : public fuzz::FuzzBytes {
public:
    using FuzzBytes::FuzzBytes;
    std::string NumberText() {
        static std::vector<char const*> const kWords = {
            "nan", "inf", "-inf", "1e308", "-1e308", "1e999", "-1e999", "1e-320",     "0", "-0",
            "0.5", "2",   "150",  "4x",    "-1",     "1e9",   "20",     "2024-02-29", "",  "never"};
        uint8_t const kind = Byte();
        if (kind < 128) return OneOf(kWords);
        if (kind < 230) return std::to_string(int(int8_t(Byte())) * (kind % 9 + 1));
        return Text(12);
    }
};

// The pattern: a kind the plots know with arguments of the input's choosing, or any text.
std::string Pattern(PlotBytes& in) {
    static std::vector<char const*> const kKinds = {"plot", "bargraph", "xyplot", "pie",
                                                    "ring", "bar",      "vbar"};
    static std::vector<char const*> const kArguments = {
        "$Xpos", "$Ypos",       "$Subtitle", "$Created", "0",      "100",
        "-5",    "1e999",       "-1e999",    "nan",      "$Width", "$Name",
        "",      "$Xpos*1e308", "(1,2)",     "\"a,b\"",  "5"};
    if (in.Byte() % 4 == 0) return in.Text(64);
    std::string pattern = in.OneOf(kKinds);
    if (in.Byte() % 5 == 0) return pattern;
    pattern += "(";
    for (int n = in.Byte() % 7; n > 0; --n) {
        pattern += in.OneOf(kArguments);
        if (n > 1) pattern += ",";
    }
    if (in.Byte() % 8) pattern += ")";
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return plx::fuzz::StartInterfaceWith<QGuiApplication, Hypertext>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    static std::vector<char const*> const kColours = {"",        "transparent", "automatic",
                                                      "#ff0000", "red",         "nonsense"};
    static std::vector<char const*> const kLists = {"", "red", "red;green;blue", ";;", "#00ff00;x"};
    PlotBytes in(data, size);
    // A note of its own, deleted with its children at the end.
    Node* note =
        Node::Create("plotted", fuzz::TheWorld<Hypertext>().GetRoot(), nullptr, 0, 0, false);
    NodeFacade facade(note);
    std::string const pattern = Pattern(in);
    facade.Set("Pattern", pattern);
    facade.Set("PlotColor", in.OneOf(kColours));
    facade.Set("PlotBackgroundColor", in.OneOf(kColours));
    facade.Set("PlotBackgroundOpacity", in.NumberText());
    facade.Set("PlotColorList", in.OneOf(kLists));
    facade.Set("Direction", in.Byte() & 1 ? "true" : "false");
    facade.Set("Xpos", in.NumberText());
    facade.Set("Subtitle", in.NumberText());

    // The children: values of any kind; some separators, adornments or deleted.
    std::vector<Node*> hidden;
    for (int n = in.Byte() % 9; n > 0; --n) {
        uint8_t const kind = in.Byte();
        Node* child = kind % 11 == 0 ? Adornment::Create(note, nullptr, 0, 0, false)
                                     : Node::Create("child", note, nullptr, 0, 0, false);
        NodeFacade c(child);
        c.Set("Xpos", in.NumberText());
        c.Set("Ypos", in.NumberText());
        c.Set("Subtitle", in.NumberText());
        c.SetString("Name", in.Text(8));
        if (kind % 7 == 0) c.Set("Separator", "true");
        if (kind % 13 == 0) {
            child->Hide();
            hidden.push_back(child);
        }
    }

    fuzz::FuzzBytes& numbers = in;
    SRect const rect(numbers.Number(1), numbers.Number(1), numbers.Number(4), numbers.Number(4));
    PlxPlot const plot(pattern);
    (void)plot.Name();
    (void)plot.Arguments();
    {
        LayoutInfo const record(note);
        bool const recording = in.Byte() % 2 == 0;
        RecordingDC recorder;
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        std::unique_ptr<DC> painter = DC::For(&image);
        DC* dc = recording ? static_cast<DC*>(&recorder) : painter.get();
        plot.CreatePlot(&record, rect)->Draw(dc);
        plot.DrawBar(dc, note, rect);
    }
    if (DC::sSave != 0) abort();
    // Deleted children have left the note: each goes by itself.
    for (Node* child : hidden) delete child;
    delete note;
    return 0;
}
