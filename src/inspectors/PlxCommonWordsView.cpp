/*
 * Lays out, draws and tracks the mouse over a cloud of words. New words or a new size lead to a
 * full layout: the highest count is found, each record becomes a measured word, and the word is
 * tried at positions spiralling out from the centre until it fits. The quadtree of placed words
 * serves the overlap test, the drawing and the hit test alike. A press remembers one word,
 * dragging turns its highlight on and off, and a release over it asks the pane to find it.
 */
#include "inspectors/PlxCommonWordsView.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "action/OutsideEffects.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SFontMeasure.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SFont.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// The largest value the generator's range is divided by.
constexpr double kRandomScale = 2147483647.0;
constexpr double kTurns = 31.415927;  // five full turns over the attempts

SPoint At(QMouseEvent const* event) {
    QPointF const p = event->position();
    return SPoint(p.x(), p.y());
}

}  // namespace

void PlxCommonWord::Draw(DC* dc) const {
    if (!dc) return;
    // For a word at 10,20 that is 40 wide and 24 high, with descent 6 and font size 24, the line
    // runs from 10,14 to 90,62. Only the drawing gets this room; overlaps and clicks go by
    // `rect_`.
    std::unique_ptr<PStyle> style =
        PStyle::CreateStyleFor(fontName_, fontSize_, selected_ ? PColor::BrightRed() : PColor::Black(),
                               TextTraits(), Alignment::Left, 0);
    // Measured in another face, the drawn word may be a little wider: leave it room.
    SRect const line(rect_.Left(), rect_.Top() - descent_, rect_.Right() + rect_.Width(),
                     rect_.Bottom() - descent_ + fontSize_);
    paint::DrawLineP(dc, line, word_, Alignment::Left, style.get());
}

void PlxCommonWord::Speak() const {
    if (std::shared_ptr<OutsideEffects::Speech> speech = OutsideEffects::GetSpeech())
        speech->Speak(word_, std::string());
}

PlxCommonWordsInfoController::CloudMaker PlxCommonWordsView::Maker() {
    return [](QWidget* parent) -> CommonWordsCloud* { return new PlxCommonWordsView(parent); };
}

PlxCommonWordsView::PlxCommonWordsView(QWidget* parent) : QWidget(parent) {
    setObjectName("PlxCommonWordsView");
}

SRect PlxCommonWordsView::Bounds() const { return SRect(0, 0, width(), height()); }

// The setters for size and font name start no layout of their own, so they belong before this call
// or take effect at the next layout.
void PlxCommonWordsView::SetWords(std::vector<WordRecord> words) {
    platform::AssertMainThread();
    words_ = std::move(words);
    Prepare();
    update();
}

void PlxCommonWordsView::Resized() {
    Prepare();
    update();
}

// The highest count and the largest size must be settled before `CreateWords`, which scales every
// word by them. A largest size of 0 means none was set.
void PlxCommonWordsView::Prepare() {
    maxCount_ = 0;
    for (WordRecord const& record : words_)
        maxCount_ = std::max(maxCount_, static_cast<double>(record.count));
    if (maxSize_ == 0) maxSize_ = kDefaultMaxSize;
    CreateWords();
}

std::shared_ptr<PlxCommonWord> PlxCommonWordsView::CreateCommonWord(
    WordRecord const& record) const {
    double size = maxSize_;
    // With a largest size of 64 and a highest count of 200, a count of 50 gives 16. A count of 15
    // gives 4.8, which rounds down to 4 and drops the word.
    if (maxCount_ != 0) size = maxSize_ * static_cast<double>(record.count) / maxCount_;
    if (!std::isfinite(size) || std::floor(size) < kSmallestSize) return nullptr;
    SRect const bounds = Bounds();
    double const fontSize = std::floor(size);
    SFont const measuring(PlxCommonWord::kMeasuringFont, static_cast<float>(fontSize));
    // The rectangle starts at the bounds' origin, which is 0,0, so that `CreateWords` can use a
    // chosen position directly as an offset.
    SRect rect(bounds.Left(), bounds.Top(), bounds.Left(), bounds.Top() + size);
    rect.SetWidth(paint::Width(measuring, record.word, rect));
    auto word = std::make_shared<PlxCommonWord>(rect);
    word->SetWord(record.word);
    word->SetCount(record.count);
    word->SetFontSize(fontSize);
    word->SetDescent(paint::Descent(measuring) + paint::Leading(measuring));
    return word;
}

// The generator yields 1 to 2147483646, so the result stays just inside both ends of the range.
double PlxCommonWordsView::Random() {
    return static_cast<double>(generator_()) / kRandomScale - 0.5;
}

