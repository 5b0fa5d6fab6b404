#pragma once

// What the note painters' tests share: a document with a headless host at the standard scale and
// a map margin of 128, the map's drawing policy with a recording context, and records placed with
// a given body rectangle (their frame 64 points larger on every side).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "action/Agent.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutTestKit.h"
#include "drawing/paint/RecordingDC.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "model/NodeSelection.h"

namespace plx::drawkit {

using Calls = std::vector<std::string>;

inline int CountOf(Calls const& calls, std::string const& call) {
    return int(std::count(calls.begin(), calls.end(), call));
}

// Where the first call that begins with prefix lies, or -1.
inline int IndexOf(Calls const& calls, std::string const& prefix, int from = 0) {
    for (int i = std::max(0, from); i < int(calls.size()); ++i)
        if (calls[std::size_t(i)].rfind(prefix, 0) == 0) return i;
    return -1;
}

inline void ExpectBalanced(Calls const& calls) {
    EXPECT_EQ(CountOf(calls, "SaveGState"), CountOf(calls, "RestoreGState"));
    EXPECT_EQ(DC::sSave, 0);
}

class DrawFixture : public layoutkit::LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        host = std::make_unique<layoutkit::FakeHost>(log);
        host->margin = 128;
    }
    void TearDown() override {
        host.reset();
        LayoutFixture::TearDown();
    }

    // A note whose attributes make a body of the rectangle's size at the standard scale.
    Node* Note(std::string const& name, Node* parent = nullptr) {
        Node* note = Make(name, parent);
        Set(note, "Width", "6.25");
        Set(note, "Height", "3.125");
        Set(note, "TitleHeight", "1");
        return note;
    }
    Node* AgentNote(std::string const& name) {
        Node* agent = Agent::Create(name.c_str(), root, root->YoungestSon(), 0, 0, false);
        Set(agent, "Width", "6.25");
        Set(agent, "Height", "3.125");
        Set(agent, "TitleHeight", "1");
        return agent;
    }
    LayoutInfo* Record(Node* note, SRect const& body = SRect(64, 64, 264, 164)) {
        LayoutInfo* info = host->map.CreateFor(note);
        info->SetMapView(host.get());
        SRect frame = body;
        frame.Inflate(64, 64);
        info->SetFrame(frame);
        info->BodyRect(body);
        return info;
    }
    static void Select(Node* note) { NodeSelection(note).Select(); }

    // Paints every top-level record of the host's map into dc as its item view would: the
    // context moved to the item view's corner, the body 64 points in. Adornments first, when
    // asked, as the map stacks them.
    void PaintMap(DC* dc, bool adornmentsFirst = true) {
        for (int pass = adornmentsFirst ? 0 : 1; pass < 2; ++pass) {
            host->map.Apply([&](LayoutInfo* info) {
                info->SetMapView(host.get());
                if (info->Inside() || !info->IsValid()) return;
                if (adornmentsFirst && info->IsAdornment() != (pass == 0)) return;
                SRect const frame = info->Frame();
                SRect body(0, 0, frame.Width(), frame.Height());
                body.Inset(64, 64);
                info->BodyRect(body);
                // The item view places its title field where the policy puts the title.
                (void)policy.TitleRect(info, body);
                StDrawingState state(dc);
                dc->Translate(frame.TopLeft());
                policy.SetDC(dc);
                policy.Draw(info, body, host->map, info->IsSelected(), true);
                policy.SetDC(nullptr);
            });
        }
    }

    // Draws the record as its item view would and answers what reached the context.
    Calls Drawn(LayoutInfo* info, bool selected = false, bool key = true, bool reading = false) {
        RecordingDC dc;
        policy.IsReading(reading);
        policy.SetDC(&dc);
        policy.Draw(info, info->BodyRect(), host->map, selected, key);
        policy.SetDC(nullptr);
        ExpectBalanced(dc.Calls());
        return dc.Calls();
    }

    std::unique_ptr<layoutkit::FakeHost> host;
    MapDrawingPolicy policy;
};

}  // namespace plx::drawkit
