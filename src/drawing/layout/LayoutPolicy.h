#pragma once

// The per-view layout strategy. A layout pass runs Prepare, Layout and Finish in that order on the
// main thread, with the host view as view and holder and the shown container as parent; derived
// policies do their work in DoPrepare (make and mark the records they need), DoLayout (frames,
// measured titles) and DoFinish (show the result: DisplayVisibleNotes, RemoveUnusedNodes,
// UpdateBounds). The base keeps the view and holder of the pass and gives the derived policies
// their shared tools: title measurement and its cache, expanding and collapsing, the view's bounds
// and frame, and moving, fading in and taking away item views. Its virtual operations default to
// neutral answers.
//
// Ownership: a policy points to its view and holder (the host) without owning them; the view
// state that owns the policy lives no longer than its host. The dragged record is not owned.
//
// Threads: main thread only, asserted, except Finish: called elsewhere it posts its work to the
// main queue. The posted work holds no pointer to the policy or the note; it finds both again
// when it runs and does nothing if either is gone (the policy destroyed, the note deleted or its
// document closing).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/SFont.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

class ColumnLayout;
class LayoutHolder;
class LayoutInfo;
class LayoutMap;
class Node;
class NodeFacade;
class NodeVector;
class PlxMapItemHolder;

enum class FirstOnly { kNo, kYes };

class LayoutPolicy {
public:
    LayoutPolicy();
    virtual ~LayoutPolicy();
    LayoutPolicy(LayoutPolicy const&) = delete;
    LayoutPolicy& operator=(LayoutPolicy const&) = delete;

    // The layout map of a policy without a holder: made on first use, never destroyed.
    static LayoutMap* NullLayoutMap();

    virtual std::unique_ptr<LayoutPolicy> Clone() const = 0;
    virtual void ForView(PlxMapItemHolder* view);
    virtual void Prepare(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent);
    virtual void Layout(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent);
    // Any thread (see above).
    virtual void Finish(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent);
    // Places these notes of the shown container again and nothing else, when a whole pass
    // would leave every other record, the host's frame and its offset as they are: main thread,
    // inside the host's pass, after a whole one. False when it cannot; then nothing has changed
    // and the host runs a whole pass. The base never can.
    virtual bool LayOutMoved(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent,
                             NodeVector const& notes);
    // The host's port changed size and nothing else since the last whole pass: the host is
    // placed for the records' box at the new size, and the records move with it (by `moved`),
    // as a whole pass would leave them: main thread, inside the host's pass. False when it
    // cannot tell; then nothing has changed and the host runs a whole pass. The base never can.
    virtual bool PortResized(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent,
                             SPoint* moved);
    virtual SRect CalculateSize(LayoutInfo* info);
    virtual double MinimumWidth() const { return 0.0; }
    virtual void UseCheckbox(bool) {}
    virtual void WithColumnLayout(ColumnLayout*) {}
    virtual void SetSpacing(int, int) {}
    virtual bool HasColumns() const { return false; }
    virtual int ColumnCount() const { return 0; }
    virtual void SetTextSize(double) {}
    virtual void SelectAll() {}
    virtual void Expand(PlxMapItemHolder* map, LayoutHolder* holder, NodeVector const& notes);
    virtual void Collapse(PlxMapItemHolder* map, LayoutHolder* holder, NodeVector const& notes);
    virtual void ToggleExpand(PlxMapItemHolder* map, LayoutHolder* holder, NodeVector const& notes);
    virtual void ExpandAll(PlxMapItemHolder* map, LayoutHolder* holder, Node* parent);
    virtual void CollapseAll(PlxMapItemHolder* map, LayoutHolder* holder, Node* parent);
    virtual bool CanExpandAll() const { return false; }
    virtual bool CanIndent() const { return false; }
    virtual bool UsesBackdrop() const { return true; }
    virtual Node* NodeHitBy(Node const* parent, SPoint const& point) const;
    virtual void TrackStartDate(LayoutInfo*, double, double) {}
    virtual void TrackEndDate(LayoutInfo*, double, double) {}
    virtual void TrackDragToNewBand(LayoutInfo*, double) {}
    virtual void TrackDrag(LayoutInfo*, SPoint const&, SPoint const&, signed char) {}
    virtual void ViewWasResized() {}
    // True when the policy handled the magnification itself.
    virtual bool Magnify(double) { return false; }
    // Whether a double click at the point (the view's points) on the container's background
    // makes the note there, and at which x and y; views that place new notes otherwise say no.
    virtual bool CanCreateAt(double /*scale*/, SPoint const& /*point*/, Node const* /*container*/,
                             double& /*x*/, double& /*y*/) const {
        return false;
    }
    // A note just made at (x, y) by CanCreateAt's answer takes what the view shows there.
    virtual void NewlyCreated(Node* /*note*/, double /*x*/, double /*y*/) {}
    virtual void Dragging(LayoutInfo* info) { dragging_ = info; }
    virtual LayoutInfo* Dragging() const { return dragging_; }
    virtual std::string WeightExpression() const { return {}; }
    virtual void SetWeightExpression(std::string const&) {}
    virtual double TreemapIndent() const { return 1.0; }
    virtual SRect TitleRect(LayoutInfo* info, SRect const& rect) const;
    virtual double Margin() const { return 0.0; }
    virtual double ViewMargin() const { return 0.0; }
    virtual int Indent() const { return 0; }
    virtual void DontAnimate(bool flag) { dontAnimate_ = flag; }
    virtual bool DontAnimate() const { return dontAnimate_; }
    // The holder's layout map, or NullLayoutMap without a holder.
    virtual LayoutMap* GetLayout() const;

protected:
    virtual void DoPrepare(Node*) {}
    virtual void DoLayout(Node*) {}
    virtual void DoFinish(Node*) {}
    // Hands the record's item view back to the view.
    virtual void Recycle(LayoutInfo* info);
    virtual bool CanLayout(Node const*) const { return true; }
    virtual void AssertMainThread() const;
    virtual Node* GetParent() const;
    virtual SRect Bounds() const;
    // The view's scale; 0 without a view.
    virtual double Scale() const;
    virtual void UpdateBounds() const;
    virtual SRect AdjustMargins(SRect const& box, SRect const& port) const;
    virtual SPoint AdjustOffset(SRect const& box, SRect const& port) const;
    // The records' box and the port the last UpdateBounds placed the host by, with the notes
    // whose frames made an edge of the box (sorted); none when it has not run since this policy
    // was made, the box is not finite, or the host kept its frame and offset (a note dragged).
    struct PlacedBounds {
        SRect box;
        SRect port;
        SPoint offset;
        double scale = 0;
        Node const* parent = nullptr;
        std::vector<Node const*> edges;
    };
    std::optional<PlacedBounds> const& LastPlacedBounds() const { return placed_; }
    // The host placed again for the last placed box at the port it has now, as UpdateBounds
    // would place it: false when nothing was placed since the last whole pass.
    bool PlaceAgainForPort() const;
    virtual void RemoveUnusedNode(LayoutInfo* info);
    virtual void RemoveUnusedNodes();
    virtual bool ReadyForAnimation(LayoutInfo const* info) const;
    virtual void Present(LayoutInfo* info);
    virtual void FadeIn(LayoutInfo const* info) const;
    virtual void Remove(LayoutInfo* info);
    virtual void DisplayVisibleNotes(Node const* first, Node const* stop);
    virtual SFont GetFont(LayoutInfo const* info) const;
    // The record's outline font at this size, with the bold and italic GetFont gives.
    SFont OutlineFontAt(LayoutInfo const* info, double size) const;
    // The title's height in points, whole; saturated, NaN giving 0.
    virtual int DoMeasure(LayoutInfo* info, SRect const& rect) const;
    virtual bool NeedToRecordTextWidth(double height, double lineHeight) const;
    virtual bool TitleHeightIsCached(LayoutInfo* info, SRect const& rect) const;
    virtual void FinishMeasurement(LayoutInfo* info, double height, SRect const& rect);

