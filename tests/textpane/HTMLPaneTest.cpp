#include "textpane/HTMLPreviewController.h"
#include "textpane/HTMLViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>

#include <filesystem>
#include <fstream>

#include "export/ExportedHTML.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PopUpButton.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/TempFolder.h"
#include "support/WidgetApplication.h"
#include "textpane/MyHTMLView.h"
#include "textpane/TextBrowserWebView.h"

namespace plx {
namespace {

// What each piece of text is shown in, piece by piece, as the view holds it.
std::vector<std::pair<std::string, QRgb>> Fragments(QTextDocument const& document) {
    std::vector<std::pair<std::string, QRgb>> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.emplace_back(it.fragment().text().toStdString(),
                                   it.fragment().charFormat().foreground().color().rgb());
    return fragments;
}

QRgb Colour(PColor const& colour) {
    return QColor::fromRgba64(colour.Red(), colour.Green(), colour.Blue()).rgb();
}

class HTMLPane : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        Node* templates = Make("Templates");
        page = Make("page", templates);
        NodeText(page).SetText(
            "<p>^text^</p><ul>^children(/Templates/item)^</ul>^include(/Other)^^title^");
        page->SetBoolean("IsTemplate", true);
        Node* item = Make("item", templates);
        NodeText(item).SetText("<li>x</li>");
        item->SetBoolean("IsTemplate", true);
        Node* other = Make("Other");
        NodeText(other).SetText("other");
        other->Set("HTMLExportTemplate", std::string("/Templates/item"));
        note = Make("Note");
        NodeText(note).SetText("words");
        note->Set("HTMLExportTemplate", std::string("/Templates/page"));
        Make("Kid", note);
        second = Make("Second");
        NodeText(second).SetText("second words");
        second->Set("HTMLExportTemplate", std::string("/Templates/page"));
        view = std::make_unique<HTMLViewController>();
        view->resize(400, 300);
    }
    void TearDown() override {
        view.reset();
        DocumentFixture::TearDown();
    }
    void Drain() {
        view->Queue().WaitUntilAllFinished();
        platform::MainQueue::Get().RunUntilIdle();
    }
    std::string Shown() const { return view->HTMLView().toPlainText().toStdString(); }

    Node* page = nullptr;
    Node* note = nullptr;
    Node* second = nullptr;
    std::unique_ptr<HTMLViewController> view;
};

TEST_F(HTMLPane, EachPieceIsColouredByItsElementsKind) {
    view->UpdateFor(NodeVector(note));
    Drain();
    EXPECT_EQ(Shown(), "<p><p>words</p></p><ul><li>x</li></ul><li>x</li>Note");
    QRgb const grey = Colour(PColor(24576, 24576, 24576));
    std::vector<std::pair<std::string, QRgb>> const expected{
        {"<p>", grey},
        {"<p>words</p>", Colour(PColor(0, 0, 52428))},
        {"</p><ul>", grey},
        {"<li>x</li>", Colour(PColor(32768, 0, 0))},
        {"</ul>", grey},
        {"<li>x</li>", Colour(PColor(12288, 24576, 36864))},
        {"Note", Colour(PColor::Black())},
    };
    EXPECT_EQ(Fragments(*view->HTMLView().document()), expected);
    EXPECT_TRUE(view->HelpView().isHidden());
}

TEST_F(HTMLPane, NoOrSeveralNotesShowTheCountAndNoSource) {
    view->UpdateFor(NodeVector{note, second});
    Drain();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(view->HelpView().isHidden());
    EXPECT_EQ(view->HelpView().GetMessage(), "2 selected notes");
    view->UpdateFor({});
    EXPECT_EQ(view->HelpView().GetMessage(), "HTML: No selected note");
}

TEST_F(HTMLPane, ANoteWithoutAUsableTemplateIsOfferedOne) {
    second->Set("HTMLExportTemplate", std::string("/Templates/gone"));
    view->UpdateFor(NodeVector(second));
    Drain();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(view->HelpView().TemplateButton().isHidden());
    EXPECT_EQ(view->HelpView().ChosenNode(), second);
}

