#pragma once

// The timeline's tests share this: a document with a container "box" shown on a headless host,
// a layout policy with fixed font measures (a line is the font's size + 3, a character 6 points
// wide: titles of 25 characters or fewer fit the 150-point minimum on one line of 21), and dates
// counted in whole days from the first of January 2024, 00:00 UTC.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/TimelineInfo.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/DocumentFixture.h"
#include "support/FixedFontPolicy.h"
#include "support/GuiApplication.h"
#include "support/HeadlessMapHost.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace plx::test {

class FixedFontTimeline : public FixedFontPolicy<TimelineLayoutPolicy> {
protected:
    std::unique_ptr<TimelineLayoutPolicy> MakeEmpty() const override {
        return std::make_unique<FixedFontTimeline>();
    }
};

class TimelineHost : public HeadlessMapHost {
public:
    TimelineHost() : HeadlessMapHost(32, 32, SRect(0, 0, 800, 600)) {}
    void SetFrameWithOffset(SRect const& f, SPoint const&) override { frame = f; }
    void SetSelection(NodeVector const& notes) override { selection = notes; }

    SRect frame;
    NodeVector selection;
};

class TimelineFixture : public DocumentFixture {
protected:
    static constexpr double kDay = 86400.0;
    // 2024-01-01 00:00:00 UTC.
    static constexpr double kJanuary1 = 1704067200.0;

    void SetUp() override {
        GuiApplication();
        DocumentFixture::SetUp();
        box = Make("box");
        host.parent = box;
    }

    static STime Day(double day) { return STime(kJanuary1 + day * kDay); }
    // Days from the first of January; NaN for never.
    static double DayOf(STime const& moment) {
        if (moment.IsNever()) return std::nan("");
        return (moment.SecondsSince1970() - kJanuary1) / kDay;
    }

    // A note in the container (or the parent), starting and ending on those days (NaN: none).
    Node* Dated(std::string const& name, double start, double end = std::nan(""), long band = -1,
                Node* parent = nullptr) {
        Node* note = Make(name, parent ? parent : box);
        NodeFacade facade(note);
        if (!std::isnan(start)) facade.SetTime("StartDate", Day(start));
        if (!std::isnan(end)) facade.SetTime("EndDate", Day(end));
        if (band >= 0) facade.SetLong("TimelineBand", band);
        return note;
    }
    // The range runs from the first of January over 1000 days: one day to a point at width 1000.
    void ThousandDays() {
        NodeFacade facade(box);
        facade.SetTime("TimelineStart", Day(0));
        facade.SetTime("TimelineEnd", Day(1000));
    }

    void Pass() {
        policy.Prepare(&host, &host, box);
        policy.Layout(&host, &host, box);
        policy.Finish(&host, &host, box);
    }
    // Each pass reads the frames the previous one left.
    void PassTwice() {
        Pass();
        Pass();
    }

    LayoutInfo* Info(Node const* note) { return host.InfoFor(note); }
    SRect Frame(Node const* note) { return Info(note)->Frame(); }
    TimelineInfo& Timeline() { return host.map.GetTimeline(); }
    STime Start(Node const* note) { return NodeFacade(note).GetDate("StartDate"); }
    STime End(Node const* note) { return NodeFacade(note).GetDate("EndDate"); }
    long Band(Node const* note) { return NodeFacade(note).GetLong("TimelineBand"); }

    TimelineHost host;
    FixedFontTimeline policy;
    Node* box = nullptr;
};

}  // namespace plx::test
