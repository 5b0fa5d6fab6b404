// What a document window offers beyond the map itself, in real windows: the toolbar's view
// control, the font panel, printing and page setup, the selected tab's settings widget and its
// URL, and a note's contextual menu.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QToolBar>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PlxURLMaker.h"
#include "document/PlxDocument.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/PlatformFont.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewControllerClipboardActions.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapBackgroundEditor.h"
#include "mapview/PlxMapSelector.h"
#include "model/Hypertext.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "platform/core/Document.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/FontPanel.h"
#include "platform/qt/PEvent.h"
#include "platform/qt/Popover.h"
#include "platform/qt/Responder.h"
#include "support/AppFoldersTest.h"
#include "support/PlxMapTestApi.h"
#include "support/WidgetApplication.h"
#include "support/WindowServices.h"
#include "windows/PlxViewManager.h"
#include "windows/PlxWindowController.h"
#include "windows/TabBarViews.h"
#include "windows/VaskelTab.h"
#include "windows/VaskelView.h"
#include "windows/ViewsControl.h"

namespace plx {
namespace {

// Alpha (a container) and Beta side by side on the root's map, with room to click.
constexpr char kTwoNotes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\" >\n"
    "<item ID=\"1000\" ><attribute name=\"Name\" >Wired</attribute>\n"
    "<item ID=\"1001\" ><attribute name=\"Name\" >Alpha</attribute>"
    "<attribute name=\"Xpos\" >1</attribute><attribute name=\"Ypos\" >1</attribute>"
    "<attribute name=\"Width\" >4</attribute><attribute name=\"Height\" >3</attribute>\n"
    "<item ID=\"1003\" ><attribute name=\"Name\" >Inner</attribute></item>\n</item>\n"
    "<item ID=\"1002\" ><attribute name=\"Name\" >Beta</attribute>"
    "<attribute name=\"Xpos\" >7</attribute><attribute name=\"Ypos\" >1</attribute>"
    "<attribute name=\"Width\" >4</attribute><attribute name=\"Height\" >3</attribute></item>\n"
    "<item ID=\"1004\" ><attribute name=\"Name\" >Proto</attribute>"
    "<attribute name=\"IsPrototype\" >true</attribute>"
    "<attribute name=\"Xpos\" >1</attribute><attribute name=\"Ypos\" >6</attribute>"
    "<attribute name=\"Width\" >4</attribute><attribute name=\"Height\" >2</attribute></item>\n"
    "</item>\n</plenthorn>\n";

// The text of every page of a PDF file, in order; empty when it cannot be read.
std::string PdfText(std::string const& path) {
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    if (!pdf || pdf->is_locked()) return {};
    std::string text;
    for (int i = 0; i < pdf->pages(); ++i) {
        std::unique_ptr<poppler::page> page(pdf->create_page(i));
        if (!page) continue;
        poppler::byte_array const bytes = page->text().to_utf8();
        text.append(bytes.begin(), bytes.end());
        text += '\n';
    }
    return text;
}

// Records the errors the window shows.
class RecordingQuestions : public platform::DocumentQuestions {
public:
    CloseAnswer AskToSaveChanges(platform::Document const&) override {
        return CloseAnswer::DontSave;
    }
    std::string AskSavePath(platform::Document const&, platform::SaveKind) override { return {}; }
    ChangedFileAnswer AskAboutChangedFile(platform::Document const&, std::string const&) override {
        return ChangedFileAnswer::Cancel;
    }
    void ShowError(platform::Document const&, std::string const& message) override {
        errors.push_back(message);
    }
    std::vector<std::string> errors;
};

class WindowWiringTest : public test::AppFoldersTest {
protected:
    void SetUp() override {
        test::AppFoldersTest::SetUp();
        test::WidgetApplication();
        test::InstallWindowServices();
        path = Make("Wired.plx", kTwoNotes);
        WindowServices services = test::TestWindowServices();
        services.questions = [this] { return answering; };
        services.map.viewState = ViewState::MakerWith(policies);
        // The print dialog a test answers with; none asked without one.
        services.printDialog = [this](PlxWindowController::PrintStep step, QPrinter& printer,
                                      QWidget* over) {
            return printDialog && printDialog(step, printer, over);
        };
        document = PlxDocument::Create(test::WindowDocumentServices(std::move(services)));
        document->SetFileType(PlxDocument::kDocumentType);
        std::string error;
        ASSERT_TRUE(document->ReadFromPath(path, PlxDocument::kDocumentType, &error)) << error;
        ASSERT_EQ(document->MakeWindowControllers(PlxDocument::Showing::kHidden), 1u);
        auto* manager = static_cast<PlxViewManager*>(document->ViewManager());
        window = manager->Windows().at(0);
        window->LoadWindow();
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        answering = nullptr;
        if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
        platform::FontPanel::SetAsker({});
        platform::FontPanel::Shared().ClearChoice();
        test::ForgetWindowServices();
        test::AppFoldersTest::TearDown();
    }

