#pragma once

// A drawn sample of a colour scheme: the map background between the scheme's two background
// colours in its pattern, a swatch for each of its colours in rows from the top left, and a box
// of sample text in the scheme's map font below them. Coordinates grow downwards.
//
// Main thread only.

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class PlxColorScheme;

class PlxColorSchemeView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSwatch = 16;
    static constexpr double kSwatchStep = 18;
    static constexpr double kInset = 16;
    static constexpr char kSampleText[] = "Among these barren crags";

    // Where the parts of a sample go in bounds of that size, for `colors` swatches.
    struct Layout {
        std::vector<SRect> swatches;
        SRect textBox;
        SRect text;
    };
    static Layout LayOut(SRect const& bounds, std::size_t colors);

    explicit PlxColorSchemeView(QWidget* parent = nullptr);
    ~PlxColorSchemeView() override;

    // Shared with the pane's list; redraws when it changes.
    void setScheme(std::shared_ptr<PlxColorScheme> scheme);
    PlxColorScheme* scheme() const { return scheme_.get(); }

    void drawRect(DC* dc, SRect const& bounds);
    void drawBackground(DC* dc, SRect const& bounds);
    // Answers where the swatches ended: the last square's place.
    SRect drawSwatches(DC* dc, SRect const& bounds);

    // The sample's font and size as the scheme gives them.
    std::string SampleFont() const;
    double SampleSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<PlxColorScheme> scheme_;
};

}  // namespace plx
