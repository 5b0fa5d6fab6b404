#pragma once

// The strip with a label and a progress indicator that the window shows while a long operation
// (an export, a stamp) works through many notes; revealed and hidden by moving its height
// between 0 and 24 points.
//
// Exports report from their own work queue: every operation may be called from any thread. Off
// the main thread it is posted to the main queue, so the calls arrive in the order they were
// made; one posted for a bar that has gone does nothing.

#include <string>

#include "platform/qt/PView.h"

class QLabel;
class QProgressBar;

namespace plx {

class PlxProgressBarView : public platform::PView {
public:
    static constexpr double kShownHeight = 24.0;

    explicit PlxProgressBarView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);

    void Show();
    void Hide();
    void SetMax(double max);
    // The label shows the text; the indicator the value, redrawn at once.
    void Update(std::string const& text, double value);

    bool IsShown() const { return height_ > 0; }
    double Max() const;
    double Value() const;
    std::string Label() const;

protected:
    // The operations themselves, on the main thread.
    virtual void ApplyHeight(double height);
    virtual void ApplyMax(double max);
    virtual void ApplyUpdate(std::string const& text, double value);

private:
    // Runs at once on the main thread, otherwise posted there.
    template <class Operation>
    void OnMainThread(Operation operation);

    QProgressBar* progressBar_;  // owned by this view, as its child
    QLabel* label_;              // likewise
    double height_ = 0;
};

}  // namespace plx
