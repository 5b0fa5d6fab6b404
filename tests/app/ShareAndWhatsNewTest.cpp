// The Share menu's items and services (the clipboard, e-mail as separate arguments), and the
// What's New window's notes, version and release-notes button.

#include "app/PlxSharingMenu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include <memory>
#include <string>
#include <vector>

#include "app/PlxWhatsNewController.h"
#include "document/PlxDocument.h"
#include "model/Hypertext.h"
#include "model/HypertextSelection.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Pasteboard.h"
#include "platform/qt/PasteboardMirror.h"
#include "support/AppFoldersTest.h"

namespace plx {
namespace {

// Checks what the Share menu offers for the current selection and what its services do with it,
// then what the What's New window shows. The fixture builds a document with two notes, of which
// only Beta has text, and hands it to the menu through a callback. menuWillOpen gathers the items
// and fills in the actions, so it must run before either is read, and again after the document
// changes. The window tests reuse the fixture for its application and its folders, where they
// place the files the window looks for.
class ShareMenuTest : public test::AppFoldersTest {
protected:
    void SetUp() override {
        test::AppFoldersTest::SetUp();
        application = std::make_unique<QApplication>(argc, argv);
        auto hypertext = std::make_unique<Hypertext>();
        // Taken before the hypertext moves into the PlxDocument, which owns it from then on; this
        // pointer must not be used after TearDown resets the document.
        notes = hypertext.get();
        Node* root = notes->GetRoot();
        alpha = Node::Create("Alpha", root, root->YoungestSon(), 0, 0, false);
        beta = Node::Create("Beta", root, root->YoungestSon(), 2, 0, false);
        NodeText(beta).SetText("Beta's own words");
        document = PlxDocument::Create(std::move(hypertext));
    }
    void TearDown() override {
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
        application.reset();
        test::AppFoldersTest::TearDown();
    }
    void Select(NodeVector const& selected) { HypertextSelection(notes).Select(selected); }
    static std::vector<ShareItem::Kind> Kinds(std::vector<ShareItem> const& items) {
        std::vector<ShareItem::Kind> kinds;
        for (ShareItem const& item : items) kinds.push_back(item.kind);
        return kinds;
    }

