// The badge picker on badge folders of the test's own: families and their labels, the family it
// opens on, what a choice writes (manifest traits included), that opening writes nothing, one
// undo step for the visit, and images that arrive for a grid that may have gone.

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QThread>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"
#include "model/NodeSettings.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/TempFolder.h"
#include "support/WidgetApplication.h"
#include "widgets/BadgePicker.h"

namespace plx {
namespace {

class BadgePickerTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        Png("user/wood.png", Qt::red);
        Png("built/wood.png", Qt::green);
        Png("built/flag.png", Qt::blue);
        folders.Make("built/.hidden.png");
        Png("built/A/star.png", Qt::yellow);
        folders.Make("built/A/manifest.xml",
                     "<badges><oversize> 2 </oversize><monochromatic>1</monochromatic></badges>");
        Png("built/B/moon.png", Qt::black);
        folders.Make("built/B/manifest.xml", "<other><oversize>3</oversize></other>");
        note = Make("note");
    }
    void Png(std::string const& path, Qt::GlobalColor color, int side = 8) {
        folders.MakeFolder(std::filesystem::path(path).parent_path().string());
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(QString::fromStdString(folders.Path(path)), "PNG"));
    }
    std::unique_ptr<BadgePickerIconFinder> Finder() {
        return std::make_unique<BadgePickerIconFinder>(SFile(folders.Path("user")),
                                                       SFile(folders.Path("built")));
    }
    std::unique_ptr<BadgePicker> Opened() {
        auto picker = std::make_unique<BadgePicker>(Finder());
        picker->For(NodeVector(note), &undo);
        undo.CloseGroup();
        return picker;
    }
    std::vector<std::string> Names(BadgePicker const& picker) {
        std::vector<std::string> names;
        for (auto const& model : picker.IconItems()) names.push_back(model->Name());
        return names;
    }
    std::string Get(std::string const& name) { return NodeFacade(note).GetString(name); }
    // Subfolders come in the file system's order: families are found by label.
    static long Family(BadgePicker const& picker, std::string const& label) {
        std::vector<std::string> const labels = picker.FamilyLabels();
        auto found = std::find(labels.begin(), labels.end(), label);
        return found == labels.end() ? -1 : long(found - labels.begin());
    }
    bool Own(std::string const& name) { return NodeDefaults(note).HasImmediate(name); }

    test::TempFolder folders{"plx-badges"};
    platform::UndoManager undo;
    Node* note = nullptr;
};

