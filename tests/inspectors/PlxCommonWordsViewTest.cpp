/*
 * Checks the word cloud from the sizing of a single word to the finished picture and PDF. The
 * fixture builds the words pane over a fake host with the real cloud view inside it, and passes a
 * find callback that records what it is asked for. Tests call the view's mouse methods directly
 * with points taken from the placed words. A press picks the current word, a drag only marks or
 * unmarks it, and the release decides whether the callback runs and the host is closed.
 */
#include "inspectors/PlxCommonWordsView.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/FakeInfoHost.h"
#include "support/PixelCompare.h"
#include "support/RunTool.h"
#include "support/TempFolder.h"
#include "widgets/PlxCommonWordsInfoController.h"

namespace plx {
namespace common_words_view_test {

// The counts fall from a single greatest one, so which word goes to the centre is never a tie,
// while equal counts further down test that ties are laid out the same way twice.
std::vector<WordRecord> Fixed() {
    return {{"plenty", 10}, {"notes", 7}, {"words", 5}, {"cloud", 4}, {"centre", 3},
            {"spiral", 3},  {"sizes", 2}, {"count", 2}, {"find", 1},  {"small", 1}};
}

class CommonWordsViewTest : public test::InfoPaneFixture {
protected:
    void SetUp() override {
        InfoPaneFixture::SetUp();
        // The callback's result tells the pane whether Find showed anything. Tests set findShows
        // to false to see that the host then stays open.
        pane = std::make_unique<PlxCommonWordsInfoController>(
            &host, nullptr, PlxCommonWordsView::Maker(),
            [this](std::string const& word, QWidget&, Node* shownFor) {
                found.push_back(word);
                foundFor = shownFor;
                return findShows;
            });
        cloud = dynamic_cast<PlxCommonWordsView*>(&pane->Cloud());
        ASSERT_NE(cloud, nullptr);
        // A fixed size gives the layout known coordinates: the centre of the view is at 200, 150.
        cloud->resize(400, 300);
    }
    void TearDown() override {
        // The pane goes before the base fixture is taken down, since it was given the address of
        // host. From here on cloud points to nothing.
        pane.reset();
        InfoPaneFixture::TearDown();
    }
    // The centre of the placed word.
    SPoint CentreOf(std::string const& word) const {
        for (auto const& placed : cloud->Placed())
            if (placed->Word() == word)
                return SPoint(placed->Rect().Left() + placed->Rect().Width() / 2,
                              placed->Rect().Top() + placed->Rect().Height() / 2);
        // ADD_FAILURE marks the test as failed but does not stop it, so a point still has to be
        // returned.
        ADD_FAILURE() << word << " was not placed";
        return SPoint();
    }

