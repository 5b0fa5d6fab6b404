#pragma once

// What the plot tests share: notes whose children carry values, the plots of their "Pattern"
// drawn into a recording context, and that recording read back as one line per thing painted,
// with the colour in force:
//
//   "rect #0000ff 1: 0 0 50 20"                      a filled rectangle
//   "fill #ff0000 0.5: M 0 20 L 50 10 L 50 20 Z"      a filled path
//   "stroke #777777 1: M 0 10 L 100 10"               a stroked path
//   "arc fill #222222 1: A 30 30 28 0 -3.1416 clockwise"
//   "clip: M ..."                                     a clip
//   "text: \"name\""                                  a line of text
//
// Dash patterns, miter limits, pen widths and caps are left to the raw calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutTestKit.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/RecordingDC.h"
#include "mapdraw/Plot.h"
#include "mapdraw/PlxPlot.h"
#include "model/NodeFacade.h"

namespace plx::plotkit {

using Calls = std::vector<std::string>;

inline bool StartsWith(std::string const& line, std::string const& prefix) {
    return line.rfind(prefix, 0) == 0;
}

inline Calls Painted(Calls const& calls) {
    struct Colours {
        std::string fill = "#000000 1";
        std::string stroke = "#000000 1";
    };
    std::vector<Colours> saved;
    Colours now;
    std::string path;
    bool arc = false;
    Calls painted;
    for (std::string const& call : calls) {
        auto rest = [&](std::string const& prefix) { return call.substr(prefix.size()); };
        if (call == "SaveGState") {
            saved.push_back(now);
        } else if (call == "RestoreGState") {
            if (!saved.empty()) {
                now = saved.back();
                saved.pop_back();
            }
        } else if (StartsWith(call, "SetFillColor ")) {
            now.fill = rest("SetFillColor ");
        } else if (StartsWith(call, "SetStrokeColor ")) {
            now.stroke = rest("SetStrokeColor ");
        } else if (call == "BeginPath") {
            path.clear();
            arc = false;
        } else if (StartsWith(call, "MoveTo ")) {
            path += (path.empty() ? "M " : " M ") + rest("MoveTo ");
        } else if (StartsWith(call, "LineTo ")) {
            path += " L " + rest("LineTo ");
        } else if (StartsWith(call, "AddArc ")) {
            path += (path.empty() ? "A " : " A ") + rest("AddArc ");
            arc = true;
        } else if (call == "ClosePath") {
            path += " Z";
        } else if (StartsWith(call, "FillPath")) {
            painted.push_back(std::string(arc ? "arc " : "") + "fill " + now.fill + ": " + path);
            path.clear();
        } else if (call == "StrokePath") {
            painted.push_back(std::string(arc ? "arc " : "") + "stroke " + now.stroke + ": " +
                              path);
            path.clear();
        } else if (StartsWith(call, "Clip ")) {
            painted.push_back("clip: " + path);
            path.clear();
        } else if (StartsWith(call, "FillRect ")) {
            painted.push_back("rect " + now.fill + ": " + rest("FillRect "));
        } else if (StartsWith(call, "StrokeRect ")) {
            painted.push_back("frame " + now.stroke + ": " + rest("StrokeRect "));
        } else if (StartsWith(call, "ShowText ")) {
            std::string const text = rest("ShowText ");
            painted.push_back("text: " + text.substr(text.find('"')));
        } else if (StartsWith(call, "DrawLinearGradient ")) {
            painted.push_back("gradient: " + rest("DrawLinearGradient "));
        }
    }
    return painted;
}

inline int CountStarting(Calls const& lines, std::string const& prefix) {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](std::string const& l) { return StartsWith(l, prefix); }));
}

class PlotFixture : public layoutkit::LayoutFixture {
protected:
    void TearDown() override {
        EXPECT_EQ(DC::sSave, 0);
        record_.reset();
        LayoutFixture::TearDown();
    }

    // A note with the pattern and one child per value, the value its Xpos.
    Node* Plotted(std::string const& pattern, std::vector<double> const& values = {}) {
        Node* note = Make("plot");
        Set(note, "Pattern", pattern);
        for (std::size_t i = 0; i < values.size(); ++i) Child(note, values[i]);
        return note;
    }
    // Plotted, in green on yellow at half opacity, its segments black and white in turn
    // whatever the document's colour table says.
    Node* Styled(std::string const& pattern, std::vector<double> const& values = {}) {
        Node* note = Plotted(pattern, values);
        Set(note, "PlotColor", "#00ff00");
        Set(note, "PlotBackgroundColor", "#ffff00");
        Set(note, "PlotBackgroundOpacity", "50");
        Set(note, "PlotColorList", "");
        return note;
    }
    Node* Child(Node* parent, double x, double y = 0) {
        Node* child = Make("child " + std::to_string(NodeFacade(parent).ChildCount()), parent);
        NodeFacade(child).SetDouble("Xpos", x);
        NodeFacade(child).SetDouble("Ypos", y);
        return child;
    }

    // The note's plot made and drawn in rect, as the painters do.
    std::unique_ptr<Plot> Made(Node* note, SRect const& rect, RecordingDC& dc) {
        record_ = std::make_unique<LayoutInfo>(note);
        std::unique_ptr<Plot> plot =
            PlxPlot(NodeFacade(note).GetString("Pattern")).CreatePlot(record_.get(), rect);
        plot->Draw(&dc);
        return plot;
    }
    Calls Drawn(Node* note, SRect const& rect) {
        RecordingDC dc;
        Made(note, rect, dc);
        return Painted(dc.Calls());
    }
    Calls Raw(Node* note, SRect const& rect) {
        RecordingDC dc;
        Made(note, rect, dc);
        return dc.Calls();
    }

    std::unique_ptr<LayoutInfo> record_;
};

}  // namespace plx::plotkit
