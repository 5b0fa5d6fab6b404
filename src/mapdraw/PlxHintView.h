#pragma once

// The sketched hints shown over the view pane of an empty document: a headline naming the view
// with a line about the View menu, "Double-click to make a note" with a pointer to a sample, a
// hint pointing at the text pane and one pointing at the tab bar. What depends on the view type
// comes from its strategy (PlxHintStrategy). The window's hints helper fades the view in and out
// and tells it the view type.
//
// The view never takes the mouse: presses go to the map beneath it. Fonts are looked up by name
// through the font substitution table. Flipped coordinates, like every view here.
//
// Main thread only.

#include <functional>
#include <memory>

#include "graphics/SRect.h"
#include "mapview/IMapWindowParts.h"
#include "platform/qt/PView.h"

namespace plx {

class DC;
class PStyle;
class PlxHintStrategy;

class PlxHintView : public platform::PView, public IHintView {
public:
    static constexpr char const* kTextFont = "ZavozoziraText";
    static constexpr char const* kSquareFont = "ZavozoziraSquare";

    explicit PlxHintView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~PlxHintView() override;

    // --- IHintView. ---
    platform::Responder& AsResponder() override { return *this; }
    bool IsHidden() const override { return isHidden(); }
    void SetHidden(bool hidden) override { setHidden(hidden); }
    double Opacity() const override { return PView::Opacity(); }
    void AnimateOpacity(double opacity, std::function<void()> done) override;
    // A new strategy unless the one there already has the type; the view is drawn again.
    void SetViewType(int type) override;
    // Drops the strategy and leaves the superview without drawing again.
    void WillClose() override;

    // The strategy's type; 0 without one.
    int ViewType() const;
    PlxHintStrategy* Strategy() const { return strategy_.get(); }

    PStyle const* Style() const { return style_.get(); }
    PStyle const* Headline() const { return headline_.get(); }
    PStyle const* NoteTitle() const { return noteTitle_.get(); }
    PStyle const* NoteSubtitle() const { return noteSubtitle_.get(); }
    PStyle const* OutlineStyle() const { return outlineStyle_.get(); }

    // The drawing pass into a context: create hint, text-pane hint, headline, tab hint.
    void DrawInto(DC* dc);
    // Where the text-pane hint's text goes: above the middle of the bottom edge, cut at the
    // right 12 points in from the edge but at least 100 wide.
    static SRect TextHintBox(SRect const& bounds);
    static SRect TabHintBox(SRect const& bounds);
    DC* Dc() const { return dc_; }
    SRect BoundsRect() const;

    // Presses pass to what lies beneath.
    QWidget* HitTest(QPointF const& point) override;

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

private:
    void TextHint();
    void TabHint();

    std::unique_ptr<PStyle> style_;
    std::unique_ptr<PStyle> headline_;
    std::unique_ptr<PStyle> noteTitle_;
    std::unique_ptr<PStyle> noteSubtitle_;
    std::unique_ptr<PStyle> outlineStyle_;
    DC* dc_ = nullptr;  // the pass's context, only while it draws
    std::unique_ptr<PlxHintStrategy> strategy_;
};

}  // namespace plx
