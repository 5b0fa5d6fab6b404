/*
 * Checks the HTML source pane, the export pieces it shows, the preview pane and the text browser
 * behind the preview. The HTMLPane fixture builds a small document whose page template pulls in
 * text, children, an included note and a title, and HTMLPreview adds a preview that loads into a
 * recorder. UpdateFor starts an export on the controller's own queue, and the result comes back
 * through the main queue, so a test drains both before it reads what is shown. The browser tests
 * need no document and work on TextBrowserWebView directly.
 */
#include "textpane/HTMLPreviewController.h"
#include "textpane/HTMLViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "export/ExportedHTML.h"
#include "export/HTMLExporter.h"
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
    // A fragment is a run of text in one character format, so two neighbouring pieces of the same
    // format would come back as a single entry.
    std::vector<std::pair<std::string, QRgb>> fragments;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.emplace_back(it.fragment().text().toStdString(),
                                   it.fragment().charFormat().foreground().color().rgb());
    return fragments;
}

// The 16-bit channels are cut to the 8 bits of a QRgb: 24576 (0x6000) compares as 0x60 and 52428
// (0xCCCC) as 0xCC.
QRgb Colour(PColor const& colour) {
    return QColor::fromRgba64(colour.Red(), colour.Green(), colour.Blue()).rgb();
}

// `note` and `second` share the page template, while `other` is exported through the bare item
// template, both on its own and when a page includes it.
class HTMLPane : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        // Qt cannot make a widget before there is a QApplication, so this comes before the view.
        test::WidgetApplication();
        Node* templates = Make("Templates");
        page = Make("page", templates);
        // For `note` this gives its own words in a paragraph, one list item for Kid, one more for
        // the included Other, and last its name. No template text stands between the include and
        // the title, so those two pieces follow each other directly.
        NodeText(page).SetText(
            "<p>^text^</p><ul>^children(/Templates/item)^</ul>^include(/Other)^^title^");
        page->SetBoolean("IsTemplate", true);
        Node* item = Make("item", templates);
        NodeText(item).SetText("<li>x</li>");
        item->SetBoolean("IsTemplate", true);
        other = Make("Other");
        NodeText(other).SetText("other");
        // The item template has no text element, so including Other shows the item's x and not
        // Other's own text.
        other->Set("HTMLExportTemplate", std::string("/Templates/item"));
        note = Make("Note");
        NodeText(note).SetText("words");
        note->Set("HTMLExportTemplate", std::string("/Templates/page"));
        // Kid gives the children element something to list; Second has no child, so the list on
        // its page stays empty.
        Make("Kid", note);
        second = Make("Second");
        NodeText(second).SetText("second words");
        second->Set("HTMLExportTemplate", std::string("/Templates/page"));
        view = std::make_unique<HTMLViewController>();
        view->resize(400, 300);
    }
    void TearDown() override {
        // The view goes before the document that its exports read.
        view.reset();
        DocumentFixture::TearDown();
    }
    void Drain() {
        // The order matters: an export that is still running has not yet posted its result, so
        // running the main queue first could return with nothing delivered.
        view->Queue().WaitUntilAllFinished();
        platform::MainQueue::Get().RunUntilIdle();
    }
    std::string Shown() const { return view->HTMLView().toPlainText().toStdString(); }

    Node* page = nullptr;
    Node* note = nullptr;
    Node* second = nullptr;
    Node* other = nullptr;
    std::unique_ptr<HTMLViewController> view;
};

// The template's own markup is grey, and the text, children, include and title pieces each have a
// colour of their own. Children and include both yield the same list item here, so only the colour
// tells those two apart.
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

