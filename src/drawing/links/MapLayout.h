#pragma once

// Which links of a document a map shows and in which form: one record per link between two shown
// notes, and stubs for links with only one end shown. Gathers the records (LinksFor), routes
// them through a link policy once the notes are laid out (Layout), and draws them in two passes,
// labels last so they lie above every stroke.
//
// The view answers the map's questions (shows links, timeline, reading, scale, label size, port),
// the holder the notes' layout records. Both are borrowed: the view's link animator makes a
// layout for one gathering or one drawing pass. Each entry takes the document's model lock for
// its whole pass; layout and drawing find every record's link again first and skip records whose
// link has gone.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/links/MapLinks.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class Link;
class LayoutHolder;
class LayoutInfo;
class LinkInfo;
class LinkPolicy;
class Node;
class PlxMapView;
enum class LinkKind : std::int32_t;

// What a layout or drawing pass found: every record's link, or some gone (gather again).
enum class RecordsFound { kAll, kSomeGone };

class MapLayout {
public:
    MapLayout(PlxMapView& view, LayoutHolder& holder);
    MapLayout(PlxMapView& view, LayoutHolder& holder, std::unique_ptr<LinkPolicy> policy);
    MapLayout(MapLayout const&) = delete;
    MapLayout& operator=(MapLayout const&) = delete;
    virtual ~MapLayout();

    // The records of the links to show for the container; none without a container or when the
    // view shows no links.
    virtual MapLinks LinksFor(Node const* container);
    // Routes every record whose link is not hidden between its notes' body frames.
    virtual RecordsFound Layout(MapLinks& links);
    // Routes one record (the model lock held); false when its link has gone.
    bool LayOut(LinkInfo& record);
    // Whether the record was routed between its notes' body frames as they are now.
    bool LaidOutForFrames(LinkInfo const& record);
    // Where drawing the record may paint (LinkPolicy::Extent): none when anywhere.
    std::optional<SRect> Extent(LinkInfo const& record) const;
    // Draws every record visible in the view's port that paints where the view draws now:
    // strokes first, then labels.
    virtual RecordsFound Draw(DC* dc, MapLinks& links);
    // The same for some of the records, in the order given (the list's own, for the same
    // pictures); the caller holds the records' document's lock.
    RecordsFound Draw(DC* dc, std::vector<LinkInfo*> const& records);

    bool HasLink(Link const* link) const;
    LinkKind LinkType(LayoutInfo const* source, LayoutInfo const* destination) const;
    bool VisibleInMap(LayoutInfo const* info) const;
    // Points: 12 at the standard scale.
    double ArrowSize() const;
    std::int32_t LinkPriority(LinkInfo const* info) const;
    std::int32_t StubCount(LinkInfo const* info) const;

    LinkPolicy& Policy() { return *policy_; }

private:
    double TextSize() const;

    std::unique_ptr<LinkPolicy> policy_;
    PlxMapView& view_;
    LayoutHolder& holder_;
};

}  // namespace plx
