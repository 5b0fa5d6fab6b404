#include "app/PlxApplication.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileDialog>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "action/Action.h"
#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "action/Stamp.h"
#include "action/TrustGate.h"
#include "app/InterfaceServices.h"
#include "app/MapPolicies.h"
#include "app/MapScrollArea.h"
#include "app/OpenPanel.h"
#include "app/PlxURLMaker.h"
#include "app/TrustQuestion.h"
#include "attributes/NoteServices.h"
#include "document/IRecyclingPool.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"
#include "foundation/ArgList.h"
#include "foundation/STime.h"
#include "mapdraw/MapItemParts.h"
#include "mapdraw/PlxOverlayView.h"
#include "mapinteraction/MapItemAdjuster.h"
#include "mapinteraction/MapItemEditing.h"
#include "mapinteraction/PlxMapKibbitzers.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewControllerAction.h"
#include "mapview/BackdropView.h"
#include "mapview/BreadcrumbView.h"
#include "mapview/HoverController.h"
#include "mapview/IMapWindowParts.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemPart.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapLayout.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxProgressBarView.h"
#include "mapview/RecyclingPool.h"
#include "model/ClippingFormat.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "model/LinkRecord.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/StChanges.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Document.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Questions.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/DatePicker.h"
#include "platform/qt/PEvent.h"
#include "startup/CoreServices.h"
#include "support/AppFoldersTest.h"
#include "support/CaseName.h"
#include "support/Environment.h"
#include "support/PixelCompare.h"
#include "support/WindowServices.h"
#include "textpane/PlxParkingSpaceView.h"
#include "widgets/AttributeView.h"
#include "widgets/PlxTextField.h"
#include "widgets/ValueCellView.h"
#include "windows/PlxErrorViewController.h"
#include "windows/PlxViewManager.h"
#include "windows/PlxWindowController.h"
#include "windows/TabBarViews.h"
#include "windows/VaskelView.h"
#include "windows/ViewState.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorHover.h"
#include "windows/coordinator/PlxMapCoordinatorTracking.h"

namespace plx {
namespace {

// How long a test waits for what another socket, a timer or the loop must bring. Generous: on a
// loaded machine a message between two local sockets has taken well over the two seconds these
// waits once allowed; a wait that is met returns at once.
constexpr int kPatienceMs = 20'000;

std::string FileText(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A top note of a test document: its name and its rectangle in map units.
struct TopNote {
    std::string name;
    double x, y, width, height;
};

// A document file whose root has these children.
std::string DocumentFile(std::vector<TopNote> const& notes) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\" >\n"
        "<item ID=\"1000\" >\n";
    int id = 1001;
    for (TopNote const& note : notes) {
        auto attribute = [&](char const* name, std::string const& value) {
            text += std::string("<attribute name=\"") + name + "\" >" + value + "</attribute>\n";
        };
        text += "<item ID=\"" + std::to_string(id++) + "\" >\n";
        attribute("Name", note.name);
        attribute("Xpos", std::to_string(note.x));
        attribute("Ypos", std::to_string(note.y));
        attribute("Width", std::to_string(note.width));
        attribute("Height", std::to_string(note.height));
        text += "</item>\n";
    }
    return text + "</item>\n</plenthorn>\n";
}

// A document file whose root holds one note, "Runner", with these values of its own.
std::string RunnerFile(std::vector<std::pair<std::string, std::string>> const& values) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\" >\n"
        "<item ID=\"1000\" >\n<item ID=\"1001\" >\n"
        "<attribute name=\"Name\" >Runner</attribute>\n";
    for (auto const& [name, value] : values)
        text += "<attribute name=\"" + name + "\" >" + value + "</attribute>\n";
    return text +
           "<attribute name=\"Xpos\" >1</attribute>\n<attribute name=\"Ypos\" >1</attribute>\n"
           "<attribute name=\"Width\" >4</attribute>\n<attribute name=\"Height\" >2</attribute>\n"
           "</item>\n</item>\n</plenthorn>\n";
}

// Answers the window's questions as the test says, and counts them.
class AnsweringQuestions : public platform::DocumentQuestions {
public:
    CloseAnswer AskToSaveChanges(platform::Document const&) override {
        ++asked;
        return answer;
    }
    std::string AskSavePath(platform::Document const&, platform::SaveKind) override {
        return savePath;
    }
    ChangedFileAnswer AskAboutChangedFile(platform::Document const&, std::string const&) override {
        ++changedFiles;
        return changedFile;
    }
    void ShowError(platform::Document const&, std::string const& message) override {
        errors.push_back(message);
    }
    CloseAnswer answer = CloseAnswer::DontSave;
    ChangedFileAnswer changedFile = ChangedFileAnswer::Cancel;
    std::string savePath;
    int asked = 0;
    int changedFiles = 0;
    std::vector<std::string> errors;
};

// An application of its own for each test (the program's other tests make theirs), with what
// the program installs for its windows, and the application object that opens documents through
// the document controller into their windows.
class RunningWindowFixture : public test::AppFoldersTest {
protected:
    void SetUp() override {
        test::AppFoldersTest::SetUp();
        application = std::make_unique<QApplication>(argc, argv);
        test::InstallWindowServices();
        app = std::make_unique<PlxApplication>(test::PoolDocumentServices(),
                                               Answered(test::TestWindowServices()));
    }
    void TearDown() override {
        CloseWindows();
        platform::MainQueue::Get().RunUntilIdle();
        app.reset();
        test::ForgetWindowServices();
        application.reset();
        test::AppFoldersTest::TearDown();
    }

    // An application whose documents' maps have what `more` adds, for a test that needs it.
    void UseWindowMapServices(std::function<void(MapServices&)> const& more) {
        app.reset();
        app = std::make_unique<PlxApplication>(test::PoolDocumentServices(),
                                               Answered(test::TestWindowServices(more)));
    }
    // The windows' questions are answered by whichever the test names in `answering`, the Open…
    // panel and the trust question by `openAnswer` and `trustAnswer` (refused when the test
    // named none).
    WindowServices Answered(WindowServices services) {
        services.questions = [this] { return answering; };
        services.openPanelAnswerer = [this](QFileDialog& dialog) {
            if (openAnswer)
                openAnswer(dialog);
            else
                dialog.reject();
        };
        services.trustAnswerer = [this](QMessageBox& dialog) {
            if (trustAnswer)
                trustAnswer(dialog);
            else
                dialog.reject();
        };
        return services;
    }

    // Every window closes without asking; each is deleted, its document with its last window.
    void CloseWindows() {
        answering = nullptr;
        test::CloseEveryWindow();
        if (app) answering = &questions;
    }
    void CloseWindow() {
        if (window) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A shown window with the document of these notes open.
    void Open(std::vector<TopNote> const& notes) { OpenFile(DocumentFile(notes)); }
    void OpenFile(std::string const& text) {
        path = Make("Map.plx", text);
        OpenPath(path);
    }
    void OpenPath(std::string const& file) {
        std::string error;
        std::shared_ptr<PlxDocument> document = app->OpenFile(file, &error);
        ASSERT_NE(document, nullptr) << error;
        std::vector<PlxWindowController*> const windows = PlxApplication::WindowsOf(*document);
        ASSERT_FALSE(windows.empty());
        window = windows.front();
        window->show();
        QApplication::processEvents();
    }
    Node* Note(std::string const& name) const {
        Node* found = nullptr;
        NodeFacade(window->Document()->GetHypertext()->Root()).ApplyToChildren([&](Node* child) {
            if (NodeFacade(child).Name() == name) found = child;
        });
        return found;
    }
    LayoutInfo* Record(std::string const& name) const { return window->Map()->InfoFor(Note(name)); }
    // Scrolls the map so that map point (0, 0) lies at this point of its pane, where the
    // pictures and points of a test were taken (a document opens at its root's kept place).
    void ShowOrigin(QPoint const& at) {
        PlxMap* map = window->Map();
        map->ScrollPoint(map->Offset() - SPoint(at.x(), at.y()));
        QApplication::processEvents();
    }
    // Two clicks close in time and place on the map, as the pointer makes them (QTest spaces its
    // own).
    void DoubleClick(QPoint const& at) {
        PlxMap* map = window->Map();
        ulong time = 1000;
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            bool const press = type == QEvent::MouseButtonPress;
            QMouseEvent event(type, at, map->mapToGlobal(at), Qt::LeftButton,
                              press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            event.setTimestamp(time += 20);
            QCoreApplication::sendEvent(map, &event);
        }
    }
    QAction* ActionFor(QKeySequence::StandardKey key) const {
        for (QAction* action : window->actions())
            if (action->shortcut() == QKeySequence(key)) return action;
        return nullptr;
    }

    int argc = 1;
    char name[16] = "plx_app_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<PlxApplication> app;
    AnsweringQuestions questions;
    platform::DocumentQuestions* answering = &questions;
    OpenPanel::Answerer openAnswer;
    TrustQuestion::Answerer trustAnswer;
    QPointer<PlxWindowController> window;
    std::string path;
};

using RunningWindowTest = RunningWindowFixture;

// Started without a file, the program shows an untitled document's root, with nothing on it.
TEST_F(RunningWindowTest, WithoutAFileAnUntitledDocumentOpensInItsWindow) {
    std::shared_ptr<PlxDocument> document = app->NewDocument();
    ASSERT_NE(document, nullptr);
    std::vector<PlxWindowController*> const windows = PlxApplication::WindowsOf(*document);
    ASSERT_EQ(windows.size(), 1u);
    window = windows.front();
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled[*]"));
    EXPECT_FALSE(window->isWindowModified());
    ASSERT_NE(window->Map(), nullptr);
    EXPECT_EQ(window->Map()->Parent(), document->GetHypertext()->Root());
    EXPECT_EQ(app->Controller().Documents().size(), 1u);
}

TEST_F(RunningWindowTest, OpeningADocumentShowsItsTopNotesInAScrollArea) {
    Open({{"Near", 1, 1, 3, 2}, {"Far", 1, 100, 3, 2}});
    ASSERT_NE(window->Map(), nullptr);
    EXPECT_TRUE(window->centralWidget()->isAncestorOf(window->ScrollArea()));
    EXPECT_EQ(window->ScrollArea()->widget(), window->Map());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Map.plx[*]"));
    EXPECT_FALSE(window->isWindowModified());
    // Map units of 32 points, and half the item margin of 128 around each note; the layout
    // moves the whole map by one offset, which leaves half the visible area around the notes.
    SRect const near = Record("Near")->Frame();
    SRect const far = Record("Far")->Frame();
    EXPECT_EQ(near.Width(), 96 + 128);
    EXPECT_EQ(near.Height(), 64 + 128);
    EXPECT_EQ(far.Left(), near.Left());
    EXPECT_EQ(far.Top() - near.Top(), 3200 - 32);
    EXPECT_TRUE(Record("Near")->Installed());
    EXPECT_FALSE(Record("Far")->Installed()) << "3136 points down, beyond the install margin";
    // The view reaches past the last note.
    EXPECT_GE(window->Map()->Frame().height(), far.Bottom());
    EXPECT_EQ(&window->Map()->ItemManager().GetRecyclingPool(),
              RecyclingPool::Of(window->Document()->GetRecyclingPool()));
}

// A file that cannot be read opens no window and leaves the open documents as they were.
TEST_F(RunningWindowTest, AFileThatCannotBeReadOpensNoWindow) {
    std::string error;
    EXPECT_EQ(app->OpenFile(Path("missing.plx"), &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(app->Controller().Documents().empty());

    Open({{"Kept", 1, 1, 3, 2}});
    PlxDocument* shown = window->Document();
    error.clear();
    EXPECT_EQ(app->OpenFile(Make("bad.plx", "<plenthorn"), &error), nullptr);
    EXPECT_FALSE(error.empty());
    ASSERT_EQ(app->Controller().Documents().size(), 1u);
    EXPECT_EQ(app->Controller().Documents().front().get(), shown);
    EXPECT_EQ(window->Document(), shown);
    EXPECT_NE(Record("Kept"), nullptr);
}

// Another document opens in a window of its own; the same file again brings its window instead
// of reading it twice; closing a document's last window takes it down and out of the open ones.
TEST_F(RunningWindowTest, AnotherDocumentGetsItsOwnWindowAndGoesWithIt) {
    Open({{"First", 1, 1, 3, 2}});
    QPointer<PlxWindowController> first = window;
    std::weak_ptr<PlxDocument> firstDocument = window->Document()->shared_from_this();
    OpenPath(Make("Second.plx", DocumentFile({{"Second", 2, 2, 3, 2}})));
    ASSERT_NE(window.data(), first.data());
    EXPECT_EQ(window->Map()->Document(), window->Document()->GetHypertext());
    ASSERT_NE(Note("Second"), nullptr);
    EXPECT_TRUE(Record("Second")->Installed());
    EXPECT_EQ(app->Controller().Documents().size(), 2u);

    std::string error;
    EXPECT_EQ(app->OpenFile(path, &error).get(), firstDocument.lock().get()) << "read once";
    EXPECT_EQ(PlxApplication::WindowsOf(*firstDocument.lock()).size(), 1u);

    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstDocument.expired());
    EXPECT_EQ(app->Controller().Documents().size(), 1u);
    EXPECT_TRUE(Record("Second")->Installed());
}

// Reverting reads the file again: the map shows the notes read, none of those that went.
TEST_F(RunningWindowTest, RevertingShowsTheNotesReadAgain) {
    Open({{"Before", 1, 1, 3, 2}});
    Make("Map.plx", DocumentFile({{"After", 2, 2, 3, 2}}));
    std::string error;
    ASSERT_TRUE(window->Document()->Revert(&error)) << error;
    // No tab keeps a state on the notes that went.
    Node* root = window->Document()->GetHypertext()->Root();
    ASSERT_GT(window->TabBar()->TabCount(), 0u);
    for (std::size_t i = 0; i < window->TabBar()->TabCount(); ++i)
        EXPECT_EQ(window->TabBar()->Tab(i)->GetViewState()->Parent(), root) << "tab " << i;
    QApplication::processEvents();
    EXPECT_EQ(window->Map()->Document(), window->Document()->GetHypertext());
    EXPECT_EQ(window->Map()->Parent(), window->Document()->GetHypertext()->Root());
    ASSERT_NE(Note("After"), nullptr);
    EXPECT_TRUE(Record("After")->Installed());
    EXPECT_EQ(window->Map()->GetLayout()->GetCount(), 1);
}

TEST_F(RunningWindowTest, GrowingTheWindowInstallsTheNotesComingIntoSight) {
    Open({{"Near", 1, 1, 3, 2}, {"Right", 40, 1, 3, 2}});
    ShowOrigin(QPoint(113, 78));
    EXPECT_FALSE(Record("Right")->Installed()) << "1216 points across, beyond the install margin";
    window->resize(2400, 1600);
    QApplication::processEvents();
    EXPECT_TRUE(Record("Right")->Installed());
}

// A map smaller than its window still covers the whole scroll area, so a click beside the
// notes reaches it; the map only grows rightward and downward, so no note moves on screen.
TEST_F(RunningWindowTest, ASmallMapCoversItsGrowingAreaAndItsNotesStayPut) {
    Open({{"Near", 1, 1, 3, 2}});
    QWidget* viewport = window->ScrollArea()->viewport();
    PlxMap* map = window->Map();
    auto onScreen = [&] {
        SRect const frame = Record("Near")->Frame();
        return map->mapTo(viewport, QPoint(int(frame.Left()), int(frame.Top())));
    };
    QPoint const before = onScreen();
    window->resize(2400, 1600);
    QApplication::processEvents();
    platform::MainQueue::Get().RunUntilIdle();
    QApplication::processEvents();
    EXPECT_GE(map->width(), viewport->width());
    EXPECT_GE(map->height(), viewport->height());
    EXPECT_EQ(onScreen(), before);
    // The far corner of the area is the map's background.
    QPoint const corner =
        map->mapFrom(viewport, QPoint(viewport->width() - 40, viewport->height() - 40));
    EXPECT_EQ(map->childAt(corner), nullptr);
    EXPECT_TRUE(map->rect().contains(corner));
}

// Wheels over the map scroll its area; views that come into sight are installed from the
// document's pool, which the views that went out of sight filled.
TEST_F(RunningWindowTest, WheelingOverTheMapScrollsAndRecyclesThroughTheDocumentsPool) {
    Open({{"Near", 1, 1, 3, 2}, {"Far", 1, 100, 3, 2}});
    PlxMap* map = window->Map();
    QScrollBar* bar = window->ScrollArea()->verticalScrollBar();
    auto wheel = [&](int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            QPointF const at(50, 50);
            QWheelEvent event(at, map->mapToGlobal(at), QPoint(),
                              QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(map, &event);
        }
        QApplication::processEvents();
    };
    wheel(-80);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(Record("Far")->Installed());
    EXPECT_FALSE(Record("Near")->Installed());
    EXPECT_EQ(window->Document()->GetRecyclingPool()->Count(), 0u)
        << "the view Near gave up went to Far";
    wheel(80);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(Record("Near")->Installed());
    EXPECT_FALSE(Record("Far")->Installed());
}

TEST_F(RunningWindowTest, SaveWritesTheFileAndUndoTakesBackTheLastStepAsOne) {
    Open({{"Old name", 1, 1, 3, 2}});
    QAction* save = ActionFor(QKeySequence::Save);
    QAction* undo = ActionFor(QKeySequence::Undo);
    ASSERT_TRUE(save && undo);
    auto* controller = dynamic_cast<MapItemController*>(Record("Old name")->GetController().get());
    ASSERT_NE(controller, nullptr);
    PlxTextField* field = controller->MapItem()->NameField();
    field->SetText("New name");
    controller->TextController().Edited(field);
    platform::UndoManager::EndEventGroups();
    save->trigger();
    EXPECT_NE(FileText(path).find(">New name<"), std::string::npos);

    EXPECT_EQ(window->Document()->UndoManager()->UndoActionName(), "Rename");
    undo->trigger();
    save->trigger();
    std::string const saved = FileText(path);
    EXPECT_NE(saved.find(">Old name<"), std::string::npos);
    EXPECT_EQ(saved.find("New name"), std::string::npos);
    EXPECT_FALSE(window->Document()->UndoManager()->CanUndo());
}

// The note and attributes a key-attribute table shows.
class ShownAttributes : public AttributeViewHolder {
public:
    Node* Viewing() const override { return note; }
    ArgList Attributes() const override { return ArgList("DueDate"); }
    Node* note = nullptr;
};

// A date cell's calendar button opens the program's date popover; the day clicked in it is the
// note's, saved, and taken back by Undo.
TEST_F(RunningWindowTest, ADayChosenInTheDatePopoverIsSavedAndUndone) {
    OpenFile(RunnerFile({}));
    QAction* save = ActionFor(QKeySequence::Save);
    ASSERT_NE(save, nullptr);
    ShownAttributes shown;
    shown.note = Note("Runner");
    ASSERT_NE(shown.note, nullptr);
    // The table is given the program's date popover, as a window's text pane is.
    auto table = std::make_unique<AttributeView>(nullptr, MakeMapServices().valuePickers);
    table->resize(300, 100);
    table->SetUndoManager(window->Document()->UndoManager());
    table->SetHolder(&shown);
    table->show();
    ValueCellView* cell = table->ValueCell(0, platform::MakeIfNeeded::kYes);
    ASSERT_NE(cell, nullptr);
    cell->SideButton().click();
    platform::PlxDatePickerView* grid = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* inside : top->isVisible() ? top->findChildren<QWidget*>() : QList<QWidget*>())
            if (!grid) grid = dynamic_cast<platform::PlxDatePickerView*>(inside);
    ASSERT_NE(grid, nullptr);
    // The first day of the month shown, wherever it falls in the first row.
    QPointF const first((grid->FirstDayOfMonth() + 0.5) * grid->ColWidth(),
                        0.5 * grid->RowHeight());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, first, grid->mapToGlobal(first), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &event);
    }
    platform::UndoManager::EndEventGroups();
    EXPECT_EQ(NodeFacade(shown.note).GetDate("DueDate").Day(), 1);
    save->trigger();
    // The note's own value, not the declaration every file holds.
    char const* const kOwnDate = "<attribute name=\"DueDate\"";
    EXPECT_NE(FileText(path).find(kOwnDate), std::string::npos);
    platform::UndoManager* steps = window->Document()->UndoManager();
    EXPECT_EQ(steps->UndoActionName(), "Undo Change Attribute");
    steps->Undo();
    EXPECT_TRUE(NodeFacade(shown.note).GetDate("DueDate").IsNever());
    save->trigger();
    EXPECT_EQ(FileText(path).find(kOwnDate), std::string::npos);
    table->SetHolder(nullptr);
}