    Node* Note(uint32_t id) const { return NodeFinder(document->GetHypertext()).Find(id); }
    PlxMap* Map() const { return window->Map(); }
    platform::UndoManager* Undo() const { return document->UndoManager(); }
    // The undo steps, once the event that made the last one has ended.
    std::size_t Steps() const {
        platform::UndoManager::EndEventGroups();
        return Undo()->UndoCount();
    }
    // The window's action for the command, validated as its menu would.
    QAction* Item(std::string_view action) const {
        QAction* item = window->ActionNamed(action);
        if (item) platform::Responder::ValidateAction(*item, Map());
        return item;
    }
    // The menu of the menu bar holding the item that sends the command; null when none does.
    QMenu* MenuHolding(std::string_view action) const {
        for (QAction* top : window->menuBar()->actions())
            if (QMenu* menu = top->menu())
                for (QAction* item : menu->actions())
                    if (platform::Responder::ActionName(*item) == action) return menu;
        return nullptr;
    }
    // A click on the note's name selects it, as a user would.
    void Select(Node* note) {
        Map()->Selector().Select(note);
        QApplication::processEvents();
    }
    // The point of the map inside the note's body, a little in from its top left corner.
    QPoint InNote(Node* note) const {
        SRect const body = Map()->InfoFor(note)->BodyFrame();
        return QPoint(int(body.Left()) + 40, int(body.Top()) + 40);
    }