    int argc = 1;
    char arg0[8] = "plx";
    char* argv[2] = {arg0, nullptr};
    std::unique_ptr<QApplication> application;
    std::shared_ptr<PlxDocument> document;
    Hypertext* notes = nullptr;
    Node* alpha = nullptr;
    Node* beta = nullptr;
};

using Kind = ShareItem::Kind;

TEST_F(ShareMenuTest, ANoteWithoutTextOffersItsNameAndItsURL) {
    Select(NodeVector{alpha});
    std::vector<ShareItem> const items = PlxSharingMenu::ItemsFor(document.get());
    ASSERT_EQ(Kinds(items), (std::vector<Kind>{Kind::kText, Kind::kURL}));
    EXPECT_EQ(items[0].text, "Alpha");
    // rfind from position 0 can match only at the very start, so this tests the prefix and leaves
    // the rest of the URL open.
    EXPECT_EQ(items[1].text.rfind("plenthorn://", 0), 0u) << items[1].text;
}

TEST_F(ShareMenuTest, TwoNotesOfferFourItemsInSelectionOrder) {
    // Beta is selected first although it was created second, so an answer in document order would
    // fail. Each note gives its text or name, then its URL.
    Select(NodeVector{beta, alpha});
    std::vector<ShareItem> const items = PlxSharingMenu::ItemsFor(document.get());
    ASSERT_EQ(Kinds(items), (std::vector<Kind>{Kind::kText, Kind::kURL, Kind::kText, Kind::kURL}));
    EXPECT_EQ(items[0].text, "Beta's own words");
    EXPECT_EQ(items[2].text, "Alpha");
}

TEST_F(ShareMenuTest, NothingSelectedOffersTheDocumentsFileOrNothing) {
    Select(NodeVector{});
    PlxSharingMenu menu(nullptr, PlxSharingMenu::BuiltInServices(),
                        [this] { return document.get(); });
    menu.menuWillOpen();
    EXPECT_TRUE(menu.items().empty()) << "an unsaved document";
    EXPECT_TRUE(menu.actions().isEmpty());
    // Giving the document a path is the only change between the two openings, so the file item can
    // come from nothing else.
    document->SetFilePath(Path("home/Notes.plx"));
    menu.menuWillOpen();
    ASSERT_EQ(Kinds(menu.items()), std::vector<Kind>{Kind::kFile});
    EXPECT_EQ(menu.items()[0].text, Path("home/Notes.plx"));
    ASSERT_FALSE(menu.actions().isEmpty());
    EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("Copy"));
    ASSERT_TRUE(menu.serviceForItems());
    EXPECT_EQ(menu.serviceForItems()->size(), 1u);
}

TEST_F(ShareMenuTest, CopyPutsEachItemOnTheClipboard) {
    Select(NodeVector{alpha});
    PlxSharingMenu menu(nullptr, {std::make_shared<ClipboardSharingService>()},
                        [this] { return document.get(); });
    menu.menuWillOpen();
    ASSERT_EQ(menu.actions().size(), 1);
    menu.actions().front()->trigger();
    std::vector<platform::PasteboardItem> const& written =
        platform::PasteboardMirror::General().Items();
    // Text and URL stay two separate pasteboard items, each under its own type, and are not joined
    // into one string.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].StringForType(platform::PasteboardItem::kStringType), "Alpha");
    EXPECT_EQ(written[1].StringForType(platform::PasteboardItem::kURLType), menu.items()[1].text);
}

// The mail program gets each part as an argument of its own: nothing is read by a shell.
TEST_F(ShareMenuTest, EMailPassesSubjectBodyAndAttachmentAsSeparateArguments) {
    MailSharingService mail("/usr/bin/xdg-email");
    std::vector<ShareItem> const items = {
        {Kind::kText, "First line; rm -rf ~\nsecond line $(reboot)", {}},
        {Kind::kURL, "plenthorn://Notes/?view=outline+select=1;", {}},
        {Kind::kFile, "/home/someone/My Notes.plx", {}}};
    platform::ProcessRequest const request = mail.Request(items);
    EXPECT_EQ(request.program, "/usr/bin/xdg-email");
    // Request only builds the command; nothing is run. The first argument is the program's bare
    // name, as argv[0] is by custom. The subject is the first text up to its line break, the body
    // is the whole text, a blank line and the URL, and the file becomes an attachment.
    EXPECT_EQ(request.arguments,
              (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "First line; rm -rf ~",
                                        "--body",
                                        "First line; rm -rf ~\nsecond line $(reboot)\n\n"
                                        "plenthorn://Notes/?view=outline+select=1;",
                                        "--attach", "/home/someone/My Notes.plx"}));
    EXPECT_TRUE(mail.CanShare(items));
    EXPECT_FALSE(mail.CanShare({}));
}

class WhatsNewTest : public ShareMenuTest {};

TEST_F(WhatsNewTest, ShowsTheNotesAndVersionAndOffersTheReleaseNotesOnlyWhenInstalled) {
    Make("resources/WhatsNew.rtf", "{\\rtf1\\ansi {\\b Bold news}\\par plain news}");
    std::vector<std::string> shown;
    auto show = [&shown](std::string const& url) { shown.push_back(url); };
    {
        PlxWhatsNewController window("6.1", show);
        EXPECT_TRUE(window.textField()->toPlainText().contains(QStringLiteral("Bold news")));
        EXPECT_TRUE(window.versionField()->text().contains(QStringLiteral("6.1")));
        EXPECT_FALSE(window.changesButton()->isEnabled()) << "no release notes page installed";
        // Called directly, past the disabled button, to show that the method itself opens nothing
        // when there is no page.
        window.showRecentChanged();
        EXPECT_TRUE(shown.empty());
    }
    std::string const page = Make("resources/help/release_notes.html", "<p>notes</p>");
    // A new window is made once the page exists, so the test does not rely on an open window
    // noticing the file.
    PlxWhatsNewController window("6.1", show);
    ASSERT_TRUE(window.changesButton()->isEnabled());
    window.changesButton()->click();
    ASSERT_EQ(shown.size(), 1u);
    // Turned back into a local path before comparing, so that escaping in the URL does not matter.
    EXPECT_EQ(QUrl(QString::fromStdString(shown[0])).toLocalFile().toStdString(), page);
}

TEST_F(WhatsNewTest, WithoutNotesTheVersionIsNamed) {
    // No notes file is made here, so the text area itself, not just the version field, has to name
    // the version.
    PlxWhatsNewController window("6.1", nullptr);
    EXPECT_TRUE(window.textField()->toPlainText().contains(QStringLiteral("6.1")));
    EXPECT_FALSE(window.changesButton()->isEnabled());
}

}  // namespace
}  // namespace plx