TEST_F(RunningWindowTest, AClickOnANoteSelectsIt) {
    Open({{"Near", 1, 1, 3, 2}, {"Other", 5, 1, 3, 2}});
    PlxMap* map = window->Map();
    auto centre = [&](char const* name) {
        SPoint const c = Record(name)->Frame().Center();
        return QPoint(int(c.x), int(c.y));
    };
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, centre("Near"));
    QApplication::processEvents();
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector(Note("Near")));
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, centre("Other"));
    QApplication::processEvents();
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector(Note("Other")));
    EXPECT_EQ(window->Document()->UndoManager()->UndoActionName(), "Select");
}

// The selection attribute of the selected tab in the saved file; "?" when there is none.
std::string SavedTabSelection(std::string const& file) {
    for (std::size_t at = file.find("<tab "); at != std::string::npos;
         at = file.find("<tab ", at + 1)) {
        std::string const tab = file.substr(at, file.find('>', at) - at);
        if (tab.find(" selected=\"1\"") == std::string::npos) continue;
        std::size_t const begin = tab.find(" selection=\"");
        if (begin == std::string::npos) return "?";
        std::size_t const from = begin + 12;
        return tab.substr(from, tab.find('"', from) - from);
    }
    return "?";
}

// The selection the map shows is the one the selected tab saves: a click, Select All, and undoing
// it each show in the file.
TEST_F(RunningWindowTest, TheSelectedTabSavesTheMapsSelection) {
    Open({{"Near", 1, 1, 3, 2}, {"Other", 5, 1, 3, 2}});
    PlxMap* map = window->Map();
    QAction* save = ActionFor(QKeySequence::Save);
    ASSERT_NE(save, nullptr);
    SPoint const c = Record("Near")->BodyFrame().Center();
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, QPoint(int(c.x), int(c.y)));
    QApplication::processEvents();
    ASSERT_EQ(map->Selector().SelectedNotes(), NodeVector(Note("Near")));
    // The tab has it at once: another tab shown meanwhile leaves it there.
    EXPECT_EQ(window->TabBar()->SelectedTab()->GetViewState()->Selection(),
              NodeVector(Note("Near")));
    save->trigger();
    EXPECT_EQ(SavedTabSelection(FileText(path)), "1001 ");

    platform::UndoManager::EndEventGroups();
    ActionFor(QKeySequence::SelectAll)->trigger();
    save->trigger();
    std::string const all = SavedTabSelection(FileText(path));
    EXPECT_TRUE(all == "1001 1002 " || all == "1002 1001 ") << all;
    EXPECT_EQ(window->Document()->UndoManager()->UndoActionName(), "Select All");

    platform::UndoManager::EndEventGroups();
    ActionFor(QKeySequence::Undo)->trigger();
    save->trigger();
    EXPECT_EQ(SavedTabSelection(FileText(path)), "1001 ");
}

// The pointer coming to rest on a note asks for its hover text, which shows in a panel above the
// notes once the delay is over; leaving the note takes the panel away.
TEST_F(RunningWindowTest, TheMouseOnANoteShowsItsHoverTextAndLeavingItHidesIt) {
    Open({{"Near", 1, 1, 3, 2}, {"Plain", 6, 1, 3, 2}});
    NodeFacade(Note("Near")).SetString("HoverExpression", "\"about \"+$Name");
    PlxMap* map = window->Map();
    // The window shown, the map is laid out for the area it shows.
    platform::MainQueue::Get().RunUntilIdle();
    HoverController* hover = window->Coordinator()->Hover()->GetHoverController();
    ASSERT_NE(hover, nullptr);
    SPoint const c = Record("Near")->BodyFrame().Center();
    QPoint const onNear(int(c.x), int(c.y));
    // A point of the empty map in sight.
    SRect const port = map->PortRect();
    QPoint const away(int(port.Left()) + 2, int(port.Top()) + 2);
    QPoint pointer = away;
    hover->SetPointerLocator([&] { return SPoint(pointer.x(), pointer.y()); });
    hover->SetButtonsProbe([] { return false; });
    hover->SetWaitingTime(0);
    auto moveTo = [&](QPoint const& at) {
        pointer = at;
        QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(map, &move);
    };
    auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            platform::MainQueue::Get().RunUntilIdle();
            QTest::qWait(5);
        }
    };
    moveTo(away);
    moveTo(onNear);
    EXPECT_EQ(hover->GetNode(), Note("Near"));
    settle();
    HoverView* panel = hover->View();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(hover->Message(), "about Near");
    EXPECT_EQ(panel->parentWidget(), map);
    EXPECT_EQ(map->children().back(), panel) << "above every note";
    SRect const body = Record("Near")->BodyFrame();
    EXPECT_FALSE(ToSRect(panel->Frame()).Overlaps(body));

    moveTo(away);
    settle();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(hover->GetNode(), nullptr);

    // A note without hover text asks for nothing.
    SPoint const plain = Record("Plain")->BodyFrame().Center();
    moveTo(QPoint(int(plain.x), int(plain.y)));
    settle();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(hover->GetNode(), nullptr);
}

// A right click on the empty map, also below and beside the notes, opens the background's menu
// titled with the map point; its New Note makes a note there, whose name is then edited.
TEST_F(RunningWindowTest, TheBackgroundsMenuMakesANoteWhereItWasOpened) {
    UseWindowMapServices([](MapServices& services) { MapItemEditing::Provide(services); });
    Open({{"Near", 1, 1, 3, 2}});
    PlxMap* map = window->Map();
    auto menuAt = [&](QPoint const& at) -> QMenu* {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, map->mapToGlobal(at));
        QCoreApplication::sendEvent(map, &event);
        QApplication::processEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    // A window grown well beyond the area the map was laid out for: the map grows to cover it.
    window->resize(window->width() * 3, window->height() * 3);
    QApplication::processEvents();
    platform::MainQueue::Get().RunUntilIdle();
    // The far corner of the visible area.
    SRect const port = map->PortRect();
    EXPECT_TRUE(map->rect().contains(
        QRect(int(port.Left()), int(port.Top()), int(port.Width()), int(port.Height()))));
    QMenu* corner = menuAt(QPoint(int(port.Right()) - 4, int(port.Bottom()) - 4));
    ASSERT_NE(corner, nullptr) << "the map covers what is seen of it";
    corner->close();
    QApplication::processEvents();

    // Five units right of Near's left edge and three below its top: map point (6, 4).
    SRect const body = Record("Near")->BodyFrame();
    QMenu* menu = menuAt(QPoint(int(body.Left()) + 5 * 32, int(body.Top()) + 3 * 32));
    ASSERT_NE(menu, nullptr);
    QAction* title = menu->actions().front();
    EXPECT_EQ(title->text(), QStringLiteral("{ 6.00, 4.00 }"));
    EXPECT_FALSE(title->isEnabled());
    QAction* create = nullptr;
    for (QAction* item : menu->actions())
        if (platform::Responder::ActionName(*item) == "createNote:") create = item;
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(create->isEnabled());
    menu->close();
    create->trigger();
    QApplication::processEvents();
    platform::MainQueue::Get().RunUntilIdle();

    Node* root = window->Document()->GetHypertext()->Root();
    ASSERT_EQ(NodeFacade(root).ChildCount(), 2u);
    auto* field = dynamic_cast<PlxTextField*>(platform::Responder::FirstResponder(window.data()));
    ASSERT_NE(field, nullptr) << "the new note's name is edited";
    QTest::keyClicks(field, "Menu");
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    Node* made = Note("Menu");
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(NodeFacade(made).GetDouble("Xpos"), 6.0, 1e-6);
    EXPECT_NEAR(NodeFacade(made).GetDouble("Ypos"), 4.0, 1e-6);
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector(made));
}

// The window goes: the map first, its views into the document's pool, then the document, which
// closes them.
// The map's commands are window actions named after them: validated through the map's
// controller, performed there, undone with Ctrl+Z and redone with Shift+Ctrl+Z.
TEST_F(RunningWindowTest, MapCommandsAreWindowActionsThroughTheMapsController) {
    Open({{"Only", 1, 1, 3, 2}});
    ASSERT_NE(window->MapController(), nullptr);
    // Keys start at the map, also after a click gives the scroll area Qt's focus.
    EXPECT_EQ(platform::Responder::FirstResponder(window.data()),
              static_cast<platform::Responder*>(window->Map()));
    EXPECT_EQ(window->ScrollArea()->focusProxy(), window->Map());
    EXPECT_EQ(window->Map()->NextResponder(),
              static_cast<platform::Responder*>(window->MapController()));
    QAction* create = window->findChild<QAction*>(QStringLiteral("createNote:"));
    QAction* edit = window->findChild<QAction*>(QStringLiteral("editName:"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(window->PerformCommand(*edit)) << "nothing selected";
    EXPECT_FALSE(edit->isEnabled());

    Node* root = window->Document()->GetHypertext()->Root();
    uint32_t const before = NodeFacade(root).ChildCount();
    int const changes = window->Document()->ChangeCount();
    EXPECT_TRUE(window->PerformCommand(*create));
    EXPECT_EQ(NodeFacade(root).ChildCount(), before + 1);
    EXPECT_NE(window->Document()->ChangeCount(), changes);
    platform::UndoManager::EndEventGroups();
    EXPECT_EQ(window->Document()->UndoManager()->UndoActionName(), "Create note");

    QAction* redo = nullptr;
    for (QAction* action : window->actions())
        if (action->shortcut() == QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z)) redo = action;
    ASSERT_NE(redo, nullptr);
    ActionFor(QKeySequence::Undo)->trigger();
    EXPECT_EQ(NodeFacade(root).ChildCount(), before);
    redo->trigger();
    EXPECT_EQ(NodeFacade(root).ChildCount(), before + 1);
}

// The clipboard's keys reach the map's commands; Select All is no change of the document.
TEST_F(RunningWindowTest, TheClipboardKeysAreTheMapsCommands) {
    Open({{"First", 1, 1, 3, 2}, {"Second", 6, 1, 3, 2}});
    for (auto const& [name, key] :
         {std::pair{"copy:", QKeySequence::Copy}, std::pair{"cut:", QKeySequence::Cut},
          std::pair{"paste:", QKeySequence::Paste},
          std::pair{"selectAll:", QKeySequence::SelectAll}}) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->shortcut(), QKeySequence(key)) << name;
    }
    int const changes = window->Document()->ChangeCount();
    ActionFor(QKeySequence::SelectAll)->trigger();
    EXPECT_EQ(window->Map()->Selector().SelectedNotes().size(), 2u);
    EXPECT_EQ(window->Document()->ChangeCount(), changes);
}

// The names stand where the adjuster puts them: centred in the title bar of a note that shows
// only its name, at the top of one with text, the first note's as well as the others'.
TEST_F(RunningWindowTest, NamesShowInTheirTitleAreas) {
    OpenFile(DocumentFile({{"Alpha", 1, 1, 4, 2}, {"Beta note", 7, 1, 5, 3}}));
    // The map's pane as tall as the picture was taken in, under the toolbar and the tab bar.
    window->resize(480, 220 + int(window->TabBar()->HeightConstant()) +
                            window->Toolbar()->sizeHint().height());
    window->show();
    QApplication::processEvents();
    platform::MainQueue::Get().RunUntilIdle();
    ShowOrigin(QPoint(98, 46));
    QImage const painted =
        window->Map()
            ->grab(QRect(window->Map()->ScrollPos().x, window->Map()->ScrollPos().y, 460, 200))
            .toImage();
    test::ExpectLooksLike(painted, test::FixturePicture("app", "names_in_title_areas"));
}

// A window of "Source" and "Other", with "Source" selected so that its link widget shows.
class LinkDragWindowTest : public RunningWindowFixture {
protected:
    void OpenNotes(std::vector<TopNote> const& notes) {
        OpenFile(DocumentFile(notes));
        window->resize(960, 300 + int(window->TabBar()->HeightConstant()) +
                                window->Toolbar()->sizeHint().height());
        QApplication::processEvents();
        platform::MainQueue::Get().RunUntilIdle();
    }
    QPoint CentreOf(std::string const& name) const {
        SPoint const c = Record(name)->Frame().Center();
        return QPoint(int(c.x), int(c.y));
    }
    // Presses the link widget of "Source" (selecting it first) and answers where, in the map.
    QPoint PressLinkWidget() {
        PlxMap* map = window->Map();
        QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, CentreOf("Source"));
        QApplication::processEvents();
        EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector(Note("Source")));
        auto* controller =
            dynamic_cast<MapItemController*>(Record("Source")->GetController().get());
        MapItemView* view = controller ? controller->MapItem() : nullptr;
        if (!view) {
            ADD_FAILURE() << "no view";
            return {};
        }
        SRect const widget = view->Geometry()->LinkWidgetRect();
        EXPECT_GT(widget.Width(), 0);
        QPoint const at = map->ConvertPoint(ToQPointF(widget.Center()), view).toPoint();
        QTest::mousePress(map, Qt::LeftButton, {}, at);
        return at;
    }
    void DragTo(QPoint const& to) {
        PlxMap* map = window->Map();
        QMouseEvent move(QEvent::MouseMove, to, map->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(map, &move);
    }
    // The view pane as drawn, overlay included.
    QImage Pane(QRect const& area) {
        QApplication::processEvents();
        return window->Overlay()->parentWidget()->grab(area).toImage();
    }
    QPoint InPane(QPoint const& mapPoint) const {
        return window->Map()->mapTo(window->Overlay()->parentWidget(), mapPoint);
    }
};