// Two quick selections: the second export's output is what stays, whatever order the results
// arrive in.
TEST_F(HTMLPane, TheLaterOfTwoQuickSelectionsWins) {
    view->UpdateFor(NodeVector(note));
    view->UpdateFor(NodeVector(second));
    Drain();
    EXPECT_NE(Shown().find("second words"), std::string::npos) << Shown();
    EXPECT_EQ(Shown().find("Note"), std::string::npos) << Shown();
}

// Exports run on the queue while the main thread changes the selection and edits the notes
// (the ThreadSanitizer scenario of the pane).
TEST_F(HTMLPane, ExportsWhileTheSelectionChangesAndNotesAreEdited) {
    for (int i = 0; i < 40; ++i) {
        view->UpdateFor(NodeVector(i % 2 ? second : note));
        {
            ModelHold hold(doc->Lock());
            NodeText(i % 2 ? note : second).SetText("edit " + std::to_string(i));
        }
        platform::MainQueue::Get().RunUntilIdle();
    }
    Drain();
    EXPECT_NE(Shown().find("edit 38"), std::string::npos) << Shown();
}

TEST_F(HTMLPane, Picture) {
    view->UpdateFor(NodeVector(note));
    Drain();
    QImage const image = view->grab().toImage();
    test::ExpectLooksLike(image, test::FixturePicture("textpane", "html_pane_source"));
}

TEST(ExportedHTMLPieces, RenderEmptiesThem) {
    struct Recorder : HTMLRenderTarget {
        std::vector<RenderedHTMLElement> seen;
        void Render(RenderedHTMLElement const& piece) override { seen.push_back(piece); }
    } recorder;
    ExportedHTML pieces;
    pieces.Add("a", PColor::Black());
    pieces.Add("b", PColor::White());
    pieces.RenderTo(recorder);
    EXPECT_EQ(recorder.seen.size(), 2u);
    EXPECT_TRUE(pieces.Pieces().empty());
    EXPECT_EQ(ExportedHTML::ColorFor(nullptr), PColor::Black());
}

// The source answers Copy and Select All itself; what it does not answer goes on to the next
// responder (in a window, the window).
TEST(MyHTMLViewCommands, CopyAndSelectAllActOnTheSource) {
    test::WidgetApplication();
    struct Next : platform::Responder {
        std::vector<std::string> asked;
        ActionHandler ActionFor(std::string_view name) const override {
            auto* self = const_cast<Next*>(this);
            return [self, action = std::string(name)](QObject*) { self->asked.push_back(action); };
        }
    } next;
    MyHTMLView view;
    view.SetNextResponder(&next);
    view.Render(RenderedHTMLElement{PColor::Black(), "<h1>Beta</h1>"});
    EXPECT_TRUE(view.TryToPerform("selectAll:", nullptr));
    EXPECT_TRUE(view.TryToPerform("copy:", nullptr));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "<h1>Beta</h1>");
    EXPECT_TRUE(view.TryToPerform("saveDocument:", nullptr));
    EXPECT_EQ(next.asked, (std::vector<std::string>{"saveDocument:"}));
}

// --- The preview, on a recording web view. ---

class RecordingWebView : public IWebView {
public:
    struct Load {
        std::string html;
        std::string base;
    };
    void LoadHTML(std::string const& html, std::string const& base) override {
        loads.push_back({html, base});
    }
    std::vector<Load> loads;
};

class HTMLPreview : public HTMLPane {
protected:
    void SetUp() override {
        HTMLPane::SetUp();
        NodeSettings(doc.get()).SetExportFolder(SFile(folder.Root().string()));
        auto owned = std::make_unique<RecordingWebView>();
        web = owned.get();
        preview = std::make_unique<HTMLPreviewController>(std::move(owned));
        preview->resize(300, 200);
        preview->show();
    }
    void TearDown() override {
        preview.reset();
        HTMLPane::TearDown();
    }
    void DrainPreview() {
        preview->Queue().WaitUntilAllFinished();
        platform::MainQueue::Get().RunUntilIdle();
    }
    test::TempFolder folder;
    RecordingWebView* web = nullptr;
    std::unique_ptr<HTMLPreviewController> preview;
};

