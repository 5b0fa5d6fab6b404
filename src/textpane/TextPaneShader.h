#pragma once

// The overlay over the text pane's text when it has no single note to show: a light grey
// cover with "No selected note", or the count of the selected notes, centred in it.
//
// It moves between hidden, fading in, shown and fading out; each fade lasts 0.1 s. A Shade that
// arrives while a fade runs is tried again 0.25 s later, a Hide 1.25 s later (on the main
// queue's clock), until the fade is over; while shown, Shade only changes the message.
// Deliberately only the latest of those waiting requests is tried again: a Hide waiting behind a
// later Shade would otherwise uncover the text of several notes.
//
// From Hide on the overlay lets the mouse through to what lies beneath it, while it fades out
// and once hidden; only a shown overlay (or one fading in) takes the clicks on it.
//
// Main thread only.

#include <QRectF>
#include <QWidget>

#include <string>

#include "platform/core/Timer.h"
#include "widgets/OpacityFade.h"

class QPainter;

namespace plx {

class TextPaneShader : public QWidget {
public:
    static constexpr double kFade = 0.1;
    static constexpr double kShadeRetry = 0.25;
    static constexpr double kHideRetry = 1.25;

    explicit TextPaneShader(QWidget* parent = nullptr);

    // Covers `over` (the text's scroll view; null: where the overlay is) and says how many
    // notes are selected.
    void Shade(QWidget* over, int count);
    void Hide();

    static std::string Message(int count);
    // The overlays' message: centred in the box, grey at `size` points over a white shadow.
    static void DrawMessage(QPainter& painter, QRectF const& box, std::string const& message,
                            double size);
    std::string const& GetMessage() const { return message_; }
    void SetMessage(std::string message);
    bool Visible() const { return visible_; }
    bool Animating() const { return animating_; }
    double Alpha() const { return fade_.Alpha(); }
    // Whether a Shade or Hide waits for the fade to end.
    bool RetryPending() const { return retry_.IsArmed(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Cover(QWidget* over);

    std::string message_;
    bool visible_ = false;
    bool animating_ = false;
    OpacityFade fade_{*this, 0.0};
    platform::Timer retry_;
};

}  // namespace plx
