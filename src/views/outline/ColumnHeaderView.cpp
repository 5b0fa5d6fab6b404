/*
 * Draws the outline's column header and turns presses on it into changes of the column layout. A
 * press is offered to the close box, the add box, the dividers and the titles in that order, and
 * drags follow whichever took it. Edits change the drawing policy's layout and then send its
 * string out through the map commands. UpdateForViewState puts a new layout in place, so a
 * ColumnLayout pointer must not be kept across that step. Column 0 is the name column, and
 * attribute columns run from 1 to ColumnCount inclusive.
 */
#include "views/outline/ColumnHeaderView.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "attributes/AttributeInfo.h"
#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutPolicy.h"
#include "drawing/paint/PlatformFont.h"
#include "mapview/IViewState.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxColumnable.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/PEvent.h"

namespace plx {
namespace {

QColor Grey(int level) { return QColor(level, level, level); }

// As the platform tests a point against a rectangle: the right and bottom edges are outside, so
// neighbouring columns never share a point.
bool Holds(QRectF const& rect, QPointF const& point) {
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() &&
           point.y() < rect.bottom();
}

}  // namespace

// The editor's weak link to the header: it goes with the header, so an editor that closes later
// finds nobody to tell.
class ColumnHeaderView::EditorLink : public IColumnEditorDelegate {
public:
    explicit EditorLink(ColumnHeaderView& header) : header_(header) {}
    void ColumnEditorClosed(ColumnEditor& editor) override { header_.ColumnEditorClosed(editor); }

private:
    ColumnHeaderView& header_;
};

ColumnHeaderView::ColumnHeaderView(QRectF const& frame, QWidget* parent)
    : PView(frame, parent), editorLink_(std::make_shared<EditorLink>(*this)) {
    // Moves without a pressed button must arrive too: MouseMoved lights the close box and picks
    // the cursor from them.
    setMouseTracking(true);
    setFixedHeight(0);
}

ColumnHeaderView::~ColumnHeaderView() {
    // Set before the animations are stopped, so that the height callback, which captures this
    // header, changes nothing if it still runs.
    isClosing_ = true;
    editorLink_.reset();
    platform::AnimationContext::StopAnimations(*this);
}

void ColumnHeaderView::SetOutline(PlxColumnable* outline) {
    outline_ = outline;
    outlineObject_ = dynamic_cast<QObject*>(outline);
    // Remembers that there was a Qt object at all: a null outlineObject_ then means the outline
    // was destroyed, not that it was never a QObject.
    outlineIsObject_ = outlineObject_ != nullptr;
}

PlxColumnable* ColumnHeaderView::Outline() const {
    // An outline that is a Qt object is held weakly.
    if (outlineIsObject_ && outlineObject_.isNull()) return nullptr;
    // An outline that is no Qt object has no such guard, so SetOutline(nullptr) must be called
    // before it is destroyed.
    return outline_;
}

DrawingPolicy* ColumnHeaderView::GetDrawingPolicy() const {
    PlxColumnable* outline = Outline();
    return outline ? outline->GetDrawingPolicy() : nullptr;
}

LayoutPolicy* ColumnHeaderView::GetLayoutPolicy() const {
    PlxColumnable* outline = Outline();
    return outline ? outline->GetLayoutPolicy() : nullptr;
}

ColumnLayout* ColumnHeaderView::Columns() const {
    DrawingPolicy* policy = GetDrawingPolicy();
    return policy ? policy->Columns() : nullptr;
}

int ColumnHeaderView::ColumnCount() const {
    ColumnLayout const* layout = Columns();
    // This is also the number of the last attribute column, which is why the loops run to it
    // inclusively: a count of 2 visits columns 0, 1 and 2.
    return layout ? layout->Columns() : 0;
}

// --- Geometry ---

QRectF ColumnHeaderView::CloseRect() { return QRectF(6, 6, 12, 12); }

QRectF ColumnHeaderView::AddRect() { return CloseRect().translated(18, 0); }

QRectF ColumnHeaderView::ColumnRect(int column) const {
    ColumnLayout const* layout = Columns();
    if (column < 0 || !layout) return {};
    QRectF const bounds = Bounds();
    double const left = layout->GetLeft(column) + kColumnOffset;
    double const right = double(layout->GetLeft(column)) + layout->GetWidth(column) + kColumnOffset;
    double const top = bounds.top() + 5;
    // Below a height of 5, as when the header is hidden, the maximum gives an empty rectangle
    // instead of one with a negative height.
    return QRectF(QPointF(left, top), QPointF(right, std::max(top, bounds.bottom())));
}

QRectF ColumnHeaderView::ColumnDividerRect(int column) const {
    ColumnLayout const* layout = Columns();
    if (!layout) return {};
    QRectF const bounds = Bounds();
    // The strip straddles the column's right edge: left 100, width 80 and offset 12 put the edge
    // at 192 and the strip from 188 to 196. It therefore covers the first points of the next
    // title, and MouseDown has to ask the dividers before the titles.
    double const x = std::trunc(double(layout->GetLeft(column)) + layout->GetWidth(column) +
                                kColumnOffset - kColumnDividerWidth / 2);
    return QRectF(QPointF(x, bounds.top()), QPointF(x + kColumnDividerWidth, bounds.bottom()));
}

int ColumnHeaderView::ColumnHitBy(QPointF const& point) const {
    int const count = ColumnCount();
    if (!Columns()) return -1;
    for (int i = 0; i <= count; ++i)
        if (Holds(ColumnRect(i), point)) return i;
    return -1;
}

void ColumnHeaderView::SetScrollOffset(double x) {
    if (!std::isfinite(x) || x == scrollOffset_) return;
    scrollOffset_ = x;
    // Moving the origin shifts the drawn columns and their hit rectangles together, so neither
    // needs the offset added.
    SetBoundsOrigin(QPointF(x, Bounds().top()));
    SetNeedsDisplay();
}

// --- Drawing ---

void ColumnHeaderView::Draw(QPainter& painter, QRectF const&) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The boxes stay where they are while the columns scroll.
    QPointF const fixed(Bounds().left(), 0);
    QRectF const close = CloseRect().translated(fixed);
    QPainterPath oval;
    oval.addEllipse(close);
    painter.fillPath(oval, inClose_ ? Grey(0x22) : Grey(0xbb));
    painter.save();
    // The clip keeps the cross inside the oval; the inner save and restore lift it again before
    // the add box is drawn.
    painter.setClipPath(oval);
    painter.setPen(QPen(Grey(0xdd), 1));
    QRectF const cross = close.adjusted(2, 2, -2, -2);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();