    RecordingQuestions questions;
    platform::DocumentQuestions* answering = &questions;
    // The program's policies, which a test may add a view type to.
    std::shared_ptr<ViewState::PolicyTable> policies = test::ProgramPolicies();
    std::shared_ptr<PlxDocument> document;
    QPointer<PlxWindowController> window;
    std::string path;
    PlxWindowController::PrintDialog printDialog;
};

// --- The toolbar ---

// Each window asks its own services for what the application gives it: who answers its
// questions, the responder after it, who fills its favourites. The fixture's window, made with
// questions alone, has no responder after it and an empty favourites menu.
TEST_F(WindowWiringTest, EachWindowHasTheApplicationPartsOfItsOwnServices) {
    RecordingQuestions theirs;
    platform::Responder after;
    std::vector<MenuTag> filled;
    WindowServices services = test::TestWindowServices();
    services.questions = [&theirs] { return &theirs; };
    services.applicationResponder = &after;
    services.menuFiller = [&filled](MenuTag tag, QMenu&) { filled.push_back(tag); };
    std::shared_ptr<PlxDocument> other =
        PlxDocument::Create(test::WindowDocumentServices(std::move(services)));
    other->SetFileType(PlxDocument::kDocumentType);
    std::string error;
    ASSERT_TRUE(
        other->ReadFromPath(Make("Other.plx", kTwoNotes), PlxDocument::kDocumentType, &error))
        << error;
    ASSERT_EQ(other->MakeWindowControllers(PlxDocument::Showing::kHidden), 1u);
    QPointer<PlxWindowController> second =
        static_cast<PlxViewManager*>(other->ViewManager())->Windows().at(0);
    second->LoadWindow();

    second->ShowSaveFailure("theirs");
    window->ShowSaveFailure("ours");
    EXPECT_EQ(theirs.errors, std::vector<std::string>{"theirs"});
    EXPECT_EQ(questions.errors, std::vector<std::string>{"ours"});
    EXPECT_EQ(second->NextResponder(), &after);
    EXPECT_EQ(window->NextResponder(), nullptr);
    for (PlxWindowController* each : {window.data(), second.data()})
        QMetaObject::invokeMethod(each->MenuTagged(MenuTag::kFavorites), "aboutToShow");
    EXPECT_EQ(filled, std::vector<MenuTag>{MenuTag::kFavorites});

    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    other.reset();
}

// Copy Note URL asks the URL maker its window's map was made with: two windows in one process
// copy each its own maker's URL, and the fixture's, made without one, offers none.
TEST_F(WindowWiringTest, EachWindowCopiesNoteURLsWithItsOwnMaker) {
    auto windowWith = [this](std::string const& name, std::string const& mark) {
        WindowServices services = test::TestWindowServices();
        services.map.viewStateURL = [mark](IViewState const& state) {
            return mark + PlxURLMaker().ForViewState(state);
        };
        std::shared_ptr<PlxDocument> made =
            PlxDocument::Create(test::WindowDocumentServices(std::move(services)));
        made->SetFileType(PlxDocument::kDocumentType);
        std::string error;
        EXPECT_TRUE(made->ReadFromPath(Make(name, kTwoNotes), PlxDocument::kDocumentType, &error))
            << error;
        EXPECT_EQ(made->MakeWindowControllers(PlxDocument::Showing::kHidden), 1u);
        return made;
    };
    std::pair<std::shared_ptr<PlxDocument>, std::string> const owners[] = {
        {windowWith("First.plx", "first:"), "first:"},
        {windowWith("Second.plx", "second:"), "second:"}};
    auto copied = [](PlxWindowController& each) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        each.Map()->Selector().Select(NodeFinder(each.Document()->GetHypertext()).Find(1002));
        QApplication::processEvents();
        QAction* copy = each.ActionNamed("copyURL:");
        bool const done = copy && each.PerformCommand(*copy);
        return std::pair{done, QApplication::clipboard()->text().toStdString()};
    };
    for (auto const& [made, mark] : owners) {
        QPointer<PlxWindowController> each =
            static_cast<PlxViewManager*>(made->ViewManager())->Windows().at(0);
        each->LoadWindow();
        auto const [done, text] = copied(*each);
        EXPECT_TRUE(done) << mark;
        EXPECT_EQ(text.rfind(mark + "plenthorn://", 0), 0u) << text;
        each->close();
    }
    EXPECT_EQ(copied(*window), std::pair(false, std::string("before")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WindowWiringTest, TheToolbarsViewsControlShowsTheViewAndOffersTheBuiltOnes) {
    ASSERT_NE(window->Toolbar(), nullptr);
    EXPECT_TRUE(window->Toolbar()->isVisible());
    ViewsControl* views = window->Views();
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(window->Toolbar()->findChild<ViewsControl*>(QStringLiteral("Views")), views);
    EXPECT_EQ(views->Identifier(), "Views");
    // The map's toolbar items are the window's.
    std::vector<IToolbarItem*> const items = window->MapController()->ToolbarItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front(), views);

    // The map is shown; every view is built.
    auto enabled = [&] {
        std::string flags;
        for (int segment = 0; segment < ViewsControl::kSegmentCount; ++segment)
            flags += views->Segment(segment)->isEnabled() ? '1' : '0';
        return flags;
    };
    EXPECT_EQ(views->SelectedSegment(), 0);
    EXPECT_EQ(enabled(), "111111");
    EXPECT_EQ(views->Segment(3)->text(), QStringLiteral("Attribute Browser"));

    // A view chosen elsewhere is checked.
    ASSERT_TRUE(document->ForwardCommand("becomeOutline:"));
    EXPECT_EQ(views->SelectedSegment(), 1);
    // A view whose policies are gone is dimmed.
    (*policies)[ViewType::kAttributeBrowser] = nullptr;
    ASSERT_TRUE(document->ForwardCommand("becomeMap:"));
    EXPECT_EQ(views->SelectedSegment(), 0);
    EXPECT_EQ(enabled(), "111011");
    (*policies)[ViewType::kAttributeBrowser] = test::ProgramPolicies()->makers[3];

    // A click on its segment shows it; a click on the shown one changes nothing.
    QTest::mouseClick(views->Segment(2), Qt::LeftButton);
    EXPECT_EQ(Map()->GetViewType(), ViewType::kChart);
    EXPECT_EQ(views->SelectedSegment(), 2);
    EXPECT_TRUE(window->TabBar()->SelectedTab()->HasViewType(ViewType::kChart));
    document->UpdateChangeCount(platform::ChangeKind::Cleared);
    QTest::mouseClick(views->Segment(2), Qt::LeftButton);
    EXPECT_EQ(Map()->GetViewType(), ViewType::kChart);
    EXPECT_FALSE(document->IsDocumentEdited());
    // Switching tabs checks the other tab's view.
    ASSERT_TRUE(document->ForwardCommand("nextTab:"));
    EXPECT_EQ(views->SelectedSegment(),
              static_cast<int>(window->TabBar()->SelectedTab()->GetViewState()->GetViewType()));
}

// --- The font panel ---

TEST_F(WindowWiringTest, AFontChosenInThePanelReachesTheSelectedNote) {
    QMenu* arrange = MenuHolding("orderFrontFontPanel:");
    ASSERT_NE(arrange, nullptr) << "the panel is in a menu";
    EXPECT_EQ(arrange->objectName(), QStringLiteral("Arrange"));
    QAction* item = Item("orderFrontFontPanel:");
    ASSERT_NE(item, nullptr);
    // Ctrl+T opens a new tab: the panel takes it with Shift.
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_T));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_NE(item->shortcut(), Item("newTab:")->shortcut());