TEST_F(HTMLPreview, NoNoteLoadsAnEmptyPage) {
    preview->UpdateFor({});
    ASSERT_EQ(web->loads.size(), 1u);
    EXPECT_EQ(web->loads[0].html, "");
    EXPECT_EQ(web->loads[0].base, "");
}

TEST_F(HTMLPreview, TheFirstNotesPageLoadsWithItsExportFileAsBase) {
    preview->UpdateFor(NodeVector{note, second});
    DrainPreview();
    ASSERT_EQ(web->loads.size(), 1u);
    EXPECT_EQ(web->loads[0].html, "<p><p>words</p></p><ul><li>x</li></ul><li>x</li>Note");
    EXPECT_EQ(web->loads[0].base.rfind(folder.Root().string(), 0), 0u) << web->loads[0].base;
    EXPECT_NE(web->loads[0].base.find("Note"), std::string::npos);
}

TEST_F(HTMLPreview, NothingLoadsAfterClosing) {
    preview->UpdateFor(NodeVector(note));
    preview->WillClose();
    platform::MainQueue::Get().RunUntilIdle();
    preview->UpdateFor(NodeVector(second));
    DrainPreview();
    EXPECT_TRUE(web->loads.empty());
}

TEST_F(HTMLPreview, AHiddenPreviewIsNotUpdated) {
    preview->hide();
    preview->UpdateFor(NodeVector(note));
    DrainPreview();
    EXPECT_TRUE(web->loads.empty());
}

// --- The text browser behind the preview. ---

TEST(PreviewBrowser, LoadsFilesOnlyFromBelowTheExportFolder) {
    test::WidgetApplication();
    test::TempFolder site;
    std::filesystem::create_directories(site.Path("pages"));
    std::ofstream(site.Path("pages/style.css")) << "p { color: red }";
    std::ofstream(site.Path("secret.txt")) << "secret";
    std::filesystem::create_symlink(site.Path("secret.txt"), site.Path("pages/link.txt"));
    TextBrowserWebView browser;
    browser.LoadHTML("<p>page</p>", site.Path("pages/page.html"));
    EXPECT_EQ(
        browser.loadResource(QTextDocument::StyleSheetResource, QUrl("style.css")).toByteArray(),
        QByteArray("p { color: red }"));
    for (char const* refused : {"../secret.txt", "link.txt", "http://example.org/x.png"})
        EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl(refused)).isValid())
            << refused;
    EXPECT_FALSE(
        browser
            .loadResource(QTextDocument::ImageResource,
                          QUrl::fromLocalFile(QString::fromStdString(site.Path("secret.txt"))))
            .isValid());
    browser.LoadHTML("<p>no base</p>", "");
    EXPECT_FALSE(
        browser.loadResource(QTextDocument::StyleSheetResource, QUrl("style.css")).isValid());
}

TEST(PreviewBrowser, OnlyWebAndMailLinksLeave) {
    for (char const* url : {"http://a.org", "https://a.org", "mailto:a@b.org"})
        EXPECT_TRUE(TextBrowserWebView::MayOpen(QUrl(url))) << url;
    for (char const* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://a.org", "data:x"})
        EXPECT_FALSE(TextBrowserWebView::MayOpen(QUrl(url))) << url;
}

TEST(PreviewBrowser, APageOverTwoMegabytesStillShows) {
    test::WidgetApplication();
    TextBrowserWebView browser;
    std::string const big = "<p>" + std::string(3 * 1024 * 1024, 'x') + "</p><p>end</p>";
    browser.LoadHTML(big, "");
    EXPECT_TRUE(browser.toPlainText().endsWith(QStringLiteral("end")));
}

}  // namespace
}  // namespace plx