SPoint PlxCommonWordsView::ChoosePosition(int attempt, PlxCommonWord const& word,
                                          SRect const& area) {
    double const W = area.Width(), H = area.Height();
    SRect const rect = word.Rect();
    SPoint const half(0.5 * rect.Width(), 0.5 * rect.Height());
    // Both are drawn on every call, the first attempt's too.
    double const u1 = Random();
    double const u2 = Random();
    SPoint const jitter(0.25 * W * u1, 0.25 * H * u2);
    SPoint const centre(area.Left() + W / 2, area.Top() + H / 2);
    // The first attempt is the exact centre, without jitter.
    if (attempt == 0) return SPoint(centre.x - half.x, centre.y - half.y);
    // The spiral widens with the attempt. At attempt 50, r is 0.5 and the angle two and a half
    // turns, so the word's middle lies a quarter of the width left of the centre, give or take an
    // eighth of the width and height for jitter.
    double const r = attempt / 100.0;
    double const angle = kTurns * r;
    return SPoint(centre.x + 0.5 * W * std::cos(angle) * r + jitter.x - half.x,
                  centre.y + 0.5 * H * std::sin(angle) * r + jitter.y - half.y);
}

void PlxCommonWordsView::CreateWords() {
    // Seeding again for each layout is what makes it repeatable; otherwise a resize would carry on
    // from where the last layout stopped.
    generator_.seed(kSeed);
    SRect const bounds = Bounds();
    tree_ = std::make_unique<PlxCommonWordsQuadTree>(bounds);
    placed_.clear();
    // A word held down belongs to the old layout, so the press is forgotten and the rest of that
    // drag does nothing.
    current_.reset();
    // Words are placed in list order without sorting, so earlier ones get the places nearest the
    // centre.
    for (WordRecord const& record : words_) {
        std::shared_ptr<PlxCommonWord> word = CreateCommonWord(record);
        if (!word) continue;
        word->SetFontName(fontName_);
        SRect const start = word->Rect();
        bool placed = false;
        // Up to 1000 positions are tried, and a word that fits none of them is left out. The ten
        // tries of attempt 0 all give the centre but still use up random values, so skipping them
        // would change the layout.
        for (int attempt = 0; attempt < kAttempts && !placed; ++attempt) {
            for (int trie = 0; trie < kTriesPerAttempt && !placed; ++trie) {
                SPoint const p = ChoosePosition(attempt, *word, bounds);
                // Each try starts from the unplaced rectangle, because offsets would otherwise add
                // up.
                SRect moved = start;
                moved.Offset(p.x, p.y);
                if (bounds.Contains(moved) && !tree_->Overlaps(moved)) {
                    word->SetRect(moved);
                    tree_->Add(word);
                    placed_.push_back(word);
                    placed = true;
                }
            }
        }
    }
}

std::shared_ptr<PlxCommonWord> PlxCommonWordsView::WordAt(SPoint const& at) const {
    if (!tree_) return nullptr;
    // The cast holds because `CreateWords` puts nothing but `PlxCommonWord` objects into this
    // tree.
    return std::static_pointer_cast<PlxCommonWord>(tree_->WordAt(at));
}

void PlxCommonWordsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    StDC dc(DC::For(&painter));
    SRect const bounds = Bounds();
    PColor const stroke = PColor::Gray(4);
    paint::Fill(dc, bounds, PColor::White());
    if (tree_) tree_->Draw(dc);
    paint::Stroke(dc, stroke);
    paint::Frame(dc, bounds);
}

void PlxCommonWordsView::MouseDown(SPoint const& at) {
    current_ = WordAt(at);
    if (current_) current_->SetSelected(true);
    update();
}

// Behaves like a button: only the pressed word can light up, and it goes dark while the pointer is
// elsewhere. It repaints only when that changes.
void PlxCommonWordsView::MouseDragged(SPoint const& at) {
    if (!current_) return;
    bool const over = WordAt(at) == current_;
    if (over == current_->Selected()) return;
    current_->SetSelected(over);
    update();
}

void PlxCommonWordsView::MouseUp(SPoint const&) {
    // The word is taken out of `current_` first, and this pointer keeps it alive even if
    // `FindWord` leads to a new layout.
    std::shared_ptr<PlxCommonWord> const word = std::move(current_);
    current_.reset();
    if (!word) return;
    // The highlight tells whether the release counts, so it is read before it is cleared below.
    bool const shown = word->Selected() && pane_ && pane_->FindWord(word->Word());
    word->SetSelected(false);
    update();
    // The find popover takes the place of the Get Info popover holding the pane.
    if (shown && pane_) pane_->Close();
}

void PlxCommonWordsView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) MouseDown(At(event));
}

void PlxCommonWordsView::mouseMoveEvent(QMouseEvent* event) {
    // In a move event Qt reports the held buttons in `buttons()`; `button()` is always empty
    // there.
    if (event->buttons() & Qt::LeftButton) MouseDragged(At(event));
}

void PlxCommonWordsView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) MouseUp(At(event));
}

}  // namespace plx
