/*
 * Checks the word quadtree by what it draws and finds. Words that log their text instead of
 * painting reveal the drawing order after a split, and a diagonal row of words gives known hits
 * and gaps for the point and rectangle searches.
 */
#include "mapinteraction/PlxCommonWordsQuadTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plx {
namespace {

class LoggedWord : public PlxQuadtreeElement {
public:
    LoggedWord(std::string text, SRect rect, std::vector<std::string>* log)
        : text_(std::move(text)), rect_(rect), log_(log) {}
    SRect Rect() const override { return rect_; }
    void Draw(DC* /*dc*/) const override { log_->push_back(text_); }
    std::string const& Text() const { return text_; }

private:
    std::string text_;
    SRect rect_;
    // Borrowed, not owned: the log must outlive each draw.
    std::vector<std::string>* log_;
};

TEST(PlxCommonWordsQuadTreeTest, DrawsOwnWordsFirstThenEachQuadrantInOrder) {
    std::vector<std::string> drawn;
    PlxCommonWordsQuadTree tree(SRect(0, 0, 100, 100));
    auto add = [&](std::string text, SRect rect) {
        return tree.Add(std::make_shared<LoggedWord>(std::move(text), rect, &drawn));
    };
    add("a", SRect(60, 60, 70, 70));  // stays in the root when it splits
    add("b", SRect(10, 10, 20, 20));
    add("c", SRect(60, 10, 70, 20));
    add("d", SRect(40, 40, 60, 60));  // across the middle
    add("e", SRect(10, 60, 20, 70));
    add("f", SRect(80, 80, 90, 90));  // the sixth: the root splits
    ASSERT_NE(tree.ChildAt(0), nullptr);
    tree.Draw(nullptr);
    // The root's own a and d come first, then the quadrants clockwise from low x and y: b, c, f,
    // e.
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "d", "b", "c", "f", "e"}));
}

TEST(PlxCommonWordsQuadTreeTest, FindsTheWordUnderAPointAndTellsOverlaps) {
    std::vector<std::string> drawn;
    PlxCommonWordsQuadTree tree(SRect(0, 0, 100, 100));
    for (int i = 0; i < 12; ++i) {
        double const x = i * 8;
        // Word 5 covers x 40 to 46 and y 40 to 43, and word 6 starts at 48, so x 47 falls in a
        // gap.
        tree.Add(
            std::make_shared<LoggedWord>(std::to_string(i), SRect(x, x, x + 6, x + 3), &drawn));
    }
    auto word = std::dynamic_pointer_cast<LoggedWord>(tree.WordAt(SPoint(43, 41)));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->Text(), "5");
    EXPECT_EQ(tree.WordAt(SPoint(47, 40)), nullptr);
    EXPECT_TRUE(tree.Overlaps(SRect(45, 41, 50, 50)));
    EXPECT_FALSE(tree.Overlaps(SRect(47, 40, 48, 47)));
}

}  // namespace
}  // namespace plx
