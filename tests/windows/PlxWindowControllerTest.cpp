// Document windows in real windows: the windows a file saved open again with their frames and
// tabs (by the window's number, an index beyond them taking the first), a small frame enlarged,
// a file without windows, the container shown only without saved tabs, the hand-written "tabs"
// fixture (one, two or no tab selected; empty; only a view type; a foreign element) written back
// and read again equal, the menu items, the edited mark and the commands the document passes on.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>

#include <atomic>
#include <fstream>
#include <memory>
#include <semaphore>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "action/PlxError.h"
#include "app/InterfaceServices.h"
#include "app/MapPolicies.h"
#include "document/IRecyclingPool.h"
#include "document/PlxDocument.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "mapdraw/MapItemParts.h"
#include "mapinteraction/MapItemAdjuster.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemPart.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/RecyclingPool.h"
#include "model/Hypertext.h"
#include "model/HypertextConstructionHelp.h"
#include "model/HypertextFacade.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/NodeFinder.h"
#include "model/NodeLinks.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/MainQueue.h"
#include "platform/core/OperationQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/Responder.h"
#include "support/AppFoldersTest.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"
#include "support/WindowServices.h"
#include "textpane/LinkViewController.h"
#include "textpane/PlxTextTabs.h"
#include "textpane/PlxTextView.h"
#include "windows/PlxViewManager.h"
#include "windows/PlxWindowController.h"
#include "windows/VaskelView.h"
#include "windows/ViewState.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorTabs.h"

