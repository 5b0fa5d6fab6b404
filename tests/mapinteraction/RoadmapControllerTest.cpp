// The link roadmap: its two lists and their titles, the prototype-links check box, travelling
// along a row, a note deleted under an open roadmap (which then shows nothing), the "roadmap:"
// command, and a picture of the roadmap as it is painted.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QPointer>
#include <QTest>

#include <memory>
#include <string>

#include "editing/BundleDeleteAction.h"
#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewControllerRoadmap.h"
#include "mapinteraction/RoadmapController.h"
#include "mapview/ChangeableWindow.h"
#include "mapview/ILinkRow.h"
#include "mapview/MapServices.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapSelector.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/NodeLinks.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"
#include "platform/qt/TopLevelWindow.h"
#include "support/PixelCompare.h"
#include "support/PlxMapTestApi.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using mapkit::MapFixture;

// Every test gets a roadmap of its own, made directly. It is not the shared one that
// RoadmapController::Current() returns, which only the tests going through the command or Open
// bring into being.
class RoadmapControllerTest : public MapFixture {
protected:
    // The base fixture comes first because it supplies the map and the notes. The map starts in
    // `container`, so a later change of map->Parent() shows that a travel moved it.
    void SetUp() override {
        MapFixture::SetUp();
        Show(container);
        roadmap = std::make_unique<RoadmapController>();
        roadmap->SetMapView(map);
    }
    // Undoes SetUp in reverse: a shared roadmap left by a test is closed, then this fixture's own
    // is released, both before the base fixture takes down the map they were given.
    void TearDown() override {
        RoadmapController::CloseCurrent();
        roadmap.reset();
        MapFixture::TearDown();
    }
    // child → grandchild, child → other, child → the web, other → child; `other` is a
    // prototype of grandchild through a prototype link.
    void Link() {
        // With these links child has three outbound links, one of them to the web, and one
        // inbound. The lists are therefore expected to hold 2 and 1 rows.
        NodeLinks(child).CreateLink(child, grandchild, "agrees");
        NodeLinks(child).CreateLink(child, other);
        // A web link is an ordinary record with a url set. Its destination is the root, which is
        // why the first test finds it again among the root's inbound links.
        LinkRecord web(child, root);
        web.url = "https://example.org/a";
        NodeLinks(child).CreateLink(web);
        NodeLinks(other).CreateLink(other, child, "cites");
    }
    // Asks the model for the title of column 0, the text the table paints in its header, so a test
    // checks the count as the user would see it.
    std::string Header(QTableView* table) {
        return table->model()
            ->headerData(0, Qt::Horizontal, Qt::DisplayRole)
            .toString()
            .toStdString();
    }

    std::unique_ptr<RoadmapController> roadmap;
};

TEST_F(RoadmapControllerTest, ListsLinksWithoutWebLinksAndCountsThemInTheTitles) {
    Link();
    // Loads both lists for child. The references taken below stay on this roadmap's own models,
    // whatever the second roadmap does.
    roadmap->For(child, nullptr);
    EXPECT_EQ(roadmap->NameField()->text().toStdString(), "child");
    auto& outbound = roadmap->OutboundController();
    ASSERT_EQ(outbound.rowCount(), 2);
    EXPECT_EQ(outbound.RowText(0), "grandchild");
    EXPECT_EQ(outbound.RowText(1), "other");
    EXPECT_EQ(Header(roadmap->OutboundTable()), "Outbound Links (2)");
    auto& inbound = roadmap->InboundController();
    ASSERT_EQ(inbound.rowCount(), 1);
    EXPECT_EQ(inbound.RowText(0), "other");
    EXPECT_EQ(Header(roadmap->InboundTable()), "Inbound Links (1)");
    // The list behind the rows leaves the web link out too: 2 of child's 3 outbound links.
    EXPECT_EQ(roadmap->OutboundLinks().size(), 2u);
    // A web link arrives at the root: its row names the address.
    RoadmapController atRoot;
    atRoot.SetMapView(map);
    atRoot.For(root, nullptr);
    ASSERT_EQ(atRoot.InboundController().rowCount(), 1);
    EXPECT_EQ(atRoot.InboundController().RowText(0), "(web link) https://example.org/a");
    // Rows outside the list are blank.
    EXPECT_EQ(outbound.RowText(2), "");
    // -1 is the row number Qt uses for an invalid index, so it has to give null and not reach into
    // the list.
    EXPECT_EQ(outbound.OtherEnd(-1), nullptr);
}

