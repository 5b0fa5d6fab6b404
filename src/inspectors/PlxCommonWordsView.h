#pragma once

// The word cloud of the "words" Get Info pane: the most common words, each set in a size that
// follows its count, packed around the centre without overlaps, the most frequent first. A click
// on a word opens the find popover for it (through the pane's FindWord); when the popover shows,
// the Get Info popover holding the pane closes.
//
// The layout is the same for the same words in the same bounds: every layout seeds its own
// generator with 42. Widths are measured in "HelveticaNeue" whatever face the words are drawn in.
//
// Main thread only.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "mapinteraction/PlxCommonWordsQuadTree.h"
#include "model/WordRecord.h"
#include "widgets/PlxCommonWordsInfoController.h"

namespace plx {

class Node;

// One placed word of the cloud.
class PlxCommonWord : public PlxQuadtreeElement {
public:
    static constexpr char kMeasuringFont[] = "HelveticaNeue";

    explicit PlxCommonWord(SRect const& rect) : rect_(rect) {}

    SRect Rect() const override { return rect_; }
    // The word in its face and size, black (red while selected), its origin the rectangle's
    // top-left corner moved up by the descent.
    void Draw(DC* dc) const override;
    // Says the word aloud.
    void Speak() const;

    std::string const& Word() const { return word_; }
    std::int64_t Count() const { return count_; }
    double FontSize() const { return fontSize_; }
    double Descent() const { return descent_; }
    bool Selected() const { return selected_; }
    std::string const& FontName() const { return fontName_; }
    void SetRect(SRect const& rect) { rect_ = rect; }
    void SetWord(std::string word) { word_ = std::move(word); }
    void SetCount(std::int64_t count) { count_ = count; }
    void SetFontSize(double size) { fontSize_ = size; }
    void SetDescent(double descent) { descent_ = descent; }
    void SetSelected(bool selected) { selected_ = selected; }
    void SetFontName(std::string name) { fontName_ = std::move(name); }

private:
    SRect rect_;
    std::string word_;
    std::int64_t count_ = 0;
    double fontSize_ = 0;
    double descent_ = 0;
    bool selected_ = false;
    std::string fontName_ = kMeasuringFont;
};

class PlxCommonWordsView : public QWidget, public CommonWordsCloud {
public:
    static constexpr double kDefaultMaxSize = 64.0;
    static constexpr double kSmallestSize = 5.0;
    static constexpr int kAttempts = 100;
    static constexpr int kTriesPerAttempt = 10;
    static constexpr unsigned kSeed = 42;

    // The pane's cloud maker.
    static PlxCommonWordsInfoController::CloudMaker Maker();

    explicit PlxCommonWordsView(QWidget* parent = nullptr);

    // The pane's cloud.
    QWidget& View() override { return *this; }
    void SetController(PlxCommonWordsInfoController* pane) override { pane_ = pane; }
    void SetMaxSize(double points) override { maxSize_ = points; }
    void SetFontName(std::string const& name) override { fontName_ = name; }
    void SetWords(std::vector<WordRecord> words) override;
    void Resized() override;

    // The highest count, the largest size, then a new layout.
    void Prepare();
    // The word object of one record, or null when it would be smaller than kSmallestSize.
    std::shared_ptr<PlxCommonWord> CreateCommonWord(WordRecord const& record) const;
    // Where the word goes at this attempt within the area (its new top-left corner).
    SPoint ChoosePosition(int attempt, PlxCommonWord const& word, SRect const& area);
    // A value in [-0.5, 0.5] from the layout's generator.
    double Random();

    // The mouse, in the view's coordinates.
    void MouseDown(SPoint const& at);
    void MouseDragged(SPoint const& at);
    void MouseUp(SPoint const& at);

    std::vector<WordRecord> const& Words() const { return words_; }
    std::string const& FontName() const { return fontName_; }
    double MaxSize() const { return maxSize_; }
    double MaxCount() const { return maxCount_; }
    // The placed words, in the order they were placed.
    std::vector<std::shared_ptr<PlxCommonWord>> const& Placed() const { return placed_; }
    PlxCommonWord* CurrentWord() const { return current_.get(); }
    SRect Bounds() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CreateWords();
    std::shared_ptr<PlxCommonWord> WordAt(SPoint const& at) const;

    PlxCommonWordsInfoController* pane_ = nullptr;  // not owned
    std::vector<WordRecord> words_;
    std::string fontName_ = PlxCommonWord::kMeasuringFont;
    double maxSize_ = 0;
    double maxCount_ = 0;
    std::unique_ptr<PlxCommonWordsQuadTree> tree_;
    std::vector<std::shared_ptr<PlxCommonWord>> placed_;
    std::shared_ptr<PlxCommonWord> current_;
    // The C library's generator range, kept so a layout is the same on every system.
    std::minstd_rand generator_;
};

}  // namespace plx
