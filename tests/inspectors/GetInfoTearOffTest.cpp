// Get Info dragged off into a window: the same panel, the title "<panel>: <note>", the frame from
// the data pane (at least 600 wide, 60 taller), the window registered with its document while it
// is open and unregistered when it closes, closed with its note (deleted, or hidden by a worker)
// and with its document, and living on after the popover's controller has gone.

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "inspectors/GetInfoFixture.h"
#include "model/Change.h"
#include "model/HypertextFacade.h"
#include "model/NodeText.h"
#include "support/CaseName.h"

namespace plx {
namespace {

class GetInfoTornOff : public test::GetInfoFixture {
protected:
    bool Registered(ChangeableWindow* window) const {
        return document->WindowValet().WindowFor(note) == window && window->Changeable() &&
               hypertext->Changes()->HasView(window->Changeable());
    }
};

TEST_F(GetInfoTornOff, TheWindowKeepsThePanelAndNamesItAndTheNote) {
    Store("info");
    InfoController& shown = Open(note);
    ChangeableWindow* window = TearOff();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(shown.PopoverShown());
    EXPECT_TRUE(shown.GetPopover()->IsDetached());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "info: Letter");
    InfoTearOffController* torn = shown.DetachedController();
    EXPECT_EQ(torn->SelectedPanel(), 3);
    EXPECT_EQ(torn->CurrentPanel(), torn->Panels()->PanelWithName("info"));
    EXPECT_NE(torn->Panels(), shown.Panels()) << "a registry of its own";
    // Torn off, the popover keeps its panels until the window closes.
    EXPECT_FALSE(shown.Panels()->PopoverHasClosed());
    EXPECT_EQ(window->geometry().topLeft(), QPoint(300, 200));
}

struct TearOffSizeCase {
    char const* label;
    QSize dataPane;
    QSize window;
};

class GetInfoTearOffSize : public test::GetInfoFixture,
                           public ::testing::WithParamInterface<TearOffSizeCase> {};

TEST_P(GetInfoTearOffSize, AtLeast600WideAnd60Taller) {
    InfoController& shown = Open(note);
    shown.DataPane()->resize(GetParam().dataPane);
    EXPECT_EQ(shown.TearOffContentRect()->size(), GetParam().window);
    ChangeableWindow* window = TearOff();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), GetParam().window);
}

TearOffSizeCase const kTearOffSizes[] = {
    {"narrow", {400, 300}, {600, 360}},
    {"wide", {700, 250}, {700, 310}},
    {"exactly_600", {600, 200}, {600, 260}},
};
INSTANTIATE_TEST_SUITE_P(Sizes, GetInfoTearOffSize, ::testing::ValuesIn(kTearOffSizes),
                         test::CaseName());

TEST_F(GetInfoTornOff, ClosingTheWindowUnregistersIt) {
    Open(note);
    ChangeableWindow* window = TearOff();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Registered(window));
    ChangeableView* adapter = window->Changeable();
    window->close();
    EXPECT_EQ(document->WindowValet().WindowFor(note), nullptr);
    EXPECT_FALSE(hypertext->Changes()->HasView(adapter));
    EXPECT_EQ(info->DetachedController()->Panels(), nullptr) << "its panels let go";
    EXPECT_EQ(info->Panels(), nullptr);
}

TEST_F(GetInfoTornOff, DeletingTheNoteClosesAndUnregistersTheWindow) {
    Open(note);
    ChangeableWindow* window = TearOff();
    ASSERT_NE(window, nullptr);
    ChangeableView* adapter = window->Changeable();
    Hide(note);
    Settle();
    EXPECT_TRUE(windows.back().isNull() || !windows.back()->isVisible());
    EXPECT_EQ(document->WindowValet().WindowFor(note), nullptr);
    EXPECT_FALSE(hypertext->Changes()->HasView(adapter));
}

// An agent's worker hides the shown alias: the window closes on the main thread.
TEST_F(GetInfoTornOff, AWorkerHidingTheAliasClosesTheWindowOnTheMainThread) {
    Node* alias = NodeMaker(hypertext).MakeAlias(note, hypertext->Root(), nullptr);
    info = std::make_unique<InfoController>();
    info->ShowFor(alias, anchor.get());
    ChangeableWindow* window = TearOff();
    ASSERT_NE(window, nullptr);
    PlxDocument::SharedWorkQueue()->Sync([alias] { Hide(alias); });
    EXPECT_TRUE(window->isVisible()) << "closed on the main thread";
    Settle();
    EXPECT_TRUE(windows.back().isNull() || !windows.back()->isVisible());
    EXPECT_EQ(document->WindowValet().WindowFor(alias), nullptr);
}

// The document closes first: its torn-off windows close and unregister before it goes.
TEST_F(GetInfoTornOff, AClosingDocumentClosesItsWindowsFirst) {
    Open(note);
    ChangeableWindow* window = TearOff();
    ASSERT_NE(window, nullptr);
    ChangeableView* adapter = window->Changeable();
    test::ScriptedQuestions questions;
    document->CanCloseDocument(&questions);
    EXPECT_TRUE(windows.back().isNull() || !windows.back()->isVisible());
    EXPECT_TRUE(document->WindowValet().Windows().empty());
    EXPECT_FALSE(hypertext->Changes()->HasView(adapter));
}

// Another Get Info replaces the popover's controller; the window it tore off stays and follows
// its note.
TEST_F(GetInfoTornOff, TheWindowOutlivesThePopoversController) {
    Open(note);
    ChangeableWindow* window = TearOff();
    ASSERT_NE(window, nullptr);
    Open(other);
    Settle();
    ASSERT_FALSE(windows.front().isNull());
    EXPECT_TRUE(window->isVisible());
    NodeText(note).SetName("Renamed");
    Settle();
    auto* name = window->findChild<QLabel*>(QStringLiteral("nameField"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "Renamed");
    Hide(note);
    Settle();
    EXPECT_TRUE(windows.front().isNull() || !windows.front()->isVisible());
    EXPECT_EQ(document->WindowValet().WindowFor(note), nullptr);
}

}  // namespace
}  // namespace plx
