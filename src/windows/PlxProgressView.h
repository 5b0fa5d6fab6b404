#pragma once

// A flat progress strip with a one-line title: the statistics pane shows the progress of a
// document's agents and rules in it. The title "--none--" passed to Set leaves the shown title
// as it is, so a caller can move the marker alone.
//
// Main thread only.

#include <string>

#include "platform/qt/PView.h"

namespace plx {

class Hypertext;

class PlxProgressView : public platform::PView {
public:
    // The title that keeps the current one.
    static constexpr char kKeepTitle[] = "--none--";
    // The title's inset from the strip's edges, in points.
    static constexpr double kTitleInsetX = 8;
    static constexpr double kTitleInsetY = 2;
    // The width of the marker line at the end of the progress.
    static constexpr double kMarkerWidth = 3;

    explicit PlxProgressView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);

    // Another document starts an empty strip without a title; the same one keeps both.
    void UsingHypertext(Hypertext* hypertext);
    void Set(std::string const& title, double ratio);

    Hypertext* GetHypertext() const { return hypertext_; }
    std::string const& Title() const { return current_; }
    double Value() const { return value_; }
    // Where the marker line is centred, in the view's coordinates.
    double MarkerX() const;

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

private:
    Hypertext* hypertext_ = nullptr;  // not owned
    std::string current_;
    double value_ = 0;
};

}  // namespace plx