TEST_F(RoadmapControllerTest, PrototypeLinksAreListedOnlyWithTheCheckBoxOnWhichTheDocumentKeeps) {
    // The prototype link points at child, so it can appear only in the inbound list. The plain
    // link to `other` is outbound and leaves that count alone.
    NodeLinks(grandchild).CreateLink(grandchild, child, "prototype");
    NodeLinks(child).CreateLink(child, other);
    roadmap->For(child, nullptr);
    EXPECT_FALSE(roadmap->PrototypeLinkButton()->isChecked());
    EXPECT_EQ(roadmap->InboundController().rowCount(), 0);
    // click() acts as a user's click does: it toggles the box and emits clicked, which
    // setChecked() would not. The setting and the list must both follow from it.
    roadmap->PrototypeLinkButton()->click();
    EXPECT_TRUE(NodeLinks(child).RoadmapHasPrototypeLinks());
    ASSERT_EQ(roadmap->InboundController().rowCount(), 1);
    EXPECT_EQ(roadmap->InboundController().RowText(0), "grandchild");
    // A new roadmap starts from the document's setting.
    RoadmapController next;
    next.SetMapView(map);
    next.For(child, nullptr);
    EXPECT_TRUE(next.PrototypeLinkButton()->isChecked());
    EXPECT_EQ(next.InboundController().rowCount(), 1);
}

TEST_F(RoadmapControllerTest, TravellingAnInboundRowShowsTheSourceAndSelectsItInItsContainer) {
    Link();
    roadmap->For(child, nullptr);
    // Inbound row 0 is other → child, so the far end is the link's source. Travelling by the
    // destination would stay on child.
    roadmap->FollowLink(RoadmapDirection::kInbound, 0);
    EXPECT_EQ(roadmap->GetNode(), other);
    EXPECT_EQ(roadmap->NameField()->text().toStdString(), "other");
    // The lists were reloaded for `other`, whose one outbound link is the one back to child.
    EXPECT_EQ(Header(roadmap->OutboundTable()), "Outbound Links (1)");
    // The map was showing `container`. It has to move to the root, where `other` lives, before
    // `other` can be selected there.
    EXPECT_EQ(map->Parent(), root);
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector(other));
    // No row: nothing.
    roadmap->FollowLink(RoadmapDirection::kOutbound, -1);
    EXPECT_EQ(roadmap->GetNode(), other);
}

TEST_F(RoadmapControllerTest, ADoubleClickOnAnOutboundRowTravelsToItsDestination) {
    Link();
    roadmap->For(child, nullptr);
    QWidget* view = roadmap->View();
    // The widget counts as shown and gets its layout, which visualRect() needs, but no window
    // appears on the screen.
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    QTableView* table = roadmap->OutboundTable();
    // Row 1 is child → other. The rectangle is in viewport coordinates, so the mouse events go to
    // the viewport and not to the table.
    QRect const row = table->visualRect(table->model()->index(1, 0));
    // A Qt item view takes a double click as a plain press unless the same index was pressed
    // before, so a single click goes first.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(roadmap->GetNode(), other);
    EXPECT_EQ(roadmap->InboundController().RowText(0), "child");
}