// The pane keeps only the pieces (the page itself goes nowhere): together they are exactly the
// page plain ExportOne writes, for a note with its template's every kind of element, one through
// a bare template and one without text.
TEST_F(HTMLPane, TheCollectedPiecesMakeUpThePlainExportsPage) {
    NodeText(second).SetText("");
    for (Node* exported : {note, second, other}) {
        // Held over both exports, so that an edit from another thread cannot come between them and
        // make the pages differ.
        ModelHold hold(doc->Lock());
        HTMLExporter plain(doc.get());
        plain.IsExporting(exported);
        std::ostringstream page;
        plain.ExportOne(page, exported, nullptr);
        // The second pass has an exporter of its own, so nothing the first one remembers can shape
        // it.
        HTMLExporter collecting(doc.get());
        ExportedHTML pieces;
        pieces.CollectPage(collecting, exported);
        std::string joined;
        for (RenderedHTMLElement const& piece : pieces.Pieces()) joined += piece.text;
        // Two empty pages would compare equal too, so the plain export has to have written
        // something.
        EXPECT_FALSE(page.str().empty()) << exported->Name();
        EXPECT_EQ(joined, page.str()) << exported->Name();
    }
}

TEST_F(HTMLPane, NoOrSeveralNotesShowTheCountAndNoSource) {
    view->UpdateFor(NodeVector{note, second});
    Drain();
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(view->HelpView().isHidden());
    EXPECT_EQ(view->HelpView().GetMessage(), "2 selected notes");
    // Not followed by a drain: the message for an empty selection has to be set within the call
    // itself.
    view->UpdateFor({});
    EXPECT_EQ(view->HelpView().GetMessage(), "HTML: No selected note");
}

TEST_F(HTMLPane, ANoteWithoutAUsableTemplateIsOfferedOne) {
    // No note has this path, so there is no page to show, and the help view keeps hold of the note
    // that a chosen template would be for.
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
    // Nothing is drained between the two calls, so the first export may be waiting, running or
    // done when the second begins.
    view->UpdateFor(NodeVector(note));
    view->UpdateFor(NodeVector(second));
    Drain();
    EXPECT_NE(Shown().find("second words"), std::string::npos) << Shown();
    // Second's page nowhere holds the word Note, which the title element writes for the first
    // note, so finding it would mean that the first result was left or mixed in.
    EXPECT_EQ(Shown().find("Note"), std::string::npos) << Shown();
}

// Exports run on the queue while the main thread changes the selection and edits the notes
// (the ThreadSanitizer scenario of the pane).
TEST_F(HTMLPane, ExportsWhileTheSelectionChangesAndNotesAreEdited) {
    for (int i = 0; i < 40; ++i) {
        // Even rounds select `note` and edit `second`, odd rounds the reverse, so each edit falls
        // on the note that was selected a round earlier and whose export may still be running.
        view->UpdateFor(NodeVector(i % 2 ? second : note));
        {
            // An export may be reading the model, so the edit is made under the lock; the block
            // gives it back before the main queue delivers results.
            ModelHold hold(doc->Lock());
            NodeText(i % 2 ? note : second).SetText("edit " + std::to_string(i));
        }
        platform::MainQueue::Get().RunUntilIdle();
    }
    Drain();
    // The last round, 39, selects `second` and edits `note`. `second` was last edited in round 38,
    // so that is the text its page has to show.
    EXPECT_NE(Shown().find("edit 38"), std::string::npos) << Shown();
}

// The picture's size comes from the 400 by 300 set in SetUp, so a change there changes the picture
// too.
TEST_F(HTMLPane, Picture) {
    view->UpdateFor(NodeVector(note));
    Drain();
    QImage const image = view->grab().toImage();
    test::ExpectLooksLike(image, test::FixturePicture("textpane", "html_pane_source"));
}

// RenderTo hands the pieces over once and leaves the collection empty, so the recorder keeps
// copies of what it is given.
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
    // A piece that belongs to no element still has a colour.
    EXPECT_EQ(ExportedHTML::ColorFor(nullptr), PColor::Black());
}

