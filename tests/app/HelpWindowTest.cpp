// The user guide in its help window: the guide the program ships opens at its anchors, every
// link inside it leads somewhere in it; the window reads pages and pictures only from the
// guide's folder and hands every other link to the URL gate.

#include "app/HelpWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTextDocument>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/Workspace.h"
#include "support/AppFoldersTest.h"

namespace plx {
namespace {

// The guide as the program ships it.
std::string ShippedGuide() {
    return std::string(PLX_TEST_FIXTURES_DIR) + "/../../resources/help/guide.html";
}

std::string WholeFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class HelpFixture : public test::AppFoldersTest {
protected:
    void SetUp() override {
        test::AppFoldersTest::SetUp();
        application = std::make_unique<QApplication>(argc, argv);
        platform::Workspace::SetOpener([this](QUrl const& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    void TearDown() override {
        platform::Workspace::SetOpener({});
        application.reset();
        test::AppFoldersTest::TearDown();
    }
    static QUrl FileURL(std::string const& path, QString const& anchor = {}) {
        QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
        if (!anchor.isEmpty()) url.setFragment(anchor);
        return url;
    }

    int argc = 1;
    char name[16] = "plx_app_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::vector<std::string> opened;
};

using HelpWindowTest = HelpFixture;

TEST_F(HelpWindowTest, TheShippedGuideOpensAtItsAnchorsAndEveryLinkLeadsIntoIt) {
    std::string const html = WholeFile(ShippedGuide());
    ASSERT_FALSE(html.empty());
    std::set<std::string> anchors;
    QRegularExpression const named(QStringLiteral("<a name=\"([^\"]+)\""));
    for (auto m = named.globalMatch(QString::fromStdString(html)); m.hasNext();)
        anchors.insert(m.next().captured(1).toStdString());
    for (char const* needed : {"start", "getting-started"})
        EXPECT_TRUE(anchors.count(needed)) << needed;
    // No page of the guide leads out of it: every link is one of its anchors.
    QRegularExpression const links(QStringLiteral("href=\"([^\"]*)\""));
    int count = 0;
    for (auto m = links.globalMatch(QString::fromStdString(html)); m.hasNext(); ++count) {
        std::string const href = m.next().captured(1).toStdString();
        ASSERT_EQ(href.rfind('#', 0), 0u) << href;
        EXPECT_TRUE(anchors.count(href.substr(1))) << href;
    }
    EXPECT_GT(count, 5);

    HelpWindow window;
    ASSERT_TRUE(window.ShowPage(FileURL(ShippedGuide(), QStringLiteral("getting-started"))));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isReadOnly());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Plenthorn Help"));
    EXPECT_TRUE(window.toPlainText().contains(QStringLiteral("Getting started")));
    // An anchor stays in the page.
    QUrl const shown = window.source();
    window.Follow(QUrl(QStringLiteral("#keys")));
    EXPECT_EQ(window.source().adjusted(QUrl::RemoveFragment), shown.adjusted(QUrl::RemoveFragment));
    EXPECT_TRUE(opened.empty());
}

TEST_F(HelpWindowTest, PagesComeFromTheGuidesFolderAndOtherLinksGoThroughTheGate) {
    Make("guide/page.html",
         "<html><body><p>First page</p><img src=\"pic.png\"><img src=\"../secret.png\">"
         "<a href=\"other.html\">next</a></body></html>");
    Make("guide/other.html", "<html><body><p>Second page</p></body></html>");
    Make("guide/pic.png", "inside");
    Make("secret.png", "outside");
    Make("outside.html", "<html><body><p>Not the guide</p></body></html>");
    HelpWindow window;
    ASSERT_TRUE(window.ShowPage(FileURL(Path("guide/page.html"))));
    EXPECT_TRUE(window.toPlainText().contains(QStringLiteral("First page")));
    // Pictures from the folder only.
    EXPECT_TRUE(window.loadResource(QTextDocument::ImageResource, QUrl("pic.png")).isValid());
    EXPECT_FALSE(
        window.loadResource(QTextDocument::ImageResource, QUrl("../secret.png")).isValid());
    // A page of the folder shows here.
    window.Follow(QUrl(QStringLiteral("other.html")));
    EXPECT_TRUE(window.toPlainText().contains(QStringLiteral("Second page")));
    EXPECT_TRUE(opened.empty());
    // Web pages go out through the gate; what it refuses goes nowhere; a page beside the folder
    // is not shown here.
    window.Follow(QUrl(QStringLiteral("https://example.org/notes")));
    window.Follow(QUrl(QStringLiteral("javascript:alert(1)")));
    window.Follow(QUrl(QStringLiteral("../outside.html")));
    EXPECT_TRUE(window.toPlainText().contains(QStringLiteral("Second page")));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://example.org/notes");
    EXPECT_NE(opened[1].find("outside.html"), std::string::npos) << opened[1];
}

TEST_F(HelpWindowTest, OnlyAGuidePageIsShown) {
    Make("notes.txt", "plain");
    HelpWindow window;
    EXPECT_FALSE(window.ShowPage(QUrl(QStringLiteral("https://example.org/guide.html"))));
    EXPECT_FALSE(window.ShowPage(FileURL(Path("missing.html"))));
    EXPECT_FALSE(window.ShowPage(FileURL(Path("notes.txt"))));
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace plx