    std::unique_ptr<PlxCommonWordsInfoController> pane;
    PlxCommonWordsView* cloud = nullptr;
    std::vector<std::string> found;
    Node* foundFor = nullptr;
    bool findShows = true;
};

// The greatest count in the list, the count of the word tried, and its font size; an empty size
// means no word is made.
struct SizeCase {
    int maxCount;
    int count;
    std::optional<double> size;
};

class CommonWordSizes : public CommonWordsViewTest,
                        public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CommonWordSizes, SizeFollowsTheCountAndSmallWordsAreLeftOut) {
    SizeCase const c = GetParam();
    cloud->SetMaxSize(64);
    // The list serves only to set the greatest count, against which the word made next is scaled.
    cloud->SetWords({{"most", c.maxCount}});
    std::shared_ptr<PlxCommonWord> word = cloud->CreateCommonWord({"word", c.count});
    if (!c.size) {
        EXPECT_EQ(word, nullptr);
        return;
    }
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->FontSize(), *c.size);
    EXPECT_GT(word->Rect().Width(), 0);
    EXPECT_GT(word->Descent(), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, CommonWordSizes,
                         ::testing::Values(SizeCase{10, 10, 64}, SizeCase{10, 5, 32},
                                           SizeCase{10, 1, 6}, SizeCase{10, 0, std::nullopt},
                                           SizeCase{100, 7, std::nullopt}, SizeCase{100, 8, 5}));

TEST_F(CommonWordsViewTest, TheMostFrequentWordIsCentredAndLayoutsRepeat) {
    cloud->SetMaxSize(0);
    cloud->SetWords(Fixed());
    // A largest size of 0 becomes the default when the words are laid out.
    EXPECT_EQ(cloud->MaxSize(), PlxCommonWordsView::kDefaultMaxSize);
    EXPECT_EQ(cloud->MaxCount(), 10);
    ASSERT_FALSE(cloud->Placed().empty());
    EXPECT_EQ(cloud->Placed().front()->Word(), "plenty");
    SPoint const centre = CentreOf("plenty");
    EXPECT_DOUBLE_EQ(centre.x, 200);
    EXPECT_DOUBLE_EQ(centre.y, 150);
    // The rectangles are copied, so the first layout can still be compared after the same words
    // have been laid out again.
    std::vector<SRect> first;
    for (auto const& word : cloud->Placed()) first.push_back(word->Rect());
    cloud->SetWords(Fixed());
    ASSERT_EQ(cloud->Placed().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(cloud->Placed()[i]->Rect(), first[i]) << cloud->Placed()[i]->Word();
        // No two words overlap, and every one lies inside the view.
        EXPECT_TRUE(cloud->Bounds().Contains(first[i]));
        // Comparing only with earlier words covers each pair once.
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(first[i].Overlaps(first[j]));
    }
}

TEST_F(CommonWordsViewTest, AWordThatFindsNoPlaceIsLeftOut) {
    cloud->resize(60, 40);
    cloud->SetMaxSize(30);
    // Equal counts put both words at the full size of 30, and neither fits a view of 60 by 40. The
    // view leaves them out instead of shrinking them.
    cloud->SetWords({{"enormous", 10}, {"words", 10}});
    EXPECT_TRUE(cloud->Placed().empty());
}

TEST_F(CommonWordsViewTest, AClickOpensFindForTheWordAndClosesGetInfo) {
    cloud->SetWords(Fixed());
    SPoint const on = CentreOf("plenty");
    cloud->MouseDown(on);
    // The word stays current while the pointer is dragged away; only its selected mark goes. That
    // is what lets a drag back onto it count again.
    ASSERT_NE(cloud->CurrentWord(), nullptr);
    EXPECT_TRUE(cloud->CurrentWord()->Selected());
    // Dragged off, released there: nothing is found.
    cloud->MouseDragged(SPoint(1, 1));
    EXPECT_FALSE(cloud->CurrentWord()->Selected());
    cloud->MouseUp(SPoint(1, 1));
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(host.closed, 0);
    // Dragged back onto the word before the release: found, for the pane's note.
    cloud->MouseDown(on);
    cloud->MouseDragged(SPoint(1, 1));
    cloud->MouseDragged(on);
    cloud->MouseUp(on);
    EXPECT_EQ(found, std::vector<std::string>{"plenty"});
    EXPECT_EQ(foundFor, note);
    // The host is closed once, by the release that found something; the release off the word
    // before it did not count.
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(cloud->CurrentWord(), nullptr);
    for (auto const& word : cloud->Placed()) EXPECT_FALSE(word->Selected());
}

TEST_F(CommonWordsViewTest, APressOnEmptySpaceOrAFindThatShowsNothingKeepsGetInfo) {
    cloud->SetWords(Fixed());
    cloud->MouseDown(SPoint(1, 1));
    EXPECT_EQ(cloud->CurrentWord(), nullptr);
    cloud->MouseUp(SPoint(1, 1));
    EXPECT_TRUE(found.empty());
    findShows = false;
    cloud->MouseDown(CentreOf("plenty"));
    cloud->MouseUp(CentreOf("plenty"));
    // The word was looked for, but the callback answered false, so the host is not closed.
    EXPECT_EQ(found.size(), 1u);
    EXPECT_EQ(host.closed, 0);
}

TEST_F(CommonWordsViewTest, TheCloudOfAFixedList) {
    // Alone: rendering the pane would lay the cloud out at the pane's own size.
    PlxCommonWordsView alone;
    alone.resize(400, 300);
    alone.SetWords(Fixed());
    QImage image(alone.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before the view paints on it.
    image.fill(Qt::transparent);
    alone.render(&image);
    test::ExpectLooksLike(image, test::FixturePicture("inspectors", "word_cloud"));
}

// The words pane's copy prints the cloud through QPdfWriter; what it makes must be a sound PDF.
TEST_F(CommonWordsViewTest, TheCloudPrintedToPdfPassesQpdfCheck) {
    cloud->SetWords(Fixed());
    // Makes sure no word was left out on screen before the cloud is printed.
    ASSERT_EQ(cloud->Placed().size(), Fixed().size());
    std::string const pdf = pane->CloudPdf();
    // rfind with position 0 can match only at the start, so this asks whether the data begins with
    // the PDF header.
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    test::TempFolder folder("plx-cloud-pdf");
    std::string const path = folder.Make("cloud.pdf", pdf);
    test::ToolRun const check = test::RunTool({"qpdf", "--check", path});
    // A missing tool skips the test instead of failing it, so the header check above is then the
    // only one made.
    if (!check.ran) GTEST_SKIP() << "qpdf is not installed";
    EXPECT_EQ(check.status, 0) << check.output;
    test::ToolRun const pages = test::RunTool({"qpdf", "--show-npages", path});
    EXPECT_EQ(pages.output, "1\n");
}

}  // namespace common_words_view_test
}  // namespace plx
