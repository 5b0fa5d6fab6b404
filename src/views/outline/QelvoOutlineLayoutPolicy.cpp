/*
 * Lays out the outline in two walks over the container's notes. DoLayout first has PlaceInChart
 * give the shown notes their depth and row number and mark collapsed contents not visible.
 * AdjustChart then goes down the outline, moves each starting frame from CalcSize into place and
 * measures its title. The second walk relies on the visibility set by the first, and on container_
 * and indent_. Results are kept in the holder's LayoutInfo records.
 */
#include "views/outline/QelvoOutlineLayoutPolicy.h"

#include <algorithm>
#include <cmath>

#include "document/Prefs.h"
#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "views/OutlineRowsLayout.h"

namespace plx {

namespace {

// The smallest starting height of a row, whatever its text size.
constexpr double kSmallestTextSize = 8.0;
constexpr double kSeparatorExtra = 4.0;
// A row never gets narrower than this past its indent.
constexpr double kNarrowestRow = 50.0;
// Room kept around the title while it is measured.
constexpr double kMeasureInset = 2.0;

bool IsHiddenNote(Node const* note) { return NodeFacade(note).IsHidden(); }

}  // namespace

// Defined here, where ColumnLayout is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
QelvoOutlineLayoutPolicy::QelvoOutlineLayoutPolicy() = default;
QelvoOutlineLayoutPolicy::~QelvoOutlineLayoutPolicy() = default;

// Copies the settings and gives the copy its own columns. The row count and indent step stay 0
// until the copy runs its own DoLayout.
std::unique_ptr<LayoutPolicy> QelvoOutlineLayoutPolicy::Clone() const {
    auto copy = std::make_unique<QelvoOutlineLayoutPolicy>();
    copy->textSize_ = textSize_;
    copy->useCheckbox_ = useCheckbox_;
    copy->verticalSpacing_ = verticalSpacing_;
    copy->container_ = container_;
    copy->WithColumnLayout(columns_.get());
    return copy;
}

void QelvoOutlineLayoutPolicy::WithColumnLayout(ColumnLayout* columns) {
    columns_ = columns ? std::make_unique<ColumnLayout>(*columns) : nullptr;
}

bool QelvoOutlineLayoutPolicy::HasColumns() const { return columns_ && !columns_->SingleColumn(); }

int QelvoOutlineLayoutPolicy::ColumnCount() const { return columns_ ? columns_->Columns() : 0; }

bool QelvoOutlineLayoutPolicy::CanLayout(Node const* note) const {
    return !NodeFacade(note).IsAdornment();
}

// ---- Preparing ----

void QelvoOutlineLayoutPolicy::DoPrepare(Node* container) {
    AssertMainThread();
    if (!GetHolder() || !container) return;
    container_ = container;
    PrepareRows(container, GetView() ? GetView()->PortRect() : SRect());
}

void QelvoOutlineLayoutPolicy::CalcSize(double, LayoutInfo* info, SRect const& port) {
    // The size is cut to whole points, then raised to at least 8: 11.7 gives 11, 5.5 gives 8. The
    // top stays 0 because AdjustOneNote adds the real y later.
    double const t = std::max(kSmallestTextSize, std::trunc(info->OutlineTextSize(textSize_)));
    SRect frame(0, 0, port.Width(), t);
    if (info->IsSeparator()) {
        frame.SetHeight(t + kSeparatorExtra);
        frame.SetLeft(kMargin);
    } else {
        frame = SRect(kMargin, 0, port.Width() - kMargin, t);
    }
    info->SetTextSize(t);
    info->SetFrame(frame);
}

// ---- Placing ----

void QelvoOutlineLayoutPolicy::DoLayout(Node* container) {
    AssertMainThread();
    LayoutHolder* holder = GetHolder();
    if (!holder || !container) return;
    double const scale = Scale();
    rows_ = 0;
    container_ = container;
    RowsStart const start = StartRows(*holder, container);
    if (!start.info) return;
    // Taken before AdjustChart, which puts measured heights into the frames. A starting height of
    // 11 gives a step of 22, so depth 3 lies 66 points further right.
    indent_ = 2 * layout::SaturatingInt(start.info->Frame().Height());
    if (start.first) {
        PlaceInChart(scale, start.first, 0, start.firstOnly);
        AdjustChart(scale, start.first);
    }
    UpdateBounds();
}

// Numbers depth first, a note before its children. If A is expanded over B and C, and D follows A,
// they get rows 0, 1, 2 and 3, and the call returns 4.
int QelvoOutlineLayoutPolicy::PlaceInChart(double scale, Node const* first, int depth,
                                           FirstOnly firstOnly) {
    LayoutHolder* holder = GetHolder();
    int count = 0;
    // With kYes the walk ends after first, so the siblings of a shown container don't become rows.
    for (Node const* note = first; note;
         note = firstOnly == FirstOnly::kYes ? nullptr : NodeFacade(note).Brother()) {
        LayoutInfo* info = holder->InfoFor(note);
        if (!info->IsValid() || info->IsAdornment()) continue;
        Node const* child = NodeFacade(note).Son();
        if (IsHiddenNote(note)) {
            // A hidden note's old record, if any, shows nothing; its siblings go on.
            info->PreviouslyVisible(info->Visible());
            info->SetVisible(false);
            if (child) HideInChart(child, depth + 1);
            continue;
        }
        info->PreviouslyVisible(info->Visible());
        info->SetPosition(depth, rows_);
        info->SetVisible(true);
        info->SetInside(false);
        info->SetInUse(true);
        ++count;
        ++rows_;
        if (!child) continue;
        if (info->Expanded())
            count += PlaceInChart(scale, child, depth + 1, FirstOnly::kNo);
        else
            HideInChart(child, depth + 1);
    }
    return count;
}

// Descends whether or not a note is expanded, so an open branch inside a collapsed one is hidden
// too. Such notes stay in use unless they are marked hidden themselves.
void QelvoOutlineLayoutPolicy::HideInChart(Node const* first, int depth) {
    LayoutHolder* holder = GetHolder();
    for (Node const* note = first; note; note = NodeFacade(note).Brother()) {
        LayoutInfo* info = holder->InfoFor(note);
        if (!info->IsValid() || info->IsAdornment()) continue;
        info->PreviouslyVisible(info->Visible());
        info->SetVisible(false);
        info->SetInUse(!IsHiddenNote(note));
        if (Node const* child = NodeFacade(note).Son()) HideInChart(child, depth + 1);
    }
}

void QelvoOutlineLayoutPolicy::AdjustChart(double, Node const* start) {
    double y = kFirstTop;
    Apply(start, [&](LayoutInfo* info) { y = AdjustOneNote(info, y); });
    DisplayVisibleNotes(start, container_ ? NodeFacade(container_).Sentinel() : nullptr);
}

// Stops at the container's sentinel, or at the end of the outline without a container. An invalid
// record is passed over without ending the walk.
void QelvoOutlineLayoutPolicy::Apply(Node const* start,
                                     std::function<void(LayoutInfo*)> const& block) {
    LayoutHolder* holder = GetHolder();
    Node const* const stop = container_ ? NodeFacade(container_).Sentinel() : nullptr;
    for (Node const* note = start; note && note != stop; note = NextInOutline(note)) {
        LayoutInfo* info = holder->InfoFor(note);
        if (info->IsValid()) block(info);
    }
}

// Next can enter a note's contents, while Sentinel jumps past them. A collapsed or hidden note is
// left by Sentinel, in step with PlaceInChart, which gives its contents no rows.
Node* QelvoOutlineLayoutPolicy::NextInOutline(Node const* note) const {
    if (!note) return nullptr;
    NodeFacade const facade(note);
    LayoutInfo const* info = GetHolder()->InfoFor(note);
    if (!info->IsValid()) return facade.Next();
    if (info->Expanded() && !IsHiddenNote(note)) return facade.Next();
    return facade.Sentinel();
}

// Returns the y from which the next note goes on. From y 10, with a leading of 2, a measured
// height of 15 and a spacing of 3, the row's top is 12 and 30 is returned.
double QelvoOutlineLayoutPolicy::AdjustOneNote(LayoutInfo* info, double y) {
    if (!info || !info->IsValid() || info->IsAdornment()) return y;
    SRect r = info->Frame();
    double const x = static_cast<double>(info->XPos()) * Indent();
    y += NodeFacade(info->GetNode()).GetPreferences()->fOutlineLeading;
    // Offset adds to the frame's present place, so the frame must come in with the top of 0 that
    // CalcSize gave it; one already placed would move twice.
    r.Offset(x, y);
    r.SetWidth(r.Width() > x + kNarrowestRow ? r.Width() - x : x + kNarrowestRow);
    if (info->Visible()) {
        r = AdjustVisible(info, r);
        y += r.Height() + verticalSpacing_;
    }
    info->SetFrame(r);
    return y;
}

// ---- Measuring ----

SRect QelvoOutlineLayoutPolicy::AdjustVisible(LayoutInfo* info, SRect const& rect) {
    Measure(info, rect);
    SRect r = rect;
    // Measure leaves its result in the record's frame. Just the height is taken from there, so
    // place and width remain those of rect.
    r.SetHeight(info->Frame().Height());
    if (info->Visible()) info->SetTitleHeight(r.Height());
    if (GetView()) GetView()->InstallViewIfVisible(info);
    return r;
}

SRect QelvoOutlineLayoutPolicy::TextRect(LayoutInfo const* info, SRect const& rect) const {
    SRect t = rect;
    if (!info->IsSeparator() && HasColumns()) {
        double const right = columns_->GetWidth(0) - columns_->LeftEdge(info);
        if (t.Right() > right) t.SetRight(right);
    }
    return t;
}

void QelvoOutlineLayoutPolicy::Measure(LayoutInfo* info, SRect const& rect) {
    if (!info->IsValid() || !info->Visible()) return;
    SRect t = TextRect(info, rect);
    double const s = Scale() * info->OutlineTextSize(textSize_) * 0.03125;
    if (2 * s > t.Width()) t.SetWidth(2 * s);
    t.Inset(kMeasureInset, 0);
    int const h = DoMeasure(info, t);
    FinishMeasurement(info, h, rect);
}

// Not a plain query despite the const: for a narrow row SingleLineTitleRect writes the title
// height into info.
SRect QelvoOutlineLayoutPolicy::TitleRect(LayoutInfo* info, SRect const& rect) const {
    double const inset = info->IsSeparator() ? 0.0 : kTitleInset;
    if (TooNarrowToMeasure(rect, inset, info)) return SingleLineTitleRect(info, rect, inset);
    SRect r = rect;
    r.SetLeft(r.Left() + inset);
    if (info->IsSeparator()) r.SetWidth(r.Width() / 2);
    return r;
}

bool QelvoOutlineLayoutPolicy::TooNarrowToMeasure(SRect const& rect, double inset,
                                                  LayoutInfo const* info) const {
    // At a text size of 11 an ordinary title needs more than 78 + 33 points, so a row 111 wide or
    // less gets a single line.
    return inset + 3 * info->TextSize() >= rect.Width();
}

double QelvoOutlineLayoutPolicy::SingleLineHeight(LayoutInfo const* info) const {
    return LineHeight(GetFont(info));
}

SRect QelvoOutlineLayoutPolicy::SingleLineTitleRect(LayoutInfo* info, SRect const& rect,
                                                    double inset) const {
    SRect r = rect;
    r.SetWidth(std::max(0.0, r.Width() - inset));
    r.SetHeight(SingleLineHeight(info) + 1);
    info->SetTitleHeight(r.Height());
    return r;
}

SFont QelvoOutlineLayoutPolicy::GetFont(LayoutInfo const* info) const {
    // The map's bold and italic, at the outline's size.
    return OutlineFontAt(info, textSize_);
}

// ---- Finishing ----

SRect QelvoOutlineLayoutPolicy::AdjustMargins(SRect const& box, SRect const& port) const {
    SRect r = box;
    // A box lower than the port is stretched to one point less than it: a port of 600 gives 599. A
    // taller box gains half the port's height: 1000 becomes 1300.
    if (port.Height() > box.Height()) {
        r.SetTop(0);
        r.SetHeight(port.Height() - 1);
    }
    r.SetWidth(port.Width());
    if (r.Height() > port.Height()) r.SetHeight(r.Height() + port.Height() / 2);
    return r;
}

void QelvoOutlineLayoutPolicy::DoFinish(Node*) { RemoveUnusedNodes(); }

// Goes by the visibility the last layout stored, so notes inside a collapsed one are left out.
void QelvoOutlineLayoutPolicy::SelectAll() {
    SelectShownNotes([](NodeFacade const& note, LayoutInfo const& info) {
        return !note.IsAdornment() && info.Visible();
    });
}

}  // namespace plx
