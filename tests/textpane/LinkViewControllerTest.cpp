// Browse Links: a note's outbound links listed by anchor, deletion with undo and the row chosen
// afterwards, the style boxes, pads, the up and down buttons, and following a row.

#include "textpane/LinkViewController.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "drawing/paint/PNGImage.h"
#include "mapdraw/PlxIconView.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/LinkStyle.h"
#include "model/LinkTypes.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/PopUpButton.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/RecordingIconPolicy.h"
#include "support/WidgetApplication.h"
#include "textpane/LinkViewCell.h"
#include "widgets/ColorControls.h"

namespace plx {
namespace {

// Alpha has three outbound links, two anchored in its text and one without an anchor. The tests
// count on the listed order: row 0 is toD to Delta, row 1 toB to Beta, row 2 toC to Gamma.
class LinkViewControllerTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        a = Make("Alpha");
        b = Make("Beta");
        c = Make("Gamma");
        d = Make("Delta");
        NodeText(a).SetText("one two three four");
        // Made out of text order; the list orders them by anchor, the unanchored first.
        toC = Anchored(c, 8, 5);
        // In "one two three four", start 0 with length 3 is "one"; the link above, start 8 with
        // length 5, is "three".
        toB = Anchored(b, 0, 3);
        toD = NodeLinks(a).CreateLink(a, d, "agrees");
        browser = std::make_unique<LinkViewController>();
        browser->SetUndoManager(&undo);
        browser->Load(a);
    }
    void TearDown() override {
        browser.reset();
        // The steps concern this document's links, so they are dropped after the browser that
        // filed them and before the document goes.
        undo.RemoveAllActions();
        DocumentFixture::TearDown();
    }
    Link* Anchored(Node* to, int start, int length) {
        Link* link = NodeLinks(a).CreateLink(a, to, "agrees");
        link->SetSourceStart(start);
        link->SetSourceLength(length);
        return link;
    }
    // Reads the rows' own cells and not the model, so it shows what the user would see. A row
    // without a LinkViewCell gives "?", which fails the comparison instead of crashing.
    std::string Names() const {
        std::string names;
        for (int row = 0; row < browser->Table()->rowCount(); ++row) {
            auto* cell = dynamic_cast<LinkViewCell*>(browser->Table()->cellWidget(row, 0));
            names += (row ? "," : "") + (cell ? cell->NameField()->text().toStdString() : "?");
        }
        return names;
    }

    // Declared before `browser`, which is given its address, so it would also outlive the browser
    // if both were left to their destructors.
    platform::UndoManager undo;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* d = nullptr;
    Link* toB = nullptr;
    Link* toC = nullptr;
    Link* toD = nullptr;
    std::unique_ptr<LinkViewController> browser;
};

