#pragma once

// The strip above the outline's rows while its view state shows attribute columns: a close box,
// an add box, then one title per column, each ending in a divider. The close box hides the
// columns, the add box appends one, a divider drag resizes its column, a title dragged onto
// another column exchanges the two, and a click on a title opens the column's editor below it.
// Every change is made on the outline drawing policy's column layout and written back at once as
// the view state's column string through the map's commands; the window hands the header each
// new view state (UpdateForViewState), from which it builds the layout anew. The column string is
// the only lasting record of the columns.
//
// Coordinates are the header's own, y down. Its x origin follows the rows' horizontal scroll
// (SetScrollOffset), so that column i's title at GetLeft(i) + 12 stands over its cells.
//
// Without a drawing policy or a column layout it draws its two boxes only, and resizing,
// reordering and writing back do nothing.
//
// Main thread only.

#include <memory>
#include <string>

#include <QPointer>

#include "platform/qt/PView.h"
#include "views/outline/ColumnEditor.h"
#include "views/outline/ColumnHeaderTrackable.h"

namespace plx {

class ColumnLayout;
class DrawingPolicy;
class IViewState;
class LayoutPolicy;
class PlxColumnable;

class ColumnHeaderView : public platform::PView {
public:
    static constexpr double kShownHeight = 24.0;
    static constexpr double kAnimationSeconds = 0.1;
    static constexpr double kColumnDividerWidth = 8.0;
    // Where the name column starts in the header.
    static constexpr int kColumnOffset = 12;
    // The name of a column the add box appends.
    static constexpr char const* kNewAttribute = "Attribute";

    explicit ColumnHeaderView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~ColumnHeaderView() override;

    // The outline's view (its policies, document and commands); none clears it. Held weakly.
    void SetOutline(PlxColumnable* outline);
    PlxColumnable* Outline() const;

    DrawingPolicy* GetDrawingPolicy() const;
    LayoutPolicy* GetLayoutPolicy() const;
    // The drawing policy's layout; none without one.
    ColumnLayout* Columns() const;
    int ColumnCount() const;

    // --- Geometry, in the header's coordinates. ---
    static QRectF CloseRect();
    static QRectF AddRect();
    QRectF ColumnRect(int column) const;
    QRectF ColumnDividerRect(int column) const;
    int ColumnHitBy(QPointF const& point) const;
    // The rows' horizontal scroll: the header's x origin follows it.
    void SetScrollOffset(double x);

    // --- Events. ---
    void MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;
    void MouseMoved(platform::PEvent const& event) override;
    void RightMouseDown(platform::PEvent const& event) override;
    void Highlight(bool flag);

    // --- Editing the columns. ---
    // Opens the editor below an attribute column; nothing for the name column or past the end.
    void ChooseColumn(int column);
    // The editor closed other than by Escape: the column takes its values, or goes.
    void ColumnEditorClosed(ColumnEditor& editor);
    // The editor opened last, while it lives.
    std::shared_ptr<ColumnEditor> Editor() const { return editor_.lock(); }
    void SetColumnWidth(int column, float width);
    void SwapColumn(int a, int b);
    void ChangeColumn(int column, std::string const& attribute);
    // Appends a column with the attribute.
    void AddColumn(int position, std::string const& attribute);
    void DeleteColumn(int column);
    void UpdateColumnString();

    // --- Showing and hiding. ---
    void SetShowColumns(bool flag);
    bool ShowColumns() const { return showColumns_; }
    // The window's view state changed (or its split view was resized): show or hide, and build
    // the drawing policy's layout from the state's column string.
    void UpdateForViewState(std::shared_ptr<IViewState> state);
    // The window closes: showing and hiding no longer animate, and the outline is let go.
    void WillClose();
    bool IsClosing() const { return isClosing_; }
    // The height the header is given (24 shown, 0 hidden), as the window's layout takes it.
    double Height() const { return height_; }
    std::string const& ColumnStringShown() const { return columnString_; }

    bool InClose() const { return inClose_; }
    bool InAdd() const { return inAdd_; }
    bool Highlighted() const { return highlighted_; }
    ColumnHeaderDivider& DividerTracker() { return divider_; }
    ColumnHeaderBody& BodyTracker() { return body_; }

    void UpdateTrackingAreas() override;
    void ResetCursorRects() override;
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;
    QSize sizeHint() const override;

protected:
    // Outside a host view Qt sends a double click's second press as a double-click event alone:
    // it is taken as a press.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class EditorLink;
    QPointF Location(platform::PEvent const& event) const;
    void SetHeight(double height);

    PlxColumnable* outline_ = nullptr;
    QPointer<QObject> outlineObject_;
    bool outlineIsObject_ = false;
    std::shared_ptr<IViewState> viewState_;
    ColumnHeaderDivider divider_{this};
    ColumnHeaderBody body_{this};
    std::shared_ptr<EditorLink> editorLink_;
    std::weak_ptr<ColumnEditor> editor_;
    std::string columnString_;
    double height_ = 0.0;
    // The height the last showing or hiding heads for: a state handed back while the header
    // moves towards it (its own move changes the map's place, and so the state) leaves the move
    // alone instead of starting it again from where it is.
    double targetHeight_ = 0.0;
    double scrollOffset_ = 0.0;
    int trackingArea_ = 0;
    bool showColumns_ = false;
    bool inClose_ = false;
    bool inAdd_ = false;
    bool highlighted_ = false;
    bool isClosing_ = false;
    // A press on no part: the titles darken while the pointer stays in the header, until the
    // release, which does nothing else.
    bool trackingBackground_ = false;
};

}  // namespace plx
