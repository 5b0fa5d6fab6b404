/*
 * Keeps a progress range and position as floats and shows them on a bar with a fixed number of
 * integer steps. A change to the minimum, maximum or value computes the share anew through
 * Fraction and sets the bar by ShowBar, so the setters may come in any order. Text changes paint
 * at once, without waiting for the event loop.
 */
#include "app/PlacardController.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/core/MainQueue.h"

namespace plx {

PlacardController::PlacardController(QWidget* parent) : QWidget(parent, Qt::Tool) {
    platform::AssertMainThread();
    setObjectName(QStringLiteral("PlacardController"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* column = new QVBoxLayout(this);
    titleField_ = new QLabel(this);
    QFont bold = titleField_->font();
    bold.setBold(true);
    titleField_->setFont(bold);
    subtitleField_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, kBarSteps);
    bar_->setTextVisible(false);
    column->addWidget(titleField_);
    column->addWidget(subtitleField_);
    column->addWidget(bar_);
    setFixedWidth(320);
    ShowBar();
}

PlacardController::~PlacardController() = default;

void PlacardController::WindowDidLoad() { show(); }

void PlacardController::SetTitle(std::string const& text) {
    titleField_->setText(QString::fromStdString(text));
    titleField_->repaint();
}

void PlacardController::SetSubtitle(std::string const& text) {
    subtitleField_->setText(QString::fromStdString(text));
    subtitleField_->repaint();
}

void PlacardController::SetMinimum(float value) {
    min_ = value;
    ShowBar();
}

void PlacardController::SetMaximum(float value) {
    max_ = value;
    ShowBar();
}

void PlacardController::SetValue(float value) {
    value_ = value;
    ShowBar();
}

void PlacardController::Update() { bar_->repaint(); }

double PlacardController::Fraction() const {
    // An empty or reversed range shows an empty bar.
    if (!(max_ > min_)) return 0;
    // Widening to double before subtracting keeps the differences from being rounded to float
    // precision; a value outside the range is held at the nearer end.
    return std::clamp((double(value_) - min_) / (double(max_) - min_), 0.0, 1.0);
}

// Adding 0.5 rounds to the nearest step: two thirds gives 6667, not 6666.
void PlacardController::ShowBar() { bar_->setValue(int(Fraction() * kBarSteps + 0.5)); }

}  // namespace plx
