/*
 * Shows a label and a progress indicator in a strip whose height is animated, taking its orders
 * from any thread. The public operations wrap their arguments in a closure for OnMainThread, and
 * the Apply methods then change the widgets. height_ is the height aimed at, so IsShown can differ
 * from what is on screen during an animation. Max, Value and Label read the widgets directly,
 * without OnMainThread.
 */
#include "mapview/PlxProgressBarView.h"

#include <QLabel>
#include <QProgressBar>

#include <cmath>
#include <limits>

#include "drawing/layout/LayoutNumbers.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"

namespace plx {

namespace {

// The indicator counts in whole steps of this many per unit, so fractions still move it.
constexpr double kStepsPerUnit = 100.0;

int Steps(double value) {
    // Infinity and not-a-number count as 0; 2.5 becomes 250 steps.
    if (!std::isfinite(value)) return 0;
    return layout::SaturatingInt(value * kStepsPerUnit);
}

}  // namespace

PlxProgressBarView::PlxProgressBarView(QRectF const& frame, QWidget* parent)
    : PView(frame, parent), progressBar_(new QProgressBar(this)), label_(new QLabel(this)) {
    // An empty range makes Qt show a busy indicator until a maximum above 0 is set.
    progressBar_->setRange(0, 0);
    progressBar_->setTextVisible(false);
    SetSubviewFrame(*label_, QRectF(8, 2, 240, 20));
    SetSubviewFrame(*progressBar_, QRectF(256, 4, 240, 16));
    height_ = Frame().height();
}

template <class Operation>
void PlxProgressBarView::OnMainThread(Operation operation) {
    if (platform::IsMainThread()) {
        operation(*this);
        return;
    }
    platform::Responder::Weak<PlxProgressBarView> weak(this);
    platform::MainQueue::Get().Async([weak, operation] {
        if (auto* bar = weak.Get()) operation(*bar);
    });
}

void PlxProgressBarView::Show() {
    OnMainThread([](PlxProgressBarView& bar) { bar.ApplyHeight(kShownHeight); });
}

void PlxProgressBarView::Hide() {
    OnMainThread([](PlxProgressBarView& bar) { bar.ApplyHeight(0.0); });
}

void PlxProgressBarView::SetMax(double max) {
    OnMainThread([max](PlxProgressBarView& bar) { bar.ApplyMax(max); });
}

void PlxProgressBarView::Update(std::string const& text, double value) {
    // The text is captured by value, because a posted update may run after the caller's string has
    // gone.
    OnMainThread([text, value](PlxProgressBarView& bar) { bar.ApplyUpdate(text, value); });
}

void PlxProgressBarView::ApplyHeight(double height) {
    // Compared with the target, so a second Show during the animation does not restart it.
    if (height == height_) return;
    double const from = height_;
    height_ = height;
    platform::AnimationContext::Current().Animate(
        *this, "barHeight", from, height, [this](QVariant const& value) {
            SetFrameSize(QSizeF(Frame().width(), value.toDouble()));
            // Rounded up: at 0.4 the strip still has one pixel, and it reaches 0 only with the
            // value itself.
            setFixedHeight(static_cast<int>(std::ceil(value.toDouble())));
        });
}

void PlxProgressBarView::ApplyMax(double max) { progressBar_->setMaximum(Steps(max)); }

void PlxProgressBarView::ApplyUpdate(std::string const& text, double value) {
    label_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Qt ignores a value outside a set range, so the maximum has to be set before values that
    // exceed the old one.
    progressBar_->setValue(Steps(value));
    progressBar_->repaint();
}

double PlxProgressBarView::Max() const { return progressBar_->maximum() / kStepsPerUnit; }

double PlxProgressBarView::Value() const { return progressBar_->value() / kStepsPerUnit; }

std::string PlxProgressBarView::Label() const { return label_->text().toStdString(); }

}  // namespace plx
