#pragma once

// What the link tests share: a document whose links can be made visible or not, shown with a
// label or not, and guarded; a headless host view that answers the map's questions about links;
// a tracker that writes down what widgets report; and a few ways to read what a record drew.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/layout/LayoutTestKit.h"
#include "drawing/links/ILinkWidgetTracker.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/links/PlainLinkPolicy.h"
#include "model/CLink.h"
#include "model/Hypertext.h"
#include "model/NodeLinks.h"

namespace plx::linkkit {

// A link of the document whose visibility, label and guard the test sets.
class TestLink : public CLink {
public:
    TestLink(Hypertext* document, Node* source, Node* destination, char const* name = "",
             char const* guard = "")
        : CLink(document, name, guard, source, destination) {}

    bool Visible() const override { return visible; }
    bool ShowLabel() const override { return showLabel; }
    bool GuardSatisfied(std::string const&) const override { return guardLets; }
    bool IsHidden() const override { return hidden || CLink::IsHidden(); }

    bool visible = true;
    bool showLabel = true;
    bool guardLets = true;
    bool hidden = false;
};

// The host view: a layout map, a scale, a container, and the answers about links.
class LinkHost : public layoutkit::FakeHost {
public:
    explicit LinkHost(layoutkit::Log& log) : FakeHost(log), log_(log) {}

    bool HasLinks() const override { return hasLinks; }
    bool IsTimeline() const override { return timeline; }
    bool IsReading() const override { return reading; }
    double LinkLabelSize() const override { return labelSize; }
    NodeVector SelectedNotes() const override { return selected; }
    bool IsKeyWindow() const override { return keyWindow; }
    void SetNeedsDisplay() override { ++displayRequests; }
    void UpdateTrackingAreas() override { log_.push_back("update tracking areas"); }
    void TrackingAreasMoved() override { log_.push_back("tracking areas moved"); }
    // With an index, the notes whose record frames overlap the rectangle, as a spatial index
    // finds them; without one, none is kept.
    std::optional<std::vector<Node const*>> NotesNear(SRect const& rect) override {
        if (!keepsIndex) return std::nullopt;
        std::vector<Node const*> near;
        map.Apply([&](LayoutInfo* info) {
            if (info->Frame().Overlaps(rect)) near.push_back(info->GetNode());
        });
        return near;
    }

    bool keepsIndex = false;
    bool hasLinks = true;
    bool timeline = false;
    bool reading = false;
    double labelSize = 10;
    NodeVector selected;
    bool keyWindow = true;
    int displayRequests = 0;

private:
    layoutkit::Log& log_;
};

class RecordingTracker : public ILinkWidgetTracker {
public:
    void TrackLinkDeleteWidget(LinkInfo* info) override { Note("delete", info); }
    void TrackLinkInfoWidget(LinkInfo* info) override { Note("info", info); }
    void TrackLinkLabel(LinkInfo* info) override { Note("label", info); }
    void TrackLinkSource(LinkInfo* info) override { Note("source", info); }
    void TrackLinkDestination(LinkInfo* info) override { Note("destination", info); }

    std::vector<std::string> calls;
    std::vector<LinkInfo*> records;

private:
    void Note(char const* what, LinkInfo* info) {
        calls.push_back(what);
        records.push_back(info);
    }
};

// The calls that start with the prefix.
inline std::vector<std::string> Matching(std::vector<std::string> const& calls,
                                         std::string const& prefix) {
    std::vector<std::string> found;
    for (auto const& call : calls)
        if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
}

inline int Count(std::vector<std::string> const& calls, std::string const& prefix) {
    return int(Matching(calls, prefix).size());
}

// A document shown on a headless host whose container is the root.
class LinkFixture : public layoutkit::LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        host = std::make_unique<LinkHost>(log);
        host->parent = root;
        host->port = SRect(0, 0, 100000, 100000);
    }
    void TearDown() override {
        host.reset();
        LayoutFixture::TearDown();
    }

    // A note of the container with a laid-out record whose body is the frame.
    Node* Shown(std::string const& name, SRect const& frame, Node* parent = nullptr) {
        Node* note = Make(name, parent);
        host->map.CreateFor(note)->SetFrame(frame);
        return note;
    }
    TestLink* Join(Node* source, Node* destination, char const* name = "") {
        return new TestLink(doc.get(), source, destination, name);  // the document owns it
    }

    std::unique_ptr<LinkHost> host;
};

// One link between two new notes, routed by the map's policy at the standard scale.
class RoutedLinkFixture : public LinkFixture {
protected:
    LinkInfo& Route(SRect const& from, SRect const& to, LinkStyle style = LinkStyle(),
                    LinkKind kind = LinkKind::kLink) {
        link = Join(Make("a"), Make("b"), "a label");
        link->SetStyle(style);
        info.SetLink(link, nullptr);
        info.ArrowSize(12);
        info.Scale(32);
        info.Kind(kind);
        info.SourceRect(from);
        info.DestRect(to);
        policy.SetTextSize(10);
        policy.Layout(info);
        return info;
    }

    TestLink* link = nullptr;
    LinkInfo info;
    PlainLinkPolicy policy;
};

}  // namespace plx::linkkit