    Node* alpha = Note(1001);
    NodeFacade(alpha).SetBoolean("NameBold", true);
    Select(alpha);
    std::size_t const steps = Steps();
    // Cancelled: nothing changes.
    std::optional<QFont> answer;
    QFont asked;
    QWidget* over = nullptr;
    platform::FontPanel::SetAsker([&](QFont const& start, QWidget* parent) {
        asked = start;
        over = parent;
        return answer;
    });
    std::string const before = NodeFacade(alpha).GetString("NameFont");
    ASSERT_TRUE(window->PerformCommand(*item));
    EXPECT_EQ(over, window.data());
    EXPECT_EQ(NodeFacade(alpha).GetString("NameFont"), before);
    EXPECT_EQ(Steps(), steps);
    // The panel starts from the selected note's font; the family chosen is the note's now, as
    // one step, and the note stays bold. Departure: the font converted is made bold as the note
    // is, because one made by name alone would unbold every bold note whose family changes.
    LayoutInfo* info = Map()->InfoFor(alpha);
    EXPECT_EQ(asked, Map()->GetDrawingPolicy()->GetFont(info)->font);
    QFont serif = asked;
    serif.setFamily(QStringLiteral("Liberation Serif"));
    answer = serif;
    ASSERT_TRUE(window->PerformCommand(*item));
    EXPECT_EQ(NodeFacade(alpha).GetString("NameFont"), "Liberation Serif");
    EXPECT_TRUE(NodeFacade(alpha).GetBoolean("NameBold"));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Undo()->UndoActionName(), "Change Font");
    EXPECT_TRUE(window->isWindowModified());
    // Saved, the file holds it.
    std::string error;
    ASSERT_TRUE(document->Save(&error)) << error;
    std::ifstream file(path);
    std::string const text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_NE(text.find("Liberation Serif"), std::string::npos);
}

// --- Printing ---