// The HTML tab's source and the preview tab's page answer Copy and Select All themselves; what
// they do not answer goes on to the next responder (in a window, the window). Focused in a
// window, each becomes its first responder, so the window's Ctrl+A and Ctrl+C reach it rather
// than the map's notes.
struct ReadOnlyTextCase {
    // Ends up in the test's name, where googletest takes letters, digits and underscores only.
    char const* name;
    // A maker and not a finished view: the parameters are built before SetUp has made the
    // application, and no widget can exist without it.
    std::function<std::unique_ptr<QTextEdit>()> make;
    // The plain text on the clipboard after Select All and Copy.
    char const* copied;
};

class ReadOnlyTextCommands : public ::testing::TestWithParam<ReadOnlyTextCase> {
protected:
    void SetUp() override { test::WidgetApplication(); }
    // Stands behind the view in the responder chain and answers whatever reaches it, so `asked`
    // lists just the commands that the view let pass.
    struct Next : platform::Responder {
        std::vector<std::string> asked;
        ActionHandler ActionFor(std::string_view name) const override {
            // ActionFor is const, yet the handler it returns has to write to `asked`.
            auto* self = const_cast<Next*>(this);
            // Looking up an action records nothing; running the handler does. The name is copied,
            // as the string_view need not last until then.
            return [self, action = std::string(name)](QObject*) { self->asked.push_back(action); };
        }
    };
    // A window that is a responder, as the document's window is.
    struct Window : QWidget, Next {};
};

TEST_P(ReadOnlyTextCommands, CopyAndSelectAllActOnTheViewsText) {
    Next next;
    std::unique_ptr<QTextEdit> view = GetParam().make();
    // QTextEdit knows nothing of responders, so the cast goes across to the other base of the
    // view's real class.
    auto* responder = dynamic_cast<platform::Responder*>(view.get());
    ASSERT_NE(responder, nullptr);
    responder->SetNextResponder(&next);
    // Text left on the clipboard by an earlier test must not pass for this view's copy.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(responder->TryToPerform("selectAll:", nullptr));
    EXPECT_TRUE(responder->TryToPerform("copy:", nullptr));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), GetParam().copied);
    EXPECT_TRUE(responder->TryToPerform("saveDocument:", nullptr));
    // Select All and Copy are absent because the view answered them; only Save went on.
    EXPECT_EQ(next.asked, (std::vector<std::string>{"saveDocument:"}));
}

TEST_P(ReadOnlyTextCommands, FocusedInAWindowItIsTheWindowsFirstResponder) {
    Window window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit;
    layout->addWidget(other);
    // Released because the layout makes the window the view's parent, and the window deletes its
    // children when it goes out of scope.
    QTextEdit* view = GetParam().make().release();
    layout->addWidget(view);
    window.show();
    window.activateWindow();
    // Activation comes as an event, so events are run until it arrives, for at most 100 turns; the
    // assertion below catches the case where it never does.
    for (int i = 0; i < 100 && !window.isActiveWindow(); ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
    other->setFocus();
    // A plain QLineEdit is no responder, so the window has a focused widget and still no first
    // responder.
    EXPECT_EQ(platform::Responder::FirstResponder(&window), nullptr);
    view->setFocus();
    auto* responder = dynamic_cast<platform::Responder*>(view);
    EXPECT_EQ(platform::Responder::FirstResponder(&window), responder);
    // The window's commands start there: Copy takes the view's text, Save goes on to the window.
    platform::Responder* first = platform::Responder::FirstResponder(&window);
    QApplication::clipboard()->clear();
    EXPECT_TRUE(first->TryToPerform("selectAll:", nullptr));
    EXPECT_TRUE(first->TryToPerform("copy:", nullptr));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), GetParam().copied);
    // Nothing in this test sets a next responder; lying inside the window is enough for the
    // command to get there.
    EXPECT_TRUE(first->TryToPerform("saveDocument:", nullptr));
    EXPECT_EQ(window.asked, (std::vector<std::string>{"saveDocument:"}));
}