// A link dragged out of a selected note's link widget: the overlay draws its line from the
// widget to the pointer over the map, and a release on the parking well at the map's corner
// parks the link there instead of making one.
TEST_F(LinkDragWindowTest, ALinkDraggedOutOfANoteShowsItsLineAndParksInTheWell) {
    OpenNotes({{"Source", 1, 1, 4, 2}, {"Other", 7, 4, 3, 2}});
    ShowOrigin(QPoint(98, 46));
    QPoint const from = PressLinkWidget();
    QPoint const over = CentreOf("Other");
    for (int step = 1; step <= 3; ++step) DragTo(from + (over - from) * step / 3);
    IRubberBand* band = window->Coordinator()->Tracking()->RubberBand();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->LinkSource(), Note("Source"));
    ASSERT_GE(window->Overlay()->parentWidget()->width(), 440);
    test::ExpectLooksLike(Pane(QRect(0, 0, 440, 280)),
                          test::FixturePicture("app", "link_drag_line"));

    PlxMap* map = window->Map();
    PlxParkingSpaceView* well = window->ParkingSpace();
    ASSERT_EQ(window->Coordinator()->ParkingSpace(), well);
    QPoint const onWell =
        map->ConvertFromWindow(well->ConvertToWindow(well->Bounds().center())).toPoint();
    DragTo(onWell);
    EXPECT_TRUE(well->IsHighlighted());
    QTest::mouseRelease(map, Qt::LeftButton, {}, onWell);
    platform::MainQueue::Get().RunUntilIdle();
    ASSERT_NE(well->Parked(), nullptr);
    EXPECT_EQ(well->Parked()->SourceNode(), Note("Source"));
    EXPECT_FALSE(well->IsHighlighted());
    EXPECT_EQ(band->LinkSource(), nullptr) << "the line has gone";
    EXPECT_TRUE(NodeLinks(Note("Source")).OutboundLinks().empty()) << "parked, not made";
    EXPECT_EQ(window->Document()->UndoManager()->UndoActionName(), "Select");
}

// Scrolled, the map's points are no longer the pane's: the line still runs between the notes.
TEST_F(LinkDragWindowTest, TheLineStaysBetweenTheNotesWhenTheMapIsScrolled) {
    OpenNotes({{"Source", 2, 3, 4, 2}, {"Other", 8, 6, 3, 2}, {"Far", 60, 60, 3, 2}});
    ShowOrigin(QPoint(98 - 40, 28 - 56));
    ASSERT_NE(window->Map()->ScrollPos(), SPoint());
    PressLinkWidget();
    QPoint const over = CentreOf("Other");
    DragTo(over);
    // The line runs from the widget's bottom edge to the pointer, in the map's points.
    IRubberBand* band = window->Coordinator()->Tracking()->RubberBand();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Line().EndPoint(), SPoint(over.x(), over.y()));
    QPoint const middle = InPane(ToQPointF(band->Line().MidPoint()).toPoint());
    QImage const painted = Pane(QRect(QPoint(), window->Overlay()->parentWidget()->size()));
    auto red = [&](QPoint const& around) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                QColor const c = painted.pixelColor(around + QPoint(dx, dy));
                if (c.red() > 200 && c.green() < 40 && c.blue() < 40) return true;
            }
        return false;
    };
    EXPECT_TRUE(red(middle)) << "the middle of the line, at " << middle.x() << "," << middle.y();
    QTest::mouseRelease(window->Map(), Qt::LeftButton, {}, over);
}

TEST_F(RunningWindowTest, ClosingTheWindowTakesTheMapAndThenTheDocumentDown) {
    Open({{"Near", 1, 1, 3, 2}});
    std::weak_ptr<IItemController> view = Record("Near")->GetController();
    ASSERT_FALSE(view.expired());
    CloseWindow();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(view.expired());
}

// The root holds "Child", a container, and "Other"; "Child" holds "Grandchild", a container
// of one "Leaf". A "Far" note in each container makes its map scroll.
std::string NestedFile() {
    int id = 1001;
    auto note = [&id](char const* name, int x, int y, int w, int h, std::string const& inner) {
        auto attribute = [](char const* key, std::string const& value) {
            return std::string("<attribute name=\"") + key + "\" >" + value + "</attribute>\n";
        };
        return "<item ID=\"" + std::to_string(id++) + "\" >\n" + attribute("Name", name) +
               attribute("Xpos", std::to_string(x)) + attribute("Ypos", std::to_string(y)) +
               attribute("Width", std::to_string(w)) + attribute("Height", std::to_string(h)) +
               inner + "</item>\n";
    };
    auto far = [&note] { return note("Far", 40, 40, 3, 2, ""); };
    std::string const grandchild =
        note("Grandchild", 1, 1, 8, 6, note("Leaf", 1, 1, 3, 2, "") + far());
    std::string const child = note("Child", 1, 1, 8, 6, grandchild + far());
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\" >\n"
           "<item ID=\"1000\" >\n" +
           child + note("Other", 12, 1, 3, 2, "") + far() + "</item>\n</plenthorn>\n";
}

// The nested file whose root keeps its place, (40, 30) unless given, with a saved window
// showing it or without one.
enum class SavedWindow { kNo, kYes };
std::string PlacedFile(SavedWindow saved, char const* x = "40", char const* y = "30") {
    std::string text = NestedFile();
    std::string const root = "<item ID=\"1000\" >\n";
    text.insert(text.find(root) + root.size(),
                std::string("<attribute name=\"MapScrollX\" >") + x + "</attribute>\n" +
                    "<attribute name=\"MapScrollY\" >" + y + "</attribute>\n");
    if (saved == SavedWindow::kYes) {
        text.insert(text.rfind("</plenthorn>"),
                    "<windows >\n<window bounds=\"Rect[ 0 0 900 700]\" ruler=\"0\" >\n<tabs >\n"
                    "<tab ID=\"1000\" scale=\"32\" scrollX=\"0\" scrollY=\"0\" selected=\"1\" "
                    "splitRatio=\"0.5\" viewType=\"0\" />\n</tabs>\n</window>\n</windows>\n");
    }
    return text;
}

// The root's own value of the attribute in a saved file; empty when it keeps none.
std::string RootValue(std::string const& saved, std::string const& name) {
    std::size_t const root = saved.find("<item ID=\"1000\"");
    std::size_t const end = saved.find("<item", root + 1);
    std::string const own = saved.substr(root, end - root);
    std::string const key = "name=\"" + name + "\" >";
    std::size_t const at = own.find(key);
    if (at == std::string::npos) return {};
    std::size_t const from = at + key.size();
    return own.substr(from, own.find('<', from) - from);
}

Node* ChildNamed(Node* parent, std::string const& name) {
    Node* found = nullptr;
    NodeFacade(parent).ApplyToChildren([&](Node* child) {
        if (NodeFacade(child).Name() == name) found = child;
    });
    return found;
}

// The breadcrumbs lie above the view pane, the progress bar below it, both without height until
// they are wanted; the backdrop fills the pane behind the scroll area; the hover panel lies in
// the map; the coordinator refers to each of them.
TEST_F(RunningWindowTest, TheMapsChromeLiesAroundAndBehindIt) {
    Open({{"Near", 1, 1, 3, 2}});
    PlxMapCoordinator* coordinator = window->Coordinator();
    ASSERT_NE(coordinator, nullptr);
    EXPECT_EQ(coordinator->Backdrop(), window->Backdrop());
    EXPECT_EQ(coordinator->GetBreadcrumbView(), window->Breadcrumbs());
    EXPECT_EQ(coordinator->ProgressBarView(), window->ProgressBar());
    EXPECT_EQ(coordinator->MapView(), window->Map());
    EXPECT_EQ(coordinator->Hover()->GetHoverView()->parentWidget(), window->Map());

    QWidget* scroll = window->ScrollArea();
    QWidget* backdrop = window->Backdrop();
    EXPECT_EQ(window->Breadcrumbs()->height(), 0) << "the root is shown";
    EXPECT_EQ(window->ProgressBar()->height(), 0);
    EXPECT_EQ(backdrop->geometry(), scroll->geometry());
    EXPECT_GT(backdrop->height(), 500);
    QObjectList const pane = scroll->parentWidget()->children();
    EXPECT_LT(pane.indexOf(backdrop), pane.indexOf(scroll)) << "the backdrop lies behind the map";
    EXPECT_FALSE(window->ScrollArea()->viewport()->autoFillBackground());
    EXPECT_FALSE(window->Map()->autoFillBackground());

    window->ProgressBar()->Show();
    QApplication::processEvents();
    EXPECT_EQ(window->ProgressBar()->height(), 24);
    EXPECT_EQ(window->ProgressBar()->y() + 24, window->centralWidget()->height());
    EXPECT_EQ(window->Breadcrumbs()->y(), window->TabBarView()->height())
        << "the tab bar lies above the breadcrumbs";
}

// A grandchild shown: three tabs in a bar 24 tall; the root's tab shows the root with the child
// on the path selected, keeps the grandchild's scroll position in it, and the bar goes again.
TEST_F(RunningWindowTest, TheBreadcrumbsFollowTheShownContainerAndTheirTabsShowTheirNotes) {
    OpenFile(NestedFile());
    Node* root = window->Document()->GetHypertext()->Root();
    Node* child = ChildNamed(root, "Child");
    Node* grandchild = ChildNamed(child, "Grandchild");
    ASSERT_NE(grandchild, nullptr);
    PlxMap* map = window->Map();
    map->SetParentSafely(grandchild);
    QApplication::processEvents();
    BreadcrumbView* bar = window->Breadcrumbs();
    EXPECT_EQ(bar->Nodes(), NodeVector({root, child, grandchild}));
    EXPECT_EQ(bar->height(), 24);
    EXPECT_EQ(window->SplitView()->y(), window->Breadcrumbs()->y() + 24)
        << "the pane lies below the bar";

    // Scrolled away from the top left, where a kept position would be (0, 0) and not written.
    window->ScrollArea()->verticalScrollBar()->setValue(64);
    window->ScrollArea()->horizontalScrollBar()->setValue(96);
    QApplication::processEvents();

    bar->Clicked(0);
    QApplication::processEvents();

    EXPECT_EQ(map->Parent(), root);
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector(child));
    EXPECT_EQ(bar->height(), 0);
    ASSERT_TRUE(window->Save());
    std::string const saved = FileText(path);
    // The grandchild's own attributes lie between its item's start and its name.
    std::size_t const at = saved.find(">Grandchild<");
    ASSERT_NE(at, std::string::npos);
    std::string const own = saved.substr(saved.rfind("<item", at), at - saved.rfind("<item", at));
    EXPECT_NE(own.find("MapScrollX"), std::string::npos);
    EXPECT_NE(own.find("MapScrollY"), std::string::npos);

    // Shown again, the grandchild is where it was left.
    map->SetParentSafely(grandchild);
    QApplication::processEvents();
    EXPECT_EQ(window->ScrollArea()->verticalScrollBar()->value(), 64);
    EXPECT_EQ(window->ScrollArea()->horizontalScrollBar()->value(), 96);
}

// --- The map's place: where a container was left, it is shown again. ---

// A container's kept place is the map point half the view's offset from the visible part's top
// left, in map units: it is shown there, to the whole point.
SPoint ShownAt(SPoint const& place, PlxMap const& map) {
    return place * map.MapScale() + map.Offset() / 2.0;
}

class OpenPlaceTest : public RunningWindowFixture,
                      public ::testing::WithParamInterface<SavedWindow> {};

// Opened, the window shows the root's kept place, and saving before the user moves it writes
// the same place back, with or without a saved window whose tab is restored first.
TEST_P(OpenPlaceTest, AFileOpensAtItsRootsPlaceAndSavesItUnchanged) {
    OpenFile(PlacedFile(GetParam()));
    PlxMap* map = window->Map();
    SPoint const expected = ShownAt(SPoint(40, 30), *map);
    EXPECT_NEAR(map->ScrollPos().x, expected.x, 1.0);
    EXPECT_NEAR(map->ScrollPos().y, expected.y, 1.0);
    ASSERT_TRUE(window->Save());
    std::string const saved = FileText(path);
    EXPECT_EQ(RootValue(saved, "MapScrollX"), "40");
    EXPECT_EQ(RootValue(saved, "MapScrollY"), "30");
}

