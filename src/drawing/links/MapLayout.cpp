/*
 * Turns the links of a container into display records, then routes and draws them through the
 * policy. LinksFor decides from the notes' layout records which links the view shows and how;
 * Layout copies the note frames into the records and has them routed; Draw paints what was routed,
 * so it comes last. LinksFor, Layout and the Draw that takes MapLinks acquire their own hold on
 * the document. LayOut, LaidOutForFrames and the Draw that takes a vector do not, and need the
 * caller to have the model lock.
 */
#include "drawing/links/MapLayout.h"

#include <algorithm>
#include <unordered_map>

#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/layout/PlxMapView.h"
#include "drawing/links/DocumentHold.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/links/PlainLinkPolicy.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"

namespace plx {

MapLayout::MapLayout(PlxMapView& view, LayoutHolder& holder)
    : MapLayout(view, holder, std::make_unique<PlainLinkPolicy>()) {}

MapLayout::MapLayout(PlxMapView& view, LayoutHolder& holder, std::unique_ptr<LinkPolicy> policy)
    : policy_(std::move(policy)), view_(view), holder_(holder) {}

MapLayout::~MapLayout() = default;

bool MapLayout::HasLink(Link const* link) const {
    Node const* parent = view_.Parent();
    if (!link || !parent) return false;
    // A timeline shows notes at any depth below its parent, other maps just the direct children;
    // VisibleInMap draws the same distinction for a single note.
    return view_.IsTimeline() ? link->SourceOrDestinationAreDescendantsOf(parent)
                              : link->SourceOrDestinationAreChildrenOf(parent);
}

bool MapLayout::VisibleInMap(LayoutInfo const* info) const {
    if (!info || !info->IsValid()) return false;
    Node const* parent = view_.Parent();
    if (view_.IsTimeline()) return info->IsDescendedFrom(parent);
    return info->Father() == parent;
}

LinkKind MapLayout::LinkType(LayoutInfo const* source, LayoutInfo const* destination) const {
    bool const from = VisibleInMap(source);
    bool const to = VisibleInMap(destination);
    if (from && to) return LinkKind::kLink;
    if (from) return LinkKind::kOutStub;
    if (to) return LinkKind::kInStub;
    return LinkKind::kNone;
}

// The factor 0.03125 is 1/32, so an arrow is 12 points at scale 32 and 6 at scale 16.
double MapLayout::ArrowSize() const { return view_.MapScale() * 12.0 * 0.03125; }

namespace {

std::int32_t PriorityAmong(LinkBundle const& outgoing, Link const* link) {
    // The index is capped before it is narrowed, so a huge one cannot wrap to a negative priority.
    return std::int32_t(std::min<std::size_t>(outgoing.IndexOf(link), INT32_MAX));
}

std::int32_t StubsAmong(LinkBundle const& outgoing, Node const* parent) {
    std::int32_t count = 0;
    // Of five outbound links, one a web link and two leading to children of the parent, two are
    // counted.
    for (Link const* out : outgoing)
        if (out && !out->IsWebLink() && NodeFacade(out->DestNode()).Father() != parent)
            if (count < INT32_MAX) ++count;
    return count;
}

}  // namespace

std::int32_t MapLayout::LinkPriority(LinkInfo const* info) const {
    // The link is read as the record has it, without finding it again, so the caller must hold the
    // model lock and have a current record.
    Link const* link = info ? info->GetLink() : nullptr;
    if (!link) return 0;
    return PriorityAmong(NodeLinks(link->SourceNode()).OutboundLinks(), link);
}

std::int32_t MapLayout::StubCount(LinkInfo const* info) const {
    Link const* link = info ? info->GetLink() : nullptr;
    if (!link) return 0;
    return StubsAmong(NodeLinks(link->SourceNode()).OutboundLinks(), view_.Parent());
}

double MapLayout::TextSize() const { return view_.LinkLabelSize() * view_.MapScale() * 0.03125; }

MapLinks MapLayout::LinksFor(Node const* container) {
    if (!container || !view_.HasLinks()) return {};
    Hypertext* document = NodeFacade(container).GetHypertext();
    if (!document) return {};
    // Taken before the first link is read and kept until the return, so that no link in the
    // bundles goes away while records are made from it.
    ModelHold hold(document->Lock());
    NodeLinks const links(container);
    LinkManager const* manager = links.Links();
    MapLinks gathered(document);
    double const scale = view_.MapScale();
    std::int32_t const arrowSize = layout::SaturatingInt(ArrowSize());
    bool const reading = view_.IsReading();
    Node const* const parent = view_.Parent();
    // Each source's outbound links and stub count, asked once however many links it has.
    struct SourceFacts {
        LinkBundle outgoing;
        std::int32_t stubs = 0;
    };
    LinkBundle const all = links.All();
    // Room for every source at once: growing a table of a large map's sources rehashes it often.
    std::unordered_map<Node const*, SourceFacts> sources;
    sources.reserve(all.size());
    // The reference returned stays valid while more sources are added, since unordered_map does
    // not move its elements when it rehashes.
    auto factsOf = [&sources, parent](Node const* source) -> SourceFacts const& {
        auto [at, made] = sources.try_emplace(source);
        if (made) {
            at->second.outgoing = NodeLinks(source).OutboundLinks();
            at->second.stubs = StubsAmong(at->second.outgoing, parent);
        }
        return at->second;
    };
    for (Link* link : all) {
        if (!HasLink(link)) continue;
        LinkKind const kind =
            LinkType(holder_.InfoFor(link->SourceNode()), holder_.InfoFor(link->DestNode()));
        // A link can pass HasLink and still end here, for instance when the note inside the map
        // has no valid layout record.
        if (kind == LinkKind::kNone) continue;
        auto record = std::make_unique<LinkInfo>();
        // The manager supplies the serial by which Layout and Draw find the link again later;
        // without it they would have to rely on the address.
        record->SetLink(link, manager);
        record->Scale(scale);
        record->ArrowSize(arrowSize);
        record->Kind(kind);
        // Stored offsets are in points at the standard scale.
        record->LabelOffset(link->LabelOffset() * scale / 32.0);
        SourceFacts const& facts = factsOf(link->SourceNode());
        // Stubs get priority 0; a full link gets its place among its source's outbound links.
        record->Priority(kind == LinkKind::kLink ? PriorityAmong(facts.outgoing, link) : 0);
        record->IsReading(reading);
        record->StubCount(facts.stubs);
        gathered.Add(std::move(record));
    }
    return gathered;
}

RecordsFound MapLayout::Layout(MapLinks& links) {
    // Held across the whole loop, so a link that Refind has just found stays alive while LayOut
    // reads it.
    DocumentHold hold(links.GetHypertext());
    RecordsFound found = RecordsFound::kAll;
    for (auto const& record : links)
        if (!LayOut(*record)) found = RecordsFound::kSomeGone;
    return found;
}

bool MapLayout::LayOut(LinkInfo& record) {
    // Must come before any read of the link, whose stored address may be stale. False means just
    // that the link has gone: a hidden link returns true below, keeping its earlier rectangles and
    // routing.
    if (!record.Refind()) return false;
    Link const* link = record.GetLink();
    if (link->IsHidden()) return true;
    record.SourceRect(holder_.InfoFor(link->SourceNode())->BodyFrame());
    record.DestRect(holder_.InfoFor(link->DestNode())->BodyFrame());
    // Set again for each record because the policy keeps a single size, while the map's scale may
    // have changed since the last layout.
    policy_->SetTextSize(TextSize());
    policy_->Layout(record);
    return true;
}

bool MapLayout::LaidOutForFrames(LinkInfo const& record) {
    Link const* link = record.GetLink();
    // Nothing to route counts as up to date, so such a record does not call for a new layout.
    // Otherwise both frames must equal the stored ones, and a move of either note makes the answer
    // false.
    if (!link || link->IsHidden()) return true;
    return record.SourceRect() == holder_.InfoFor(link->SourceNode())->BodyFrame() &&
           record.DestRect() == holder_.InfoFor(link->DestNode())->BodyFrame();
}

std::optional<SRect> MapLayout::Extent(LinkInfo const& record) const {
    return policy_->Extent(record);
}

RecordsFound MapLayout::Draw(DC* dc, MapLinks& links) {
    // Covers the nested Draw as well, which takes no hold itself. The pointers gathered below are
    // borrowed from the links and serve for this call alone.
    DocumentHold hold(links.GetHypertext());
    std::vector<LinkInfo*> records;
    records.reserve(links.size());
    for (auto const& record : links) records.push_back(record.get());
    return Draw(dc, records);
}

RecordsFound MapLayout::Draw(DC* dc, std::vector<LinkInfo*> const& records) {
    policy_->SetTextSize(TextSize());
    SRect const port = view_.PortRect();
    RecordsFound found = RecordsFound::kAll;
    // The labels go over every stroke, in the same order: those of the records drawn.
    std::vector<LinkInfo*> drawn;
    drawn.reserve(records.size());
    for (LinkInfo* record : records) {
        if (!record->Refind()) {
            found = RecordsFound::kSomeGone;
            // A link that has gone costs just its own record; the rest are still drawn, and the
            // result tells the caller that some are stale.
            continue;
        }
        // Reads the link, hence after Refind. A record that passes is then skipped if its extent
        // misses the area being drawn, but one whose extent the policy cannot tell is drawn.
        if (!record->IsVisible(port)) continue;
        // A record that paints nothing where the view draws now (pixels kept by a scroll).
        if (std::optional<SRect> const extent = policy_->Extent(*record);
            extent && !view_.NeedsToDraw(*extent))
            continue;
        policy_->Draw(dc, *record);
        drawn.push_back(record);
    }
    // These records were found again in the loop above and the lock is still held, so their links
    // can be read without another Refind.
    for (LinkInfo* record : drawn) policy_->DrawPathname(dc, *record);
    return found;
}

}  // namespace plx