// Departure: the roadmap looks its note up before every reload, travel and switch, rather than
// reading a note that may have been deleted while it was open; it then shows nothing, and
// travelling from it goes nowhere.
TEST_F(RoadmapControllerTest, ANoteDeletedUnderTheRoadmapShowsNothing) {
    Link();
    roadmap->For(other, nullptr);
    ASSERT_EQ(roadmap->OutboundController().rowCount(), 1);
    Node* parentBefore = map->Parent();
    // The note is deleted behind the roadmap's back, with its row still loaded. Row 0 was valid at
    // the last load, so the travel below must notice that the note itself is gone.
    BundleDeleteAction(NodeVector{other}).Redo();
    roadmap->FollowLink(RoadmapDirection::kOutbound, 0);
    EXPECT_EQ(roadmap->GetNode(), nullptr);
    EXPECT_EQ(roadmap->OutboundController().rowCount(), 0);
    EXPECT_EQ(roadmap->InboundController().rowCount(), 0);
    EXPECT_EQ(roadmap->NameField()->text().toStdString(), "");
    // Without a note the title has no count at all, not "(0)".
    EXPECT_EQ(Header(roadmap->OutboundTable()), "Outbound Links");
    EXPECT_EQ(map->Parent(), parentBefore);
    // The reload and then the check box are tried on the emptied roadmap as well, since each of
    // them looks the note up by its own path.
    roadmap->ItemHasMoved();
    EXPECT_EQ(roadmap->InboundController().rowCount(), 0);
    roadmap->PrototypeLinkButton()->click();
    EXPECT_EQ(roadmap->OutboundLinks().size(), 0u);
}

TEST_F(RoadmapControllerTest, TheCommandIsEnabledForOneSelectedNoteAndOpensItsRoadmap) {
    Link();
    PlxMapViewController commands(PlxMapViewController::Made::kForTest);
    commands.SetMapView(map);
    QAction item;
    platform::Responder::SetActionName(item, "roadmap:");
    // Nothing is selected yet, so the command has no note to be about.
    EXPECT_FALSE(commands.ValidateMenuItem(item));
    Record(child, true);
    commands.Select(child);
    EXPECT_TRUE(commands.ValidateMenuItem(item));
    // The command opens the shared roadmap, not the fixture's, so it is reached through Current()
    // and closed in TearDown.
    commands.Dispatch("roadmap:", nullptr);
    RoadmapController* open = RoadmapController::Current();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetNode(), child);
    EXPECT_EQ(open->OutboundController().rowCount(), 2);
    // `commands` is a local that goes before the fixture's map does, so it lets go of the map
    // first.
    commands.SetMapView(nullptr);
}

// Dragged off, the roadmap lives on in a window of its own 555 by 272 that reloads its lists as
// the document changes; Open keeps it no longer.
TEST_F(RoadmapControllerTest, TornOffItLivesInItsWindowAndFollowsTheDocument) {
    Link();
    QWidget anchor;
    anchor.setGeometry(50, 50, 100, 40);
    anchor.show();
    RoadmapController* open = RoadmapController::Open(child, &anchor, map);
    ASSERT_NE(open->GetPopover(), nullptr);
    // QPointer turns null if the window is destroyed, so the checks below cannot read a dead
    // widget.
    QPointer<QWidget> window = open->GetPopover()->Detach(QPoint(30, 40));
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window.data(), static_cast<QWidget*>(open->DetachedWindow()));
    // The place comes from the point given to Detach, the size from the roadmap's tear-off size.
    EXPECT_EQ(window->geometry(), QRect(30, 40, 555, 272));
    EXPECT_EQ(window->windowTitle().toStdString(), "child");
    // Work put off to the main queue has to run before the change of owner can be seen.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(RoadmapController::Current(), nullptr) << "the window keeps it";
    EXPECT_TRUE(open->View()->isVisible());
    // The new link makes three listed rows: grandchild, other and container, with the web link
    // still left out. Nobody calls the roadmap; the queue is run so that the reload can happen.
    NodeLinks(child).CreateLink(child, container);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(open->OutboundController().rowCount(), 3);
    // The window keeps the roadmap now and Current() is null, so CloseCurrent() in TearDown would
    // not reach it. `open` must not be used after this.
    platform::DeleteTopLevelWindow(window);
}

class RoadmapCommandTest : public commandkit::CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        Show(container);
    }
    void TearDown() override {
        RoadmapController::CloseCurrent();
        CommandFixture::TearDown();
    }
    // Null can mean no target or a command of another type. The non-null results expected in the
    // same test show that the cast itself works.
    Node* Target() {
        auto* command = dynamic_cast<PlxMapViewControllerRoadmap*>(ours->CommandFor("roadmap:"));
        return command ? command->Target() : nullptr;
    }
};