TEST_F(BadgePickerTest, FamiliesAreUserClassicThenSubfolders) {
    auto picker = Opened();
    std::vector<std::string> const labels = picker->FamilyLabels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0], "User");
    EXPECT_EQ(labels[1], "Classic");
    EXPECT_EQ(std::set<std::string>(labels.begin() + 2, labels.end()),
              (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(picker->FamilyCount(), 4);
    EXPECT_EQ(picker->UserFamilyCount(), 0);
    long const b = Family(*picker, "B");
    picker->ChooseBadgeFamily(b);
    EXPECT_EQ(Names(*picker), (std::vector<std::string>{"(none)", "moon"}));
    EXPECT_EQ(NodeSettings(note).LastBadgeFamily(), b);
    BadgePickerIconFinder finder(SFile(folders.Path("user")), SFile(folders.Path("built")));
    EXPECT_EQ(finder.BadgeCountForFamily(7), 0);
    EXPECT_EQ(finder.BadgeNameAtIndex(0, Family(*picker, "A")), "star");
}

TEST_F(BadgePickerTest, OpensOnTheFirstFamilyHoldingTheBadgeElseTheLastUsed) {
    note->Set("Badge", "wood");
    EXPECT_EQ(Opened()->ShownFamily(), 0);
    note->Set("Badge", "star");
    auto const picker = Opened();
    EXPECT_EQ(picker->ShownFamily(), Family(*picker, "A"));
    note->Set("Badge", "");
    NodeSettings(note).LastBadgeFamily(3);
    EXPECT_EQ(Opened()->ShownFamily(), 3);
    NodeSettings(note).LastBadgeFamily(9);
    EXPECT_EQ(Opened()->ShownFamily(), 1);
}

// Departure: marking the current badge applied it (and the family's traits) at every opening.
TEST_F(BadgePickerTest, OpeningMarksTheCurrentBadgeAndWritesNothing) {
    note->Set("Badge", "star");
    auto picker = Opened();
    EXPECT_EQ(picker->SelectedIndex(), 1);
    EXPECT_FALSE(Own("BadgeMonochrome"));
    EXPECT_FALSE(Own("BadgeSize"));
    EXPECT_EQ(undo.UndoActionName(), "Change Badge");
}

// Departure: the traits are those of the family shown, not of the first family that holds the
// name just written, which may be another family with a badge of the same name.
TEST_F(BadgePickerTest, AChoiceWritesTheBadgeAndTheFamilysTraits) {
    auto picker = Opened();
    picker->ChooseBadgeFamily(Family(*picker, "A"));
    picker->Pick(1);
    EXPECT_EQ(Get("Badge"), "star");
    EXPECT_EQ(Get("BadgeSize"), "2");
    EXPECT_TRUE(NodeFacade(note).GetBoolean("BadgeMonochrome"));
    // A manifest whose root is not "badges" counts as none.
    picker->ChooseBadgeFamily(Family(*picker, "B"));
    picker->Pick(1);
    EXPECT_EQ(Get("Badge"), "moon");
    EXPECT_FALSE(Own("BadgeSize"));
    EXPECT_FALSE(NodeFacade(note).GetBoolean("BadgeMonochrome"));
    picker->Pick(0);
    EXPECT_EQ(picker->SelectedIndex(), 0);
    EXPECT_EQ(Get("Badge"), "");
    EXPECT_FALSE(Own("Badge"));
}

// Departure: an empty selection wrote an empty Badge.
TEST_F(BadgePickerTest, AnEmptySelectionAppliesNothing) {
    note->Set("Badge", "flag");
    auto picker = Opened();
    picker->Grid().clearSelection();
    picker->SelectionHasChanged();
    EXPECT_EQ(Get("Badge"), "flag");
}

// Departure: the opening undo step also keeps BadgeSize, which every choice writes.
TEST_F(BadgePickerTest, EscapeClosesWithoutUndoingAndUndoRestoresAllThree) {
    note->Set("Badge", "flag");
    note->Set("BadgeSize", "5");
    auto picker = Opened();
    picker->ChooseBadgeFamily(Family(*picker, "A"));
    picker->Pick(1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&picker->Grid(), &escape);
    EXPECT_TRUE(picker->IsCancelled());
    EXPECT_EQ(Get("Badge"), "star");
    undo.Undo();
    EXPECT_EQ(Get("Badge"), "flag");
    EXPECT_EQ(Get("BadgeSize"), "5");
    EXPECT_FALSE(Own("BadgeMonochrome"));
}

// Departure: an item shows the file its family lists, decoded off the main thread, rather than
// the badge the name finds first (the name look-up is main-thread work).
TEST_F(BadgePickerTest, ImagesArriveOnTheMainQueueAndNotForAGoneGrid) {
    auto picker = Opened();
    picker->ChooseBadgeFamily(1);
    // Decoded on several workers, the images may arrive in any order: every one is waited for.
    auto const waiting = [&] {
        for (auto const& item : picker->IconItems())
            if (item->Image().isNull()) return true;
        return false;
    };
    for (int i = 0; i < 200 && waiting(); ++i) {
        platform::MainQueue::Get().RunUntilIdle();
        QThread::msleep(5);
    }
    ASSERT_FALSE(picker->IconItems().back()->Image().isNull());
    EXPECT_FALSE(picker->Grid().item(1)->icon().isNull());
    // A grid refilled (its models dropped) and a picker gone before their images arrive.
    picker->ChooseBadgeFamily(2);
    picker->ChooseBadgeFamily(3);
    picker.reset();
    QThread::msleep(20);
    platform::MainQueue::Get().RunUntilIdle();
}

// Images still decoding while the picker closes: the decoders hand them to the main queue, which
// drops them for the models that went with the picker (ThreadSanitizer runs this too).
TEST_F(BadgePickerTest, ImagesStillLoadingWhenThePickerClosesAreDropped) {
    constexpr std::size_t kBadges = 40;
    for (std::size_t i = 0; i < kBadges; ++i)
        Png("built/C/b" + std::to_string(i) + ".png", Qt::cyan, 128);
    QWidget anchor;
    anchor.show();
    BadgePicker* picker = BadgePicker::Open(NodeVector(note), &anchor, &undo, Finder());
    ASSERT_EQ(BadgePicker::Shown(), picker);
    picker->ChooseBadgeFamily(Family(*picker, "C"));
    ASSERT_GE(picker->IconItems().size(), kBadges);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&picker->Grid(), &escape);
    // The closed popover goes, with the picker and its models, on the next turn of the queue;
    // then every decoded image arrives for nobody.
    std::size_t handed = 0;
    for (int i = 0; i < 1000 && handed < kBadges + 1; ++i) {
        handed += platform::MainQueue::Get().RunUntilIdle();
        if (handed < kBadges + 1) QThread::msleep(5);
    }
    EXPECT_EQ(BadgePicker::Shown(), nullptr);
    EXPECT_GE(handed, kBadges + 1);
    EXPECT_EQ(Get("Badge"), "");
}

TEST_F(BadgePickerTest, TheGridLooksAsBefore) {
    auto picker = Opened();
    // A family of one badge: listings come in the file system's order.
    picker->ChooseBadgeFamily(Family(*picker, "A"));
    for (int i = 0; i < 200 && picker->IconItems().back()->Image().isNull(); ++i) {
        platform::MainQueue::Get().RunUntilIdle();
        QThread::msleep(5);
    }
    picker->resize(300, 160);
    QImage const shot = picker->Grid().grab().toImage();
    test::ExpectLooksLike(shot, test::FixturePicture("widgets", "badge_grid"));
}

}  // namespace
}  // namespace plx