// The same heading copies differently: the source view gives its tags as text, the preview view
// gives the page as read, with heading and paragraph on separate lines.
INSTANTIATE_TEST_SUITE_P(
    MyHTMLViewCommands, ReadOnlyTextCommands,
    ::testing::Values(
        ReadOnlyTextCase{"html_source",
                         [] {
                             auto view = std::make_unique<MyHTMLView>();
                             view->Render(RenderedHTMLElement{PColor::Black(), "<h1>Beta</h1>"});
                             return std::unique_ptr<QTextEdit>(std::move(view));
                         },
                         "<h1>Beta</h1>"},
        ReadOnlyTextCase{"preview_page",
                         [] {
                             auto view = std::make_unique<TextBrowserWebView>();
                             view->LoadHTML("<h1>Beta</h1><p>words</p>", "");
                             return std::unique_ptr<QTextEdit>(std::move(view));
                         },
                         "Beta\nwords"}),
    [](::testing::TestParamInfo<ReadOnlyTextCase> const& info) { return info.param.name; });

// --- The preview, on a recording web view. ---

class RecordingWebView : public IWebView {
public:
    // One entry for each LoadHTML call, in order, so a test can tell no load, one load and
    // repeated loads apart.
    struct Load {
        std::string html;
        std::string base;
    };
    void LoadHTML(std::string const& html, std::string const& base) override {
        loads.push_back({html, base});
    }
    std::vector<Load> loads;
};

// Both controllers exist here, but these tests drive only the preview; the source pane stays
// without a selection.
class HTMLPreview : public HTMLPane {
protected:
    void SetUp() override {
        HTMLPane::SetUp();
        // The preview's base paths lie in this folder, which lets a test check where a page would
        // have been written.
        NodeSettings(doc.get()).SetExportFolder(SFile(folder.Root().string()));
        auto owned = std::make_unique<RecordingWebView>();
        // Taken before the move empties `owned`. The controller owns the view from then on, so
        // `web` must not be used once `preview` is reset.
        web = owned.get();
        preview = std::make_unique<HTMLPreviewController>(std::move(owned));
        preview->resize(300, 200);
        // Needed because a hidden preview ignores updates.
        preview->show();
    }
    void TearDown() override {
        preview.reset();
        HTMLPane::TearDown();
    }
    // The preview has a queue of its own; Drain waits for the source pane's and would not do here.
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
    // No drain before this: with nothing to export, the page is loaded within the call.
    ASSERT_EQ(web->loads.size(), 1u);
    EXPECT_EQ(web->loads[0].html, "");
    EXPECT_EQ(web->loads[0].base, "");
}

TEST_F(HTMLPreview, TheFirstNotesPageLoadsWithItsExportFileAsBase) {
    preview->UpdateFor(NodeVector{note, second});
    DrainPreview();
    // One load for two selected notes: the preview takes the first, where the source pane would
    // show a count instead.
    ASSERT_EQ(web->loads.size(), 1u);
    EXPECT_EQ(web->loads[0].html, "<p><p>words</p></p><ul><li>x</li></ul><li>x</li>Note");
    // Searching backwards from position 0 finds the folder only at the very start of the base.
    EXPECT_EQ(web->loads[0].base.rfind(folder.Root().string(), 0), 0u) << web->loads[0].base;
    EXPECT_NE(web->loads[0].base.find("Note"), std::string::npos);
}

TEST_F(HTMLPreview, NothingLoadsAfterClosing) {
    preview->UpdateFor(NodeVector(note));
    // Closing falls between the start of an export and the delivery of its result, so that result
    // has to be dropped. The update that follows must not load anything either, which the last
    // drain gives it time to do.
    preview->WillClose();
    platform::MainQueue::Get().RunUntilIdle();
    preview->UpdateFor(NodeVector(second));
    DrainPreview();
    EXPECT_TRUE(web->loads.empty());
}

