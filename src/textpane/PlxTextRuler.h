#pragma once

// The ruler over the text view: the caret paragraph's first-line and head indents, its right
// margin and its tab stops, measured in points from the text's left edge. It follows the caret
// and is shown or hidden by the pane's "toggleRuler:".
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <vector>

namespace plx {

class PlxTextView;

class PlxTextRuler : public QWidget {
public:
    static constexpr int kHeight = 22;

    explicit PlxTextRuler(PlxTextView& view, QWidget* parent = nullptr);

    // What the ruler marks for the caret's paragraph.
    struct Marks {
        double firstLineHeadIndent = 0;
        double headIndent = 0;
        double tailIndent = 0;  // zero or less: from the right edge
        std::vector<double> tabStops;
        bool operator==(Marks const&) const = default;
    };
    Marks Current() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<PlxTextView> view_;
};

}  // namespace plx