    // The measures DoMeasure takes from the font (paint::LineHeight, NeededHeight and Width).
    virtual double LineHeight(SFont const& font) const;
    virtual double NeededHeight(SFont const& font, std::string const& text,
                                SRect const& rect) const;
    virtual double TextWidth(SFont const& font, std::string const& text, SRect const& rect) const;

    // Lists the notes children first: n's laid-out descendants after their own descendants, then
    // n; unless first only, then n's later siblings the same way.
    void ListPostOrder(Node const* n, NodeVector& out, FirstOnly firstOnly) const;

    // The rows of an outline or a chart: every note from parent down (post order) gets a record,
    // a new one starting expanded as InitiallyExpanded or the view says, visible when it can be
    // laid out; then every record is marked in use, forgets its measured title and style, and is
    // sized by CalcSize within `area`.
    void PrepareRows(Node* parent, SRect const& area);
    virtual bool InitiallyExpanded(Node const* note, Node const* parent) const {
        return note == parent;
    }
    // Sizes a row's record before it is measured; the scale is the view's.
    virtual void CalcSize(double, LayoutInfo*, SRect const&) {}

    // Selects in the view the notes from the shown container down, in outline order, that
    // `shown` accepts with their records.
    void SelectShownNotes(
        std::function<bool(NodeFacade const& note, LayoutInfo const& info)> const& shown);

    PlxMapItemHolder* GetView() const { return view_; }
    LayoutHolder* GetHolder() const { return holder_; }

private:
    LayoutHolder* holder_ = nullptr;
    PlxMapItemHolder* view_ = nullptr;
    bool dontAnimate_ = false;
    LayoutInfo* dragging_ = nullptr;
    mutable std::optional<PlacedBounds> placed_;
    // What work posted by Finish finds the policy through; reset when the policy goes.
    std::shared_ptr<LayoutPolicy*> self_;
};

}  // namespace plx