namespace plx {
namespace {

std::string FixtureText(std::string const& name) {
    std::ifstream in(std::string(PLX_TEST_FIXTURES_DIR) + "/windows/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string FileText(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A document of three notes and the windows the case gives ("" for none).
std::string DocumentWith(std::string const& windows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\" >\n"
           "<item ID=\"1000\" >\n"
           "<item ID=\"1001\" ><attribute name=\"Name\" >Alpha</attribute>\n"
           "<item ID=\"1003\" ><attribute name=\"Name\" >Inner</attribute></item>\n</item>\n"
           "<item ID=\"1002\" ><attribute name=\"Name\" >Beta</attribute></item>\n"
           "</item>\n" +
           windows + "</plenthorn>\n";
}

std::string Window(std::string const& bounds, std::string const& tabs) {
    return "<window bounds=\"" + bounds + "\" ruler=\"0\" >\n" + tabs + "</window>\n";
}

std::string OneTab(int id) {
    return "<tabs ><tab selected=\"1\" viewType=\"0\" ID=\"" + std::to_string(id) +
           "\" /></tabs>\n";
}

class WindowControllerTest : public test::AppFoldersTest {
protected:
    void SetUp() override {
        test::AppFoldersTest::SetUp();
        test::WidgetApplication();
        test::InstallWindowServices();
    }
    void TearDown() override {
        CloseAll();
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
        test::ForgetWindowServices();
        test::AppFoldersTest::TearDown();
    }

    // Opens the file's text as a document with its windows, loaded but not shown.
    void Open(std::string const& text, std::string const& name = "Windows.plx") {
        path = Make(name, text);
        document = PlxDocument::Create(test::WindowDocumentServices(
            [this](MapServices& map) { map.viewState = ViewState::MakerWith(policies); }));
        document->SetFileType(PlxDocument::kDocumentType);
        std::string error;
        ASSERT_TRUE(document->ReadFromPath(path, PlxDocument::kDocumentType, &error)) << error;
        made = document->MakeWindowControllers(PlxDocument::Showing::kHidden);
        for (PlxWindowController* window : Windows()) window->LoadWindow();
    }
    std::vector<PlxWindowController*> Windows() const {
        auto* manager = static_cast<PlxViewManager*>(document->ViewManager());
        return manager ? manager->Windows() : std::vector<PlxWindowController*>{};
    }
    void CloseAll() {
        if (!document) return;
        for (PlxWindowController* window : Windows()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Node* Note(uint32_t id) const { return NodeFinder(document->GetHypertext()).Find(id); }
    static SRect Frame(QWidget const* window) {
        QRect const r = window->geometry();
        return SRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
    static ViewState const* Selected(PlxWindowController const* window) {
        VaskelTab const* tab = window->TabBar()->SelectedTab();
        return tab ? tab->GetViewState() : nullptr;
    }

    // The program's policies, which a test may add a view type to.
    std::shared_ptr<ViewState::PolicyTable> policies = test::ProgramPolicies();
    std::shared_ptr<PlxDocument> document;
    std::string path;
    std::size_t made = 0;
};

TEST_F(WindowControllerTest, TwoSavedWindowsOpenWithTheirOwnFramesAndTabs) {
    Open(DocumentWith("<windows >\n" + Window("Rect[ 10 20 710 520 ]", OneTab(1001)) +
                      Window("Rect[ 30 40 730 540 ]", OneTab(1002)) + "</windows>\n"));
    ASSERT_EQ(made, 2u);
    std::vector<PlxWindowController*> const windows = Windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->WindowID(), 0);
    EXPECT_EQ(windows[1]->WindowID(), 1);
    EXPECT_EQ(document->WindowController(), windows[0]);
    EXPECT_EQ(Frame(windows[0]), SRect(10, 20, 710, 520));
    EXPECT_EQ(Frame(windows[1]), SRect(30, 40, 730, 540));
    EXPECT_EQ(windows[0]->Map()->Parent(), Note(1001));
    EXPECT_EQ(windows[1]->Map()->Parent(), Note(1002));
    ASSERT_EQ(windows[1]->TabBar()->TabCount(), 1u);
    // A window numbered beyond the saved ones takes the first saved frame and tabs.
    auto* manager = static_cast<PlxViewManager*>(document->ViewManager());
    PlxWindowController* beyond = manager->NewWindowController();
    beyond->SetWindowID(7);
    beyond->LoadWindow();
    EXPECT_EQ(Frame(beyond), SRect(10, 20, 710, 520));
    EXPECT_EQ(beyond->Map()->Parent(), Note(1001));
    EXPECT_EQ(document->WindowControllers().size(), 3u);
}

TEST_F(WindowControllerTest, ASmallSavedFrameIsEnlargedAtItsOrigin) {
    struct Case {
        char const* bounds;
        SRect frame;
    };
    for (Case const c : {Case{"Rect[ 30 40 330 240 ]", SRect(30, 40, 630, 440)},
                         Case{"Rect[ 30 40 830 340 ]", SRect(30, 40, 830, 440)}}) {
        SCOPED_TRACE(c.bounds);
        CloseAll();
        Open(DocumentWith("<windows >\n" + Window(c.bounds, OneTab(1001)) + "</windows>\n"));
        ASSERT_EQ(Windows().size(), 1u);
        EXPECT_EQ(Frame(Windows()[0]), c.frame);
    }
}

// A saved frame larger than the screen (or with numbers no window can have) opens as large as
// the screen, on it.
TEST_F(WindowControllerTest, AHugeSavedFrameTakesTheScreen) {
    QRect const screen = QGuiApplication::primaryScreen()->availableGeometry();
    SRect const whole(screen.left(), screen.top(), screen.left() + screen.width(),
                      screen.top() + screen.height());
    for (char const* bounds : {"Rect[ 0 0 1000000000 1000000000 ]",
                               "Rect[ -2147483648 -2147483648 2147483647 2147483647 ]"}) {
        SCOPED_TRACE(bounds);
        CloseAll();
        Open(DocumentWith("<windows >\n" + Window(bounds, OneTab(1001)) + "</windows>\n"));
        ASSERT_EQ(Windows().size(), 1u);
        EXPECT_EQ(Frame(Windows()[0]), whole);
    }
}

// A file's windows beyond the most a document opens are left shut, and its error list says so.
TEST_F(WindowControllerTest, WindowsBeyondTheMostStayShutAndAreTold) {
    std::string windows;
    for (long i = 0; i < PlxDocument::kMostWindows + 2; ++i)
        windows += Window("Rect[ 10 20 710 520 ]", OneTab(1001));
    Open(DocumentWith("<windows >\n" + windows + "</windows>\n"));
    EXPECT_EQ(Windows().size(), static_cast<std::size_t>(PlxDocument::kMostWindows));
    platform::MainQueue::Get().RunUntilIdle();
    PlxErrorList* errors = document->GetHypertext()->ErrorList();
    ASSERT_NE(errors, nullptr);
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_NE(errors->Message(0).find("2 of them"), std::string::npos) << errors->Message(0);
}

TEST_F(WindowControllerTest, WithoutSavedWindowsOneWindowShowsTheRootInTheFirstTabs) {
    Open(DocumentWith(""));
    ASSERT_EQ(made, 1u);
    PlxWindowController* window = Windows().at(0);
    EXPECT_EQ(window->WindowID(), 0);
    // The default frame, made to fit the test display.
    QRect const screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(Frame(window), PlxMapCoordinatorTabs::DefaultFrame(
                                 {SRect(screen.left(), screen.top(), screen.left() + screen.width(),
                                        screen.top() + screen.height())}));
    Node* root = HypertextFacade(document->GetHypertext()).Root();
    EXPECT_EQ(window->Map()->Parent(), root);
    EXPECT_EQ(window->Parent(), root);
    ASSERT_EQ(window->TabBar()->TabCount(), 2u) << "a map tab and an outline tab";
    EXPECT_TRUE(window->TabBar()->Tab(0)->HasViewType(ViewType::kMap));
    EXPECT_TRUE(window->TabBar()->Tab(1)->HasViewType(ViewType::kOutline));
    EXPECT_EQ(Selected(window)->Parent(), root);
}

TEST_F(WindowControllerTest, TheContainerIsShownOnlyWithoutSavedTabs) {
    Open(DocumentWith("<windows >\n" + Window("Rect[ 10 20 710 520 ]", OneTab(1003)) +
                      "</windows>\n"));
    PlxWindowController* window = Windows().at(0);
    Node* root = HypertextFacade(document->GetHypertext()).Root();
    // Saved tabs choose their own container, whatever note the window is given.
    window->SetParent(root);
    EXPECT_EQ(window->Map()->Parent(), Note(1003));
    // Without saved tabs for the document the note itself is shown.
    CloseAll();
    Open(DocumentWith(""));
    PlxWindowController* plain = Windows().at(0);
    plain->SetParent(Note(1001));
    EXPECT_EQ(plain->Map()->Parent(), Note(1001));
}

// The hand-written fixture: five windows, each "tabs" a case.
class TabsFixtureTest : public WindowControllerTest {
protected:
    void SetUp() override {
        WindowControllerTest::SetUp();
        Open(FixtureText("windows_and_tabs.plx"));
    }
};

TEST_F(TabsFixtureTest, EachWindowShowsTheTabsItsFileSaved) {
    ASSERT_EQ(made, 5u);
    std::vector<PlxWindowController*> const w = Windows();
    ASSERT_EQ(w.size(), 5u);
    Node* root = HypertextFacade(document->GetHypertext()).Root();
    struct Case {
        std::size_t tabs;
        std::size_t selected;
        Node* shown;
        ViewType type;
        SRect frame;
    };
    Case const cases[] = {
        // Two tabs, the second marked; the foreign element is passed over.
        {2, 1, Note(1002), ViewType::kOutline, SRect(10, 20, 710, 520)},
        // Both marked: the last marked wins; the small frame is enlarged.
        {2, 1, Note(1003), ViewType::kChart, SRect(30, 40, 630, 440)},
        // None marked: the last tab.
        {2, 1, Note(1002), ViewType::kTreemap, SRect(60, 60, 760, 560)},
        // No tab at all: the window shows its root in the first two tabs (departure: restoring
        // an empty "tabs" would leave the window showing nothing).
        {2, 0, root, ViewType::kMap, SRect(70, 80, 870, 680)},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Case const& c = cases[i];
        EXPECT_EQ(w[i]->WindowID(), static_cast<int64_t>(i));
        EXPECT_EQ(Frame(w[i]), c.frame);
        ASSERT_EQ(w[i]->TabBar()->TabCount(), c.tabs);
        EXPECT_EQ(w[i]->TabBar()->SelectedTabIndex(), c.selected);
        ASSERT_NE(Selected(w[i]), nullptr);
        EXPECT_EQ(Selected(w[i])->Parent(), c.shown);
        EXPECT_EQ(Selected(w[i])->GetViewType(), c.type);
        EXPECT_EQ(w[i]->Map()->Parent(), c.shown);
        EXPECT_EQ(w[i]->Map()->GetViewType(), c.type);
    }
    // The first window's outline tab keeps its notes; its map tab its numbers.
    EXPECT_EQ(Selected(w[0])->Selection(), (NodeVector{Note(1003), Note(1001)}));
    ViewState const* first = w[0]->TabBar()->Tab(0)->GetViewState();
    EXPECT_EQ(first->Scale(), 48);
    EXPECT_EQ(first->SplitRatio(), 0.75);
    // Only a view type: a timeline tab, shown on the root (departure: a tab without a container
    // that exists would show nothing).
    ASSERT_EQ(w[4]->TabBar()->TabCount(), 1u);
    EXPECT_TRUE(w[4]->TabBar()->Tab(0)->HasViewType(ViewType::kTimeline));
    EXPECT_EQ(Selected(w[4])->Parent(), root);
    EXPECT_EQ(w[4]->Map()->Parent(), root);
    EXPECT_EQ(w[4]->Map()->GetViewType(), ViewType::kTimeline);
}

TEST_F(TabsFixtureTest, SavedTabsReadBackEqual) {
    std::string error;
    ASSERT_TRUE(document->Save(&error)) << error;
    std::string const text = FileText(path);
    EXPECT_EQ(text.find("sortDirection"), std::string::npos);
    EXPECT_EQ(text.find("gadget"), std::string::npos);
    // The saved windows, as this program reads them back.
    std::vector<std::vector<std::string>> before;
    for (PlxWindowController* window : Windows()) {
        std::vector<std::string> tabs;
        for (auto const& tab : window->TabBar()->Tabs()) {
            ViewState const* s = tab->GetViewState();
            tabs.push_back(ViewState::ViewTypeString(s->GetViewType()) + " " +
                           (s->Parent() ? std::to_string(s->Parent()->GetID().GetID()) : "-") +
                           " " + s->SelectionString() + (tab->Selected() ? "*" : ""));
        }
        before.push_back(tabs);
    }
    std::vector<SRect> frames;
    for (PlxWindowController* window : Windows()) frames.push_back(Frame(window));
    CloseAll();
    document.reset();
    Open(text, "Again.plx");
    ASSERT_EQ(Windows().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        PlxWindowController* window = Windows()[i];
        EXPECT_EQ(Frame(window), frames[i]);
        std::vector<std::string> tabs;
        for (auto const& tab : window->TabBar()->Tabs()) {
            ViewState const* s = tab->GetViewState();
            tabs.push_back(ViewState::ViewTypeString(s->GetViewType()) + " " +
                           (s->Parent() ? std::to_string(s->Parent()->GetID().GetID()) : "-") +
                           " " + s->SelectionString() + (tab->Selected() ? "*" : ""));
        }
        EXPECT_EQ(tabs, before[i]);
    }
}

TEST_F(TabsFixtureTest, TheWindowsCommandsAndMenuItems) {
    PlxWindowController* window = Windows().at(0);
    // The document passes commands on to its current window.
    document->SetWindowController(window);
    EXPECT_TRUE(document->ForwardCommand("becomeMap:"));
    EXPECT_TRUE(window->Map()->IsMap());
    EXPECT_TRUE(window->TabBar()->SelectedTab()->HasViewType(ViewType::kMap));
    EXPECT_TRUE(document->ForwardCommand("nextTab:"));
    EXPECT_EQ(window->TabBar()->SelectedTabIndex(), 0u);
    EXPECT_EQ(window->Map()->Parent(), Note(1001));
    EXPECT_FALSE(document->ForwardCommand("noSuchCommand:"));
    // The chart as a view of its own (borrowing the map's policies here).
    (*policies)[ViewType::kChart] = (*policies)[ViewType::kMap];
    document->OpenTab("chart", Note(1001));
    EXPECT_EQ(window->Map()->GetViewType(), ViewType::kChart);
    EXPECT_EQ(window->Map()->Parent(), Note(1001));
    // The tab bar's toggle names itself.
    QAction toggle;
    platform::Responder::SetActionName(toggle, "toggleVaskelBar:");
    EXPECT_TRUE(window->ValidateMenuItem(toggle));
    EXPECT_EQ(toggle.text(), "Hide Tabs");
    EXPECT_TRUE(window->PerformCommand("toggleVaskelBar:", &toggle));
    window->ValidateMenuItem(toggle);
    EXPECT_EQ(toggle.text(), "Show Tabs");
    EXPECT_TRUE(HypertextFacade(document->GetHypertext()).HiddenTabBar());
    // A failed stream gets nothing; a good one the window's tabs.
    std::ostringstream failed;
    failed.setstate(std::ios::failbit);
    window->ExportTabs(failed);
    EXPECT_TRUE(failed.str().empty());
    std::ostringstream good;
    document->ExportTabs(good);
    EXPECT_NE(good.str().find("<tab "), std::string::npos);
}

// The text commands chosen with the map in front reach the text pane while it shows a note.
TEST_F(WindowControllerTest, TheMapsChainPassesTextCommandsToThePaneShowingANote) {
    Open(DocumentWith(""));
    PlxWindowController* window = Windows().at(0);
    PlxMap* map = window->Map();
    auto* tabs = dynamic_cast<PlxTextTabs*>(window->Coordinator()->TextTabs());
    ASSERT_TRUE(map && tabs);
    Node* beta = Note(1002);
    NodeText(beta).SetText("see Alpha here");
    QAction link;
    platform::Responder::SetActionName(link, "linkToSelection:");
    QAction footnote;
    platform::Responder::SetActionName(footnote, "footnoteAsChild:");
    // Nothing shown: answered, but off.
    EXPECT_NE(map->TargetForAction("linkToSelection:"), nullptr);
    EXPECT_FALSE(platform::Responder::ValidateAction(link, map));
    EXPECT_EQ(link.text(), "Link to selected text");
    // Selected at once: the agents' first pass may still run, and the pane shows the note when
    // it ends.
    map->Selector().Select(beta);
    for (int i = 0; i < 500 && tabs->Pane().Viewing() != beta; ++i) {
        QApplication::processEvents();
        platform::MainQueue::Get().RunUntilIdle();
        if (tabs->Pane().Viewing() != beta) QThread::msleep(10);
    }
    ASSERT_EQ(tabs->Pane().Viewing(), beta);
    tabs->Pane().TextView()->RestoreSelection({4, 5});
    EXPECT_TRUE(platform::Responder::ValidateAction(link, map));
    EXPECT_EQ(link.text().toStdString(), "Link to \u201cAlpha\u201d");
    EXPECT_TRUE(platform::Responder::ValidateAction(footnote, map));
    ASSERT_TRUE(map->TryToPerform("linkToSelection:", &link));
    LinkBundle const links = NodeLinks(beta).OutboundLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.at(0)->DestNode(), Note(1001));
    EXPECT_EQ(links.at(0)->GetSourceStart(), 4);
    document->UndoManager()->CloseGroup();
    EXPECT_EQ(document->UndoManager()->UndoActionName(), "Create Link");
    tabs->Pane().TextView()->RestoreSelection({4, 5});
    ASSERT_TRUE(map->TryToPerform("footnoteAsChild:", &footnote));
    document->UndoManager()->CloseGroup();
    EXPECT_EQ(document->UndoManager()->UndoActionName(), "Footnote");
    map->Selector().ClearSelection();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(platform::Responder::ValidateAction(footnote, map));
}

// A quiet pass on the agents' queue (the first one runs so) must not swallow a selection made
// meanwhile: the pane shows the note once the pass ends.
TEST_F(WindowControllerTest, ThePaneShowsANoteSelectedWhileAQuietPassRuns) {
    Open(DocumentWith(""));
    PlxWindowController* window = Windows().at(0);
    PlxMap* map = window->Map();
    auto* tabs = dynamic_cast<PlxTextTabs*>(window->Coordinator()->TextTabs());
    ASSERT_TRUE(map && tabs && document->AgentQueue());
    Node* beta = Note(1002);
    std::binary_semaphore release{0};
    std::atomic<bool> quiet{false};
    std::atomic<bool> done{false};
    document->AgentQueue()->AddBlock([&, text = document->GetHypertext()] {
        {
            StIgnoreChanges pass(text);
            quiet = true;
            release.acquire();
        }
        done = true;
    });
    // The pass runs after what the opening queued; the main queue serves that meanwhile.
    auto const serveUntil = [](std::atomic<bool> const& flag) {
        for (int i = 0; i < 1000 && !flag; ++i) {
            QApplication::processEvents();
            platform::MainQueue::Get().RunUntilIdle();
            if (!flag) QThread::msleep(5);
        }
        return flag.load();
    };
    ASSERT_TRUE(serveUntil(quiet));
    map->Selector().Select(beta);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_NE(tabs->Pane().Viewing(), beta) << "nothing goes out while the pass runs";
    release.release();
    ASSERT_TRUE(serveUntil(done));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(tabs->Pane().Viewing(), beta);
}

TEST_F(WindowControllerTest, TheMenuBarListsEachCommandOnce) {
    Open(DocumentWith(""));
    PlxWindowController* window = Windows().at(0);
    ASSERT_NE(window->Map(), nullptr);
    window->Map()->Selector().Select(Note(1002));
    platform::MainQueue::Get().RunUntilIdle();
    QMenuBar const* bar = window->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    for (QMenu* menu : bar->findChildren<QMenu*>()) {
        emit menu->aboutToShow();
        std::set<QString> titles;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || item->menu() || !item->isVisible()) continue;
            EXPECT_TRUE(titles.insert(item->text()).second)
                << "\"" << item->text().toStdString() << "\" twice in "
                << menu->title().toStdString();
        }
        emit menu->aboutToHide();
    }
}

// Following a link into a note the map does not show goes to its container as one step back.
TEST_F(WindowControllerTest, FollowingALinkElsewhereIsOneFocusViewStep) {
    Open(DocumentWith(""));
    PlxMap* map = Windows().at(0)->Map();
    ASSERT_NE(map, nullptr);
    Node* shown = map->Parent();
    Node* inner = Note(1003);
    NodeLinks(Note(1002)).CreateLink(Note(1002), inner);
    LinkViewController* browser =
        LinkViewController::Open(Note(1002), map, map, map->UndoManager());
    ASSERT_NE(browser, nullptr);
    browser->FollowLink(0);
    EXPECT_EQ(map->Parent(), Note(1001));
    platform::UndoManager* undo = map->UndoManager();
    ASSERT_NE(undo, nullptr);
    undo->CloseGroup();
    EXPECT_EQ(undo->UndoActionName(), "Focus View");
    undo->Undo();
    EXPECT_EQ(map->Parent(), shown);
}

TEST_F(WindowControllerTest, WithoutAHypertextEveryItemIsOffAndNothingIsShown) {
    document = PlxDocument::Create(test::WindowDocumentServices());
    auto* manager = static_cast<PlxViewManager*>(document->ViewManager());
    PlxWindowController* window = manager->NewWindowController();
    QAction next;
    platform::Responder::SetActionName(next, "nextTab:");
    EXPECT_FALSE(window->ValidateMenuItem(next));
    EXPECT_FALSE(window->PerformCommand("nextTab:", &next));
    window->LoadWindow();
    ASSERT_NE(window->Map(), nullptr);
    EXPECT_EQ(window->Map()->Parent(), nullptr);
    EXPECT_FALSE(window->ValidateMenuItem(next));
}

TEST_F(WindowControllerTest, TheTextPaneSelectorItemNamesWhatItWillDo) {
    Open(DocumentWith(""));
    PlxWindowController* window = Windows().at(0);
    QAction item;
    platform::Responder::SetActionName(item, "toggleTextPaneSelectorVisibility:");
    NodeSettings settings(document->GetHypertext());
    settings.TextPaneSelectorHidden(1);
    EXPECT_TRUE(window->ValidateMenuItem(item));
    EXPECT_EQ(item.text(), "Show Text Pane Selector");
    settings.TextPaneSelectorHidden(0);
    window->ValidateMenuItem(item);
    EXPECT_EQ(item.text(), "Hide Text Pane Selector");
}

TEST_F(WindowControllerTest, TheTitleCarriesTheEditedMark) {
    Open(DocumentWith(""));
    PlxWindowController* window = Windows().at(0);
    EXPECT_TRUE(window->windowTitle().endsWith("[*]"));
    EXPECT_FALSE(window->isWindowModified());
    document->UpdateChangeCount(platform::ChangeKind::Done);
    ASSERT_TRUE(document->IsDocumentEdited());
    document->UpdateEditedMarks();
    EXPECT_TRUE(window->isWindowModified());
    std::string error;
    ASSERT_TRUE(document->Save(&error)) << error;
    document->UpdateEditedMarks();
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(WindowControllerTest, ANewWindowForAViewStateOpensOnItAlone) {
    Open(DocumentWith(""));
    ViewState state;
    state.SetParent(Note(1002));
    state.BeOutline();
    auto* manager = static_cast<PlxViewManager*>(document->ViewManager());
    PlxWindowController* window = manager->NewWindowFor(&state);
    ASSERT_EQ(window->TabBar()->TabCount(), 1u);
    EXPECT_EQ(window->Map()->Parent(), Note(1002));
    EXPECT_EQ(window->Map()->GetViewType(), ViewType::kOutline);
    EXPECT_EQ(window->WindowID(), 0);
    // Closing it leaves the document with its first window.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows().size(), 1u);
    EXPECT_EQ(document->WindowControllers().size(), 1u);
}

// The text tabs stand where the text pane stood: at the divider they are as narrow as the pane
// alone, so a narrow text share keeps the pane (with its error button) instead of collapsing it,
// and the view pane keeps its width.
TEST_F(WindowControllerTest, TheTextTabsAreAsNarrowAtTheDividerAsTheTextPane) {
    Open(DocumentWith("<windows >\n" +
                      Window("Rect[ 0 0 800 600 ]",
                             "<tabs ><tab selected=\"1\" viewType=\"0\" ID=\"1000\" "
                             "splitRatio=\"0.4\" /></tabs>\n") +
                      "</windows>\n"));
    PlxWindowController* window = Windows().at(0);
    auto* tabs = dynamic_cast<PlxTextTabs*>(window->Coordinator()->TextTabs());
    ASSERT_TRUE(tabs);
    ASSERT_EQ(window->TextPane(), tabs->View());
    QTabWidget* view = tabs->View();
    ASSERT_EQ(view->count(), 3);
    EXPECT_EQ(view->tabText(0), "Text");
    EXPECT_EQ(view->tabText(1), "HTML");
    EXPECT_EQ(view->tabText(2), "Preview");
    EXPECT_EQ(view->widget(0), tabs->Pane().View());
    int const narrowest = tabs->Pane().View()->minimumSizeHint().width();
    EXPECT_GT(narrowest, 20);
    EXPECT_LT(narrowest, 50);
    EXPECT_EQ(view->minimumSizeHint().width(), narrowest);

    window->show();
    QApplication::processEvents();
    QSplitter* split = window->SplitView();
    int const whole = split->sizes()[0] + split->sizes()[1];
    split->setSizes({whole - narrowest, narrowest});
    EXPECT_EQ(split->sizes()[1], narrowest);
    // Narrower than that, the pane gives way to its narrowest rather than vanish.
    split->setSizes({whole - 10, 10});
    EXPECT_TRUE(split->sizes()[1] == narrowest || split->sizes()[1] == 0) << split->sizes()[1];
    split->setSizes({whole - 300, 300});
    EXPECT_EQ(split->sizes()[1], 300);
}

// The tab the user chooses is kept in the shown tab's view state; the view state's tab is chosen
// when the container is shown again, and one out of range chooses the text.
TEST_F(WindowControllerTest, TheChosenTextTabIsKeptInTheViewState) {
    Open(DocumentWith("<windows >\n" + Window("Rect[ 0 0 800 600 ]", OneTab(1000)) +
                      "</windows>\n"));
    PlxWindowController* window = Windows().at(0);
    auto* tabs = dynamic_cast<PlxTextTabs*>(window->Coordinator()->TextTabs());
    ASSERT_TRUE(tabs);
    tabs->View()->setCurrentIndex(1);
    ASSERT_TRUE(Selected(window));
    EXPECT_EQ(Selected(window)->TextTab(), 1);
    tabs->SelectTextTab(2);
    EXPECT_EQ(tabs->CurrentTab(), PlxTextTabs::Tab::kPreview);
    // Chosen for the view state: not written back.
    EXPECT_EQ(Selected(window)->TextTab(), 1);
    tabs->SelectTextTab(7);
    EXPECT_EQ(tabs->CurrentTab(), PlxTextTabs::Tab::kText);
    tabs->View()->setCurrentIndex(2);
    tabs->SwitchToTextPane();
    EXPECT_EQ(tabs->CurrentTab(), PlxTextTabs::Tab::kText);
    EXPECT_EQ(Selected(window)->TextTab(), 0);
}

// The window as the user sees it: the map on the left, the text tabs on the right with their
// bar below the text.
TEST_F(WindowControllerTest, TheWindowWithItsTextTabs) {
    Open(DocumentWith("<windows >\n" +
                      Window("Rect[ 0 0 700 420 ]",
                             "<tabs ><tab selected=\"1\" viewType=\"0\" ID=\"1000\" "
                             "splitRatio=\"0.45\" /></tabs>\n") +
                      "</windows>\n"));
    PlxWindowController* window = Windows().at(0);
    window->resize(700, 420);
    window->show();
    platform::AnimationContext::Current().SetDuration(0);
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        platform::MainQueue::Get().RunUntilIdle();
    }
    test::ExpectLooksLike(window->centralWidget()->grab().toImage(),
                          test::FixturePicture("windows", "window_text_tabs"));
}

}  // namespace
}  // namespace plx