TEST_F(LinkViewControllerTest, LinksAreListedByAnchorWithTheUnanchoredFirst) {
    EXPECT_EQ(Names(), "Delta,Beta,Gamma");
    // Row 2 is Gamma's link, whose anchor is the third word.
    auto* cell = dynamic_cast<LinkViewCell*>(browser->Table()->cellWidget(2, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->AnchorText()->text().toStdString(), "three");
    EXPECT_EQ(cell->LinkType()->text().toStdString(), "agrees");
}

TEST_F(LinkViewControllerTest, WithoutAChosenLinkEveryControlIsOff) {
    EXPECT_EQ(browser->ChosenLink(), nullptr);
    EXPECT_FALSE(browser->DeleteButton()->isEnabled());
    EXPECT_FALSE(browser->BoldButton()->isEnabled());
    EXPECT_FALSE(browser->UrlField()->isEnabled());
    EXPECT_FALSE(browser->LinkTypeButton()->isEnabled());
    EXPECT_EQ(browser->Colors()->Menus().Get(), "black");
    EXPECT_FALSE(browser->Colors()->ColorButton().isEnabled());
    // Called directly, past the disabled controls: the methods have to check for a chosen link
    // themselves.
    browser->UseDefault();
    browser->Delete();
    EXPECT_EQ(NodeLinks(a).OutboundLinks().size(), 3u) << "every edit needs a chosen link";
}

// `forward` picks ForwardDelete instead of Delete, `left` is the list afterwards, and `selected`
// is the row chosen in that shorter list.
struct BrowseDeleteCase {
    char const* name;
    int row;
    bool forward;
    char const* left;
    int selected;
};

class DeleteRow : public LinkViewControllerTest,
                  public ::testing::WithParamInterface<BrowseDeleteCase> {};

TEST_P(DeleteRow, SelectsTheNeighbourAndUndoes) {
    browser->SelectRow(GetParam().row);
    if (GetParam().forward)
        browser->ForwardDelete();
    else
        browser->Delete();
    // Ends the step, so that the name is read from a finished group and Undo takes back this
    // deletion alone.
    undo.CloseGroup();
    EXPECT_EQ(Names(), GetParam().left);
    EXPECT_EQ(browser->SelectedRow(), GetParam().selected);
    EXPECT_EQ(undo.UndoActionName(), "Delete link");
    undo.Undo();
    // Undo restores the link in the model; the list shows it once it is read again.
    browser->Reload();
    EXPECT_EQ(Names(), "Delta,Beta,Gamma");
}

// Delete chooses the row before the deleted one, ForwardDelete the row that moves up into its
// place, both kept within the rows that remain. Deleting row 0 backwards therefore stays at 0, and
// deleting row 2 forwards ends at 1, the last of the two left.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteRow,
    ::testing::Values(BrowseDeleteCase{"FirstBack", 0, false, "Beta,Gamma", 0},
                      BrowseDeleteCase{"FirstForward", 0, true, "Beta,Gamma", 0},
                      BrowseDeleteCase{"MiddleBack", 1, false, "Delta,Gamma", 0},
                      BrowseDeleteCase{"MiddleForward", 1, true, "Delta,Gamma", 1},
                      BrowseDeleteCase{"LastForward", 2, true, "Delta,Beta", 1}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(LinkViewControllerTest, DeletingTheOnlyLinkLeavesNothingSelected) {
    // Beta has no outbound links when it is loaded, so the one made next is not listed until
    // Reload.
    browser->Load(b);
    NodeLinks(b).CreateLink(b, c, "agrees");
    browser->Reload();
    browser->SelectRow(0);
    browser->Delete();
    EXPECT_EQ(browser->Table()->rowCount(), 0);
    // There is no neighbour to move to, and -1 says that no row is chosen.
    EXPECT_EQ(browser->SelectedRow(), -1);
}

// Turning linear on clears broad in the link's style and unchecks its box, so the link and the
// controls stay in step.
TEST_F(LinkViewControllerTest, LinearAndBroadExcludeEachOther) {
    browser->Select(toB);
    browser->BroadButton()->click();
    EXPECT_TRUE(toB->GetStyle().IsBroad());
    browser->LinearButton()->click();
    EXPECT_TRUE(toB->GetStyle().IsLinear());
    EXPECT_FALSE(toB->GetStyle().IsBroad());
    EXPECT_FALSE(browser->BroadButton()->isChecked());
    browser->LinearButton()->click();
    EXPECT_FALSE(toB->GetStyle().IsBroad()) << "turning linear off leaves broad as it was";
    EXPECT_FALSE(undo.CanUndo()) << "style edits are not undone";
}

TEST_F(LinkViewControllerTest, UseDefaultGivesTheLinkItsTypesLookAgain) {
    toB->SetColor("red");
    toB->SetBold(true);
    toB->ArrowType(2);
    browser->Select(toB);
    browser->UseDefault();
    // The style is compared as a whole, through its integer form, with that of a fresh LinkStyle,
    // so a bold left behind would show.
    EXPECT_EQ(toB->GetStyle().AsInt(), LinkStyle().AsInt());
    EXPECT_EQ(toB->RawArrowType(), -1);
    EXPECT_FALSE(browser->BoldButton()->isChecked());
}

// A pad of 4 shows as item 2, and choosing item 1 stores 2.
TEST_F(LinkViewControllerTest, PadsAreTwiceTheItemIndex) {
    toB->SourcePad(4);
    browser->Select(toB);
    EXPECT_EQ(browser->SourcePadButton()->currentIndex(), 2);
    browser->SourcePadButton()->setCurrentIndex(1);
    // Setting the index from code sends no activated signal, as a user's choice would, so the
    // handler is called by hand.
    browser->SourcePad();
    EXPECT_EQ(toB->SourcePad(), 2);
}

// The first row has nothing above it and the last nothing below, so one button is off at each end.
TEST_F(LinkViewControllerTest, UpIsOffOnTheFirstRowAndDownOnTheLast) {
    browser->SelectRow(0);
    EXPECT_FALSE(browser->UpButton()->isEnabled());
    EXPECT_TRUE(browser->DownButton()->isEnabled());
    browser->SelectRow(2);
    EXPECT_TRUE(browser->UpButton()->isEnabled());
    EXPECT_FALSE(browser->DownButton()->isEnabled());
}

TEST_F(LinkViewControllerTest, TextFieldsSetTheChosenLinksTexts) {
    browser->Select(toC);
    browser->TitleField()->setText("A title");
    // setText does not count as typing, so the browser is told which field was edited.
    browser->Edited(browser->TitleField());
    browser->GuardField()->setText("$Checked");
    browser->Edited(browser->GuardField());
    EXPECT_EQ(toC->Title(), "A title");
    EXPECT_EQ(toC->Guard(), "$Checked");
    EXPECT_EQ(toB->Title(), "");
}

// A web link runs to the root, which no map can show as a place: its row follows nothing.
TEST_F(LinkViewControllerTest, AWebLinksRowFollowsNothing) {
    LinkRecord record(b, doc->GetRoot());
    record.url = "http://example.org";
    NodeLinks(b).CreateLink(record);
    browser->Load(b);
    ASSERT_EQ(browser->Table()->rowCount(), 1);
    auto* cell = dynamic_cast<LinkViewCell*>(browser->Table()->cellWidget(0, 0));
    EXPECT_EQ(cell->NameField()->text().toStdString(), "(web link)");
    browser->FollowLink(0);
    // Row 7 does not exist, as the list has a single row; it is ignored just as the web link is.
    browser->FollowLink(7);
    EXPECT_FALSE(undo.CanUndo());
}

// The colour controls: a named colour from the pop-up, a colour of its own from the well, which
// the pop-up then calls "custom"; each is the chosen link's colour at once.
TEST_F(LinkViewControllerTest, TheColourControlsColourTheChosenLink) {
    browser->Select(toB);
    ColorControls& colors = *browser->Colors();
    EXPECT_TRUE(colors.ColorButton().isEnabled());
    EXPECT_EQ(colors.Menus().Get(), toB->GetColorString());
    int const red = colors.ColorButton().findText(QStringLiteral("red"));
    // findText answers -1 for a name it does not have, and that must not be passed to Choose.
    ASSERT_GE(red, 0);
    colors.ColorButton().Choose(red);
    EXPECT_EQ(toB->GetColorString(), "red");
    // The well's channels have 16 bits, the link's colour string 8 for each: 0x1212 becomes 12,
    // 0x3434 becomes 34 and 0x5656 becomes 56.
    colors.Well().TakeColor(platform::WellColor{0x1212, 0x3434, 0x5656, 1.0});
    EXPECT_EQ(toB->GetColorString(), "#123456");
    EXPECT_EQ(colors.ColorButton().currentText().toStdString(), "custom");
    // toC and toD began with the same look, so a change that reached just one of them would part
    // the two.
    EXPECT_EQ(toC->GetColorString(), toD->GetColorString()) << "only the chosen link changes";
}

// A row names the far end in the alias font for an alias, shows its badge's picture and gives
// its icon view the note; selected rows turn their texts white.
TEST_F(LinkViewControllerTest, ARowShowsTheFarEndsBadgeIconAndAliasFont) {
    NodeFacade(b).SetString("Badge", "tick");
    // The badge was set after the rows were made, so they have to be made anew to show it.
    browser->Reload();
    auto* cell = dynamic_cast<LinkViewCell*>(browser->Table()->cellWidget(1, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Badge()->toolTip().toStdString(), "tick");
    // Holds whether or not the badge's picture can be loaded: the row has a picture exactly when
    // the badge is valid, and the tool tip names the badge in either case.
    EXPECT_EQ(!cell->Badge()->pixmap().isNull(), PNGBadge::Get("tick")->IsValid());
    EXPECT_EQ(cell->IconView()->GetNode(), b);
    EXPECT_FALSE(cell->NameField()->font().italic());
    EXPECT_EQ(cell->NameField()->palette().color(QPalette::WindowText),
              QColor::fromRgbF(0.4f, 0.4f, 0.4f));
    browser->SelectRow(1);
    // Still the cell fetched before the selection: choosing a row restyles its cell and does not
    // build a new one.
    EXPECT_TRUE(cell->SelectedStyle());
    EXPECT_EQ(cell->NameField()->palette().color(QPalette::WindowText), QColor(Qt::white));

    Node* alias = NodeMaker(doc.get()).MakeAlias(c, doc->GetRoot(), nullptr);
    ASSERT_NE(alias, nullptr);
    Link* toAlias = NodeLinks(d).CreateLink(d, alias, "agrees");
    // A cell works outside a table too; ForLink alone fills it. The alias stands for Gamma, which
    // has no badge, so the picture stays empty.
    LinkViewCell row;
    row.ForLink(toAlias);
    EXPECT_TRUE(row.NameField()->font().italic());
    EXPECT_TRUE(row.Badge()->pixmap().isNull());
}

// Each browser's rows draw their icons with the policy it was made with (a map's services hand it
// theirs, a text window its own); one made without draws none.
TEST_F(LinkViewControllerTest, EachBrowsersRowsDrawIconsWithItsOwnPolicy) {
    // Each vector takes down the policies made for one browser, in the order they are made. They
    // are declared before the browsers and so outlast them.
    std::vector<DrawingPolicy const*> firstMade;
    std::vector<DrawingPolicy const*> secondMade;
    LinkViewController first(test::RecordingIconPolicy(firstMade));
    LinkViewController second(test::RecordingIconPolicy(secondMade));
    first.Load(a);
    second.Load(a);
    auto shown = [](LinkViewController& each) {
        std::vector<DrawingPolicy const*> policies;
        for (int row = 0; row < each.Table()->rowCount(); ++row) {
            auto* cell = dynamic_cast<LinkViewCell*>(each.Table()->cellWidget(row, 0));
            policies.push_back(cell ? cell->IconView()->Policy() : nullptr);
        }
        return policies;
    };
    // One policy for each of Alpha's three rows, and the comparison below also checks that they
    // sit in row order.
    EXPECT_EQ(firstMade.size(), 3u);
    EXPECT_EQ(shown(first), firstMade);
    EXPECT_EQ(shown(second), secondMade);
    // The fixture's browser was made without an icon policy, so its three rows have none.
    EXPECT_EQ(shown(*browser), std::vector<DrawingPolicy const*>(3, nullptr));
}

// A link may bear a type its document's table does not list (an action's link, a file that
// names it nowhere): the pop-up still shows the link's own type, in name order, not the first.
TEST_F(LinkViewControllerTest, TheTypePopUpShowsTheLinksTypeListedOrNot) {
    LinkTypes* types = NodeLinks(a).GetLinkTypes();
    ASSERT_NE(types, nullptr);
    // The links bear this type although the table does not know it, which is what the first round
    // needs.
    ASSERT_FALSE(types->Has("agrees"));
    auto items = [&] {
        std::vector<std::string> titles;
        for (int i = 0; i < browser->LinkTypeButton()->count(); ++i)
            titles.push_back(browser->LinkTypeButton()->itemText(i).toStdString());
        return titles;
    };
    // The unlisted round has to come first: Get with true enters the type in the table, and
    // nothing takes it out again.
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed" : "unlisted");
        if (listed) types->Get("agrees", true);
        browser->Select(toB);
        EXPECT_EQ(browser->LinkTypeButton()->currentText().toStdString(), "agrees");
        // The same three items both times: an unlisted type is put in its place by name, and a
        // listed one does not appear twice.
        EXPECT_EQ(items(), (std::vector<std::string>{"*untitled", "agrees", "prototype"}));
        EXPECT_EQ(types->Has("agrees"), listed) << "showing a link changes no table";
    }
    // Choosing the type again keeps it.
    browser->LinkTypeButton()->activated(browser->LinkTypeButton()->currentIndex());
    EXPECT_EQ(toB->Name(), "agrees");
}

TEST_F(LinkViewControllerTest, LooksAsItShould) {
    browser->Select(toB);
    QWidget* view = browser->View();
    view->show();
    // Lets the layout settle and the first paint happen before the view is grabbed.
    QCoreApplication::processEvents();
    test::ExpectLooksLike(view->grab().toImage(), test::FixturePicture("textpane", "browse_links"));
    view->hide();
}

}  // namespace
}  // namespace plx
