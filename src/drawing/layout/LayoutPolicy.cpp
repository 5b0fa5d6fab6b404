/*
 * Carries out the parts of laying out a view that different layouts share, leaving the arrangement
 * itself to overridable steps. A pass runs Prepare, Layout, Finish: Prepare stores the view and
 * holder that later calls work from, and the other two ignore the ones passed to them. PrepareRows
 * makes and sizes records, DisplayVisibleNotes then brings item views into line with them, and
 * UpdateBounds fits the host around the result and remembers the box for PlaceAgainForPort.
 * Prepare and Layout insist on the main thread, while Finish hands its work over to it.
 */
#include "drawing/layout/LayoutPolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "drawing/layout/IItemView.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/layout/NoLayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "drawing/layout/RecordWalks.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SFontMeasure.h"
#include "model/Change.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "model/NodeVector.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/IAnimator.h"

namespace plx {

namespace {

constexpr double kTextWidthPadding = 6.0;
constexpr double kSmallTitle = 24.0;
constexpr double kMinimumTitleHeight = 6.0;

void SetExpandedIfParent(LayoutInfo* info, bool expanded) {
    // Notes without children keep their flag, so opening or closing a mixed selection does not
    // touch its leaves.
    if (info->IsValid() && info->Son()) info->SetExpanded(expanded);
}

// An animation group that moves with the platform's default duration, easing in.
void EaseIn(std::function<void()> const& changes) {
    platform::AnimationContext::RunAnimationGroup([&](platform::AnimationContext& group) {
        group.SetTiming(platform::TimingFunction::EaseIn);
        changes();
    });
}

}  // namespace

// The shared cell holds this policy's address without owning the policy. Queued blocks keep weak
// handles to the cell, which expire once the destructor resets it.
LayoutPolicy::LayoutPolicy() : self_(std::make_shared<LayoutPolicy*>(this)) {
    platform::AssertMainThread();
}

LayoutPolicy::~LayoutPolicy() {
    platform::AssertMainThread();
    self_.reset();
}

LayoutMap* LayoutPolicy::NullLayoutMap() {
    // Never destroyed: policies and views destroyed during static destruction may still ask
    // for it, and it owns nothing worth freeing.
    static LayoutMap* const none = new NoLayoutMap;
    return none;
}

// Sets the view alone. Until Prepare supplies a holder, GetLayout answers the null map.
void LayoutPolicy::ForView(PlxMapItemHolder* view) {
    AssertMainThread();
    view_ = view;
}

void LayoutPolicy::Prepare(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent) {
    AssertMainThread();
    view_ = view;
    holder_ = holder;
    DoPrepare(parent);
}

void LayoutPolicy::Layout(PlxMapItemHolder*, LayoutHolder*, Node* parent) {
    AssertMainThread();
    DoLayout(parent);
}

void LayoutPolicy::Finish(PlxMapItemHolder*, LayoutHolder*, Node* parent) {
    if (platform::IsMainThread()) {
        DoFinish(parent);
        return;
    }
    // Nothing here may be touched from this thread later: the block finds the policy through
    // its weak handle, and the note by its document and number, when it runs.
    std::weak_ptr<LayoutPolicy*> policy = self_;
    std::weak_ptr<Change> changes;
    Hypertext* document = nullptr;
    std::uint32_t id = 0;
    if (parent) {
        document = parent->GetHypertext();
        if (!document) return;
        changes = document->Changes();
        id = parent->GetID().GetID();
    }
    platform::MainQueue::Get().Async([policy, changes, document, id, parent] {
        // Locking keeps the cell alive, not the policy. That is enough because the destructor also
        // runs on the main thread and so cannot come between this test and the call.
        std::shared_ptr<LayoutPolicy*> self = policy.lock();
        if (!self) return;
        if (!parent) {
            (*self)->DoFinish(nullptr);
            return;
        }
        // The document is a plain pointer here, so it is used only once its change record is known
        // to be alive and not closing.
        std::shared_ptr<Change> alive = changes.lock();
        if (!alive || alive->IsClosing()) return;
        // The note is looked up and laid out under the model lock, as every reader of notes is.
        ModelHold hold(document->Lock());
        Node* found = document->FindNode(id);
        // The old pointer is compared, not followed: a note that has gone, or a different one
        // found under the same number, ends the work.
        if (found != parent) return;
        (*self)->DoFinish(found);
    });
}

SRect LayoutPolicy::CalculateSize(LayoutInfo*) { return SRect(0, 0, 0, 0); }

void LayoutPolicy::Expand(PlxMapItemHolder*, LayoutHolder* holder, NodeVector const& notes) {
    AssertMainThread();
    if (!holder) return;
    Apply(notes, *holder, [](LayoutInfo* info) { SetExpandedIfParent(info, true); });
}

void LayoutPolicy::Collapse(PlxMapItemHolder*, LayoutHolder* holder, NodeVector const& notes) {
    AssertMainThread();
    if (!holder) return;
    Apply(notes, *holder, [](LayoutInfo* info) { SetExpandedIfParent(info, false); });
}

void LayoutPolicy::ToggleExpand(PlxMapItemHolder*, LayoutHolder* holder, NodeVector const& notes) {
    AssertMainThread();
    if (!holder) return;
    Apply(notes, *holder, [holder](LayoutInfo* info) {
        if (!info->IsValid()) return;
        if (info->Son()) {
            info->SetExpanded(!info->Expanded());
            return;
        }
        // A leaf has nothing to toggle, so its parent is toggled instead. When that closes the
        // parent, the leaf is no longer on show and the selection moves up to the parent.
        Node* father = info->Father();
        LayoutInfo* parent = holder->InfoFor(father);
        // A parent without a record is not shown here: nothing to collapse or select.
        if (!parent->Valid()) return;
        parent->SetExpanded(!parent->Expanded());
        if (!parent->Expanded()) NodeSelection(father).Select();
    });
}

void LayoutPolicy::ExpandAll(PlxMapItemHolder*, LayoutHolder* holder, Node* parent) {
    AssertMainThread();
    if (!holder) return;
    Enumerate(NodeFacade(parent), *holder,
              [](LayoutInfo* info) { SetExpandedIfParent(info, true); });
}

void LayoutPolicy::CollapseAll(PlxMapItemHolder*, LayoutHolder* holder, Node* parent) {
    AssertMainThread();
    if (!holder) return;
    Enumerate(NodeFacade(parent), *holder,
              [](LayoutInfo* info) { SetExpandedIfParent(info, false); });
}

Node* LayoutPolicy::NodeHitBy(Node const*, SPoint const&) const { return nullptr; }

SRect LayoutPolicy::TitleRect(LayoutInfo*, SRect const&) const { return SRect(); }

// Gives the null map rather than a null pointer, so the walks below need no test of their own.
LayoutMap* LayoutPolicy::GetLayout() const {
    LayoutMap* map = holder_ ? holder_->GetLayout() : nullptr;
    return map ? map : NullLayoutMap();
}

void LayoutPolicy::Recycle(LayoutInfo* info) {
    if (view_) view_->RecycleView(info);
}

void LayoutPolicy::AssertMainThread() const { platform::AssertMainThread(); }

Node* LayoutPolicy::GetParent() const { return view_ ? view_->Parent() : nullptr; }

SRect LayoutPolicy::Bounds() const {
    if (!view_) return SRect(0, 0, 0, 0);
    std::optional<SRect> bounds = view_->ViewBounds();
    if (!bounds) return view_->PortRect();
    // Only the width is raised: bounds 200 wide under a minimum of 300 become 300 wide, with the
    // height unchanged. The port rectangle returned above is not widened.
    if (MinimumWidth() > bounds->Width()) bounds->SetWidth(MinimumWidth());
    return *bounds;
}

double LayoutPolicy::Scale() const { return view_ ? view_->MapScale() : 0.0; }

void LayoutPolicy::UpdateBounds() const {
    if (!view_) return;
    SRect const port = view_->PortRect();
    SRect const records = view_->BoundingBox();
    SRect box = AdjustMargins(records, port);
    SPoint const offset = AdjustOffset(box, port);
    view_->SetFrameWithOffset(box.AsCGRect(), offset);
    // A host that kept its offset (a note dragged) is not placed by this box.
    placed_.reset();
    // A box with an infinite or NaN edge is not remembered either; NaN equals nothing, so no
    // record could be matched to that edge.
    if (!(view_->Offset() == offset) || !std::isfinite(records.Left()) ||
        !std::isfinite(records.Top()) || !std::isfinite(records.Right()) ||
        !std::isfinite(records.Bottom()))
        return;
    // The records that make the box, as BoundingBox takes them, whose frames touch an edge.
    std::vector<Node const*> edges;
    GetLayout()->Apply([&records, &edges](LayoutInfo* info) {
        if (!info->IsValid() || !info->Visible() || !info->InUse() || info->Inside()) return;
        SRect const& frame = info->Frame();
        if (frame.Left() == records.Left() || frame.Top() == records.Top() ||
            frame.Right() == records.Right() || frame.Bottom() == records.Bottom())
            edges.push_back(info->GetNode());
    });
    std::sort(edges.begin(), edges.end());
    // Keeps the records' own box, before margins, so that PlaceAgainForPort can work out margins
    // and offset afresh for another port.
    placed_ = PlacedBounds{records, port, offset, Scale(), GetParent(), std::move(edges)};
}

bool LayoutPolicy::LayOutMoved(PlxMapItemHolder*, LayoutHolder*, Node*, NodeVector const&) {
    return false;
}

bool LayoutPolicy::PortResized(PlxMapItemHolder*, LayoutHolder*, Node*, SPoint*) { return false; }

// Fits the host to a changed port from the remembered box, without walking the records. False
// means no box was remembered and nothing was done, so the caller still has to place the host. If
// the host keeps its own offset the answer is still true, but the box is forgotten and the next
// call gives false.
bool LayoutPolicy::PlaceAgainForPort() const {
    if (!view_ || !placed_) return false;
    SRect const port = view_->PortRect();
    SRect const box = AdjustMargins(placed_->box, port);
    SPoint const offset = AdjustOffset(box, port);
    view_->SetFrameWithOffset(box.AsCGRect(), offset);
    if (!(view_->Offset() == offset)) {
        placed_.reset();
        return true;
    }
    placed_->port = port;
    placed_->offset = offset;
    return true;
}

SRect LayoutPolicy::AdjustMargins(SRect const& box, SRect const&) const { return box; }

SPoint LayoutPolicy::AdjustOffset(SRect const&, SRect const&) const { return SPoint(0, 0); }

void LayoutPolicy::RemoveUnusedNode(LayoutInfo* info) {
    if (!info || info->InUse()) return;
    IItemView* item = info->View();
    SRect frame = item ? item->Frame() : SRect(0, 0, 0, 0);
    // Just above the host's top edge, at its left: out of sight until it is used again.
    frame.Offset(-frame.Left(), -(frame.Top() + frame.Height()));
    // A frame at left 40, top 100, height 20 is moved by -40 and -120, to left 0 and top -20, so
    // its bottom edge lies on 0.
    if (item) item->SetFrame(frame);
    Recycle(info);
}

void LayoutPolicy::RemoveUnusedNodes() {
    AssertMainThread();
    GetLayout()->Apply([this](LayoutInfo* info) { RemoveUnusedNode(info); });
}

bool LayoutPolicy::ReadyForAnimation(LayoutInfo const* info) const {
    return info && info->GetNSView() != nullptr;
}

void LayoutPolicy::Present(LayoutInfo* info) {
    if (ReadyForAnimation(info)) {
        if (platform::IAnimator* animator = info->ViewAnimator()) {
            QRectF const frame = ToQRectF(info->Frame());
            EaseIn([&] { animator->SetFrame(frame); });
        }
        return;
    }
    // Reached when the record has no view yet; the host decides whether it is far enough in sight
    // to need one.
    if (!info->Installed() && view_) view_->InstallViewIfVisible(info);
}

void LayoutPolicy::FadeIn(LayoutInfo const* info) const {
    AssertMainThread();
    IItemView* item = info->View();
    if (!item) return;
    SRect start = info->Frame();
    if (holder_) {
        LayoutInfo const* parent = holder_->InfoFor(info->Father());
        // Starts level with the parent's top. With the note at 150 and the parent at 100 the shift
        // is -50, so the item appears at 100 and slides down to 150 while it fades in.
        if (parent->Valid()) start.Offset(0, parent->Frame().Top() - start.Top());
    }
    item->SetFrame(start);
    item->SetOpacity(0.0);
    if (platform::IAnimator* animator = info->ViewAnimator()) {
        QRectF const frame = ToQRectF(info->Frame());
        EaseIn([&] {
            animator->SetOpacity(1.0);
            animator->SetFrame(frame);
        });
    }
}

// Gives back the item view but leaves the record in the map, unlike LayoutMap::Remove.
void LayoutPolicy::Remove(LayoutInfo* info) {
    if (info->Installed()) Recycle(info);
}

// Runs from first up to but not including stop; a null stop means to the end of the outline. Notes
// without a record are skipped, not given one.
void LayoutPolicy::DisplayVisibleNotes(Node const* first, Node const* stop) {
    AssertMainThread();
    if (!holder_) return;
    for (Node const* n = first; n && n != stop; n = NodeFacade(n).Next()) {
        LayoutInfo* info = holder_->InfoFor(n);
        if (!info->IsValid()) continue;
        if (!info->Visible())
            Remove(info);
        else if (info->PreviouslyVisible())
            Present(info);
        else
            FadeIn(info);
    }
}

SFont LayoutPolicy::GetFont(LayoutInfo const* info) const {
    SFont font = info->NameFont();
    font.SetStyle((info->GetBoolean("NameBold") ? SFont::kBold : 0) |
                  (info->IsAlias() ? SFont::kItalic : 0));
    return font;
}

SFont LayoutPolicy::OutlineFontAt(LayoutInfo const* info, double size) const {
    SFont font = info->OutlineFont(size);
    // The qualified call takes the style from the GetFont above, even where a derived policy has
    // its own.
    font.SetStyle(LayoutPolicy::GetFont(info).GetStyle());
    return font;
}

int LayoutPolicy::DoMeasure(LayoutInfo* info, SRect const& rect) const {
    AssertMainThread();
    SFont const font = GetFont(info);
    double const line = LineHeight(font);
    SRect const title = TitleRect(info, rect);
    std::string const name = info->DisplayName();
    double const needed = NeededHeight(font, name, title);
    double const h = std::max(line, needed);
    // Cleared first, so a width from an earlier measurement does not survive when none is recorded
    // this time.
    info->TitleTextWidth(0);
    if (NeedToRecordTextWidth(h, line))
        info->TitleTextWidth(TextWidth(font, name, title) + kTextWidthPadding);
    // Adding a half before rounding takes a height up to the next whole number, and a whole one up
    // by 1: 32 gives 32.5, then 33. Titles under 24 also get a quarter line of room: h and line
    // both 16 give 20.5, then 21.
    return layout::SaturatingRound(h < kSmallTitle ? h + 0.5 + 0.25 * line : h + 0.5);
}

bool LayoutPolicy::NeedToRecordTextWidth(double, double) const { return false; }

bool LayoutPolicy::TitleHeightIsCached(LayoutInfo* info, SRect const& rect) const {
    double const height = info->TitleHeight();
    // Written as a negation so that NaN counts as not cached, as 0 does. On success the frame is
    // set too, and the caller need not measure.
    if (!(height > 0)) return false;
    SRect frame = rect;
    frame.SetHeight(height);
    info->SetFrame(frame);
    return true;
}

void LayoutPolicy::FinishMeasurement(LayoutInfo* info, double height, SRect const& rect) {
    if (!HasColumns()) info->SetTitleHeight(height);
    SRect frame = rect;
    // A height of 2 gives a frame 6 high. NaN gives 6 as well, because std::max keeps its first
    // argument when the comparison fails.
    frame.SetHeight(std::max(kMinimumTitleHeight, height));
    info->SetFrame(frame);
}

double LayoutPolicy::LineHeight(SFont const& font) const { return paint::LineHeight(font); }

double LayoutPolicy::NeededHeight(SFont const& font, std::string const& text,
                                  SRect const& rect) const {
    return paint::NeededHeight(font, text, rect);
}

double LayoutPolicy::TextWidth(SFont const& font, std::string const& text,
                               SRect const& rect) const {
    return paint::Width(font, text, rect);
}

// Lists children before their parent: A with children B and D, where B has child C, gives C, B, D,
// A. FirstOnly::kYes keeps the top call to n's own subtree; the recursion passes kNo so that
// brothers below are included.
void LayoutPolicy::ListPostOrder(Node const* n, NodeVector& out, FirstOnly firstOnly) const {
    // Siblings one after another, children by recursion: a long list of siblings costs no stack.
    for (Node const* each = n; each;
         each = firstOnly == FirstOnly::kYes ? nullptr : NodeFacade(each).Brother()) {
        NodeFacade const facade(each);
        if (facade.Invalid()) return;
        // A note deleted but kept for undo is left out with its subtree; its siblings are not.
        if (facade.IsHidden() || !CanLayout(each)) continue;
        if (Node* child = facade.Son()) ListPostOrder(child, out, FirstOnly::kNo);
        out.push_back(const_cast<Node*>(each));
    }
}

void LayoutPolicy::PrepareRows(Node* parent, SRect const& area) {
    LayoutHolder* holder = GetHolder();
    if (!holder || !parent) return;
    double const scale = Scale();
    NodeVector notes;
    ListPostOrder(parent, notes, FirstOnly::kYes);
    // Records are made for the whole list before sizing starts, and sizing then goes children
    // first, so a parent's CalcSize can rely on its children's results. These are borrowed
    // pointers: CalcSize must not remove records.
    std::vector<LayoutInfo*> records;
    records.reserve(notes.size());
    for (Node* note : notes) {
        LayoutInfo* info = holder->InfoFor(note);
        if (!info->IsValid()) {
            info = holder->InfoFor(note, CanCreate::kYes);
            if (!info || !info->IsValid()) {
                platform::Log::Write("can't create a LayoutInfo");
                continue;
            }
            bool const expanded =
                InitiallyExpanded(note, parent) || (GetView() && GetView()->IsExpanded(note));
            info->SetExpanded(expanded);
            // Marks the note as new on screen, so DisplayVisibleNotes fades it in instead of
            // moving it.
            info->PreviouslyVisible(false);
            info->SetVisible(CanLayout(note));
        }
        records.push_back(info);
    }
    for (LayoutInfo* info : records) {
        // Keeps the record out of RemoveUnusedNodes and lets it count in the bounds.
        info->SetInUse(true);
        info->ResetTitleCache();
        info->DiscardStyleCache();
        CalcSize(scale, info, area);
    }
}

void LayoutPolicy::SelectShownNotes(
    std::function<bool(NodeFacade const& note, LayoutInfo const& info)> const& shown) {
    Node* parent = GetParent();
    PlxMapItemHolder* view = GetView();
    LayoutHolder* holder = GetHolder();
    if (!parent || !view || !holder) return;
    NodeVector notes;
    Node* const stop = NodeFacade(parent).Sentinel();
    for (Node* note = parent; note && note != stop; note = NodeFacade(note).Next()) {
        // A note without a record is tested against the null record, so the test must cope with
        // one.
        if (shown(NodeFacade(note), *holder->InfoFor(note))) notes.push_back(note);
    }
    // Replaces the selection even when nothing matched, which leaves it empty.
    view->SetSelection(notes);
}

}  // namespace plx