    QRectF const add = AddRect().translated(fixed);
    painter.setPen(QPen(inAdd_ && highlighted_ ? Grey(0x77) : Grey(0xbb), 3));
    painter.drawLine(QPointF(add.center().x(), add.top()), QPointF(add.center().x(), add.bottom()));
    painter.drawLine(QPointF(add.left(), add.center().y()), QPointF(add.right(), add.center().y()));

    ColumnLayout const* layout = Columns();
    // Every return from here on must first restore the painter saved at the top.
    if (!layout || layout->SingleColumn()) {
        painter.restore();
        return;
    }
    auto const font = PlatformFont::Make("HelveticaNeue", 13, true, false);
    painter.setFont(font->font);

    // The title being dragged is shaded before the names are drawn, so its text stays on top. A
    // divider drag shades nothing.
    if (body_.IsTracking() && body_.Inside()) {
        QRectF const rect = ColumnRect(body_.Which());
        QLinearGradient gradient(QPointF(rect.center().x(), rect.top()),
                                 QPointF(rect.center().x(), rect.bottom()));
        QColor top = Grey(0x77);
        top.setAlphaF(0.5);
        QColor bottom = Grey(0xdd);
        bottom.setAlphaF(0.5);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.fillRect(rect, gradient);
    }
    int const count = ColumnCount();
    for (int i = 0; i <= count; ++i) {
        painter.setPen(highlighted_ ? Grey(0x66) : Grey(0x77));
        painter.drawText(ColumnRect(i), Qt::AlignCenter | Qt::TextSingleLine,
                         QString::fromStdString(layout->GetAttribute(i)));
        QRectF const divider = ColumnDividerRect(i);
        painter.setPen(QPen(Grey(0xbb), 2));
        painter.drawLine(QPointF(divider.center().x(), divider.top() + 5),
                         QPointF(divider.center().x(), divider.bottom() - 5));
    }
    painter.restore();
}