TEST_F(RoadmapCommandTest, IsAboutTheSelectionOrInTheTreemapTheContextualClick) {
    // With nothing selected the command falls back to the note the map shows.
    EXPECT_EQ(Target(), container);
    SelectInOrder({child});
    EXPECT_EQ(Target(), child);
    Node* clicked = Note("clicked", 4, 4, 2, 1);
    Become(commandkit::View::kTreemap);
    // Child is selected again after the switch, so the null target below means that a treemap
    // ignores the selection, not that the selection is empty.
    SelectInOrder({child});
    EXPECT_EQ(Target(), nullptr);
    ours->SetMenuClickNote(clicked);
    EXPECT_EQ(Target(), clicked);
    // Gone from the document: nothing to show.
    BundleDeleteAction(NodeVector{clicked}).Redo();
    EXPECT_EQ(Target(), nullptr);
}

// The rows the map's services make: each shows its link from the right end, and only the
// selected row is styled selected.
class RecordingRow : public QWidget, public ILinkRow {
public:
    // The row is widget and interface in one object, which lets the test cast the widgets from
    // Rows() back to RecordingRow.
    QWidget& Widget() override { return *this; }
    void ShowLink(plx::Link* link, bool inbound) override {
        shown = link;
        this->inbound = inbound;
    }
    void SetSelectedStyle(bool on) override { selected = on; }

    // Borrowed from the roadmap's list; the row does not own the link.
    plx::Link* shown = nullptr;
    bool inbound = false;
    bool selected = false;
};

TEST_F(RoadmapControllerTest, RowsAreTheMapsLinkRowsWhenItMakesThem) {
    Link();
    int made = 0;
    // The maker must be replaced before For(), which is when the rows are made. It counts its
    // calls: two outbound rows and one inbound give 3.
    test::PlxMapTestApi(*map).Services().linkRow = [&made](IconPolicyMaker const&) {
        ++made;
        return std::make_unique<RecordingRow>();
    };
    roadmap->For(child, nullptr);
    EXPECT_EQ(made, 3);
    auto const& outbound = roadmap->Rows(RoadmapDirection::kOutbound);
    auto const& inbound = roadmap->Rows(RoadmapDirection::kInbound);
    ASSERT_EQ(outbound.size(), 2u);
    ASSERT_EQ(inbound.size(), 1u);
    auto* first = dynamic_cast<RecordingRow*>(outbound[0]);
    auto* back = dynamic_cast<RecordingRow*>(inbound[0]);
    ASSERT_TRUE(first && back);
    EXPECT_EQ(first->shown->DestNode(), grandchild);
    EXPECT_FALSE(first->inbound);
    EXPECT_EQ(back->shown->SourceNode(), other);
    EXPECT_TRUE(back->inbound);
    // The table's own text stays out from under the rows; the model still knows it.
    EXPECT_FALSE(roadmap->OutboundController()
                     .data(roadmap->OutboundController().index(0, 0), Qt::DisplayRole)
                     .isValid());
    EXPECT_EQ(roadmap->OutboundController().RowText(0), "grandchild");
    // Selecting in the table must reach the row widgets: row 1 takes the selected style and row 0
    // stays plain.
    roadmap->OutboundTable()->selectRow(1);
    EXPECT_FALSE(first->selected);
    EXPECT_TRUE(dynamic_cast<RecordingRow*>(outbound[1])->selected);
    // A reload makes the rows again.
    roadmap->ItemHasMoved();
    // Three more rows on top of the first three. The row pointers taken above belong to the
    // earlier load and are not used past this reload.
    EXPECT_EQ(made, 6);
}

TEST_F(RoadmapControllerTest, LooksAsDrawn) {
    Link();
    roadmap->For(child, nullptr);
    QWidget* view = roadmap->View();
    // The picture is compared at the tear-off size, so the view is fixed to it before it is shown
    // and laid out.
    view->resize(RoadmapController::kTearOffContentRect.size());
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    test::ExpectLooksLike(view->grab().toImage(),
                          test::FixturePicture("mapinteraction", "roadmap"));
}

}  // namespace
}  // namespace plx