// The visible part changing size in a window that keeps its own (as the text pane and the
// breadcrumb bar make it) shows the kept place anew at the new size, until the user scrolls:
// from then on the notes stay where they are.
TEST_F(RunningWindowTest, AHeldPlaceFollowsThePaneUntilTheUserScrolls) {
    OpenFile(PlacedFile(SavedWindow::kYes));
    PlxMap* map = window->Map();
    QScrollArea* area = window->ScrollArea();
    auto narrow = [&](int by) {
        area->setMaximumWidth(area->width() - by);
        QApplication::processEvents();
    };
    double const before = map->PortRect().Width();
    narrow(60);
    ASSERT_LT(map->PortRect().Width(), before);
    SPoint const expected = ShownAt(SPoint(40, 30), *map);
    EXPECT_NEAR(map->ScrollPos().x, expected.x, 1.0);
    EXPECT_NEAR(map->ScrollPos().y, expected.y, 1.0);

    QScrollBar* down = area->verticalScrollBar();
    down->setValue(down->value() + 30);
    QApplication::processEvents();
    auto onScreen = [&] {
        SRect const frame = map->InfoFor(ChildNamed(map->Parent(), "Far"))->Frame();
        return map->mapTo(area->viewport(), QPointF(frame.Left(), frame.Top()));
    };
    QPointF const kept = onScreen();
    narrow(40);
    EXPECT_NEAR(onScreen().x(), kept.x(), 0.5);
    EXPECT_NEAR(onScreen().y(), kept.y(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Windows, OpenPlaceTest,
                         ::testing::Values(SavedWindow::kNo, SavedWindow::kYes),
                         [](auto const& info) {
                             return std::string(info.param == SavedWindow::kYes ? "SavedWindow"
                                                                                : "NoWindow");
                         });

struct ReturnCase {
    char const* name;
    bool placed;    // the root keeps (40, 30) in the file
    bool scrolled;  // the user scrolls the root before leaving it
};

class ReturnPlaceTest : public RunningWindowFixture,
                        public ::testing::WithParamInterface<ReturnCase> {};

// Into a child and back by the breadcrumbs: the root is where the user left it, to the point,
// though the breadcrumb bar came and went over the map meanwhile. The child on the path is in
// sight there, part of it at least, and is not scrolled to. (Departure: the bar scrolls to the
// child on the path only when none of it is in sight at the kept place.)
TEST_P(ReturnPlaceTest, TheBreadcrumbsReturnToWhereTheRootWasLeft) {
    ReturnCase const& c = GetParam();
    // At (2, 1.5) the right part of "Child" lies beyond the visible part.
    OpenFile(c.placed ? PlacedFile(SavedWindow::kYes, "2", "1.5") : NestedFile());
    PlxMap* map = window->Map();
    Node* root = window->Document()->GetHypertext()->Root();
    if (c.scrolled) {
        QScrollBar* across = window->ScrollArea()->horizontalScrollBar();
        QScrollBar* down = window->ScrollArea()->verticalScrollBar();
        across->setValue(across->value() + 37);
        down->setValue(down->value() - 23);
        QApplication::processEvents();
    }
    SPoint const left = map->ScrollPos();
    map->SetParentSafely(ChildNamed(root, "Child"));
    QApplication::processEvents();
    ASSERT_EQ(window->Breadcrumbs()->height(), 24);
    window->Breadcrumbs()->Clicked(0);
    QApplication::processEvents();
    ASSERT_EQ(map->Parent(), root);
    ASSERT_EQ(window->Breadcrumbs()->height(), 0);
    EXPECT_EQ(map->ScrollPos().x, left.x);
    EXPECT_EQ(map->ScrollPos().y, left.y);
}

// A child on the path that is out of sight where its container was left (it was shown by a
// link, a search) is scrolled into sight on the way back, and selected.
TEST_F(RunningWindowTest, TheBreadcrumbsBringTheChildOnThePathIntoSight) {
    OpenFile(PlacedFile(SavedWindow::kYes));
    PlxMap* map = window->Map();
    Node* root = window->Document()->GetHypertext()->Root();
    Node* child = ChildNamed(root, "Child");
    SRect const port = map->PortRect();
    ASSERT_TRUE(port.Intersect(map->InfoFor(child)->BodyFrame()).IsEmpty());
    map->SetParentSafely(child);
    QApplication::processEvents();
    window->Breadcrumbs()->Clicked(0);
    QApplication::processEvents();
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector(child));
    SRect body = map->InfoFor(child)->BodyFrame();
    body.Inflate(8, 8);
    EXPECT_EQ(map->PortRect().Intersect(body), body) << "in sight with its margin";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReturnPlaceTest,
                         ::testing::Values(ReturnCase{"Scrolled", false, true},
                                           ReturnCase{"RightAfterOpening", true, false},
                                           ReturnCase{"PlacedAndScrolled", true, true}),
                         [](auto const& info) { return std::string(info.param.name); });

// Scrolled and saved, the file keeps where the map was; opened again it shows that place, and
// saving again writes the same numbers.
TEST_F(RunningWindowTest, TheSavedPlaceIsShownWhenTheFileIsOpenedAgain) {
    OpenFile(NestedFile());
    QScrollBar* across = window->ScrollArea()->horizontalScrollBar();
    QScrollBar* down = window->ScrollArea()->verticalScrollBar();
    across->setValue(across->value() + 41);
    down->setValue(down->value() + 19);
    QApplication::processEvents();
    SPoint const left = window->Map()->ScrollPos();
    ASSERT_TRUE(window->Save());
    std::string const first = FileText(path);
    std::string const x = RootValue(first, "MapScrollX"), y = RootValue(first, "MapScrollY");
    ASSERT_FALSE(x.empty());
    ASSERT_FALSE(y.empty());

    CloseWindow();
    platform::MainQueue::Get().RunUntilIdle();
    OpenPath(path);
    EXPECT_EQ(window->Map()->ScrollPos().x, left.x);
    EXPECT_EQ(window->Map()->ScrollPos().y, left.y);
    ASSERT_TRUE(window->Save());
    std::string const second = FileText(path);
    EXPECT_EQ(RootValue(second, "MapScrollX"), x);
    EXPECT_EQ(RootValue(second, "MapScrollY"), y);
}

// Holding Ctrl, Alt and Meta shows the map at a quarter of its scale; letting go brings it back.
TEST_F(RunningWindowTest, TheQuickZoomOutWorksInTheWindow) {
    Open({{"Near", 1, 1, 3, 2}});
    PlxMap* map = window->Map();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Meta, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::sendEvent(map, &press);
    EXPECT_EQ(map->MapScale(), 8);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Meta,
                      Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    QCoreApplication::sendEvent(map, &release);
    EXPECT_EQ(map->MapScale(), 32);
}

// A double click below a container's title bar opens its map; on a note's title it edits the
// name.
struct DoubleClickCase {
    char const* name;
    char const* note;
    double across;  // how far across the note's frame, as a share of its width
    double down;    // how far down, as a share of its height
    bool opens;
};

class DoubleClickTest : public RunningWindowFixture,
                        public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickTest, ADoubleClickOpensAContainerOrEditsAName) {
    DoubleClickCase const& c = GetParam();
    OpenFile(NestedFile());
    PlxMap* map = window->Map();
    SRect const frame = Record(c.note)->Frame();
    // Off the middle, clear of the top edge's resize handle and of the caption's place that the
    // first click's selection shows low in the note.
    QPoint const at(int(frame.Left() + frame.Width() * c.across),
                    int(frame.Top() + frame.Height() * c.down));
    DoubleClick(at);
    platform::MainQueue::Get().RunUntilIdle();
    QApplication::processEvents();
    Node* note = Note(c.note);
    EXPECT_EQ(map->Parent() == note, c.opens);
    if (!c.opens) {
        auto controller =
            std::dynamic_pointer_cast<MapItemController>(Record(c.note)->GetController());
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->IsEditing());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, DoubleClickTest,
    ::testing::Values(DoubleClickCase{"AContainersBodyOpensIt", "Child", 0.3, 0.6, true},
                      DoubleClickCase{"ALeafsTitleEditsItsName", "Other", 0.45, 0.5, false}),
    test::CaseName());

// The scroll area under a wheel that reached it through the responder chain.
struct WheelCase {
    char const* name;
    QPoint pixels;  // precise deltas, or none
    QPoint angle;   // a wheel's eighths of a degree
    QPoint start;   // the bars' values before
    QPoint end;     // and after
};

class MapScrollAreaTest : public RunningWindowFixture,
                          public ::testing::WithParamInterface<WheelCase> {};

TEST_P(MapScrollAreaTest, AWheelEventMovesTheBars) {
    WheelCase const& c = GetParam();
    MapScrollArea area;
    area.resize(400, 300);
    auto* content = new QWidget;
    content->resize(2000, 2000);
    area.setWidget(content);
    area.show();
    QApplication::processEvents();
    area.horizontalScrollBar()->setValue(c.start.x());
    area.verticalScrollBar()->setValue(c.start.y());
    QWheelEvent event(QPointF(10, 10), area.mapToGlobal(QPointF(10, 10)), c.pixels, c.angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    area.ScrollWheel(platform::PEvent::FromWheel(event, area));
    EXPECT_EQ(QPoint(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value()),
              c.end);
}

// A notch is three lines of the bar's single step (20 points).
INSTANTIATE_TEST_SUITE_P(
    Wheel, MapScrollAreaTest,
    ::testing::Values(
        WheelCase{"ANotchDownScrollsThreeLinesDown", {}, {0, -120}, {100, 100}, {100, 160}},
        WheelCase{"ANotchUpScrollsThreeLinesUp", {}, {0, 120}, {100, 100}, {100, 40}},
        WheelCase{"ANotchSidewaysScrollsAcross", {}, {-120, 0}, {100, 100}, {160, 100}},
        WheelCase{"PreciseDeltasArePoints", {7, -25}, {0, -120}, {100, 100}, {93, 125}},
        WheelCase{"AtTheTopAnUpwardNotchStays", {}, {0, 120}, {0, 0}, {0, 0}}),
    test::CaseName());

}  // namespace
}  // namespace plx

namespace plx {
namespace {
// The map keeps its frame and offset still while a note is dragged: a layout pass in the middle
// of the drag would move the map under the pointer, and the note with it.
TEST_F(RunningWindowTest, ANoteDraggedInTheWindowFollowsThePointer) {
    Open({{"Near", 1, 1, 3, 2}, {"Far", 40, 30, 3, 2}});
    PlxMap* map = window->Map();
    SPoint const centre = Record("Near")->Frame().Center();
    QPoint const at(int(centre.x), int(centre.y) - 20);
    QTest::mousePress(map, Qt::LeftButton, {}, at);
    for (int step = 1; step <= 4; ++step) {
        QPointF const to(at + QPoint(10 * step, 8 * step));
        QMouseEvent move(QEvent::MouseMove, to, map->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(map, &move);
    }
    QTest::mouseRelease(map, Qt::LeftButton, {}, at + QPoint(40, 32));
    platform::MainQueue::Get().RunUntilIdle();
    NodeFacade const near(Note("Near"));
    EXPECT_EQ(near.GetDouble("Xpos"), 1 + 40.0 / 32);
    EXPECT_EQ(near.GetDouble("Ypos"), 1 + 32.0 / 32);
    EXPECT_EQ(window->Document()->UndoManager()->UndoActionName(), "Move");
    QApplication::processEvents();
    // Its view shows it there.
    ASSERT_NE(Record("Near")->View(), nullptr);
    EXPECT_EQ(Record("Near")->View()->Frame(), Record("Near")->Frame());
}
// Inside a container reached by a double click the map holds the keyboard, and the quick
// zoom-out shrinks the notes shown, as at the root; releasing the keys brings them back.
TEST_F(RunningWindowTest, TheQuickZoomOutShrinksTheNotesOfAContainerOpenedByDoubleClick) {
    OpenFile(NestedFile());
    PlxMap* map = window->Map();
    SRect const frame = Record("Child")->Frame();
    // Clear of the caption's place that the first click's selection shows low in the note.
    QPoint const at(int(frame.Left() + frame.Width() * 0.3),
                    int(frame.Top() + frame.Height() * 0.6));
    DoubleClick(at);
    platform::MainQueue::Get().RunUntilIdle();
    QApplication::processEvents();
    Node* child = Note("Child");
    ASSERT_EQ(map->Parent(), child);
    EXPECT_EQ(platform::Responder::FirstResponder(window.data()), map)
        << "the keyboard goes to the map, not to the view that was pressed";
    Node* grandchild = ChildNamed(child, "Grandchild");
    LayoutInfo* record = map->InfoFor(grandchild);
    ASSERT_NE(record, nullptr);
    double const width = record->Frame().Width();
    // A frame is the note's size at the scale plus a fixed margin for its shadow and handles.
    double const margin = width - 8 * 32;
    MapItemView* view =
        std::dynamic_pointer_cast<IMapItemController>(record->GetController())->MapItem();
    ASSERT_NE(view, nullptr);
    int const viewWidth = view->width();

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Meta, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::sendEvent(map, &press);
    platform::MainQueue::Get().RunUntilIdle();
    QApplication::processEvents();
    EXPECT_EQ(map->MapScale(), 8);
    record = map->InfoFor(grandchild);
    ASSERT_NE(record, nullptr);
    EXPECT_NEAR(record->Frame().Width(), 8 * 8 + margin, 1.0);
    view = std::dynamic_pointer_cast<IMapItemController>(record->GetController())->MapItem();
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->width(), viewWidth - 8 * 24, 2);

    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Meta,
                      Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    QCoreApplication::sendEvent(map, &release);
    platform::MainQueue::Get().RunUntilIdle();
    QApplication::processEvents();
    EXPECT_EQ(map->MapScale(), 32);
    EXPECT_NEAR(map->InfoFor(grandchild)->Frame().Width(), width, 1.0);
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// A layout that moves the map's origin in the view (a note appears far up and to the left) scrolls
// as far, so the notes already shown stay where they were in the window.
TEST_F(RunningWindowTest, NotesStayPutOnScreenWhenTheMapGrows) {
    Open({{"Near", 1, 1, 3, 2}});
    PlxMap* map = window->Map();
    auto onScreen = [&] {
        SRect const frame = Record("Near")->Frame();
        QPointF const at = map->mapTo(window.get(), QPointF(frame.Left(), frame.Top()));
        return SPoint(at.x(), at.y());
    };
    SPoint const before = onScreen();
    SPoint const offset = map->Offset();
    // Made as an agent or an import would, without scrolling to it.
    Node* shown = map->Parent();
    Node* far = NodeMaker(shown).Make("Far", shown, nullptr);
    ASSERT_NE(far, nullptr);
    NodeFacade(far).SetDouble("Xpos", -40);
    NodeFacade(far).SetDouble("Ypos", -30);
    for (int i = 0; i < 3; ++i) {
        platform::MainQueue::Get().RunUntilIdle();
        QApplication::processEvents();
    }
    ASSERT_NE(map->Offset(), offset) << "the map's origin moved in the view";
    // Scroll positions are whole points: half a point of the offset may be lost.
    EXPECT_NEAR(onScreen().x, before.x, 0.5);
    EXPECT_NEAR(onScreen().y, before.y, 0.5);
}

// Return on the map, and the creation command, make a note whose name is being edited: what is
// typed next, and Return, name it.
TEST_F(RunningWindowTest, ReturnMakesANoteWhoseNameIsEdited) {
    UseWindowMapServices([](MapServices& services) { MapItemEditing::Provide(services); });
    Open({{"Only", 1, 1, 3, 2}});
    PlxMap* map = window->Map();
    Node* root = window->Document()->GetHypertext()->Root();
    uint32_t const before = NodeFacade(root).ChildCount();
    QTest::keyClick(map, Qt::Key_Return);
    QApplication::processEvents();
    platform::MainQueue::Get().RunUntilIdle();
    ASSERT_EQ(NodeFacade(root).ChildCount(), before + 1);
    auto* field = dynamic_cast<PlxTextField*>(platform::Responder::FirstResponder(window.data()));
    ASSERT_NE(field, nullptr) << "the new note's name is edited";
    EXPECT_TRUE(field->IsEditing());
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "Fresh");
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(Note("Fresh"), nullptr);
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector(Note("Fresh")));