TEST_F(WindowWiringTest, PrintWritesTheMapWithItsNotesNamesAndKeepsThePageSetup) {
    QMenu* file = MenuHolding("printDocument:");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file, MenuHolding("runPageLayout:"));
    EXPECT_EQ(file->objectName(), QStringLiteral("File"));
    QAction* print = Item("printDocument:");
    QAction* setup = Item("runPageLayout:");
    ASSERT_TRUE(print && setup);
    EXPECT_EQ(print->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(setup->isEnabled());

    std::string const pdf = Path("Wired.pdf");
    std::vector<std::string> steps;
    bool goOn = true;
    printDialog = [&](PlxWindowController::PrintStep step, QPrinter& printer, QWidget* over) {
        EXPECT_EQ(over, window.data());
        if (step == PlxWindowController::PrintStep::kPageSetup) {
            steps.push_back("setup");
            printer.setPageOrientation(QPageLayout::Landscape);
        } else {
            steps.push_back(printer.pageLayout().orientation() == QPageLayout::Landscape
                                ? "print landscape"
                                : "print portrait");
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
        }
        return goOn;
    };
    ASSERT_TRUE(window->PerformCommand(*setup));
    ASSERT_TRUE(window->PerformCommand(*print));
    EXPECT_EQ(steps, (std::vector<std::string>{"setup", "print landscape"}));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // Departure: the map prints its notes' bounding box, not its bounds less half the visible
    // size, because this map view covers its scroll area and that rectangle can miss the notes.
    // The names are text, not pixels.
    std::string const text = PdfText(pdf);
    EXPECT_NE(text.find("Alpha"), std::string::npos) << text;
    EXPECT_NE(text.find("Beta"), std::string::npos) << text;
    EXPECT_TRUE(questions.errors.empty());

    // Cancelled: nothing is printed.
    std::filesystem::remove(pdf);
    goOn = false;
    ASSERT_TRUE(window->PerformCommand(*print));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(questions.errors.empty());
}

TEST_F(WindowWiringTest, APrintThatCannotBeWrittenSaysSo) {
    printDialog = [](PlxWindowController::PrintStep, QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/for/sure/map.pdf"));
        return true;
    };
    EXPECT_FALSE(window->Print());
    ASSERT_EQ(questions.errors.size(), 1u);
    EXPECT_NE(questions.errors.front().find("could not be printed"), std::string::npos);
}

// --- The tab's settings widget and URL ---

TEST_F(WindowWiringTest, TheSelectedMapTabsSettingsWidgetOpensTheBackgroundEditor) {
    VaskelTab* tab = window->TabBar()->SelectedTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->HasSettingsWidget());
    VaskelTabView* view = nullptr;
    for (VaskelTabView* each : window->TabBarView()->TabViews())
        if (&each->Tab() == tab) view = each;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Map()->BackgroundEditor(), nullptr);
    SRect const widget = tab->SettingsRect();
    QPoint const at(int(widget.Left() + widget.Width() / 2),
                    int(widget.Top() + widget.Height() / 2));
    // The bar takes the click and hands it to the tab under it.
    QTest::mouseClick(window->TabBarView(), Qt::LeftButton, Qt::NoModifier,
                      view->mapTo(window->TabBarView(), at));
    QApplication::processEvents();
    PlxMapBackgroundEditor* editor = Map()->BackgroundEditor();
    ASSERT_NE(editor, nullptr) << "the map's background editor";
    ASSERT_NE(editor->GetPopover(), nullptr);
    EXPECT_TRUE(editor->GetPopover()->IsShown());
    editor->GetPopover()->Close();
}

TEST_F(WindowWiringTest, CopyURLOfThisTabPutsTheTabsURLOnTheClipboard) {
    test::PlxMapTestApi(*window->Map()).Services().viewStateURL = MakeMapServices().viewStateURL;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    VaskelTabView* view = window->TabBarView()->TabViews().front();
    ViewState const* state = view->Tab().GetViewState();
    ASSERT_NE(state, nullptr);
    // A right click on the tab: the bar shows the tab's menu.
    QPoint const at = view->mapTo(window->TabBarView(), QPoint(int(view->width() / 2), 14));
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, window->TabBarView()->mapToGlobal(at));
    QCoreApplication::sendEvent(window->TabBarView(), &click);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* copy = nullptr;
    for (QAction* item : menu->actions())
        if (item->text() == QStringLiteral("Copy URL Of This Tab")) copy = item;
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isEnabled());
    menu->close();
    copy->trigger();
    std::string const expected = PlxURLMaker().ForViewState(*state);
    EXPECT_EQ(expected.rfind("plenthorn://", 0), 0u) << expected;
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
}

// --- A note's contextual menu ---

