#pragma once

// The view behind the map in a window's view pane: the shown container's background (a pattern
// between two colours, a fill picture over it at an opacity), a soft shadow along the top, left
// and bottom edges while the map has the keyboard, and a message line (the letters typed to find
// a note) in the upper right, after a magnifying glass drawn as lines.
//
// The background is rendered once into a picture of the view's size and then only copied; it is
// rendered anew after a new container or setting (Set), a new fill, or a resize.
//
// Main thread only.

#include <QImage>

#include <memory>
#include <string>

#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "mapview/IMapWindowParts.h"
#include "platform/qt/PView.h"

namespace plx {

class DC;
class Fill;
class PStyle;

class BackdropView : public platform::PView, public IBackdrop {
public:
    // Below this width (180 points of view) only the background is drawn.
    static constexpr double kMinimumMessageWidth = 50.0;

    explicit BackdropView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~BackdropView() override;

    platform::Responder& AsResponder() override { return *this; }
    // Reads the container's six background settings; a null note changes nothing.
    void Set(Node* container) override;
    void SetColor(PColor const& colour);
    void SetColor2(PColor const& colour);
    void SetPattern(std::string const& pattern) { pattern_ = pattern; }
    void SetFillOpacity(double opacity) { fillOpacity_ = opacity; }
    void SetUseShadow(bool use) { useShadow_ = use; }
    void SetHasFocus(bool focus) override { hasFocus_ = focus; }
    void SetDontDraw(bool dontDraw) override { dontDraw_ = dontDraw; }
    void SetFill(std::string const& name);
    void DoSetFill(std::string const& name);
    void SetMessage(std::string const& message) override;
    std::string const& Message() const { return msg_; }
    void Redraw() override { SetNeedsDisplay(); }
    void WillClose() override {}

    // The cached background, rendered first when there is none.
    QImage const& CacheImage();
    bool HasCachedImage() const { return !image_.isNull(); }
    // How many times the background has been rendered.
    int Renders() const { return renders_; }
    // The drawing of a dirty rectangle into a context (the view's own drawing uses it).
    void DrawInto(DC* dc, SRect const& dirty);
    void DrawShadow(DC* dc);
    void DrawMessage(DC* dc);

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;
    // A new size renders the background anew.
    void FrameDidChange(QRectF const& oldFrame) override;

private:
    static PColor TextColour();
    static std::unique_ptr<PStyle> CreateTextStyle();
    // A magnifying glass filling the square box's upper left, in the message's colour.
    static void DrawMagnifier(DC* dc, SRect const& box);
    void DrawText(DC* dc, std::string const& text, SRect const& r);
    // The bounds' right half inset by 20 points: where the message goes; empty when too narrow.
    SRect MessageArea() const;

    PColor color_ = PColor::White();
    PColor color2_ = PColor::White();
    std::unique_ptr<Fill> fill_;
    bool dontDraw_ = false;
    bool useShadow_ = false;
    bool hasFocus_ = false;
    double fillOpacity_ = 0.0;
    QImage image_;
    std::string msg_;
    std::string pattern_;
    std::string fillName_;
    int renders_ = 0;
};

}  // namespace plx
