/*
 * Checks the progress placard from three sides: driven on the main thread, driven from a worker,
 * and fed by the reader of a document. CPlacard is the handle that callers hold and
 * PlacardController the window it shows. Calls on the main thread take effect at once, whereas
 * those from a worker wait until the main queue runs, so the worker test runs the queue itself
 * before it looks at the window.
 */
#include "app/CPlacard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/InterfaceServices.h"
#include "app/PlacardController.h"
#include "document/DocumentServices.h"
#include "document/Qelvo.h"
#include "document/QelvoWriter.h"
#include "model/ModelLock.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"
#include "support/OwnApplication.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

// Counts the windows it closes.
class CountingPlacard : public CPlacard {
public:
    // Hide counts before it calls the base class, since afterwards Hidden() would be true and the
    // first closing would be missed.
    explicit CountingPlacard(int* closes) : CPlacard("Loading..."), closes_(closes) {}
    void Hide() override {
        if (!Hidden()) ++*closes_;
        CPlacard::Hide();
    }

private:
    // Belongs to the test and not to the placard, so the count can still be read once the placard
    // is deleted.
    int* closes_;
};

// The placard window that is up, if any.
PlacardController* VisiblePlacard() {
    // Looks through the top-level widgets, as a placard made by a progress function is not handed
    // to the test. With several visible, the last one found is returned.
    PlacardController* window = nullptr;
    for (QWidget* each : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<PlacardController*>(each); found && found->isVisible())
            window = found;
    return window;
}

// The document file of a hypertext of `count` notes.
std::string DocumentOf(int count) {
    Qelvo document;
    // Held until the function returns, so the lock covers both making the notes and writing them
    // out.
    ModelHold hold(document.Lock());
    for (int i = 0; i < count; ++i)
        NodeMaker(&document).Make("note " + std::to_string(i), document.Root(),
                                  document.Root()->YoungestSon());
    std::ostringstream out;
    QelvoWriter writer(&document);
    writer.SavedBy("test");
    writer.Write(out);
    return out.str();
}

class PlacardTest : public test::OwnApplicationTest {};

TEST_F(PlacardTest, ANewPlacardShowsItsTitleAndAnEmptyBar) {
    std::unique_ptr<CPlacard> placard = CPlacard::Create("Loading...");
    PlacardController* window = placard->Controller();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->TitleField().text(), QStringLiteral("Loading..."));
    EXPECT_TRUE(window->SubtitleField().text().isEmpty());
    EXPECT_EQ(placard->Min(), 0);
    EXPECT_EQ(placard->Max(), 100);
    EXPECT_EQ(window->Fraction(), 0.0);
}

TEST_F(PlacardTest, FiveBumpsOfARangeOfTenFillHalfTheBar) {
    std::unique_ptr<CPlacard> placard = CPlacard::Create("Counting");
    placard->SetRange(0, 10);
    // Five steps of 1 in a range from 0 to 10 give the value 5 and the fraction 5/10 = 0.5.
    for (int i = 0; i < 5; ++i) placard->Bump(1);
    placard->Subtitle("half way");
    EXPECT_EQ(placard->Value(), 5);
    EXPECT_DOUBLE_EQ(placard->Controller()->Fraction(), 0.5);
    EXPECT_EQ(placard->Controller()->Bar().value(), PlacardController::kBarSteps / 2);
    EXPECT_EQ(placard->Controller()->SubtitleField().text(), QStringLiteral("half way"));
}

TEST_F(PlacardTest, DeletingAHiddenPlacardClosesNothingTwice) {
    int closes = 0;
    auto placard = std::make_unique<CountingPlacard>(&closes);
    // Turns null once the window is destroyed, which the last expectation checks.
    QPointer<PlacardController> window = placard->Controller();
    placard->Hide();
    EXPECT_FALSE(window->isVisible());
    // The placard is hidden by now, so this call adds nothing to the count.
    placard->Hide();
    placard.reset();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(window.isNull());
}