class NoteMenuTest : public WindowWiringTest {
protected:
    // A right click at the map's point; the menu that pops up.
    QMenu* RightClick(QPoint const& at) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Map()->mapToGlobal(at));
        QCoreApplication::sendEvent(Map(), &event);
        QApplication::processEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static std::vector<std::string> Titles(QMenu const& menu) {
        std::vector<std::string> titles;
        for (QAction* item : menu.actions()) {
            if (item->isSeparator()) {
                titles.push_back("-");
                continue;
            }
            QString title = item->text();
            title.remove(QLatin1Char('&'));
            titles.push_back(title.toStdString() + (item->menu() ? " >" : "") +
                             (item->isEnabled() ? "" : " (off)"));
        }
        return titles;
    }
    static QAction* Sending(QMenu const& menu, std::string_view action) {
        for (QAction* item : menu.actions())
            if (platform::Responder::ActionName(*item) == action) return item;
        return nullptr;
    }
};

TEST_F(NoteMenuTest, ARightClickSelectsTheNoteAndShowsItsCommands) {
    Node* beta = Note(1002);
    std::size_t const steps = Steps();
    QMenu* menu = RightClick(InNote(beta));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Map()->Selector().SelectedNotes(), NodeVector(beta));
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Undo()->UndoActionName(), "Select");
    // The note's commands, validated as menu items are: on the map the registry keeps Create
    // Child Note for the outline; the note answers Get Info itself.
    std::vector<std::string> const titles = Titles(*menu);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 9),
              (std::vector<std::string>{"Cut", "Copy", "Delete", "-", "Rename", "New Child (off)",
                                        "-", "Open in Text Window", "Get Info"}));
    EXPECT_EQ(titles.back(), "Prototype >");
    QMenu* prototypes = menu->actions().back()->menu();
    ASSERT_NE(prototypes, nullptr);
    bool listed = false;
    for (QAction* item : prototypes->actions()) listed |= item->text() == QStringLiteral("Proto");
    EXPECT_TRUE(listed) << "the document's prototype";
    menu->close();

    // A right click on another note moves the selection there, with its own step; the menu is
    // the view's own, its prototype list the note's.
    Node* alpha = Note(1001);
    menu = RightClick(InNote(alpha));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Map()->Selector().SelectedNotes(), NodeVector(alpha));
    EXPECT_EQ(Steps(), steps + 2);
    std::vector<std::string> const again = Titles(*menu);
    EXPECT_EQ(again.back(), "Prototype >");
    EXPECT_EQ(std::count(again.begin(), again.end(), "Prototype >"), 1);
    menu->close();
    // On a selected note the selection stays as it is.
    Map()->Selector().Select(beta, Extend::kYes);
    std::size_t const selected = Steps();
    menu = RightClick(InNote(alpha));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Map()->Selector().SelectedNotes().size(), 2u);
    EXPECT_EQ(Steps(), selected);
    menu->close();
}

TEST_F(NoteMenuTest, ItsDeleteIsTheMapsOneUndoableStep) {
    Node* beta = Note(1002);
    QMenu* menu = RightClick(InNote(beta));
    ASSERT_NE(menu, nullptr);
    QAction* remove = Sending(*menu, "delete:");
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isEnabled());
    menu->close();
    remove->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Note(1002), nullptr);
    EXPECT_EQ(NodeFacade(document->GetHypertext()->Root()).ChildCount(), 2u);
    document->UndoManager()->Undo();
    EXPECT_NE(Note(1002), nullptr);
}

TEST_F(NoteMenuTest, ItsPrototypeMenuSetsTheNotesPrototype) {
    Node* beta = Note(1002);
    QMenu* menu = RightClick(InNote(beta));
    ASSERT_NE(menu, nullptr);
    QMenu* prototypes = menu->actions().back()->menu();
    ASSERT_NE(prototypes, nullptr);
    QAction* proto = nullptr;
    for (QAction* item : prototypes->actions())
        if (item->text() == QStringLiteral("Proto")) proto = item;
    ASSERT_NE(proto, nullptr);
    menu->close();
    proto->trigger();
    EXPECT_EQ(NodeFacade(beta).GetString("Prototype"), "Proto");
    EXPECT_EQ(Undo()->UndoActionName(), "Change prototype");
}

}  // namespace
}  // namespace plx