    // The creation command (a double click on the background) likewise.
    QAction* create = window->findChild<QAction*>(QStringLiteral("createNote:"));
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(window->PerformCommand(*create));
    QApplication::processEvents();
    platform::MainQueue::Get().RunUntilIdle();
    field = dynamic_cast<PlxTextField*>(platform::Responder::FirstResponder(window.data()));
    ASSERT_NE(field, nullptr) << "the second note's name is edited";
    QTest::keyClicks(field, "Second");
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(Note("Second"), nullptr);
    EXPECT_NE(Note("Fresh"), nullptr);
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {
// Presses at the point and moves by the distance in four steps, the button held.
void PressAndDrag(QWidget* view, QPoint const& at, QPoint const& by) {
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    for (int step = 1; step <= 4; ++step) {
        QPointF const to(at + by * step / 4);
        QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    }
}

// The window's map has the guides: a note dragged so that its left edge ends a few points from a
// neighbour's takes the neighbour's Xpos on release, and stays in view.
TEST_F(RunningWindowTest, ANoteDraggedNearANeighboursEdgeSnapsToItOnRelease) {
    UseWindowMapServices([](MapServices& services) { PlxMapKibbitzers::Provide(services); });
    Open({{"Anchor", 1, 1, 3, 2}, {"Near", 7, 5, 3, 2}});
    window->Document()->GetHypertext()->GetPreferences()->fUsingGuides = 1;
    PlxMap* map = window->Map();
    ASSERT_NE(dynamic_cast<PlxMapKibbitzers*>(&map->Guides()), nullptr);
    // Selected as the document's selection has it, so that the drag carries it and its undo
    // step records it (a click in the window does not mark it yet).
    Record("Near")->Select();
    SPoint const centre = Record("Near")->BodyFrame().Center();
    QPoint const at(int(centre.x), int(centre.y) + 10);
    // 6 units left, less 5 points.
    QPoint const by(-6 * 32 + 5, 0);
    PressAndDrag(map, at, by);
    EXPECT_TRUE(map->Guides().Enabled());
    QTest::mouseRelease(map, Qt::LeftButton, {}, at + by);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(map->Guides().Enabled());
    NodeFacade const near(Note("Near"));
    EXPECT_EQ(near.GetDouble("Xpos"), 1);
    EXPECT_EQ(near.GetDouble("Ypos"), 5);
    QApplication::processEvents();
    ASSERT_NE(Record("Near")->View(), nullptr);
    EXPECT_EQ(Record("Near")->View()->Frame(), Record("Near")->Frame());
    QRectF const bounds = map->Bounds();
    SRect const shown = Record("Near")->View()->Frame();
    EXPECT_TRUE(bounds.contains(QRectF(shown.Left(), shown.Top(), shown.Width(), shown.Height())))
        << "map " << bounds.x() << " " << bounds.y() << " " << bounds.width() << " "
        << bounds.height() << ", note " << shown.Left() << " " << shown.Top();
    // The map grew round the notes when it was laid out again; the scroll area kept what it
    // showed, so the snapped note is still in sight.
    SRect const port = map->PortRect();
    SRect const body = Record("Near")->BodyFrame();
    EXPECT_TRUE(port.Intersect(body) == body)
        << "port " << port.Left() << " " << port.Top() << " " << port.Width() << " "
        << port.Height() << ", note " << body.Left() << " " << body.Top();
    // One undo takes back the whole gesture, the snap with it.
    ASSERT_NE(ActionFor(QKeySequence::Undo), nullptr);
    ActionFor(QKeySequence::Undo)->trigger();
    EXPECT_EQ(near.GetDouble("Xpos"), 7);
    EXPECT_EQ(near.GetDouble("Ypos"), 5);
}
}  // namespace
}  // namespace plx

namespace plx {
namespace {
// A selected note resized in the window by its bottom-right handle to nearly square is made
// square on release; one undo step takes the whole resize back.
TEST_F(RunningWindowTest, ANoteResizedToNearlySquareIsMadeSquare) {
    UseWindowMapServices([](MapServices& services) { PlxMapKibbitzers::Provide(services); });
    Open({{"Anchor", 1, 1, 3, 2}, {"Resizer", 10, 1, 3, 2.5}});
    window->Document()->GetHypertext()->GetPreferences()->fUsingGuides = 1;
    PlxMap* map = window->Map();
    SRect const body = Record("Resizer")->BodyFrame();
    // Selected as the document's selection has it (a click in the window does not mark it yet).
    Record("Resizer")->Select();
    ASSERT_TRUE(Record("Resizer")->IsSelected());
    QPoint const at(int(body.Right()) + 4, int(body.Bottom()) + 4);
    PressAndDrag(map, at, QPoint(0, 13));
    QTest::mouseRelease(map, Qt::LeftButton, {}, at + QPoint(0, 13));
    platform::MainQueue::Get().RunUntilIdle();
    NodeFacade const resized(Note("Resizer"));
    EXPECT_NE(resized.GetDouble("Width"), 3);
    EXPECT_DOUBLE_EQ(resized.GetDouble("Height"), resized.GetDouble("Width"));
    EXPECT_EQ(window->Document()->UndoManager()->UndoActionName(), "Resize");
    window->Document()->UndoManager()->Undo();
    EXPECT_EQ(resized.GetDouble("Width"), 3);
    EXPECT_EQ(resized.GetDouble("Height"), 2.5);
}
// Every name on the map is drawn at the map's text size, the views made before the window
// knew its size (the first few) as much as those made after.
TEST_F(RunningWindowTest, EveryNameShowsAtTheMapsTextSize) {
    Open({{"First", 0, 0, 4, 2}, {"Second", 5, 0, 4, 2}, {"Third", 0, 3, 4, 2}});
    QApplication::processEvents();
    std::vector<double> sizes;
    for (char const* name : {"First", "Second", "Third"}) {
        auto controller =
            std::dynamic_pointer_cast<IMapItemController>(Record(name)->GetController());
        ASSERT_NE(controller, nullptr) << name;
        MapItemView* view = controller->MapItem();
        ASSERT_NE(view, nullptr) << name;
        ASSERT_NE(view->NameField()->Font(), nullptr) << name;
        sizes.push_back(view->NameField()->Font()->font.pointSizeF());
    }
    double const wanted =
        window->Map()->GetDrawingPolicy()->GetFont(Record("First"))->font.pointSizeF();
    EXPECT_GT(wanted, 11.0) << "the document's label size, not the size before it was known";
    for (double size : sizes) EXPECT_EQ(size, wanted);
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {
// A note dragged into a container comes back with one undo through the window's Undo action,
// though the view that was pressed, the window's first responder, went with the note.
TEST_F(RunningWindowTest, ADragIntoAContainerIsUndoneByTheUndoAction) {
    Open({{"Mover", 0, 0, 4, 2}, {"Box", 6, 0, 6, 5}});
    PlxMap* map = window->Map();
    SRect const mover = Record("Mover")->BodyFrame();
    SRect const box = Record("Box")->BodyFrame();
    QPoint const at(int(mover.Left()) + 30, int(mover.Top()) + 30);
    QTest::mouseClick(map, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    QPoint const into(int(box.Center().x), int(box.Center().y));
    PressAndDrag(map, at, into - at);
    QTest::mouseRelease(map, Qt::LeftButton, {}, into);
    platform::MainQueue::Get().RunUntilIdle();
    QApplication::processEvents();
    ASSERT_EQ(Note("Mover"), nullptr) << "moved into the container";
    platform::UndoManager::EndEventGroups();
    EXPECT_EQ(window->Document()->UndoManager()->UndoActionName(), "Move");
    QAction* undo = window->ActionNamed("undo:");
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(window->PerformCommand(*undo));
    EXPECT_NE(Note("Mover"), nullptr) << "back among the root's notes";
}
}  // namespace
}  // namespace plx

namespace plx {
namespace {

// Closing the last window of a document with unsaved changes asks once: Save writes the file
// and closes, Don't Save closes and leaves the file, Cancel keeps the window and the changes.
struct CloseCase {
    char const* name;
    platform::DocumentQuestions::CloseAnswer answer;
    bool closes;
    bool saved;
};

class CloseQuestionTest : public RunningWindowFixture,
                          public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, AnEditedDocumentsLastWindowAsksBeforeClosing) {
    CloseCase const& c = GetParam();
    Open({{"Only", 1, 1, 3, 2}});
    std::weak_ptr<PlxDocument> document = window->Document()->shared_from_this();
    QAction* create = window->findChild<QAction*>(QStringLiteral("createNote:"));
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(window->PerformCommand(*create));
    platform::UndoManager::EndEventGroups();
    QApplication::processEvents();
    ASSERT_TRUE(window->Document()->IsDocumentEdited());
    EXPECT_TRUE(window->isWindowModified()) << "the title's edited mark follows a command";
    uint32_t const children = NodeFacade(window->Document()->GetHypertext()->Root()).ChildCount();

    questions.answer = c.answer;
    QAction* close = window->ActionNamed("performClose:");
    ASSERT_NE(close, nullptr);
    close->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(questions.asked, 1);
    EXPECT_EQ(window.isNull(), c.closes);
    EXPECT_EQ(document.expired(), c.closes);
    EXPECT_EQ(app->Controller().Documents().empty(), c.closes);
    std::string const saved = FileText(path);
    // The file holds the new note only when saved.
    std::size_t items = 0;
    for (std::size_t at = saved.find("<item"); at != std::string::npos;
         at = saved.find("<item", at + 1))
        ++items;
    EXPECT_EQ(items, c.saved ? children + 1 : 2u);
    if (!c.closes) {
        EXPECT_TRUE(window->Document()->IsDocumentEdited());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestionTest,
    ::testing::Values(CloseCase{"SaveWritesAndCloses",
                                platform::DocumentQuestions::CloseAnswer::Save, true, true},
                      CloseCase{"DontSaveCloses",
                                platform::DocumentQuestions::CloseAnswer::DontSave, true, false},
                      CloseCase{"CancelKeepsTheWindow",
                                platform::DocumentQuestions::CloseAnswer::Cancel, false, false}),
    test::CaseName());

// An unedited document closes without a question.
TEST_F(RunningWindowTest, AnUneditedDocumentClosesWithoutAsking) {
    Open({{"Only", 1, 1, 3, 2}});
    EXPECT_TRUE(window->close());
    EXPECT_EQ(questions.asked, 0);
}

// Undo with nothing to undo is refused, and its action stays on: a disabled action would hear
// its key no more once there is something to undo.
TEST_F(RunningWindowTest, ARefusedShortcutActionStaysReachable) {
    Open({{"Only", 1, 1, 3, 2}});
    QAction* undo = window->ActionNamed("undo:");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    window->Document()->UndoManager()->RemoveAllActions();
    EXPECT_FALSE(window->PerformCommand(*undo));
    EXPECT_TRUE(undo->isEnabled());
    // A map command without a shortcut shows what validation said.
    QAction* edit = window->ActionNamed("editName:");
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(window->PerformCommand(*edit));
    EXPECT_FALSE(edit->isEnabled());
}

// A second process hands its file to the running one over this user's socket and ends; the
// running one opens it through the document controller. Without a running one nobody takes it.
TEST_F(RunningWindowTest, ASecondProcessHandsItsFilesOver) {
    std::string const runtime = Path("runtime");
    std::filesystem::create_directories(runtime);
    // Made private: only a folder of this user's alone is given the socket.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    QByteArray const before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
    ASSERT_TRUE(PlxApplication::ServerName().startsWith(QString::fromStdString(runtime)))
        << "the socket in the runtime folder the test gave";
    std::string const file = Make("Handed.plx", DocumentFile({{"Handed", 1, 1, 3, 2}}));
    EXPECT_FALSE(PlxApplication::HandOver({QString::fromStdString(file)}));
    ASSERT_TRUE(app->Listen());
    EXPECT_TRUE(PlxApplication::HandOver({QString::fromStdString(file)}));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !app->Controller().Documents().empty(); }, kPatienceMs));
    ASSERT_EQ(app->Controller().Documents().size(), 1u);
    auto document = std::dynamic_pointer_cast<PlxDocument>(app->Controller().Documents().front());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(PlxApplication::WindowsOf(*document).size(), 1u);
    EXPECT_EQ(app->Controller().RecentDocuments().front(), document->FilePath());
    if (before.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", before);
}

// A document "Links": "Start" at the top with a link whose URL is the one Copy Note URL makes for
// "Target", a note inside "Box"; and "Other" beside them.
std::string LinkedDocument() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\" >\n"
           "<item ID=\"1000\" >\n<attribute name=\"Name\" >Links</attribute>\n"
           "<item ID=\"1001\" ><attribute name=\"Name\" >Start</attribute>"
           "<attribute name=\"Creator\" >tester</attribute>"
           "<attribute name=\"Xpos\" >1</attribute><attribute name=\"Ypos\" >1</attribute>"
           "<attribute name=\"Width\" >3</attribute><attribute name=\"Height\" >2</attribute>"
           "</item>\n"
           "<item ID=\"1002\" ><attribute name=\"Name\" >Box</attribute>"
           "<attribute name=\"Xpos\" >6</attribute><attribute name=\"Ypos\" >1</attribute>"
           "<attribute name=\"Width\" >4</attribute><attribute name=\"Height\" >3</attribute>\n"
           "<item ID=\"1003\" ><attribute name=\"Name\" >Target</attribute>"
           "<attribute name=\"Xpos\" >1</attribute><attribute name=\"Ypos\" >1</attribute>"
           "<attribute name=\"Width\" >3</attribute><attribute name=\"Height\" >2</attribute>"
           "</item>\n</item>\n"
           "<item ID=\"1004\" ><attribute name=\"Name\" >Other</attribute>"
           "<attribute name=\"Xpos\" >1</attribute><attribute name=\"Ypos\" >5</attribute>"
           "<attribute name=\"Width\" >3</attribute><attribute name=\"Height\" >2</attribute>"
           "</item>\n</item>\n"
           "<links ><link name=\"\" sourceid=\"1001\" sourcecreator=\"tester\" sstart=\"-1\" "
           "slen=\"0\" style=\"0\" arrowtype=\"0\" "
           "destid=\"0\" URL=\"plenthorn://Links/Box?view=outline+select=1003;\" /></links>\n"
           "</plenthorn>\n";
}

// Follow Link on a note whose link carries the program's own URL leads to the note it names: its
// container shows in a tab of its own and the note is selected, which the saved tab keeps.
TEST_F(RunningWindowTest, AFollowedLinkWithTheProgramsOwnURLSelectsItsNote) {
    OpenFile(LinkedDocument());
    Node* root = window->Document()->GetHypertext()->Root();
    Node* box = nullptr;
    Node* start = nullptr;
    NodeFacade(root).ApplyToChildren([&](Node* child) {
        if (NodeFacade(child).Name() == "Box") box = child;
        if (NodeFacade(child).Name() == "Start") start = child;
    });
    ASSERT_NE(box, nullptr);
    ASSERT_NE(start, nullptr);
    window->Map()->Selector().SetSelection(NodeVector(start));
    QApplication::processEvents();
    std::size_t const tabs = window->TabBar()->TabCount();
    QAction* follow = window->findChild<QAction*>(QStringLiteral("navigateForward:"));
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(window->PerformCommand(*follow));
    QApplication::processEvents();
    EXPECT_EQ(window->Map()->Parent(), box);
    ASSERT_EQ(window->Map()->Selector().SelectedNotes().size(), 1u);
    EXPECT_EQ(NodeFacade(window->Map()->Selector().SelectedNotes().front()).Name(), "Target");
    EXPECT_EQ(window->TabBar()->TabCount(), tabs + 1);
    ActionFor(QKeySequence::Save)->trigger();
    EXPECT_EQ(SavedTabSelection(FileText(path)), "1003 ");
}

// Collects the text of each message box that shows, and closes it, while the test waits.
class MessageCloser {
public:
    MessageCloser() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* each : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(each);
                if (!box || !box->isVisible()) continue;
                texts.push_back(box->text());
                box->done(0);
            }
        });
        timer_.start();
    }
    std::vector<QString> texts;

private:
    QTimer timer_;
};

// What a second process hands over is read with bounds: a name of a million letters is told in a
// short message, and many tab URLs add at most a full bar of tabs, the rest shown in its selected
// tab.
TEST_F(RunningWindowTest, AHandOverIsReadWithBounds) {
    std::string const runtime = Path("runtime");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    test::Environment environment;
    environment.Set("XDG_RUNTIME_DIR", runtime.c_str());
    ASSERT_TRUE(app->Listen());
    MessageCloser closer;
    // (A million letters would fill the socket's buffer before this process, which also takes
    // them, could read.)
    ASSERT_TRUE(PlxApplication::HandOver({QString(100'000, QLatin1Char('a'))}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closer.texts.empty(); }, kPatienceMs));
    ASSERT_EQ(closer.texts.size(), 1u);
    EXPECT_LT(closer.texts.front().size(), 300) << "the name is shortened";
    EXPECT_TRUE(closer.texts.front().contains(QString::fromUtf8("\u2026")));

    std::vector<TopNote> notes;
    for (int i = 0; i < 130; ++i) notes.push_back({"N" + std::to_string(i), 1, 1.0 + 3 * i, 3, 2});
    Open(notes);
    QStringList urls;
    // Each asks for a tab on a note of its own: more than a bar holds.
    for (int i = 0; i < 130; ++i) urls << QStringLiteral("plenthorn://Map/N%1?view=map").arg(i);
    ASSERT_TRUE(PlxApplication::HandOver(urls));
    Node* last = Note("N129");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Map()->Parent() == last; }, kPatienceMs));
    EXPECT_EQ(window->TabBar()->TabCount(), VaskelView::kMostTabs);
    std::size_t views = 0;
    for (QWidget* each : window->findChildren<QWidget*>())
        if (dynamic_cast<VaskelTabView*>(each)) ++views;
    EXPECT_EQ(views, VaskelView::kMostTabs) << "one view a tab";
    EXPECT_EQ(closer.texts.size(), 1u) << "nothing else to tell";
}

// Only so many hand-overs are read at once: connections beyond them are closed at once, and those
// being read go on.
TEST_F(RunningWindowTest, HandOverConnectionsAreBoundedInNumber) {
    std::string const runtime = Path("runtime");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    test::Environment environment;
    environment.Set("XDG_RUNTIME_DIR", runtime.c_str());
    ASSERT_TRUE(app->Listen());
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    for (int i = 0; i < PlxApplication::kMostConnections + 2; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(PlxApplication::ServerName());
        ASSERT_TRUE(silent.back()->waitForConnected(1000));
        QTest::qWait(20);
    }
    auto closed = [&] {
        int count = 0;
        for (auto const& socket : silent)
            if (socket->state() == QLocalSocket::UnconnectedState) ++count;
        return count;
    };
    // Not so long that the connections being read reach their own time limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed() >= 2; },
                                PlxApplication::kHandOverSeconds * 1000 / 2));
    EXPECT_EQ(closed(), 2);
    for (int i = 0; i < PlxApplication::kMostConnections; ++i)
        EXPECT_EQ(silent[static_cast<std::size_t>(i)]->state(), QLocalSocket::ConnectedState) << i;
}

