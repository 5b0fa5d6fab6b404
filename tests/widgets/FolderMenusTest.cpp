// The fill and badge menus over temporary user and built-in folders.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/SMenu.h"
#include "support/AppFoldersTest.h"
#include "support/MenuTitles.h"
#include "support/WidgetApplication.h"
#include "widgets/BadgeMenu.h"
#include "widgets/FillMenu.h"

namespace plx {
namespace {

class FolderMenusTest : public test::AppFoldersTest {
protected:
    void SetUp() override {
        AppFoldersTest::SetUp();
        // PNG pictures become menu icons here, so the Qt application is brought up before a test
        // builds a menu.
        test::WidgetApplication();
    }
    // A small picture at the path below the root.
    void Picture(std::string const& relative) {
        // Make creates the file and returns its full path; the save below then overwrites it with
        // a real PNG. Naming the format keeps the encoding independent of the suffix, which one
        // test writes as ".PNG".
        std::string const path = Make(relative);
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    }
};

TEST_F(FolderMenusTest, UserFillsFirstAndReplaceBuiltInOnes) {
    Make("support/fill/wood.jpg");
    Make("support/fill/.hidden.jpg");
    Make("resources/fill/wood.jpg");
    Make("resources/fill/paper.jpg");
    SMenu menu;
    FillMenu fills(&menu);
    fills.Build();
    // The built-in "wood" is dropped because the user has a fill of that name, and the dot file is
    // skipped. Each folder's fills follow a separator of their own.
    EXPECT_EQ(test::MenuTitles(menu),
              (std::vector<std::string>{"none", "normal", "-", "wood", "-", "paper"}));
    // A second scan would add this fill as a seventh entry. The count of 6 takes in both
    // separators.
    Make("resources/fill/late.jpg");
    fills.Build();  // once only
    EXPECT_EQ(fills.GetCount(), 6);
}

TEST_F(FolderMenusTest, AFillIsNamedUpToItsFirstDot) {
    Make("resources/fill/a.b.png");
    SMenu menu;
    FillMenu(&menu).Build();
    EXPECT_EQ(test::MenuTitles(menu), (std::vector<std::string>{"none", "normal", "-", "a"}));
}

TEST_F(FolderMenusTest, NoFoldersGiveTheFixedItems) {
    SMenu menu;
    FillMenu(&menu).Build();
    EXPECT_EQ(test::MenuTitles(menu), (std::vector<std::string>{"none", "normal", "-"}));
    // There is nothing to compare here: the check is that Build returns when it has no menu.
    FillMenu(nullptr).Build();
}

TEST_F(FolderMenusTest, BadgesListPngOnlyWithTheirPictures) {
    Picture("support/badges/folderstar.png");
    Make("resources/badges/notes.txt");
    Picture("resources/badges/folderstar.png");
    Picture("resources/badges/folderflag.PNG");
    SMenu menu;
    // ForButton returns with the menu already filled, so no Build call follows.
    std::unique_ptr<BadgeMenu> badges = BadgeMenu::ForButton(&menu);
    EXPECT_EQ(test::MenuTitles(menu),
              (std::vector<std::string>{"none", "normal", "-", "folderstar", "-", "folderflag"}));
    // Index 3 is the first badge, after "none", "normal" and the separator.
    EXPECT_NE(menu.Items()[3].icon, nullptr);
    // Badges are found by name and ".png": the capitalised file is listed without its picture.
    EXPECT_EQ(menu.Items()[5].icon, nullptr);
    EXPECT_EQ(badges->GetMenu(), &menu);
}

TEST_F(FolderMenusTest, AUserFolderWithoutPngGivesTwoSeparatorsInARow) {
    Make("support/badges/readme.txt");
    Picture("resources/badges/folderdot.png");
    auto* menu = new ContextualMenu;
    BadgeMenu badges(menu);
    badges.OwnsMenu(true);  // the menu goes with the builder
    badges.Build();
    // The menu is read while `badges` is in scope, since it is deleted along with it. The user
    // folder adds its separator although readme.txt gives no item.
    EXPECT_EQ(test::MenuTitles(*menu),
              (std::vector<std::string>{"none", "normal", "-", "-", "folderdot"}));
}

}  // namespace
}  // namespace plx
