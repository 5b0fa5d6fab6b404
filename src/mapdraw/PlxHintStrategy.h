#pragma once

// What the first-use hint view draws for one view type: the "Double-click to make a note" hint
// with a curved pointer to a sketched sample, and the headline naming the view. The map, the
// outline and the chart each have one; other view types have none, and the view then draws only
// the text-pane and tab hints, without pointers.
//
// A strategy keeps the drawing context only for the pass that hands it over (For).
//
// Main thread only.

#include <memory>
#include <string>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class PlxHintView;

class PlxHintStrategy {
public:
    PlxHintStrategy() = default;
    virtual ~PlxHintStrategy() = default;
    PlxHintStrategy(PlxHintStrategy const&) = delete;
    PlxHintStrategy& operator=(PlxHintStrategy const&) = delete;

    // A new strategy for the view type (0 map, 1 outline, 2 chart); none for every other type.
    static std::unique_ptr<PlxHintStrategy> StrategyFor(int viewType);

    virtual int Type() const { return 0; }
    // Stores the context of the pass and the view.
    void For(DC* dc, PlxHintView* view);

    // The create hint at CreateHintPosition, with its sample.
    void CreateHint();
    // A box 200 by 100 whose top-left corner is the centre of the bounds moved up by 50.
    SRect CreateHintPosition() const;
    virtual void DrawCreateHint(SRect const& r);
    virtual void DrawSampleNear(SRect const& /*r*/) {}
    // The headline and the line about the View menu.
    virtual void DrawHint() {}
    // Where the headline goes in the bounds; the base has none.
    virtual SRect HeadlineBox(SRect const& /*bounds*/) const { return SRect(); }
    virtual std::string Headline() const { return {}; }
    virtual std::string SecondLine() const { return {}; }

    // Curved pointers, leaving almost vertically and arriving horizontally, or the reverse; and
    // a straight arrow. Each ends in a sketched arrowhead of size 8.
    void DrawPointer(SPoint const& from, SPoint const& to);
    void DrawVerticalPointer(SPoint const& from, SPoint const& to);
    void DrawLine(SPoint const& from, SPoint const& to);

protected:
    void DrawCurve(SPoint const& from, SPoint const& to, double startSlope, double endSlope);
    void DrawHeadlines();
    DC* Dc() const { return dc_; }
    PlxHintView* View() const { return view_; }
    SRect Bounds() const;

private:
    DC* dc_ = nullptr;
    PlxHintView* view_ = nullptr;
};

class PlxMapHint : public PlxHintStrategy {
public:
    int Type() const override { return 0; }
    void DrawSampleNear(SRect const& r) override;
    void DrawHint() override { DrawHeadlines(); }
    SRect HeadlineBox(SRect const& bounds) const override;
    std::string Headline() const override { return "This is a Plenthorn map"; }
    std::string SecondLine() const override {
        return "Use the View menu to switch to outline or chart views.";
    }
    void SampleNote(SPoint const& p);
};

class PlxOutlineHint : public PlxHintStrategy {
public:
    int Type() const override { return 1; }
    void DrawCreateHint(SRect const& r) override;
    void DrawSampleNear(SRect const& r) override;
    void DrawHint() override { DrawHeadlines(); }
    SRect HeadlineBox(SRect const& bounds) const override;
    std::string Headline() const override { return "This is a Plenthorn outline"; }
    std::string SecondLine() const override {
        return "Use the View menu to switch to map or chart views.";
    }
    void SampleOutline(SPoint const& p);

    enum class Disclosure { kOpen, kClosed };
    void SketchDisclosureTriangle(SPoint const& p, Disclosure state);
};

class PlxChartHint : public PlxHintStrategy {
public:
    int Type() const override { return 2; }
    void DrawSampleNear(SRect const& r) override;
    void DrawHint() override { DrawHeadlines(); }
    SRect HeadlineBox(SRect const& bounds) const override;
    std::string Headline() const override { return "This is a Plenthorn chart"; }
    std::string SecondLine() const override {
        return "Use the View menu to switch to outline or map views.";
    }
    void SampleChart(SPoint const& p);
};

}  // namespace plx
