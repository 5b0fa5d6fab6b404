#pragma once

// The window of a progress placard: a title line, a subtitle line and a horizontal progress bar
// whose range and position are single-precision numbers. Main thread only; CPlacard brings calls
// from other threads here.

#include <QWidget>

#include <string>

class QLabel;
class QProgressBar;

namespace plx {

class PlacardController : public QWidget {
public:
    // The bar's steps between its minimum and maximum.
    static constexpr int kBarSteps = 10000;

    explicit PlacardController(QWidget* parent = nullptr);
    ~PlacardController() override;

    void WindowDidLoad();
    void SetTitle(std::string const& text);
    void SetSubtitle(std::string const& text);
    void SetMinimum(float value);
    void SetMaximum(float value);
    void SetValue(float value);
    // Makes the bar redraw now if it needs to.
    void Update();

    QLabel& TitleField() const { return *titleField_; }
    QLabel& SubtitleField() const { return *subtitleField_; }
    QProgressBar& Bar() const { return *bar_; }
    // The share of the bar that is full, 0 to 1.
    double Fraction() const;

private:
    void ShowBar();

    QLabel* titleField_ = nullptr;
    QLabel* subtitleField_ = nullptr;
    QProgressBar* bar_ = nullptr;
    float min_ = 0;
    float max_ = 100;
    float value_ = 0;
};

}  // namespace plx