// A worker drives a placard without ever waiting for the main thread: what it does is posted
// in order and happens when the main queue runs, the window going last.
TEST_F(PlacardTest, APlacardFromAWorkerIsShownAndUpdatedInOrderOnTheMainThread) {
    std::unique_ptr<CPlacard> placard;
    std::thread worker([&] {
        placard = CPlacard::Create("Loading...");
        placard->SetRange(0, 4);
        for (int i = 0; i < 3; ++i) placard->Bump(1);
        placard->Subtitle("Links");
    });
    // Joining also makes it safe to read placard here, as the worker has finished writing it.
    worker.join();
    EXPECT_EQ(placard->Controller(), nullptr) << "nothing made before the main queue runs";
    platform::MainQueue::Get().RunUntilIdle();
    PlacardController* window = placard->Controller();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Three steps of 1 in a range of 4 make 3/4.
    EXPECT_DOUBLE_EQ(window->Fraction(), 0.75);
    EXPECT_EQ(window->SubtitleField().text(), QStringLiteral("Links"));
    // Deleting the placard on a worker only posts the closing, so the window is still visible
    // until the queue runs.
    std::thread closer([&] { placard.reset(); });
    closer.join();
    EXPECT_TRUE(window->isVisible()) << "closed from the main queue";
    platform::MainQueue::Get().RunUntilIdle();
}

TEST_F(PlacardTest, TheReadersProgressFeedsOnePlacard) {
    QelvoReader::Progress progress = CPlacard::ReaderProgress();
    // The text of the first report becomes the title; that of a later one becomes the subtitle.
    progress(0, 200, "Loading...");
    progress(50, 200, {});
    progress(100, 200, "Links");
    PlacardController* window = VisiblePlacard();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TitleField().text(), QStringLiteral("Loading..."));
    EXPECT_EQ(window->SubtitleField().text(), QStringLiteral("Links"));
    // 100 of 200 done.
    EXPECT_DOUBLE_EQ(window->Fraction(), 0.5);
    QPointer<PlacardController> gone = window;
    // Only the progress function holds the placard, so emptying it deletes the placard and, on the
    // main thread, its window at once.
    progress = {};
    EXPECT_TRUE(gone.isNull());
}

// The program's documents show a large read on a placard: it comes up titled "Loading..." with
// the reader's range, follows its advances and subtitles, and goes when the read ends.
TEST_F(PlacardTest, AProgramDocumentsLargeReadShowsAPlacardUntilTheReadEnds) {
    struct Seen {
        int reports = 0;
        QString title;
        // Stays at -1 if the read never reports "Resolving aliases", and the check for more than 0
        // then fails.
        double fraction = -1;
        QImage picture;
    } seen;
    // Only the reader holds the program's progress, as a document's read does.
    QelvoReader::Progress watched = [&seen, shown = MakeDocumentServices().readingProgress()](
                                        int64_t done, int64_t total, std::string const& subtitle) {
        // The real progress goes first, so the window already shows this report when it is
        // examined.
        shown(done, total, subtitle);
        PlacardController* window = VisiblePlacard();
        if (!window) return;
        ++seen.reports;
        seen.title = window->TitleField().text();
        // The fraction and the picture are taken at this one step, so that the picture is compared
        // at a known point of the read.
        if (subtitle != "Resolving aliases") return;
        seen.fraction = window->Fraction();
        EXPECT_EQ(window->SubtitleField().text(), QStringLiteral("Resolving aliases"));
        seen.picture = window->grab().toImage();
    };
    std::string message;
    std::unique_ptr<Qelvo> read =
        QelvoReader::ReadDocument(DocumentOf(150), &message, nullptr, std::move(watched));
    ASSERT_NE(read, nullptr) << message;
    EXPECT_GT(seen.reports, 2);
    EXPECT_EQ(seen.title, QStringLiteral("Loading..."));
    EXPECT_GT(seen.fraction, 0.0);
    EXPECT_LE(seen.fraction, 1.0);
    EXPECT_EQ(VisiblePlacard(), nullptr) << "gone with the read";
    // A null picture means that step was never reached, and there would be nothing to compare.
    ASSERT_FALSE(seen.picture.isNull());
    test::ExpectLooksLike(seen.picture, test::FixturePicture("app", "placard_reading"));
}

}  // namespace
}  // namespace plx