QSize ColumnHeaderView::sizeHint() const {
    // Follows the height while it is animated; SetHeight calls updateGeometry so that a
    // surrounding layout asks again.
    return QSize(PView::sizeHint().width(), int(std::lround(height_)));
}

// --- Events ---

QPointF ColumnHeaderView::Location(platform::PEvent const& event) const {
    return ConvertFromWindow(event.LocationInWindow());
}

void ColumnHeaderView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (!TakesQtMouseEvents()) return;
    Dispatch(platform::PEvent::FromMouse(*event, platform::PEvent::TypeOf(*event), *this, 2));
}

void ColumnHeaderView::MouseDown(platform::PEvent const& event) {
    QPointF const p = Location(event);
    // The boxes do not scroll, so the scroll is taken out of the point before they are tested:
    // with an offset of 40, a press at 50 becomes 10 and hits the close box. The columns are
    // tested with the unchanged point.
    QPointF const box = p - QPointF(Bounds().left(), 0);
    if (Holds(CloseRect(), box)) {
        inClose_ = false;
        divider_.DontTrack();
        // The close box acts on the press itself, whereas the add box waits for the release.
        if (PlxColumnable* outline = Outline()) outline->Commands().ToggleUseColumns();
        return;
    }
    if (Holds(AddRect(), box)) {
        inAdd_ = true;
        highlighted_ = true;
        divider_.DontTrack();
        SetNeedsDisplay();
        return;
    }
    divider_.MouseDown(p);
    if (divider_.IsTracking()) return;
    // A Control press opens the editor at once, as a right press does. MouseUp leaves out Control
    // clicks so that it is not opened a second time.
    if (platform::Has(event.Modifiers(), platform::ModifierFlags::Control)) {
        RightMouseDown(event);
        return;
    }
    if (event.ClickCount() >= 2) {
        // A second press tracks nothing. Marked as moved, it opens no editor on the release, and
        // DontTrack in MouseUp clears the mark.
        body_.SetHasMoved(true);
        return;
    }
    body_.MouseDown(p);
    if (body_.IsTracking()) return;
    trackingBackground_ = true;
    Highlight(true);
}

void ColumnHeaderView::MouseDragged(platform::PEvent const& event) {
    QPointF const p = Location(event);
    if (trackingBackground_) {
        Highlight(Holds(Bounds(), p));
        return;
    }
    // MoveTo does nothing on a tracker that is idle, so both can be called without asking first
    // which one took the press.
    divider_.MoveTo(p);
    if (divider_.IsTracking()) return;
    body_.MoveTo(p);
    if (body_.IsTracking()) return;
    if (inAdd_) {
        highlighted_ = Holds(AddRect(), p - QPointF(Bounds().left(), 0));
        SetNeedsDisplay();
    }
}

void ColumnHeaderView::MouseUp(platform::PEvent const& event) {
    if (trackingBackground_) {
        trackingBackground_ = false;
        Highlight(false);
        return;
    }
    QPointF const p = Location(event);
    // Read before the two DontTrack calls, which reset it.
    bool const moved = body_.HasMoved() || divider_.HasMoved();
    divider_.DontTrack();
    body_.DontTrack();
    // Leaving the add box before the release clears highlighted_, and then no column is added.
    if (inAdd_ && highlighted_) AddColumn(ColumnCount(), kNewAttribute);
    inAdd_ = false;
    highlighted_ = false;
    // The drag may have moved the dividers, and their cursor rectangles must follow.
    InvalidateCursorRects();
    SetNeedsDisplay();
    if (!moved && event.ClickCount() <= 1 &&
        !platform::Has(event.Modifiers(), platform::ModifierFlags::Control))
        ChooseColumn(ColumnHitBy(p));
}

void ColumnHeaderView::MouseMoved(platform::PEvent const& event) {
    QPointF const p = Location(event);
    QPointF const box = p - QPointF(Bounds().left(), 0);
    bool const inClose = Holds(CloseRect(), box);
    if (inClose != inClose_) {
        inClose_ = inClose;
        SetNeedsDisplay();
    }
    // Outside a host view nobody reads the cursor rectangles: the header sets its own cursor.
    if (!Host()) {
        bool overDivider = false;
        if (showColumns_)
            for (int i = 0; i <= ColumnCount() && !overDivider; ++i)
                overDivider = Holds(ColumnDividerRect(i), p);
        // Where a divider has scrolled under the close box, the box wins and the arrow stays.
        setCursor(overDivider && !inClose ? Qt::SizeHorCursor : Qt::ArrowCursor);
    }
}