// Words of the command line: a name with a colon is a file where the program started; URLs of
// other schemes are refused, told in one message, and never tried as files.
TEST_F(RunningWindowTest, CommandLineWordsAreFilesHereOrTheProgramsURLs) {
    std::string const folder = Path("started");
    Make("started/a:b.plx", DocumentFile({{"Colon", 1, 1, 3, 2}}));
    Make("started/javascript:alert(1)", DocumentFile({{"Script", 1, 1, 3, 2}}));
    MessageCloser closer;
    app->OpenArguments({"a:b.plx", "javascript:alert(1)", "mailto:someone@example.org"}, folder);
    ASSERT_EQ(app->Controller().Documents().size(), 1u);
    EXPECT_EQ(app->Controller().Documents().front()->FilePath(), folder + "/a:b.plx");
    ASSERT_EQ(closer.texts.size(), 1u) << "one message for both refusals";
    EXPECT_TRUE(closer.texts.front().contains(QStringLiteral("javascript:")));
    EXPECT_TRUE(closer.texts.front().contains(QStringLiteral("mailto:")));
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// The map answers for its view state (expanded notes, a note's font) and opens a further window
// on its own document.
TEST_F(RunningWindowTest, TheMapAnswersForItsViewStateAndOpensFurtherWindows) {
    Open({{"Near", 1, 1, 3, 2}, {"Other", 5, 1, 3, 2}});
    PlxMap* map = window->Map();
    auto* state = dynamic_cast<ViewState*>(map->ViewState());
    ASSERT_NE(state, nullptr);
    state->Expanded(NodeVector(Note("Near")));
    EXPECT_TRUE(map->IsExpanded(Note("Near")));
    EXPECT_FALSE(map->IsExpanded(Note("Other")));
    EXPECT_FALSE(map->IsExpanded(nullptr));
    EXPECT_EQ(map->GetFont(nullptr), nullptr);
    std::shared_ptr<PlatformFont const> font = map->GetFont(Record("Near"));
    EXPECT_EQ(font, state->FontFor(Record("Near")));

    PlxDocument* document = window->Document();
    map->NewWindowFor(nullptr);
    QApplication::processEvents();
    std::vector<PlxWindowController*> const windows = PlxApplication::WindowsOf(*document);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_NE(windows.back(), window.data());
    EXPECT_EQ(windows.back()->Document(), document);
    EXPECT_EQ(windows.back()->Map()->Parent(), document->GetHypertext()->Root());
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// A document made elsewhere that runs a shell command is asked about once, by whichever road it
// was opened: the application's OpenFile, the Open… panel, an "openplenthorn" URL, a second
// process.
// No: the command does not run and the document records an error. Yes: it runs, and the answer
// holds after the document is opened again.
enum class Road { kOpen, kOpenPanel, kURL, kHandOver };

struct RoadCase {
    char const* name;
    Road road;
};

// A window of its own with a trust gate of the test's: it hears of the documents, answers for
// them and their clippings, and reports its refusals into their error lists. What the program
// installs at start-up comes back for the other tests.
class GatedWindowFixture : public RunningWindowFixture {
protected:
    void SetUp() override {
        RunningWindowFixture::SetUp();
        gate = std::make_unique<TrustGate>(Path("trust"));
        TrustGate::HearDocuments(*gate);
        TrustGate::AnswerFor(*gate);
        HypertextError::ReportRefusals(*gate);
    }
    void TearDown() override {
        CloseWindows();
        InstallCoreServices();
        RunningWindowFixture::TearDown();
    }

    std::unique_ptr<TrustGate> gate;
};

class TrustRoadTest : public GatedWindowFixture, public ::testing::WithParamInterface<RoadCase> {
protected:
    void SetUp() override {
        GatedWindowFixture::SetUp();
        gate->SetQuestion([this](std::string const&) {
            ++trustAsked;
            return answer;
        });
        runtime = qgetenv("XDG_RUNTIME_DIR");
        std::filesystem::create_directories(Path("runtime"));
        std::filesystem::permissions(Path("runtime"), std::filesystem::perms::owner_all);
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(Path("runtime")));
    }
    void TearDown() override {
        CloseWindows();
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtime);
        GatedWindowFixture::TearDown();
    }

    // The document opened by the case's road, shown in its window.
    std::shared_ptr<PlxDocument> OpenByRoad(std::string const& file) {
        switch (GetParam().road) {
            case Road::kOpen: {
                std::string error;
                app->OpenFile(file, &error);
                break;
            }
            case Road::kOpenPanel:
                openAnswer = [file](QFileDialog& dialog) {
                    dialog.selectFile(QString::fromStdString(file));
                    static_cast<QDialog&>(dialog).accept();
                };
                app->ActionFor("openDocument:")(nullptr);
                openAnswer = {};
                break;
            case Road::kURL:
                app->HandleURL("openplenthorn://" + file);
                break;
            case Road::kHandOver:
                EXPECT_TRUE(PlxApplication::ServerName().startsWith(
                    QString::fromStdString(Path("runtime"))))
                    << "the socket in the runtime folder the test gave";
                if (!app->Listen()) return nullptr;
                if (!PlxApplication::HandOver({QString::fromStdString(file)})) return nullptr;
                if (!QTest::qWaitFor(
                        [&] { return app->Controller().DocumentForPath(file) != nullptr; },
                        kPatienceMs))
                    return nullptr;
                break;
        }
        auto document =
            std::dynamic_pointer_cast<PlxDocument>(app->Controller().DocumentForPath(file));
        if (document && !PlxApplication::WindowsOf(*document).empty())
            window = PlxApplication::WindowsOf(*document).front();
        return document;
    }
    // Runs a command that leaves the sentinel file, as an agent's action would.
    void RunCommand(std::string const& sentinel) {
        std::filesystem::remove(sentinel);
        Node* runner = Note("Runner");
        ASSERT_NE(runner, nullptr);
        Action::Evaluate(runner, "runCommand(\"touch " + sentinel + "\")");
    }

    TrustGate::Decision answer = TrustGate::Decision::kRefuse;
    int trustAsked = 0;
    QByteArray runtime;
};

TEST_P(TrustRoadTest, ADocumentFromElsewhereIsAskedAboutOnce) {
    std::string const sentinel = Path("sentinel");
    std::string const refused = Make("Refused.plx", DocumentFile({{"Runner", 1, 1, 3, 2}}));
    std::shared_ptr<PlxDocument> document = OpenByRoad(refused);
    ASSERT_NE(document, nullptr);
    RunCommand(sentinel);
    RunCommand(sentinel);
    EXPECT_EQ(trustAsked, 1);
    EXPECT_FALSE(std::filesystem::exists(sentinel));
    // Refusals reach the document's error list through the main queue.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_GE(document->GetHypertext()->ErrorList()->Count(), 1);
    document.reset();
    CloseWindows();

    std::string const allowed = Make("Allowed.plx", DocumentFile({{"Runner", 1, 1, 3, 2}}));
    answer = TrustGate::Decision::kAllow;
    ASSERT_NE(OpenByRoad(allowed), nullptr);
    RunCommand(sentinel);
    EXPECT_EQ(trustAsked, 2);
    EXPECT_TRUE(std::filesystem::exists(sentinel));
    CloseWindows();
    ASSERT_TRUE(app->Controller().Documents().empty());
    // Opened again, it is allowed without a question.
    answer = TrustGate::Decision::kRefuse;
    ASSERT_NE(OpenByRoad(allowed), nullptr);
    RunCommand(sentinel);
    EXPECT_EQ(trustAsked, 2);
    EXPECT_TRUE(std::filesystem::exists(sentinel));
}

INSTANTIATE_TEST_SUITE_P(Roads, TrustRoadTest,
                         ::testing::Values(RoadCase{"OpenedByTheApplication", Road::kOpen},
                                           RoadCase{"ChosenInTheOpenPanel", Road::kOpenPanel},
                                           RoadCase{"OpenedByURL", Road::kURL},
                                           RoadCase{"HandedOverByASecondProcess", Road::kHandOver}),
                         test::CaseName());

}  // namespace
}  // namespace plx

