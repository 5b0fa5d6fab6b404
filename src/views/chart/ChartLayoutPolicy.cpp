/*
 * Turns the open part of a note tree into box frames, working through the LayoutInfo record of
 * each note. DoPrepare remembers the root and prepares the rows; DoLayout then runs PlaceInChart,
 * which settles which notes are visible and in which column, and AdjustChart, which measures the
 * visible titles and stacks their boxes. That order matters, because AdjustChart reads the
 * visibility and level that PlaceInChart leaves in the records. The root is kept between steps
 * because it bounds the walk and gets its own top.
 */
#include "views/chart/ChartLayoutPolicy.h"

#include <algorithm>

#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "views/OutlineRowsLayout.h"

namespace plx {

ChartLayoutPolicy::ChartLayoutPolicy() = default;
ChartLayoutPolicy::~ChartLayoutPolicy() = default;

// The copy starts from defaults, so a new setting must be added here by hand or clones lose it.
// The row counter is left out because DoLayout resets it; the root is a plain pointer, so both
// policies refer to the same note.
std::unique_ptr<LayoutPolicy> ChartLayoutPolicy::Clone() const {
    auto copy = std::make_unique<ChartLayoutPolicy>();
    copy->textSize_ = textSize_;
    copy->columnWidth_ = columnWidth_;
    copy->preferredColumnWidth_ = preferredColumnWidth_;
    copy->columnGap_ = columnGap_;
    copy->rowGap_ = rowGap_;
    copy->root_ = root_;
    return copy;
}

bool ChartLayoutPolicy::CanLayout(Node const* note) const {
    NodeFacade const facade(note);
    return !facade.IsAdornment() && !facade.IsSeparator();
}

// ---- Preparing ----

void ChartLayoutPolicy::DoPrepare(Node* parent) {
    AssertMainThread();
    if (!GetHolder() || !parent) return;
    root_ = parent;
    PrepareRows(parent, Bounds());
}

// A provisional frame in the first column with its top at 0; AdjustChart later shifts it into
// place. An outline text size of 12 at scale 32 gives text 12 and height 14, while at scale 16 the
// computed 6 is raised to 8 and the height is 10.
void ChartLayoutPolicy::CalcSize(double scale, LayoutInfo* info, SRect const&) {
    double const size = std::max(kSmallestBoxText,
                                 info->OutlineTextSize(textSize_) * scale / kUnitsPerStandardScale);
    info->SetFrame(SRect(kLeft, 0, columnWidth_ + kLeft, size + kBoxExtra));
    info->SetTextSize(size);
}

// ---- Placing ----

void ChartLayoutPolicy::DoLayout(Node* parent) {
    AssertMainThread();
    row_ = 0;
    root_ = parent;
    LayoutHolder* holder = GetHolder();
    if (!holder || !parent) return;
    double const scale = Scale();
    // The top-level notes stand side by side in the first column; the root has no box.
    RowsStart const start = StartRows(*holder, parent);
    if (!start.info) return;
    columnWidth_ = preferredColumnWidth_;
    // Without a first note nothing is placed, yet the bounds are still updated below.
    if (start.first) {
        PlaceInChart(scale, start.first, 0, start.firstOnly);
        AdjustChart(scale, start.first);
    }
    UpdateBounds();
}

// A note that is skipped here takes its whole subtree with it, since the recursion starts only
// from a note that was placed. Open containers recurse one level deeper; closed ones hand their
// children to HideInChart, so records shown in an earlier pass do not stay visible.
void ChartLayoutPolicy::PlaceInChart(double scale, Node const* first, int level,
                                     FirstOnly firstOnly) {
    LayoutHolder* holder = GetHolder();
    for (Node const* note = first; note;
         note = firstOnly == FirstOnly::kYes ? nullptr : NodeFacade(note).Brother()) {
        // A note deleted but kept for undo is out of the tree, its record no longer valid.
        if (!CanLayout(note) || NodeFacade(note).IsHidden()) continue;
        LayoutInfo* info = holder->InfoFor(note);
        if (!info->IsValid()) continue;
        Node const* child = NodeFacade(note).Son();
        // The old visibility has to be saved before SetVisible overwrites it.
        info->PreviouslyVisible(info->Visible());
        info->SetPosition(level, row_);
        info->SetVisible(true);
        info->SetInside(false);
        info->SetInUse(true);
        if (!child) continue;
        if (info->Expanded())
            PlaceInChart(scale, child, level + 1, FirstOnly::kNo);
        else
            HideInChart(scale, child, level + 1);
    }
}

// Goes through all levels whether or not the inner containers are expanded, since closing an outer
// one hides everything below it. An invalid record ends the descent at that note.
void ChartLayoutPolicy::HideInChart(double scale, Node const* first, int level) {
    LayoutHolder* holder = GetHolder();
    for (Node const* note = first; note; note = NodeFacade(note).Brother()) {
        LayoutInfo* info = holder->InfoFor(note);
        if (!info->IsValid()) continue;
        info->PreviouslyVisible(info->Visible());
        info->SetVisible(false);
        // Kept for when the container opens again.
        info->SetInUse(true);
        if (Node const* child = NodeFacade(note).Son()) HideInChart(scale, child, level + 1);
    }
}

LayoutInfo* ChartLayoutPolicy::ShownElderSibling(Node const* note) const {
    for (Node const* elder = NodeFacade(note).ElderBrother(); elder;
         elder = NodeFacade(elder).ElderBrother()) {
        LayoutInfo* info = GetHolder()->InfoFor(elder);
        if (info->IsValid() && info->Visible()) return info;
    }
    return nullptr;
}

// Gives the lowest top a note may take from its neighbours; AdjustChart uses it only when it lies
// below the running position. A first child gets its parent's top, which is normally above that
// position and so has no effect.
double ChartLayoutPolicy::CandidateTop(LayoutInfo const* info, double saved) const {
    Node const* note = info->GetNode();
    if (note == root_) return 0;
    if (LayoutInfo const* elder = ShownElderSibling(note)) return elder->Frame().Bottom() + rowGap_;
    LayoutInfo const* parent = GetHolder()->InfoFor(NodeFacade(note).Father());
    if (parent->IsValid() && parent->Visible()) return parent->Frame().Top();
    return saved;
}

// Walks in outline order with one running y, which never moves back up. With a row gap of 5 and
// boxes 20 high, a parent lies at 10 to 30, its child at 35 to 55, and the parent's next sibling
// starts at 60. The offsets are added to the frame already in the record, so each frame must be
// back at its provisional place before this runs.
void ChartLayoutPolicy::AdjustChart(double, Node const* start) {
    LayoutHolder* holder = GetHolder();
    Node const* const stop = root_ ? NodeFacade(root_).Sentinel() : nullptr;
    double y = kFirstTop;
    for (Node const* note = start; note && note != stop;) {
        NodeFacade const facade(note);
        // Nothing inside a hidden note is placed.
        note = facade.IsHidden() ? facade.Sentinel() : facade.Next();
        LayoutInfo* info = holder->InfoFor(facade.GetNode());
        if (!info->IsValid()) continue;
        SRect f = info->Frame();
        // With columns 220 wide and a gap of 10, a note at level 2 moves right by 460, from 10 to
        // 470.
        f.Offset((columnWidth_ + columnGap_) * info->XPos(), 0);
        if (!info->Visible()) {
            AdjustHidden(info);
            continue;
        }
        double const saved = y;
        // Measuring comes before y advances, because the height found here decides where the next
        // box starts.
        f = AdjustVisible(info, f);
        y = std::max(y, CandidateTop(info, saved));
        f.Offset(0, y);
        if (!info->GetMapView()) info->SetTitleHeight(f.Height());
        info->SetFrame(f);
        y += f.Height() + rowGap_;
    }
    DisplayVisibleNotes(start, stop);
}

// ---- Measuring ----

SRect ChartLayoutPolicy::AdjustVisible(LayoutInfo* info, SRect const& rect) {
    if (!info->IsValid()) return rect;
    Measure(info, rect);
    SRect r = rect;
    // Read after Measure, so that a height changed by measuring is picked up. The record's frame
    // still has its old position here; AdjustChart stores the final one after this returns.
    r.SetHeight(info->Frame().Height());
    if (GetView()) GetView()->InstallViewIfVisible(info);
    return r;
}

void ChartLayoutPolicy::Measure(LayoutInfo* info, SRect const& rect) {
    if (!info->IsValid() || !info->Visible()) return;
    SRect t = TextRect(info, rect);
    double const s = Scale() * info->OutlineTextSize(textSize_) / kUnitsPerStandardScale;
    // Keeps at least two text sizes of width for measuring, so at size 16 a narrower rectangle is
    // widened to 32.
    if (t.Width() < 2 * s) t.SetWidth(2 * s);
    info->CacheTextSize(s);
    if (TitleHeightIsCached(info, t)) return;
    FinishMeasurement(info, DoMeasure(info, t), t);
}

// At text size 12 the limit is 81: a box 220 wide leaves 175 for the title, or 87.5 for a
// separator, while one of exactly 81 already takes the one-line branch. That branch also writes
// the title height into the record, so the call is not a pure query.
SRect ChartLayoutPolicy::TitleRect(LayoutInfo* info, SRect const& rect) const {
    SRect r = rect;
    if (rect.Width() > 3 * info->TextSize() + kWidgetRoom) {
        r.SetWidth(r.Width() - kWidgetRoom);
        if (info->IsSeparator()) r.SetWidth(r.Width() / 2);
        return r;
    }
    // Too narrow to wrap: one line.
    r.SetHeight(LineHeight(GetFont(info)) + 1);
    info->SetTitleHeight(r.Height());
    return r;
}

SFont ChartLayoutPolicy::GetFont(LayoutInfo const* info) const {
    // The map's bold and italic, at the chart's size.
    return OutlineFontAt(info, textSize_);
}

bool ChartLayoutPolicy::NeedToRecordTextWidth(double height, double lineHeight) const {
    // With a line height of 14, heights below 15 count as one line.
    return lineHeight + 1 > height;
}

void ChartLayoutPolicy::ChangedSize(LayoutInfo* info) {
    if (info) info->ResetTitleCache();
}

void ChartLayoutPolicy::ChangedSize(LayoutMap& map) {
    map.ApplyToAll([this](LayoutInfo* info) { ChangedSize(info); });
}

void ChartLayoutPolicy::Install(NodeVector const& notes) {
    LayoutHolder* holder = GetHolder();
    if (!holder) return;
    auto install = [holder](Node const* note) {
        LayoutInfo* info = holder->InfoFor(note);
        if (info->IsValid()) info->SetTitleHeight(info->Frame().Height());
    };
    // Goes one level down only; grandchildren are reached only if their parent is listed too.
    for (Node* note : notes) {
        install(note);
        for (Node const* child = NodeFacade(note).Son(); child; child = NodeFacade(child).Brother())
            if (!NodeFacade(child).IsAdornment()) install(child);
    }
}

// ---- Finishing ----

SRect ChartLayoutPolicy::AdjustMargins(SRect const& box, SRect const& port) const {
    SRect r = box;
    r.Inflate(kContentMargin, kContentMargin);
    // Figures after inflating: content 120 high in a 500 port becomes 479, below the port height,
    // so the bottom room further down is not added. Content 620 high keeps its top and grows to
    // 640.
    if (port.Height() >= r.Height()) {
        r.SetTop(0);
        r.SetHeight(port.Height() - kVisibleHeightSlack);
    }
    if (port.Width() > r.Width()) {
        r.SetLeft(0);
        r.SetWidth(port.Width() - kVisibleWidthSlack);
    }
    if (r.Height() > port.Height()) r.SetHeight(r.Height() + kBottomRoom);
    return r;
}

void ChartLayoutPolicy::DoFinish(Node*) { RemoveUnusedNodes(); }

// Notes inside closed containers stay unselected, because HideInChart has cleared their visible
// flag.
void ChartLayoutPolicy::SelectAll() {
    SelectShownNotes([](NodeFacade const& note, LayoutInfo const& info) {
        return !note.IsAdornment() && info.IsValid() && info.Visible();
    });
}

}  // namespace plx