void ColumnHeaderView::RightMouseDown(platform::PEvent const& event) {
    ChooseColumn(ColumnHitBy(Location(event)));
}

void ColumnHeaderView::Highlight(bool flag) {
    // Draw reads this flag for the titles and, together with inAdd_, for the add box, so pressing
    // the add box darkens the titles as well.
    highlighted_ = flag;
    SetNeedsDisplay();
}

// --- Editing the columns ---

void ColumnHeaderView::ChooseColumn(int column) {
    platform::AssertMainThread();
    ColumnLayout const* layout = Columns();
    PlxColumnable* outline = Outline();
    // Only attribute columns have an editor: with three of them, 1 to 3 pass, while 0 and the -1
    // of a missed hit are turned away.
    if (column <= 0 || !layout || layout->Columns() < column || !outline) return;
    std::shared_ptr<ColumnEditor> editor = ColumnEditor::Make();
    editor->SetDelegate(editorLink_);
    editor->SetHypertext(outline->GetHypertext());
    editor->SetWhich(column);
    editor->SetAttribute(layout->GetAttribute(column));
    editor->SetWidth(layout->GetWidth(column));
    editor->SetFormat(layout->GetFormat(column));
    editor->SetIsDate(AttributeInfo(outline->GetHypertext()).IsDateAttribute(editor->Attribute()));
    // Held weakly, since the editor keeps itself alive from Beneath on; until then the local
    // pointer holds it.
    editor_ = editor;
    QRectF const rect = ColumnRect(column);
    // The corner is converted from the header's scrolled coordinates to the widget's, in which the
    // editor expects its rectangle.
    QPointF const topLeft = ToWidget(rect.topLeft());
    editor->Beneath(
        SRect(topLeft.x(), topLeft.y(), topLeft.x() + rect.width(), topLeft.y() + rect.height()),
        *this);
}

void ColumnHeaderView::ColumnEditorClosed(ColumnEditor& editor) {
    int const column = editor.Which();
    // A column cannot be left without an attribute: clearing the name deletes it, just as the
    // delete button does.
    if (editor.Attribute().empty()) editor.SetAskToDelete(true);
    if (editor.AskToDelete()) {
        DeleteColumn(column);
        return;
    }
    // Fetched now and not when the editor opened, because the layout may have been replaced
    // meanwhile. All three values are set before the one write back, which may replace it again.
    ColumnLayout* layout = Columns();
    if (!layout) return;
    layout->SetAttribute(column, editor.Attribute());
    layout->SetWidth(column, editor.Width());
    layout->SetFormat(column, editor.Format());
    UpdateColumnString();
}

void ColumnHeaderView::SetColumnWidth(int column, float width) {
    if (ColumnLayout* layout = Columns()) {
        // A width that is not finite becomes 50, as does anything smaller, and the cap of 1e6
        // keeps the cast within int. The fraction is dropped: 30 gives 50 and 137.8 gives 137.
        double const wide = std::isfinite(width) ? std::max(50.0, double(width)) : 50.0;
        layout->SetWidth(column, static_cast<int>(std::min(wide, 1e6)));
    }
    UpdateColumnString();
}

void ColumnHeaderView::SwapColumn(int a, int b) {
    // Writing back can replace the layout in the middle of a drag; the trackers hold column
    // numbers and no layout pointer, so the drag goes on.
    if (ColumnLayout* layout = Columns()) layout->Swap(a, b);
    UpdateColumnString();
}

void ColumnHeaderView::ChangeColumn(int column, std::string const& attribute) {
    if (ColumnLayout* layout = Columns()) layout->SetAttribute(column, attribute);
    UpdateColumnString();
}

void ColumnHeaderView::AddColumn(int, std::string const& attribute) {
    // The position argument is ignored and the column goes to the end: with two attribute columns
    // the new one becomes number 3.
    if (ColumnLayout* layout = Columns()) layout->AddColumn(attribute, layout->Columns() + 1);
    UpdateColumnString();
}