// While the user is in the preview a selection change does not reload it; but a tab chosen while
// the HTML tab had the focus gets the focus handed on before it is asked to load, and must load
// all the same (it stayed blank).
TEST_F(HTMLPreview, ATabChosenWithTheFocusAlreadyInItLoadsAnyway) {
    // The plain recorder is no widget and cannot take the focus, so this one is a text edit as
    // well.
    struct RecordingBrowser : QTextEdit, RecordingWebView {};
    auto owned = std::make_unique<RecordingBrowser>();
    RecordingBrowser* browser = owned.get();
    HTMLPreviewController focused(std::move(owned));
    focused.resize(300, 200);
    focused.show();
    focused.activateWindow();
    for (int i = 0; i < 100 && !focused.isActiveWindow(); ++i) QCoreApplication::processEvents();
    browser->setFocus();
    ASSERT_TRUE(browser->hasFocus());
    // Waits for the local controller's queue, which neither of the fixtures' drains knows.
    auto drain = [&] {
        focused.Queue().WaitUntilAllFinished();
        platform::MainQueue::Get().RunUntilIdle();
    };
    focused.UpdateFor(NodeVector(note));
    drain();
    // The browser has the focus, so an ordinary selection change is passed over.
    EXPECT_TRUE(browser->loads.empty());
    // The same note again: kShown alone makes the difference and outweighs the focus.
    focused.UpdateFor(NodeVector(note), HTMLPreviewController::Update::kShown);
    drain();
    ASSERT_EQ(browser->loads.size(), 1u);
    EXPECT_EQ(browser->loads[0].html, "<p><p>words</p></p><ul><li>x</li></ul><li>x</li>Note");
}

// The check comes after the drain, so an update that was merely late would be noticed as well.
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
    // The link lies inside the page's folder but leads out of it, so judging the path as written
    // is not enough.
    std::filesystem::create_symlink(site.Path("secret.txt"), site.Path("pages/link.txt"));
    TextBrowserWebView browser;
    // page.html is never written; the base only tells where relative addresses start.
    browser.LoadHTML("<p>page</p>", site.Path("pages/page.html"));
    EXPECT_EQ(
        browser.loadResource(QTextDocument::StyleSheetResource, QUrl("style.css")).toByteArray(),
        QByteArray("p { color: red }"));
    // Three ways out of the folder: up through its parent, through the link, and over the network.
    // An invalid variant is how loadResource refuses.
    for (char const* refused : {"../secret.txt", "link.txt", "http://example.org/x.png"})
        EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl(refused)).isValid())
            << refused;
    // The same file once more, this time by its absolute address.
    EXPECT_FALSE(
        browser
            .loadResource(QTextDocument::ImageResource,
                          QUrl::fromLocalFile(QString::fromStdString(site.Path("secret.txt"))))
            .isValid());
    // Without a base there is no folder to load from, so the style sheet that was found above is
    // now refused.
    browser.LoadHTML("<p>no base</p>", "");
    EXPECT_FALSE(
        browser.loadResource(QTextDocument::StyleSheetResource, QUrl("style.css")).isValid());
}

// MayOpen is static and goes by the address alone, so neither a browser nor an application is
// made.
TEST(PreviewBrowser, OnlyWebAndMailLinksLeave) {
    for (char const* url : {"http://a.org", "https://a.org", "mailto:a@b.org"})
        EXPECT_TRUE(TextBrowserWebView::MayOpen(QUrl(url))) << url;
    for (char const* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://a.org", "data:x"})
        EXPECT_FALSE(TextBrowserWebView::MayOpen(QUrl(url))) << url;
}

TEST(PreviewBrowser, APageOverTwoMegabytesStillShows) {
    test::WidgetApplication();
    TextBrowserWebView browser;
    // 3 * 1024 * 1024 is 3145728 characters, well over the two megabytes. The short paragraph
    // behind them shows that the page was neither dropped nor cut off.
    std::string const big = "<p>" + std::string(3 * 1024 * 1024, 'x') + "</p><p>end</p>";
    browser.LoadHTML(big, "");
    EXPECT_TRUE(browser.toPlainText().endsWith(QStringLiteral("end")));
}

}  // namespace
}  // namespace plx