namespace plx {
namespace {

QMenu* MenuNamed(QWidget* parent, char const* name) {
    return parent->findChild<QMenu*>(QString::fromUtf8(name));
}

// Each window has its File and Edit menus, validated as they open: Undo is off with nothing to
// undo, and on again once the menu has gone so that its key still reaches the window. Open
// Recent lists the recent documents, newest first, and opens the one chosen.
TEST_F(RunningWindowTest, TheWindowsMenusAreValidatedAsTheyOpen) {
    std::string const first = Make("First.plx", DocumentFile({{"One", 1, 1, 3, 2}}));
    OpenPath(first);
    QPointer<PlxWindowController> firstWindow = window;
    Open({{"Only", 1, 1, 3, 2}});
    QMenu* file = MenuNamed(window.data(), "File");
    QMenu* edit = MenuNamed(window.data(), "Edit");
    QMenu* recent = MenuNamed(window.data(), "Open Recent");
    ASSERT_TRUE(file && edit && recent);
    QStringList titles;
    for (QAction* item : file->actions())
        if (!item->isSeparator()) titles << item->text();
    EXPECT_EQ(titles, QStringList({"New", "Open…", "Open Recent", "Open Favourite", "Close", "Save",
                                   "Save As…", "Page Setup…", "Print…", "Export",
                                   "Built-in Templates", "Document Settings…", "Quit"}));

    QAction* undo = window->ActionNamed("undo:");
    QAction* save = window->ActionNamed("saveDocument:");
    window->Document()->UndoManager()->RemoveAllActions();
    QMetaObject::invokeMethod(edit, "aboutToShow");
    EXPECT_FALSE(undo->isEnabled());
    QMetaObject::invokeMethod(edit, "aboutToHide");
    EXPECT_TRUE(undo->isEnabled());
    QMetaObject::invokeMethod(file, "aboutToShow");
    EXPECT_TRUE(save->isEnabled());

    QMetaObject::invokeMethod(recent, "aboutToShow");
    QStringList listed;
    for (QAction* item : recent->actions())
        if (!item->isSeparator()) listed << item->text();
    EXPECT_EQ(listed, QStringList({"Map.plx", "First.plx", "Clear Menu"}));

    firstWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(app->Controller().Documents().size(), 1u);
    recent->actions().at(1)->trigger();
    EXPECT_EQ(app->Controller().Documents().size(), 2u);
    EXPECT_NE(app->Controller().DocumentForPath(first), nullptr);

    QMetaObject::invokeMethod(recent, "aboutToShow");
    recent->actions().back()->trigger();
    EXPECT_TRUE(app->Controller().RecentDocuments().empty());
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// Quit closes every window; a document whose question is cancelled keeps its window open.
TEST_F(RunningWindowTest, QuitStopsAtAWindowKeptOpen) {
    OpenPath(Make("Clean.plx", DocumentFile({{"One", 1, 1, 3, 2}})));
    QPointer<PlxWindowController> clean = window;
    Open({{"Only", 1, 1, 3, 2}});
    QAction* create = window->ActionNamed("createNote:");
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(window->PerformCommand(*create));
    platform::UndoManager::EndEventGroups();
    questions.answer = platform::DocumentQuestions::CloseAnswer::Cancel;
    app->Terminate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(questions.asked, 1);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Document()->IsDocumentEdited());
    EXPECT_EQ(app->Controller().Documents().size(), clean.isNull() ? 1u : 2u);
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// Every command of a menu, its submenus' too.
void CollectMenuCommands(QMenu& menu, std::vector<std::string>& into) {
    for (QAction* item : menu.actions()) {
        if (item->menu()) {
            CollectMenuCommands(*item->menu(), into);
            continue;
        }
        std::string const name = platform::Responder::ActionName(*item);
        if (!name.empty()) into.push_back(name);
    }
}

// A menu's titles as a user reads them, without the keys shown beside them.
QStringList MenuTitles(QMenu& menu) {
    QStringList titles;
    for (QAction* item : menu.actions())
        if (!item->isSeparator()) titles << item->text().section(QLatin1Char('\t'), 0, 0);
    return titles;
}

// Every map command a user chooses has its place in the window's menus; those left out are
// keys and arrows the map turns into commands, the font panel's message, and the stamps and
// prototypes, which are chosen by name from items of their own, and Create Adornment, which the
// map's own menu holds.
TEST_F(RunningWindowTest, TheMenuBarHoldsEveryCommandAUserChooses) {
    Open({{"Only", 1, 1, 3, 2}});
    QStringList bar;
    for (QAction* item : window->menuBar()->actions()) bar << item->text();
    EXPECT_EQ(bar,
              QStringList({"File", "Edit", "Note", "Arrange", "View", "Stamps", "Window", "Help"}));
    std::vector<std::string> listed;
    for (QAction* item : window->menuBar()->actions())
        if (item->menu()) CollectMenuCommands(*item->menu(), listed);
    std::vector<std::string> const keysOnly = {
        "moveUpAndExtendSelection:", "moveDownAndExtendSelection:", "moveUp:", "moveRight:",
        "moveLeft:", "pageUp:", "moveDown:", "pageDown:", "moveToEnd:", "moveToStart:",
        "deleteForward:", "changeFont:", "coverPage:", "applyStamp:",
        // The map's own menu holds it; in the map the
        // Note menu's Create Separator reads and acts
        // as Create Adornment.
        "createAdornment:"};
    for (MapViewCommandClass const& command : MapViewCommandClasses()) {
        bool const inMenus =
            std::find(listed.begin(), listed.end(), command.selector) != listed.end();
        bool const keyOnly =
            std::find(keysOnly.begin(), keysOnly.end(), command.selector) != keysOnly.end();
        EXPECT_NE(inMenus, keyOnly) << command.selector;
    }
    // Someone along the chain from the map answers each item's command.
    for (std::string const& name : listed)
        EXPECT_NE(window->Map()->TargetForAction(name), nullptr) << name;
    QMenu* file = window->menuBar()->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    // The favourites and the templates stand in the File menu (the bar's first: this bar has
    // no application menu before it); the templates start with their built-in entries.
    QMenu* favorites = window->MenuTagged(MenuTag::kFavorites);
    QMenu* templates = window->MenuTagged(MenuTag::kTemplates);
    ASSERT_TRUE(favorites && templates);
    EXPECT_TRUE(file->actions().contains(favorites->menuAction()));
    EXPECT_TRUE(file->actions().contains(templates->menuAction()));
    EXPECT_EQ(MenuTitles(*templates), QStringList({"HTML", "OPML", "Scrivener"}));
    QMenu* stamps = window->MenuTagged(MenuTag::kStamps);
    ASSERT_NE(stamps, nullptr);
    EXPECT_EQ(stamps->title(), "Stamps");
    // The keys the map handles itself are shown beside their items, not taken from the map.
    QAction* indent = window->ActionNamed("indentSelectedNotes:");
    ASSERT_NE(indent, nullptr);
    EXPECT_TRUE(indent->shortcut().isEmpty());
    EXPECT_EQ(indent->text(), "Indent\tTab");
}

// Validation titles the items as it opens their menu: the order commands say what they do in
// the view shown, and the tab bar's item what it will do.
TEST_F(RunningWindowTest, ValidationTitlesTheItemsAsTheirMenusOpen) {
    Open({{"First", 1, 1, 3, 2}, {"Second", 6, 1, 3, 2}});
    window->Map()->Selector().SetSelection(NodeVector(Note("First")));
    QMenu* note = MenuNamed(window.data(), "Note");
    ASSERT_NE(note, nullptr);
    QMetaObject::invokeMethod(note, "aboutToShow");
    EXPECT_EQ(window->ActionNamed("moveToFront:")->text(), "Move To Front");
    EXPECT_FALSE(window->ActionNamed("getInfoParent:")->isEnabled()) << "the root shown";
    QMetaObject::invokeMethod(note, "aboutToHide");
    // Inside "First", Get Info is for the container shown.
    window->SetParent(Note("First"));
    QMenu* view = MenuNamed(window.data(), "View");
    ASSERT_TRUE(note && view);
    QMetaObject::invokeMethod(note, "aboutToShow");
    EXPECT_EQ(window->ActionNamed("getInfoParent:")->text(), "Get Info for: First");
    QMetaObject::invokeMethod(note, "aboutToHide");
    QMetaObject::invokeMethod(view, "aboutToShow");
    QAction* tabs = window->ActionNamed("toggleVaskelBar:");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->text(), "Hide Tabs");
    EXPECT_TRUE(tabs->isEnabled());
    QMetaObject::invokeMethod(view, "aboutToHide");
}

// A window whose document has no notes at all: every item the window or its map answers is off
// as its menu opens; the application's own (New, Open…, Quit) stay on.
TEST_F(RunningWindowTest, WithoutAHypertextEveryItemOfTheWindowIsOff) {
    std::shared_ptr<PlxDocument> empty = PlxDocument::Create(
        test::WindowDocumentServices(app->WithOwnParts(Answered(test::TestWindowServices()))));
    auto* manager = static_cast<PlxViewManager*>(empty->ViewManager());
    window = manager->NewWindowController();
    window->LoadWindow();
    // The application's own, Help's included (those it has what they need for here).
    std::vector<std::string> const application = {
        "newDocument:",        "openDocument:", "terminate:",
        "openSampleDocument:", "whatsNew:",     "revealSupportFolder:"};
    std::vector<QMenu*> menus;
    for (QAction* item : window->menuBar()->actions())
        if (item->menu()) menus.push_back(item->menu());
    for (std::size_t i = 0; i < menus.size(); ++i)
        for (QAction* item : menus[i]->actions())
            if (item->menu()) menus.push_back(item->menu());
    int checked = 0;
    for (QMenu* menu : menus) {
        QMetaObject::invokeMethod(menu, "aboutToShow");
        for (QAction* item : menu->actions()) {
            std::string const name = platform::Responder::ActionName(*item);
            // Open Recent is the application's list, its Clear off while the list is empty.
            if (name.empty() || item->menu() || menu->objectName() == "Open Recent") continue;
            bool const ours =
                std::find(application.begin(), application.end(), name) == application.end();
            EXPECT_NE(item->isEnabled(), ours) << name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
    for (QAction* item : window->actions()) EXPECT_FALSE(window->ValidateMenuItem(*item));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A key whose command cannot run now does nothing, and works once it can: Duplicate without a
// selection, then with one.
TEST_F(RunningWindowTest, ARefusedKeyDoesNothingAndWorksOnceItCan) {
    Open({{"Only", 1, 1, 3, 2}});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    QAction* duplicate = window->ActionNamed("duplicate:");
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(duplicate->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    Node* root = window->Document()->GetHypertext()->Root();
    uint32_t const before = NodeFacade(root).ChildCount();
    window->Map()->Selector().SetSelection(NodeVector());
    QTest::keyClick(window->Map(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(NodeFacade(root).ChildCount(), before);
    EXPECT_TRUE(duplicate->isEnabled());
    // The Note menu opened and closed without a selection leaves the key reachable too.
    QMenu* note = MenuNamed(window.data(), "Note");
    QMetaObject::invokeMethod(note, "aboutToShow");
    EXPECT_FALSE(duplicate->isEnabled());
    QMetaObject::invokeMethod(note, "aboutToHide");
    window->Map()->Selector().SetSelection(NodeVector(Note("Only")));
    QTest::keyClick(window->Map(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(NodeFacade(root).ChildCount(), before + 1);
}

// The Stamps menu lists the document's stamps after its fixed entries, follows the document's
// stamps as they change, and applies the one chosen to the selected notes.
TEST_F(RunningWindowTest, TheStampsMenuListsTheDocumentsStampsAndAppliesTheOneChosen) {
    Open({{"Only", 1, 1, 3, 2}, {"Other", 6, 1, 3, 2}});
    Hypertext* notes = window->Document()->GetHypertext();
    notes->GetStamps()->Add(Stamp("Red", "$Color=red"));
    QMenu* stamps = window->MenuTagged(MenuTag::kStamps);
    ASSERT_NE(stamps, nullptr);
    QMetaObject::invokeMethod(stamps, "aboutToShow");
    EXPECT_EQ(MenuTitles(*stamps), QStringList({"Inspect stamps…", "Quickstamp", "Red"}));
    QMetaObject::invokeMethod(stamps, "aboutToHide");
    notes->GetStamps()->Add(Stamp("Blue", "$Color=blue; $Badge = flag"));
    window->Document()->StampsHaveChanged();
    EXPECT_EQ(MenuTitles(*stamps), QStringList({"Inspect stamps…", "Quickstamp", "Red", "Blue"}));

    window->Map()->Selector().SetSelection(NodeVector(Note("Only")));
    QMetaObject::invokeMethod(stamps, "aboutToShow");
    QAction* blue = stamps->actions().back();
    EXPECT_TRUE(blue->isEnabled());
    blue->trigger();
    EXPECT_EQ(NodeFacade(Note("Only")).GetString("Color"), "blue");
    EXPECT_EQ(NodeFacade(Note("Only")).GetString("Badge"), "flag");
    EXPECT_NE(NodeFacade(Note("Other")).GetString("Color"), "blue");
    // A stamp registers no undo step of its own.
    platform::UndoManager::EndEventGroups();
    EXPECT_NE(window->Document()->UndoManager()->UndoActionName(), "Stamp");
}

// Save As writes the notes where the user says; the window then names the new file. A question
// cancelled saves nothing.
TEST_F(RunningWindowTest, SaveAsWritesTheNewFileAndTheWindowFollowsIt) {
    Open({{"Kept", 1, 1, 3, 2}});
    QAction* saveAs = window->ActionNamed("saveDocumentAs:");
    ASSERT_NE(saveAs, nullptr);
    EXPECT_EQ(saveAs->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S));
    std::string const copy = (std::filesystem::path(path).parent_path() / "Copy.plx").string();
    questions.savePath.clear();
    EXPECT_FALSE(window->SaveAs());
    EXPECT_FALSE(std::filesystem::exists(copy));

    questions.savePath = copy;
    saveAs->trigger();
    EXPECT_NE(FileText(copy).find(">Kept<"), std::string::npos);
    EXPECT_EQ(window->Document()->FilePath(), copy);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Copy.plx[*]"));
    EXPECT_FALSE(window->isWindowModified());
}

// A window without a saved frame lies whole on the screen (the test display's is smaller than
// the default frame).
TEST_F(RunningWindowTest, TheDefaultFrameFitsTheScreen) {
    std::shared_ptr<PlxDocument> document = app->NewDocument();
    ASSERT_NE(document, nullptr);
    window = PlxApplication::WindowsOf(*document).front();
    QApplication::processEvents();
    QRect const available = window->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window->geometry()))
        << available.width() << "x" << available.height();
}

// The popover's top-level window: the one that holds the table.
QWidget* PopoverWindow(PlxErrorViewController& errors) { return errors.Table().window(); }

// Reports an error on the note from the worker, as an agent's check would, and waits for it.
void ReportFromWorker(PlxDocument& document, Node* note) {
    std::shared_ptr<platform::DispatchQueue> const worker = document.WorkQueue();
    ASSERT_NE(worker, nullptr);
    Hypertext* notes = document.GetHypertext();
    worker->Async([notes, note] {
        auto error = PlxError::AgentWithoutQuery();
        error->SetNode(note);
        notes->ErrorList()->Add(error);
    });
    worker->Sync([] {});
}

// Errors the worker reports light the window's error button; the button opens the document's
// popover to its left, listing them, and Dismiss takes the selected row's error away for good.
// A revert lets go of the popover with the rows of the notes that went, and a closed window
// leaves the popover neither shown nor holding its button.
TEST_F(RunningWindowTest, ErrorsFromTheWorkerShowBesideTheWindowsButtonUntilDismissed) {
    Open({{"First", 1, 1, 3, 2}, {"Second", 6, 1, 3, 2}});
    PlxDocument& document = *window->Document();
    QToolButton* button = window->ErrorButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    PlxViewManager* manager = PlxViewManager::Of(&document);
    ASSERT_NE(manager, nullptr);
    PlxErrorViewController& errors = manager->Errors();

    ReportFromWorker(document, Note("First"));
    ReportFromWorker(document, Note("Second"));
    EXPECT_FALSE(button->isEnabled()) << "the worker's report reaches the window later";
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->icon().isNull());

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(errors.IsShown());
    QWidget* popover = PopoverWindow(errors);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_LE(popover->geometry().right(), button->mapToGlobal(QPoint(0, 0)).x())
        << "to the left of the button";
    ASSERT_EQ(errors.Table().rowCount(), 2);
    EXPECT_EQ(errors.Table().item(0, 1)->text().toStdString(), errors.RowName(0));
    EXPECT_NE(errors.RowName(0), "");
    QTest::mouseClick(button, Qt::LeftButton);  // shown already: stays as it is
    EXPECT_TRUE(errors.IsShown());

    errors.Table().selectRow(0);
    std::string const kept = errors.RowName(1);
    QTest::mouseClick(&errors.DismissButton(), Qt::LeftButton);
    ASSERT_EQ(errors.Table().rowCount(), 1);
    EXPECT_EQ(errors.RowName(0), kept);
    // Dismissed for good: reported again, it stays away.
    ReportFromWorker(document, Note("First"));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(errors.Table().rowCount(), 1);

    // The notes are read again: the rows named notes that went.
    std::string error;
    ASSERT_TRUE(document.Revert(&error)) << error;
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(errors.IsShown());
    EXPECT_FALSE(popover->isVisible());
    EXPECT_EQ(errors.Table().rowCount(), 0);
    EXPECT_EQ(errors.RowName(0), "");
    EXPECT_FALSE(button->isEnabled());
    // The new notes report to the same popover.
    ReportFromWorker(document, Note("Second"));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(errors.IsShown());
    EXPECT_EQ(errors.Table().rowCount(), 1);

    // A second window of the document lights its own button too; once it has closed, the
    // popover opens beside the first window's button again.
    QPointer<PlxWindowController> first = window;
    PlxWindowController* second = manager->NewWindowFor(nullptr);
    ASSERT_NE(second, nullptr);
    second->show();
    EXPECT_TRUE(second->ErrorButton()->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(errors.ErrorButton(), button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(errors.IsShown());

    std::weak_ptr<PlxDocument> gone = document.shared_from_this();
    CloseWindow();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(gone.expired()) << "the popover went with its document";
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// The Open… command's panel is a file dialog; answered with a file, the document opens through
// the document controller into its window, so the trust gate hears of it as opened. Cancelled,
// nothing opens.
TEST_F(RunningWindowTest, OpenChoosesAFileInItsDialogAndOpensItsDocument) {
    std::string const file = Make("Chosen.plx", DocumentFile({{"Chosen", 1, 1, 3, 2}}));
    platform::Responder::ActionHandler open = app->ActionFor("openDocument:");
    ASSERT_TRUE(open);
    int shown = 0;
    openAnswer = [&shown](QFileDialog& dialog) {
        ++shown;
        dialog.reject();
    };
    open(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(app->Controller().Documents().empty());

    std::vector<std::string> opened;
    PlxDocument::TrustHooks hooks;
    hooks.opened = [&opened](Hypertext const*, std::string const& path) { opened.push_back(path); };
    PlxDocument::SetTrustHooks(std::move(hooks));
    openAnswer = [&shown, file](QFileDialog& dialog) {
        ++shown;
        dialog.selectFile(QString::fromStdString(file));
        static_cast<QDialog&>(dialog).accept();
    };
    open(nullptr);
    openAnswer = {};
    InstallCoreServices();  // the program's own trust hooks come back
    EXPECT_EQ(shown, 2);
    auto document = std::dynamic_pointer_cast<PlxDocument>(app->Controller().DocumentForPath(file));
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(PlxApplication::WindowsOf(*document).size(), 1u);
    EXPECT_TRUE(PlxApplication::WindowsOf(*document).front()->isVisible());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(opened.front()).filename(), "Chosen.plx");
}

// Two applications in one process: each puts its Open… panel and its trust question to the
// answerers its own window services named.
TEST_F(RunningWindowTest, EachApplicationsDialogsGoToItsOwnAnswerers) {
    std::vector<std::string> heard;
    WindowServices services = test::TestWindowServices();
    services.openPanelAnswerer = [&heard](QFileDialog& dialog) {
        heard.emplace_back("their panel");
        dialog.reject();
    };
    services.trustAnswerer = [&heard](QMessageBox& dialog) {
        heard.emplace_back("their question");
        TrustQuestion::RefuseButton(dialog)->click();
    };
    auto other =
        std::make_unique<PlxApplication>(test::PoolDocumentServices(), std::move(services));
    openAnswer = [&heard](QFileDialog& dialog) {
        heard.emplace_back("our panel");
        dialog.reject();
    };
    trustAnswer = [&heard](QMessageBox& dialog) {
        heard.emplace_back("our question");
        TrustQuestion::AllowButton(dialog)->click();
    };
    other->ActionFor("openDocument:")(nullptr);
    app->ActionFor("openDocument:")(nullptr);
    std::string const file = Path("Elsewhere.plx");
    EXPECT_EQ(other->TrustGateQuestion()(file), TrustGate::Decision::kRefuse);
    EXPECT_EQ(app->TrustGateQuestion()(file), TrustGate::Decision::kAllow);
    EXPECT_EQ(heard, (std::vector<std::string>{"their panel", "our panel", "their question",
                                               "our question"}));
    other.reset();
    openAnswer = {};
    trustAnswer = {};
}

// The notes answer their own URLs (the note URL attribute) with the application's maker while
// it lives; an application made and gone meanwhile puts back the one before its own.
TEST_F(RunningWindowTest, NotesAnswerTheirURLsWhileTheApplicationLives) {
    std::shared_ptr<PlxDocument> document = PlxDocument::Create();
    document->InitializeHypertext();
    Hypertext* notes = document->GetHypertext();
    auto url = [notes] {
        ModelHold hold(notes->Lock());
        return NoteServices::NoteURL(notes->Root());
    };
    std::string expected;
    {
        ModelHold hold(notes->Lock());
        expected = PlxURLMaker().ForNote(notes->Root());
    }
    ASSERT_EQ(expected.rfind("plenthorn://", 0), 0u) << expected;
    EXPECT_EQ(url(), expected);
    auto other =
        std::make_unique<PlxApplication>(test::PoolDocumentServices(), test::TestWindowServices());
    EXPECT_EQ(url(), expected);
    other.reset();
    EXPECT_EQ(url(), expected);
    CloseWindows();
    app.reset();
    EXPECT_EQ(url(), "");
    document.reset();
}

// The trust question is a dialog over the document's window that names its file; Allow alone
// lets the command run, Don't Allow and Escape refuse it.
enum class TrustAnswer { kAllow, kRefuse, kEscape };

struct TrustDialogCase {
    char const* name;
    TrustAnswer answer;
    bool runs;
};

class TrustDialogTest : public GatedWindowFixture,
                        public ::testing::WithParamInterface<TrustDialogCase> {
protected:
    void SetUp() override {
        GatedWindowFixture::SetUp();
        gate->SetQuestion(app->TrustGateQuestion());
    }
    void TearDown() override {
        trustAnswer = {};
        GatedWindowFixture::TearDown();
    }
};

TEST_P(TrustDialogTest, TheAnswerDecidesWhetherTheCommandRuns) {
    std::string const file = Make("Elsewhere.plx", DocumentFile({{"Runner", 1, 1, 3, 2}}));
    OpenPath(file);
    std::vector<std::string> texts;
    std::vector<QWidget*> parents;
    trustAnswer = [&](QMessageBox& dialog) {
        texts.push_back(dialog.text().toStdString());
        parents.push_back(dialog.parentWidget());
        switch (GetParam().answer) {
            case TrustAnswer::kAllow:
                TrustQuestion::AllowButton(dialog)->click();
                break;
            case TrustAnswer::kRefuse:
                TrustQuestion::RefuseButton(dialog)->click();
                break;
            case TrustAnswer::kEscape:
                QTest::keyClick(&dialog, Qt::Key_Escape);
                break;
        }
    };
    std::string const sentinel = Path("sentinel");
    Action::Evaluate(Note("Runner"), "runCommand(\"touch " + sentinel + "\")");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts.front().find(file), std::string::npos) << texts.front();
    EXPECT_EQ(parents.front(), window.data()) << "modal to the document's window";
    EXPECT_EQ(std::filesystem::exists(sentinel), GetParam().runs);
    // Asked once: the answer is kept.
    Action::Evaluate(Note("Runner"), "runCommand(\"touch " + sentinel + "\")");
    EXPECT_EQ(texts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, TrustDialogTest,
                         ::testing::Values(TrustDialogCase{"Allow", TrustAnswer::kAllow, true},
                                           TrustDialogCase{"DontAllow", TrustAnswer::kRefuse,
                                                           false},
                                           TrustDialogCase{"Escape", TrustAnswer::kEscape, false}),
                         test::CaseName());

// Notes copied from a document made elsewhere that the user did not allow, pasted into a new
// document made here, come without their code: nothing they carried runs there, and the new
// document's error list says what was left out. The same for another program's clipping.
enum class ClipVia { kThisProgram, kAnotherProgram };

struct PasteTrustCase {
    char const* name;
    ClipVia via;
};

class PasteFromElsewhereTest : public GatedWindowFixture,
                               public ::testing::WithParamInterface<PasteTrustCase> {
protected:
    void SetUp() override {
        GatedWindowFixture::SetUp();
        gate->SetQuestion([this](std::string const&) {
            ++asked;
            return TrustGate::Decision::kRefuse;
        });
    }
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        GatedWindowFixture::TearDown();
    }
    void Drain() {
        for (int i = 0; i < 3; ++i) {
            platform::MainQueue::Get().RunUntilIdle();
            QApplication::processEvents();
        }
    }

    int asked = 0;
};

TEST_P(PasteFromElsewhereTest, BringsNoCodeIntoADocumentMadeHere) {
    std::string const file = Make(
        "Elsewhere.plx",
        RunnerFile({{"Rule", "runCommand(\"touch " + Path("rule.ran") + "\")"},
                    {"DisplayExpression", "runCommand(\"touch " + Path("shown.ran") + "\")"}}));
    OpenPath(file);
    Drain();
    ASSERT_EQ(asked, 1) << "the document's question, answered Don't Allow";
    if (GetParam().via == ClipVia::kThisProgram) {
        window->Map()->Selector().Select(Note("Runner"));
        QAction* copy = window->findChild<QAction*>(QStringLiteral("copy:"));
        ASSERT_NE(copy, nullptr);
        copy->trigger();
    } else {
        std::string clipping;
        {
            Hypertext* document = window->Document()->GetHypertext();
            ModelHold hold(document->Lock());
            clipping = ClippingFormat::Get()->ToClip(document, NodeVector{Note("Runner")});
        }
        auto* data = new QMimeData;  // the clipboard takes it
        data->setData(QString::fromLatin1(Hypertext::ScrapType()),
                      QByteArray::fromStdString(clipping));
        QGuiApplication::clipboard()->setMimeData(data);
    }
    Drain();

    std::shared_ptr<PlxDocument> made = app->NewDocument();
    ASSERT_NE(made, nullptr);
    window = PlxApplication::WindowsOf(*made).front();
    window->show();
    Drain();
    QAction* paste = window->findChild<QAction*>(QStringLiteral("paste:"));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    Drain();
    Node* pasted = Note("Runner");
    ASSERT_NE(pasted, nullptr) << "the note was pasted";
    EXPECT_EQ(pasted->GetString("Rule"), "");
    EXPECT_EQ(pasted->GetString("DisplayExpression"), "");
    // Shown and its rule run in a document made here, it runs nothing.
    {
        ModelHold hold(made->GetHypertext()->Lock());
        EXPECT_EQ(pasted->DisplayName(), "Runner");
        made->GetHypertext()->DoUpdateRule(pasted);
    }
    Drain();
    EXPECT_FALSE(std::filesystem::exists(Path("rule.ran")));
    EXPECT_FALSE(std::filesystem::exists(Path("shown.ran")));
    PlxErrorList* errors = made->GetHypertext()->ErrorList();
    bool said = false;
    for (int i = 0; i < errors->Count(); ++i)
        said = said || errors->Error(i)->GetKind() == PlxError::Kind::kPasteRefused;
    EXPECT_TRUE(said) << "the paste says what it left out";
    EXPECT_EQ(asked, 1);
}

INSTANTIATE_TEST_SUITE_P(Clipboards, PasteFromElsewhereTest,
                         ::testing::Values(PasteTrustCase{"ThisProgram", ClipVia::kThisProgram},
                                           PasteTrustCase{"AnotherProgram",
                                                          ClipVia::kAnotherProgram}),
                         test::CaseName());

// A note of a document made elsewhere shows its name through a command. Laying out the map
// never stops to ask: the note shows its plain name, the question is put once from the event
// loop, and after an Allow the map lays out again with what the command printed.
enum class WhileAsking { kNothing, kHandOverAnotherDocument };

struct LayoutTrustCase {
    char const* name;
    TrustGate::Decision answer;
    WhileAsking meanwhile;
};

class TrustInLayoutTest : public GatedWindowFixture,
                          public ::testing::WithParamInterface<LayoutTrustCase> {
protected:
    void SetUp() override {
        GatedWindowFixture::SetUp();
        gate->SetQuestion([this](std::string const& file) {
            ++asked;
            // A question put while another is open, or from inside a layout, would nest.
            if (++depth > 1 || !TrustGate::MayAsk()) ++nested;
            if (GetParam().meanwhile == WhileAsking::kHandOverAnotherDocument && asked == 1)
                app->HandleURL("openplenthorn://" + other);
            --depth;
            files.push_back(file);
            return GetParam().answer;
        });
    }
    // A document whose one note, "Runner", shows what its command prints.
    std::string Shower(std::string const& name) {
        std::string const command = "touch " + Path(name + ".ran") + "; echo Shown";
        return Make(name + ".plx",
                    RunnerFile({{"DisplayExpression", "runCommand(\"" + command + "\")"}}));
    }
    std::string ShownName() {
        auto controller =
            std::dynamic_pointer_cast<IMapItemController>(Record("Runner")->GetController());
        if (!controller || !controller->MapItem()) return "(no item view)";
        return controller->MapItem()->NameField()->Text();
    }

    std::string other;
    int asked = 0;
    int depth = 0;
    int nested = 0;
    std::vector<std::string> files;
};

TEST_P(TrustInLayoutTest, TheMapIsLaidOutBeforeTheQuestionComesFromTheEventLoop) {
    bool const allowed = GetParam().answer == TrustGate::Decision::kAllow;
    other = Shower("Other");
    std::string const file = Shower("Elsewhere");
    OpenPath(file);
    EXPECT_EQ(asked, 0) << "asked while the window was laid out";
    EXPECT_EQ(ShownName(), "Runner");
    EXPECT_FALSE(std::filesystem::exists(Path("Elsewhere.ran")));

    platform::MainQueue::Get().RunUntilIdle();
    QApplication::processEvents();
    platform::MainQueue::Get().RunUntilIdle();
    ASSERT_GE(files.size(), 1u);
    EXPECT_EQ(files.front(), TrustGate::CanonicalPath(file));
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(std::filesystem::exists(Path("Elsewhere.ran")), allowed);
    // After an Allow the map lays out again and shows what the command printed.
    EXPECT_EQ(ShownName().find("Shown") != std::string::npos, allowed) << ShownName();
    bool const handedOver = GetParam().meanwhile == WhileAsking::kHandOverAnotherDocument;
    // The document handed over meanwhile has its own question, put after the first was answered.
    EXPECT_EQ(asked, handedOver ? 2 : 1);
    if (handedOver) {
        EXPECT_NE(app->Controller().DocumentForPath(other), nullptr);
    }

    // Laid out again, the document is not asked about again.
    window->Map()->MapLayout().UpdateGeometry();
    window->Map()->Redraw();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(asked, handedOver ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TrustInLayoutTest,
    ::testing::Values(
        LayoutTrustCase{"Allow", TrustGate::Decision::kAllow, WhileAsking::kNothing},
        LayoutTrustCase{"DontAllow", TrustGate::Decision::kRefuse, WhileAsking::kNothing},
        LayoutTrustCase{"AllowWithADocumentHandedOverMeanwhile", TrustGate::Decision::kAllow,
                        WhileAsking::kHandOverAnotherDocument}),
    test::CaseName());

// Whatever shows a note never stops to ask the user: opening the window and every way it lays out
// a note whose name runs a command consult the trust answer only where no question may be put.
// (Painting: tests/platform/qt/PViewTest.cpp.)
enum class Showing { kShownName, kItemViewFilledAgain, kViewToldOfAChange };

struct ShowingCase {
    char const* name;
    Showing showing;
};

class LayoutNeverAsksTest : public RunningWindowFixture,
                            public ::testing::WithParamInterface<ShowingCase> {
protected:
    void SetUp() override {
        RunningWindowFixture::SetUp();
        DocumentTrust::Install([this](Hypertext const*) {
            ++consulted;
            if (platform::MayAskUser()) ++couldAsk;
            return false;
        });
    }
    void TearDown() override {
        CloseWindows();
        InstallCoreServices();
        RunningWindowFixture::TearDown();
    }

    int consulted = 0;
    int couldAsk = 0;
};

TEST_P(LayoutNeverAsksTest, TheTrustAnswerIsConsultedWhereNoQuestionMayBePut) {
    OpenPath(Make("Shown.plx", RunnerFile({{"DisplayExpression", "runCommand(\"echo x\")"}})));
    platform::MainQueue::Get().RunUntilIdle();
    Node* runner = Note("Runner");
    ASSERT_NE(runner, nullptr);
    int const before = consulted;
    Hypertext* document = window->Document()->GetHypertext();
    switch (GetParam().showing) {
        case Showing::kShownName: {
            ModelHold hold(document->Lock());
            (void)NodeFacade(runner).DisplayName();
            break;
        }
        case Showing::kItemViewFilledAgain: {
            auto controller =
                std::dynamic_pointer_cast<IMapItemController>(Record("Runner")->GetController());
            ASSERT_TRUE(controller && controller->MapItem());
            controller->MapItem()->UpdateValues();
            break;
        }
        case Showing::kViewToldOfAChange: {
            ModelHold hold(document->Lock());
            StChanges batch(document);
            runner->Set("Color", std::string("red"));
            break;
        }
    }
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_GT(consulted, before) << "the command was evaluated";
    EXPECT_EQ(couldAsk, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LayoutNeverAsksTest,
    ::testing::Values(ShowingCase{"AShownName", Showing::kShownName},
                      ShowingCase{"AnItemViewFilledAgain", Showing::kItemViewFilledAgain},
                      ShowingCase{"AViewToldOfAChange", Showing::kViewToldOfAChange}),
    test::CaseName());

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// Ctrl+W in A shows A's question; Ctrl+Q in B while it waits: the quit waits for A's answer,
// then asks about B, and the program ends only when every document with changes has had its
// answer. Before, the quit closed B and ended the program under A's open question, and A's
// change was lost without a word.
TEST_F(RunningWindowTest, QuitWaitsForTheQuestionAlreadyOpenThenAsksTheRest) {
    std::string const pathA = Make("A.plx", DocumentFile({{"Alpha", 1, 1, 3, 2}}));
    std::string const pathB = Make("B.plx", DocumentFile({{"Beta", 1, 1, 3, 2}}));
    std::string const fileB = FileText(pathB);
    std::vector<QPointer<PlxWindowController>> windows;
    for (std::string const& path : {pathA, pathB}) {
        OpenPath(path);
        windows.emplace_back(window);
        QAction* create = window->ActionNamed("createNote:");
        ASSERT_NE(create, nullptr);
        ASSERT_TRUE(window->PerformCommand(*create));
        platform::UndoManager::EndEventGroups();
        ASSERT_TRUE(window->Document()->IsDocumentEdited());
    }
    // A's question is answered Save, B's Don't Save; while A's waits, the user quits.
    class QuitWhileAsked : public AnsweringQuestions {
    public:
        PlxApplication* app = nullptr;
        std::vector<std::string> order;
        std::size_t openWhileAsked = 0;
        CloseAnswer AskToSaveChanges(platform::Document const& document) override {
            order.push_back(document.DisplayName());
            if (order.size() == 1) {
                app->Terminate();
                openWhileAsked = app->Controller().Documents().size();
            }
            return document.DisplayName() == "A.plx" ? CloseAnswer::Save : CloseAnswer::DontSave;
        }
    } quitting;
    quitting.app = app.get();
    answering = &quitting;
    windows.front()->close();
    for (int i = 0; i < 100 && !app->Controller().Documents().empty(); ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        platform::MainQueue::Get().RunUntilIdle();
    }
    answering = &questions;
    EXPECT_EQ(quitting.openWhileAsked, 2u) << "nothing closed while A's question waited";
    EXPECT_EQ(quitting.order, (std::vector<std::string>{"A.plx", "B.plx"}));
    EXPECT_TRUE(app->Controller().Documents().empty());
    auto items = [](std::string const& text) {
        std::size_t count = 0;
        for (std::size_t at = text.find("<item"); at != std::string::npos;
             at = text.find("<item", at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(items(FileText(pathA)), 3u) << "A's answer saved its new note";
    EXPECT_EQ(FileText(pathB), fileB) << "B's answer left its file as it was";
}

// A quit asked for while a question waits is dropped when that question is cancelled: the
// document stays open, and so does the program.
TEST_F(RunningWindowTest, ACancelledQuestionCancelsTheQuitThatWaitedForIt) {
    Open({{"Only", 1, 1, 3, 2}});
    QAction* create = window->ActionNamed("createNote:");
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(window->PerformCommand(*create));
    platform::UndoManager::EndEventGroups();
    class QuitThenCancel : public AnsweringQuestions {
    public:
        PlxApplication* app = nullptr;
        CloseAnswer AskToSaveChanges(platform::Document const&) override {
            if (++asked == 1) app->Terminate();
            return CloseAnswer::Cancel;
        }
    } cancelling;
    cancelling.app = app.get();
    answering = &cancelling;
    window->close();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    answering = &questions;
    EXPECT_EQ(cancelling.asked, 1);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(app->Controller().Documents().size(), 1u);
}

// The edited mark, the close question and Undo follow one state. A file opened and left alone,
// with or without saved windows, is not edited: no mark, no question, and its bytes stay as they
// were; a command marks it, and so does an undo after a save. Before, restoring the saved
// windows counted as a change (opening and closing asked to save), and a hand-written file
// opened with the mark while Ctrl+W closed it without asking.
struct OpenedCase {
    char const* name;
    bool savedWindows;
    enum class Then { kNothing, kCommand, kUndoAfterSave } then;
    bool edited;
    bool placed = true;  // the notes have their places on the map
};

class OpenedDocumentTest : public RunningWindowFixture,
                           public ::testing::WithParamInterface<OpenedCase> {};

TEST_P(OpenedDocumentTest, TheMarkTheQuestionAndUndoFollowOneState) {
    OpenedCase const& c = GetParam();
    std::string text = DocumentFile({{"Alpha", 1, 1, 3, 2}, {"Beta", 5, 1, 3, 2}});
    if (!c.placed) {
        text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\" >\n"
            "<item ID=\"1000\" >\n<item ID=\"1001\" ><attribute name=\"Name\" >Alpha"
            "</attribute></item>\n<item ID=\"1002\" ><attribute name=\"Name\" >Beta"
            "</attribute></item>\n</item>\n</plenthorn>\n";
    }
    if (c.savedWindows) {
        text.replace(text.find("</plenthorn>"), std::string::npos,
                     "<windows >\n<window bounds=\"Rect[ 10 20 710 520 ]\" ruler=\"0\" >\n"
                     "<tabs ><tab selected=\"1\" viewType=\"0\" ID=\"1000\" /></tabs>\n"
                     "</window>\n</windows>\n</plenthorn>\n");
    }
    OpenFile(text);
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        platform::MainQueue::Get().RunUntilIdle();
    }
    using Then = OpenedCase::Then;
    if (c.then != Then::kNothing) {
        QAction* create = window->ActionNamed("createNote:");
        ASSERT_NE(create, nullptr);
        ASSERT_TRUE(window->PerformCommand(*create));
        platform::UndoManager::EndEventGroups();
    }
    if (c.then == Then::kUndoAfterSave) {
        ASSERT_TRUE(window->PerformCommand(*window->ActionNamed("saveDocument:")));
        ASSERT_FALSE(window->Document()->IsDocumentEdited());
        ASSERT_TRUE(window->PerformCommand(*window->ActionNamed("undo:")));
    }
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        platform::MainQueue::Get().RunUntilIdle();
    }
    std::string const before = FileText(path);
    EXPECT_EQ(window->Document()->IsDocumentEdited(), c.edited);
    EXPECT_EQ(window->isWindowModified(), c.edited);
    questions.answer = platform::DocumentQuestions::CloseAnswer::DontSave;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(questions.asked, c.edited ? 1 : 0);
    EXPECT_EQ(FileText(path), before) << "closing wrote nothing";
    if (c.then == Then::kNothing) {
        EXPECT_EQ(FileText(path), text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, OpenedDocumentTest,
    ::testing::Values(
        OpenedCase{"HandWrittenLeftAlone", false, OpenedCase::Then::kNothing, false},
        OpenedCase{"HandWrittenWithoutPlaces", false, OpenedCase::Then::kNothing, false, false},
        OpenedCase{"WithSavedWindowsLeftAlone", true, OpenedCase::Then::kNothing, false},
        OpenedCase{"AfterACommand", false, OpenedCase::Then::kCommand, true},
        OpenedCase{"UndoneAfterASave", true, OpenedCase::Then::kUndoAfterSave, true}),
    test::CaseName());

// A failed autosave shows in the window as a failed save does, once until one succeeds again;
// the file is not written.
TEST_F(RunningWindowTest, AFailedAutosaveShowsInTheWindowOnce) {
    Set("PLENTHORN_AUTOSAVE_SECONDS", "0.05");
    Open({{"Only", 1, 1, 3, 2}});
    std::string const before = FileText(path);
    QAction* create = window->ActionNamed("createNote:");
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(window->PerformCommand(*create));
    platform::UndoManager::EndEventGroups();
    // The recovery folder cannot be made: a file holds its name.
    Make("support/Autosave Information", "in the way");
    EXPECT_TRUE(platform::MainQueue::Get().RunUntil([&] { return !questions.errors.empty(); },
                                                    std::chrono::milliseconds(kPatienceMs)));
    platform::MainQueue::Get().RunUntil([] { return false; }, std::chrono::milliseconds(300));
    ASSERT_EQ(questions.errors.size(), 1u);
    EXPECT_NE(questions.errors.front().find("recovery copy"), std::string::npos)
        << questions.errors.front();
    EXPECT_EQ(FileText(path), before);
}

// Save As asks in a dialog titled so; the first save of an untitled document asks in one titled
// "Save". Before, both said "Save".
struct SaveDialogCase {
    char const* name;
    char const* command;
    bool untitled;
    char const* title;
};

class SaveDialogTitleTest : public RunningWindowFixture,
                            public ::testing::WithParamInterface<SaveDialogCase> {};

TEST_P(SaveDialogTitleTest, TheDialogSaysWhatItIsFor) {
    // The application's own questions, as the program asks them.
    app.reset();
    app =
        std::make_unique<PlxApplication>(test::PoolDocumentServices(), test::TestWindowServices());
    std::shared_ptr<PlxDocument> document;
    if (GetParam().untitled) {
        document = app->NewDocument();
        ASSERT_NE(document, nullptr);
        window = PlxApplication::WindowsOf(*document).front();
    } else {
        OpenFile(DocumentFile({{"Only", 1, 1, 3, 2}}));
    }
    window->show();
    QApplication::processEvents();
    QString title;
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            if (auto* asked = qobject_cast<QDialog*>(dialog)) asked->reject();
        }
    });
    window->PerformCommand(*window->ActionNamed(GetParam().command));
    EXPECT_EQ(title.toStdString(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SaveDialogTitleTest,
    ::testing::Values(SaveDialogCase{"SaveAs", "saveDocumentAs:", false, "Save As"},
                      SaveDialogCase{"FirstSave", "saveDocument:", true, "Save"}),
    test::CaseName());

}  // namespace
}  // namespace plx