void ColumnHeaderView::DeleteColumn(int column) {
    if (column == 0) return;
    ColumnLayout* layout = Columns();
    PlxColumnable* outline = Outline();
    // Everything needed is checked before the layout is touched, so a column is not removed
    // without the string being written back.
    if (!layout || !outline || !GetLayoutPolicy()) return;
    layout->DeleteColumn(column);
    outline->UpdateColumnLayout();
    columnString_ = layout->ColumnString();
    outline->Commands().SetColumnString(columnString_);
    SetNeedsDisplay();
}

void ColumnHeaderView::UpdateColumnString() {
    PlxColumnable* outline = Outline();
    ColumnLayout* layout = Columns();
    if (!outline || !GetLayoutPolicy() || !layout) return;
    columnString_ = layout->ColumnString();
    outline->UpdateColumnLayout();
    // The view state takes the string and tells the window, which hands the header the state
    // again: the layout is rebuilt from it, so `layout` is not used past here.
    outline->Commands().SetColumnString(columnString_);
    SetNeedsDisplay();
}

// --- Showing and hiding ---

void ColumnHeaderView::SetHeight(double height) {
    // The exact value is kept for sizeHint and as the start of the next animation, while the
    // widget gets whole pixels: 11.6 is shown as 12.
    height_ = height;
    setFixedHeight(static_cast<int>(std::lround(height)));
    updateGeometry();
}

void ColumnHeaderView::SetShowColumns(bool flag) {
    showColumns_ = flag;
    if (isClosing_) return;
    double const target = flag ? kShownHeight : 0.0;
    targetHeight_ = target;
    platform::AnimationContext::RunAnimationGroup([&](platform::AnimationContext& group) {
        group.SetDuration(kAnimationSeconds);
        group.SetTiming(platform::TimingFunction::EaseIn);
        // Starts from the present height, so a reversal halfway does not jump: hiding at 14 runs
        // from 14 to 0.
        group.Animate(*this, "height", height_, target, [this](QVariant const& value) {
            if (!isClosing_) SetHeight(value.toDouble());
        });
    });
    // Both the tracking area and the cursor rectangles depend on showColumns_ and have to be made
    // anew.
    InvalidateTrackingAreas();
    InvalidateCursorRects();
}

void ColumnHeaderView::UpdateForViewState(std::shared_ptr<IViewState> state) {
    viewState_ = std::move(state);
    if (!viewState_) return;
    bool const showing = viewState_->ShowingColumns();
    // Compares the height being headed for, not the present one: a state that arrives at height 10
    // on the way to 24 starts nothing new.
    if (showing != showColumns_ || targetHeight_ != (showing ? kShownHeight : 0.0))
        SetShowColumns(showing);
    columnString_ = viewState_->ColumnString();
    // This destroys or replaces what Columns returned before. While the columns are hidden the
    // layout is built from an empty string, but columnString_ keeps the state's own.
    if (DrawingPolicy* policy = GetDrawingPolicy())
        policy->UseColumnLayout(
            std::make_unique<ColumnLayout>(showing ? columnString_ : std::string()));
    SetNeedsDisplay();
}

void ColumnHeaderView::WillClose() {
    isClosing_ = true;
    // From here Outline and Columns return null, so later presses and edits find no layout to
    // change.
    SetOutline(nullptr);
}

// --- Pointer tracking ---

void ColumnHeaderView::UpdateTrackingAreas() {
    // The old area is removed first, or each update would leave another one behind; 0 stands for
    // none.
    if (trackingArea_) RemoveTrackingArea(trackingArea_);
    trackingArea_ = 0;
    if (showColumns_) {
        using platform::TrackingOptions;
        trackingArea_ =
            AddTrackingArea(CloseRect().translated(Bounds().left(), 0),
                            TrackingOptions::MouseEnteredAndExited | TrackingOptions::MouseMoved |
                                TrackingOptions::CursorUpdate | TrackingOptions::ActiveInKeyWindow);
    }
}

void ColumnHeaderView::ResetCursorRects() {
    if (!showColumns_) return;
    // Cursor rectangles are in scrolled coordinates, so the fixed box is shifted by the bounds'
    // left edge, as in Draw. These serve a header inside a host view; elsewhere MouseMoved sets
    // the cursor.
    AddCursorRect(CloseRect().translated(Bounds().left(), 0), QCursor(Qt::ArrowCursor));
    for (int i = 0; i <= ColumnCount(); ++i)
        AddCursorRect(ColumnDividerRect(i), QCursor(Qt::SizeHorCursor));
}

}  // namespace plx
