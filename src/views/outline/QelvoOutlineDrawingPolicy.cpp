/*
 * Paints the parts of an outline row and works out where they lie. The rectangles form a chain:
 * checkbox, triangle, icon, link widget, badge and title each start from the one before, so a
 * change to one shifts those after it. Drawing and hit testing ask the same functions, which keeps
 * them in agreement. Attribute columns are split in two: AdjustColumns places ColumnView widgets
 * over the row for types shown as text, while DrawColumn paints booleans and the remaining types.
 * The column layout may be null, and the column methods then answer as if there were no columns.
 */
#include "views/outline/QelvoOutlineDrawingPolicy.h"

#include <algorithm>
#include <cmath>

#include "attributes/AttributeInfo.h"
#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/layout/PlxMapView.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/PNGImage.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PStyle.h"
#include "mapview/MapItemPart.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PView.h"
#include "views/outline/ColumnView.h"

namespace plx {

namespace {

// The three triangles, made on first use on the main thread and kept for the run.
struct Triangles {
    PNGImage right{"arrowright.png"};
    PNGImage down{"arrowdown.png"};
    PNGImage pressed{"arrowtrans.png"};
};
Triangles& SharedTriangles() {
    // Held by pointer and not deleted, so no image is destroyed among the static objects at exit.
    static Triangles* triangles = new Triangles;
    return *triangles;
}

constexpr double kTitleGap = 12.0;
constexpr double kHoverLift = 32.0;
// For text painted by DrawColumn; the cell widgets are inset by kCellInsetX instead.
constexpr double kColumnTextInset = 8.0;
constexpr double kDropInsideIndent = 32.0;
constexpr double kDropPen = 3.0;
// A cell stands this far inside its column, so its text lines up under the column's title.
constexpr double kCellInsetX = 6.0;
constexpr double kCellInsetY = 1.0;
constexpr char const* kCheckMark = "\u2713";

double Trunc(double v) { return std::trunc(v); }

SRect Square(double left, double top, double side) {
    return SRect(left, top, left + side, top + side);
}

}  // namespace

QelvoOutlineDrawingPolicy::QelvoOutlineDrawingPolicy()
    : columns_(std::make_unique<ColumnLayout>()) {}

QelvoOutlineDrawingPolicy::~QelvoOutlineDrawingPolicy() = default;

std::unique_ptr<DrawingPolicy> QelvoOutlineDrawingPolicy::Clone() const {
    auto copy = std::make_unique<QelvoOutlineDrawingPolicy>();
    copy->UseCheckbox(HasCheckbox());
    // The clone gets a layout of its own, so replacing or editing one policy's columns leaves the
    // other's object alone.
    copy->columns_ = columns_ ? std::make_unique<ColumnLayout>(*columns_) : nullptr;
    // The qualified call reads the base class's size without virtual dispatch.
    copy->SetTextSize(DrawingPolicy::TextSize());
    return copy;
}

void QelvoOutlineDrawingPolicy::WillDraw(SRect const& rect) {
    if (columns_) columns_->SetFrame(rect);
}

// Takes ownership and destroys the layout held before, so a pointer got earlier from Columns()
// must not be used after this. Null is allowed and means no columns.
void QelvoOutlineDrawingPolicy::UseColumnLayout(std::unique_ptr<ColumnLayout> columns) {
    columns_ = std::move(columns);
}

// ---- Drawing a row ----

void QelvoOutlineDrawingPolicy::DrawNode(LayoutInfo const* info, SRect const& r, LayoutMap&,
                                         bool) const {
    DC* dc = GetDC();
    // DrawColumn and DrawSeparator fetch the context again without a check of their own and rely
    // on this one.
    if (!dc) return;
    StDrawingState state(dc);
    bool const selected = info->IsSelected();
    // A separator has no icon, badge, checkbox or columns, but it can still be a container and so
    // keeps its triangle.
    if (info->IsSeparator()) {
        DrawSeparator(info, r, selected);
        DrawExpandWidget(info, r, info->Expanded(), info->Highlight());
        DrawHighlight(info, r);
        return;
    }
    DrawIcon(info->GetNode(), IconRect(info, r), selected);
    DrawBadge(info, BadgeRect(info, r), selected);
    DrawWidget(info, r);
    DrawCheckbox(info, r, info->CheckboxHighlight());
    HighlightTitle(info, r, selected);
    DrawColumns(info, r, selected);
    // Painted after the title highlight and the columns, so the drop line lies over them.
    DrawHighlight(info, r);
    DrawExpandWidget(info, r, info->Expanded(), info->Highlight());
}

void QelvoOutlineDrawingPolicy::DrawCheckbox(LayoutInfo const* info, SRect const& r,
                                             bool highlighted) const {
    if (!HasCheckbox() || info->IsSeparator()) return;
    SRect const box = CheckboxRect(info, r);
    // CheckboxRect is empty when the row's text is too small for a box.
    if (box.Width() <= 0) return;
    DoDrawCheckbox(GetDC(), box, info->GetBoolean("Checked"), highlighted);
}

void QelvoOutlineDrawingPolicy::DoDrawCheckbox(DC* dc, SRect const& rect, bool checked,
                                               bool highlighted) const {
    if (!dc) return;
    StDrawingState state(dc);
    double const h = rect.Height();
    // For a 16 by 16 rectangle at 0,0 the box becomes 2,4 to 14,16: two units in on each side,
    // then two down.
    SRect r = rect;
    r.Inset(2, 2);
    r.Offset(0, 2);
    dc->PenSize(1);
    dc->BlendMode(platform::BlendMode::Normal);
    paint::Stroke(dc, PColor::Black());
    paint::Frame(dc, r);
    paint::Fill(dc, r, highlighted ? PColor::FromRGB(0xaa, 0xaa, 0xaa) : PColor::White());
    // A highlighted box goes on to get the mark even when it is unchecked, in contrast to a plain
    // unchecked one.
    if (!checked && !highlighted) return;
    r.Inflate(2, 2);
    paint::Fill(dc, highlighted ? PColor::FromRGB(0xcc, 0xcc, 0xcc) : PColor::Black());
    auto style = PStyle::Helvetica(h + 6);
    style->SetColor(PColor::BrightRed());
    // The text rectangle is made larger than the box because the mark is set at the box's height
    // plus 6, 22 points for a box of 16. In the example above it ends up at 0,-4 to 24,20.
    r.Inflate(4, 4);
    r.Offset(4, -2);
    paint::DrawLineP(dc, r, kCheckMark, Alignment::Left, style.get());
}

void QelvoOutlineDrawingPolicy::HighlightRect(LayoutInfo const* info, SRect const& rect,
                                              bool active) const {
    DC* dc = GetDC();
    if (!dc) return;
    StDrawingState state(dc);
    PColor const c = info->GetColor("Color");
    // A key window gets a wash that fades from a quarter opacity at the top to nothing at the
    // bottom; any other window gets only a rounded outline, with a radius of 4 for a height of 24.
    if (active) {
        PColor top = c, bottom = c;
        top.SetAlpha(0.25);
        bottom.SetAlpha(0);
        paint::PlainGradient(dc, rect, top, bottom);
        return;
    }
    paint::Stroke(dc, c, 0.5);
    paint::FrameRounded(dc, rect, rect.Height() / 6);
}

void QelvoOutlineDrawingPolicy::DrawColumns(LayoutInfo const* info, SRect const& r,
                                            bool selected) const {
    if (!columns_) return;
    // Column 0 is the name column, whose title the item view shows, so the attribute columns run
    // from 1 up to and including Columns().
    for (int i = 1; i <= columns_->Columns(); ++i) DrawColumn(info, i, r, selected);
}

void QelvoOutlineDrawingPolicy::DrawColumn(LayoutInfo const* info, int i, SRect const& r,
                                           bool selected) const {
    DC* dc = GetDC();
    SRect cell = ColumnRect(info, r, i);
    std::string const attribute = GetColumn(i);
    // Comes before the test for an empty attribute, so the selection also covers columns that show
    // nothing.
    if (selected) HighlightRect(info, cell, IsKeyWindow());
    if (attribute.empty()) return;
    // Booleans are painted here because their ColumnView hides itself.
    if (IsBoolean(info, i)) {
        DoDrawCheckbox(dc, ColumnCheckboxRect(info, r, i), info->GetBoolean(attribute),
                       info->CheckboxHighlight());
        return;
    }
    // These types are shown by the ColumnView over the row; painting them here as well would
    // double the text.
    if (IsString(info, i) || IsSet(info, i) || IsList(info, i) || IsNumber(info, i) ||
        IsDate(info, i) || IsInterval(info, i))
        return;
    StDrawingState state(dc);
    cell.Inset(kColumnTextInset, 0);
    // Keeps a long value from running into the next column.
    paint::Clip(dc, cell);
    auto style = NodeLook(info->GetNode()).CreateOutlineStyle(TextSize(info->GetNode()), 0);
    paint::DrawLineP(dc, cell, info->GetShortString(attribute), Alignment::Left, style.get());
}

void QelvoOutlineDrawingPolicy::DrawSeparator(LayoutInfo const* info, SRect const& rect,
                                              bool selected) const {
    DC* dc = GetDC();
    StDrawingState state(dc);
    PColor const colour = info->GetColor("Color");
    paint::Fill(dc, colour);
    paint::Stroke(dc, colour);
    SRect r = rect;
    // Leaves room for the triangle, which DrawNode paints afterwards.
    r.SetLeft(r.Left() + kWidgetSize);
    double const middle = r.Top() + r.Height() / 2;
    if (info->IsUntitled()) {
        if (selected) HighlightRect(info, r, IsKeyWindow());
        paint::Draw(dc, r.Left(), middle, r.Right(), middle);
        return;
    }
    SRect b = r;
    // The title box takes the middle half: with 400 units to fill, it is 200 wide and has a line
    // of 100 on either side.
    b.Inset(Trunc(r.Width() * 0.25), 1);
    // The box is filled only when the note does not leave this colour automatic. The frame comes
    // after the fill so that its edge stays visible.
    if (!info->IsAutomatic("OutlineBackgroundColor"))
        paint::Fill(dc, b, info->GetColor("OutlineBackgroundColor"));
    paint::Frame(dc, b);
    paint::Draw(dc, r.Left(), middle, b.Left(), middle);
    paint::Draw(dc, b.Right(), middle, r.Right(), middle);
    if (selected) HighlightRect(info, b, IsKeyWindow());
}

void QelvoOutlineDrawingPolicy::DrawExpandWidget(LayoutInfo const* info, SRect const& r,
                                                 bool expanded, bool highlighted) const {
    if (!info->IsContainer() || info->IsAlias() || info->AllChildrenAreAdornments()) return;
    DC* dc = GetDC();
    if (!dc) return;
    platform::AssertMainThread();
    Triangles& triangles = SharedTriangles();
    // The pressed picture wins over the other two, so a pressed triangle looks the same whether
    // the row is open or closed.
    PNGImage& image = highlighted ? triangles.pressed : expanded ? triangles.down : triangles.right;
    StDrawingState state(dc);
    image.Draw(dc, WidgetRect(info, r));
}

void QelvoOutlineDrawingPolicy::DrawHighlight(LayoutInfo const* info, SRect const& r) const {
    PlxPartCode const part = info->HighlightedPart();
    // The highlighted part can also be something other than a drop position, and then there is no
    // line to draw.
    if (part != kDropAbove && part != kDropBelow && part != kDropInside) return;
    DC* dc = GetDC();
    if (!dc) return;
    StDrawingState state(dc);
    SRect t = TitleRect(info, r);
    // Undoes the inset TitleRect gives a separator: 400 units were cut to the middle 200, and
    // adding half of 200 on each side makes 400 again.
    if (info->IsSeparator()) t.Inflate(t.Width() / 2, 0);
    paint::Stroke(dc, PColor::GuideColor());
    dc->PenSize(kDropPen);
    if (part == kDropAbove)
        paint::Draw(dc, t.Left(), t.Top(), t.Right(), t.Top());
    else if (part == kDropBelow)
        paint::Draw(dc, t.Left(), t.Bottom(), t.Right(), t.Bottom());
    else
        paint::Draw(dc, t.Left() + kDropInsideIndent, t.Bottom(), t.Right(), t.Bottom());
}

// ---- Geometry ----

double QelvoOutlineDrawingPolicy::Margin(LayoutInfo const* info) const {
    // A scale of 64 gives 4 and a scale of 16 gives -2, so the parts move up in rows smaller than
    // standard.
    return info->Scale() / 8 - 4;
}

double QelvoOutlineDrawingPolicy::WidgetMargin(LayoutInfo const* info) const {
    // The factor 0.03125 is 1/32, so this equals Margin. The rectangles below use Margin, which is
    // not virtual, so overriding this method does not move them.
    return info->Scale() * 4 * 0.03125 - 4;
}

SRect QelvoOutlineDrawingPolicy::CheckboxRect(LayoutInfo const* info, SRect const& r) const {
    // A text size of 12.7 gives a box of 12 and one of 20 is held to 16. At 6.9 the size truncates
    // to 6 and there is no box.
    double const t = Trunc(info->TextSize());
    if (t <= 6) return SRect();
    return Square(r.Left(), r.Top() + Margin(info), std::min(t, kWidgetSize));
}

SRect QelvoOutlineDrawingPolicy::WidgetRect(LayoutInfo const* info, SRect const& r) const {
    double left = r.Left();
    // The gap of 4 is added even when the checkbox is empty because of small text. With a box of
    // 16 the triangle starts 20 to the right of the row's edge.
    if (HasCheckbox()) left += CheckboxRect(info, r).Width() + 4;
    return Square(left, r.Top() + 2, kWidgetSize);
}

SRect QelvoOutlineDrawingPolicy::IconRect(LayoutInfo const* info, SRect const& r) const {
    SRect icon = WidgetRect(info, r);
    // Steps from the triangle, not from the row, so it follows the checkbox too. Without a
    // checkbox, in a row starting at 0, the triangle covers 0 to 16 and the icon 18 to 34.
    icon.Offset(kWidgetSize + 2, Margin(info));
    return icon;
}

SRect QelvoOutlineDrawingPolicy::LinkWidgetRect(LayoutInfo const* info, SRect const& r) const {
    SRect const icon = IconRect(info, r);
    // A row lower than 16 shrinks the square to its whole height. Otherwise, in the same example,
    // the square covers 34 to 50 and the inset leaves 36 to 48.
    double const side = std::min(kWidgetSize, Trunc(r.Height()));
    SRect w = Square(icon.Right(), r.Top(), side);
    w.Inset(2, 2);
    w.Offset(0, Margin(info));
    return w;
}

SRect QelvoOutlineDrawingPolicy::BadgeRect(LayoutInfo const* info, SRect const& r) const {
    SRect b = r;
    // Continuing the example, the badge starts at 49 and, being as wide as it is high, ends at 65
    // in a row at least 16 high.
    b.SetLeft(LinkWidgetRect(info, r).Right() + 1);
    b.SetHeight(std::min(b.Height(), kWidgetSize));
    b.SetWidth(b.Height());
    b.Offset(0, Margin(info));
    return b;
}

SRect QelvoOutlineDrawingPolicy::TitleRect(LayoutInfo const* info, SRect const& r) const {
    SRect t = r;
    // In the example the title starts at 65 + 12 = 77, and at 78 after the extra unit below for
    // ordinary rows.
    t.SetLeft(BadgeRect(info, r).Right() + kTitleGap);
    // A separator keeps only the middle half of the width and is not limited by the name column.
    // DrawHighlight depends on this exact inset.
    if (info->IsSeparator()) {
        t.Inset(t.Width() / 4, 0);
        return t;
    }
    t.SetLeft(t.Left() + 1);
    if (columns_ && !columns_->SingleColumn()) {
        // The limit only ever shortens the title: with a name column of 300 and a left edge of 40,
        // a title ending at 500 is cut to 260, while one ending at 200 stays.
        double const right = columns_->GetWidth(0) - columns_->LeftEdge(info);
        if (t.Right() > right) t.SetRight(right);
    }
    return t;
}

SRect QelvoOutlineDrawingPolicy::TitleDrawingRect(LayoutInfo const* info, SRect const& r) const {
    return TitleRect(info, r);
}

double QelvoOutlineDrawingPolicy::HeightForTitle(LayoutInfo const* info, SRect const&) const {
    return info->Frame().Height();
}

SRect QelvoOutlineDrawingPolicy::ColumnRect(LayoutInfo const* info, SRect const& r, int i) const {
    if (!columns_) return SRect();
    // The given rectangle decides only the top and bottom; left and width come from the column
    // layout.
    SRect const title = TitleRect(info, r);
    double left = columns_->GetLeft(i);
    // The same left edge is subtracted in TitleRect, so the title's limit and the attribute
    // columns are measured from one origin. A column at 300 with a left edge of 40 starts at 260.
    if (i != 0) left -= columns_->LeftEdge(info);
    return SRect(left, title.Top(), left + columns_->GetWidth(i), title.Bottom());
}

SRect QelvoOutlineDrawingPolicy::ColumnCheckboxRect(LayoutInfo const* info, SRect const& r,
                                                    int i) const {
    SRect const cell = ColumnRect(info, r, i);
    double const side = std::max(0.0, std::min(kWidgetSize, info->TextSize()));
    // Centred in the column: a box of 16 in a column that starts at 200 and is 100 wide stands at
    // 242.
    double const left = cell.Left() + (cell.Width() - side) / 2;
    return Square(left, cell.Top(), side);
}

SRect QelvoOutlineDrawingPolicy::HoverRect(LayoutInfo* info, SRect const& r) const {
    double const x =
        std::min(Trunc(r.Right() - kHoverLift), Trunc(TitleRect(info, r).Width() * 0.5));
    // A rectangle without size, in effect a point, 32 units above the row.
    return SRect(x, r.Top() - kHoverLift, x, r.Top() - kHoverLift);
}

// Gives 0 for a point outside the attribute columns, the name column included. The point must be
// in the same coordinates as the record's frame.
int QelvoOutlineDrawingPolicy::ColumnHitBy(LayoutInfo const* info, SPoint const& point) const {
    if (!columns_) return 0;
    for (int i = 1; i <= columns_->Columns(); ++i)
        if (ColumnRect(info, info->Frame(), i).PtInRect(point)) return i;
    return 0;
}

// ---- Column cells ----

void QelvoOutlineDrawingPolicy::AdjustColumns(LayoutInfo* info, platform::PView* view) const {
    platform::AssertMainThread();
    if (!info) return;
    // Told to the record before the early return, so a row whose columns have gone still learns
    // the new count.
    info->ColumnsInUse(ColumnCount());
    if (!HasColumns() || !view) return;
    // Cells that went with another item view (or that this view no longer holds) are made again.
    for (int i = 1; i <= ColumnCount(); ++i) {
        IColumnView* kept = info->GetColumnView(i);
        ColumnView* cell = ColumnView::Of(kept);
        // A cell not made yet is no reason to start over, since MakeColumnView adds it. One stale
        // cell drops the whole row's cells, and the loop stops because there are none left to
        // check.
        if (kept && (!cell || cell->Superview() != view)) {
            info->DeleteColumnViews();
            break;
        }
    }
    for (int i = 1; i <= ColumnCount(); ++i) MakeColumnView(info, i, view);
}

void QelvoOutlineDrawingPolicy::MakeColumnView(LayoutInfo* info, int column,
                                               platform::PView* view) const {
    platform::AssertMainThread();
    if (!info || !view) return;
    SRect frame = ColumnRect(info, info->BodyRect(), column);
    frame.Inset(kCellInsetX, kCellInsetY);
    ColumnView* cell = ColumnView::Of(info->GetColumnView(column));
    // A cell already there is reused; Make would add another widget to the item view.
    if (!cell) cell = ColumnView::Make(info, column, view);
    if (!cell) return;
    // In a column 10 wide the insets leave 10 - 12 = -2, which is taken as 0.
    cell->SetFrame(QRectF(frame.Left(), frame.Top(), std::max(0.0, frame.Width()),
                          std::max(0.0, frame.Height())));
    cell->SetColumn(column);
    // Runs on every pass, so a recycled row gets its new note's value. For a separator ForNode
    // clears the cell, which stays in place but hidden.
    cell->ForNode(info, ChooseTextColor(info->GetNode(), PColor()), ColumnAttribute(column),
                  ColumnFormat(column));
}

// ---- Columns and types ----

std::string QelvoOutlineDrawingPolicy::GetColumn(int i) const {
    return columns_ ? columns_->GetAttribute(i) : std::string();
}
bool QelvoOutlineDrawingPolicy::HasColumns() const { return columns_ && !columns_->SingleColumn(); }
int QelvoOutlineDrawingPolicy::ColumnCount() const { return columns_ ? columns_->Columns() : 0; }
std::string QelvoOutlineDrawingPolicy::ColumnAttribute(int i) const { return GetColumn(i); }
std::string QelvoOutlineDrawingPolicy::ColumnString() const {
    return columns_ ? columns_->ColumnString() : std::string();
}
std::string QelvoOutlineDrawingPolicy::ColumnFormat(int i) const {
    return columns_ ? columns_->GetFormat(i) : std::string();
}

bool QelvoOutlineDrawingPolicy::HasType(LayoutInfo const* info, int column,
                                        bool (*test)(LayoutInfo const*, std::string const&)) const {
    std::string const attribute = GetColumn(column);
    // The record's validity is checked before the test runs, because the tests read its note. An
    // empty attribute has no type, so it fails them all.
    return !attribute.empty() && info->IsValid() && test(info, attribute);
}

// HasType takes a plain function pointer, and a lambda converts to one only if it captures
// nothing. That is why the record and the name come in as parameters.
#define PLX_OUTLINE_TYPE_TEST(Name, Test)                                                    \
    bool QelvoOutlineDrawingPolicy::Name(LayoutInfo const* info, int column) const {         \
        return HasType(info, column, [](LayoutInfo const* record, std::string const& name) { \
            return AttributeInfo(record->GetNode()).Test(name);                              \
        });                                                                                  \
    }
PLX_OUTLINE_TYPE_TEST(IsBoolean, IsBooleanAttribute)
PLX_OUTLINE_TYPE_TEST(IsString, IsStringAttribute)
PLX_OUTLINE_TYPE_TEST(IsSet, IsSetAttribute)
PLX_OUTLINE_TYPE_TEST(IsList, IsListAttribute)
PLX_OUTLINE_TYPE_TEST(IsNumber, IsNumberAttribute)
PLX_OUTLINE_TYPE_TEST(IsDate, IsDateAttribute)
PLX_OUTLINE_TYPE_TEST(IsInterval, IsIntervalAttribute)
#undef PLX_OUTLINE_TYPE_TEST

}  // namespace plx
