#pragma once

// The hover text of a window: when the pointer rests on a note for a second, a small dark panel
// beside the note shows the note's hover text, fading in to the note's "HoverOpacity". Leaving
// the note, a button press, a scroll or another container cancels it.
//
// The pending note is kept across events: it is checked against the document before the panel
// shows. Before showing, the pointer is asked for in the map view's coordinates; once it has left
// the note's body the panel is not shown.
//
// Rectangles are in the map view's coordinates (y grows downward). Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "graphics/SRect.h"
#include "platform/core/Timer.h"
#include "platform/qt/PView.h"

namespace plx {

class Node;
class PlxMap;

// The panel: a black rectangle whose translucency is the view's opacity, with the hover text in
// white, wrapped inside a 10-point margin.
class HoverView : public platform::PView {
public:
    static constexpr double kMargin = 10.0;

    using PView::PView;
    void Adjust() {}
    void UpdateValues() {}
    void ChangedScale() {}
    void SetText(std::string const& text, std::string const& fontName, double size);
    // The height the text takes wrapped at the width.
    double TextHeight(double width) const;

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

private:
    std::string text_;
    std::string fontName_;
    double size_ = 11.0;
};

class HoverController {
public:
    static constexpr double kPanelWidth = 200.0;
    static constexpr double kPanelHeight = 100.0;
    static constexpr double kGap = 10.0;
    static constexpr double kFadeIn = 0.5;
    static constexpr double kFadeOut = 0.5;
    // Where the pointer is, in the map view's coordinates; none when it cannot be told.
    using PointerLocator = std::function<std::optional<SPoint>()>;
    // Whether a mouse button is held.
    using ButtonsProbe = std::function<bool()>;

    HoverController();
    ~HoverController();
    HoverController(HoverController const&) = delete;
    HoverController& operator=(HoverController const&) = delete;

    HoverView* View() const { return view_.get(); }
    // The map view the panel is shown in: its subview, topmost.
    void InstallIn(PlxMap& map);
    void Uninstall();
    PlxMap* MapView() const;

    // Prepares the panel beside the item frame within the visible area and starts the delay;
    // nothing for an empty hover text or an area narrower than the panel.
    void DisplayAt(SRect const& itemFrame, Node* note, SRect const& area);
    void StartTimerFor(Node* note);
    // The end of the delay.
    void DisplaySelf();
    void Cancel();
    // Cancel, for the pending or shown note (or null) only.
    void CancelFor(Node const* note);
    void BringToFront();
    // True once the pointer is known to be outside the item frame.
    bool MouseHasMoved() const;

    Node* GetNode() const { return node_; }
    bool Cancelled() const { return cancelled_; }
    bool IsWaiting() const { return timer_.IsArmed(); }
    SRect Location() const { return location_; }
    std::string const& Message() const { return message_; }
    double WaitingTime() const { return waitingTime_; }
    void SetWaitingTime(double seconds) { waitingTime_ = seconds; }
    void SetPointerLocator(PointerLocator locator) { pointer_ = std::move(locator); }
    void SetButtonsProbe(ButtonsProbe probe) { buttons_ = std::move(probe); }

private:
    bool StillHeld(Node const* note) const;

    // What the fades' completions hold: reads as empty once the controller has gone.
    std::shared_ptr<HoverController*> life_ = std::make_shared<HoverController*>(this);
    bool cancelled_ = false;
    std::unique_ptr<HoverView> view_;
    platform::Timer timer_;
    std::string fontName_;
    double waitingTime_ = 1.0;
    Node* node_ = nullptr;
    std::string message_;
    SRect location_;
    SRect itemFrame_;
    platform::Responder::Weak<PlxMap> map_;
    PointerLocator pointer_;
    ButtonsProbe buttons_;
};

}  // namespace plx
