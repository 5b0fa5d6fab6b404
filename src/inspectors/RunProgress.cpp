/*
 * Supplies a plain progress bar and the factory that uses it when the given maker yields no strip
 * of its own.
 */
#include "inspectors/RunProgress.h"

#include <QProgressBar>

#include <algorithm>
#include <cmath>

#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Steps of the plain bar: fine enough for a ratio shown in a pane.
constexpr int kPlainSteps = 1000;

// The bar shown when the pane was given no strip.
class PlainBar : public QProgressBar {
public:
    explicit PlainBar(QWidget* parent) : QProgressBar(parent) {
        setObjectName(QStringLiteral("RunProgress"));
        setRange(0, kPlainSteps);
        setValue(0);
        setTextVisible(true);
        setFormat(QString());
    }
    void UsingHypertext(Hypertext* document) {
        // A refresh with the same document must not wipe the progress of a run.
        if (document == hypertext_) return;
        hypertext_ = document;
        title_.clear();
        value_ = 0;
        Show();
    }
    void Set(std::string const& title, double ratio) {
        if (title != RunProgress::kKeepTitle) title_ = title;
        // A NaN or infinite ratio becomes 0. Other values are kept as given and clamped only for
        // drawing: 0.5 sets step 500, and 1.2 is drawn full at 1000 while Value still returns 1.2.
        value_ = std::isfinite(ratio) ? ratio : 0;
        Show();
    }
    std::string Title() const { return title_; }
    double Value() const { return value_; }

private:
    void Show() {
        setFormat(QString::fromStdString(title_));
        setValue(int(std::lround(std::clamp(value_, 0.0, 1.0) * kPlainSteps)));
    }

    Hypertext* hypertext_ = nullptr;  // not owned
    std::string title_;
    double value_ = 0;
};

}  // namespace

std::unique_ptr<RunProgress> RunProgress::Make(Maker const& maker, QWidget* parent) {
    platform::AssertMainThread();
    if (maker) {
        // A maker that returns null falls through to the plain bar, so the result is never null.
        if (std::unique_ptr<RunProgress> made = maker(parent)) return made;
    }
    return std::make_unique<RunProgressOf<PlainBar>>(new PlainBar(parent));
}

}  // namespace plx
