// The link popover: what it offers for a link between notes and for a web link, how the link
// type is chosen, alias ends, Park, and the expanded and collapsed layouts.

#include "textpane/WebLinkController.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

#include "mapview/WebLinkPopover.h"
#include "model/AliasNode.h"
#include "model/LinkTypes.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeSettings.h"
#include "platform/qt/PasteboardMirror.h"
#include "platform/qt/PopUpButton.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

// What the popover handed back.
class RecordingCreator : public WebLinkCreator, public WebLinkAnchored {
public:
    QWidget* PopoverAnchor() override { return anchor; }
    // The record is copied, so a test can still read what was made after the popover has closed. A
    // null record is passed over, which means an empty list also covers a call without a record.
    void CreateWebLink(LinkRecord const* record) override {
        if (record) made.push_back(*record);
    }
    void Park(LinkRecord const* record) override {
        if (record) parked.push_back(*record);
    }
    std::vector<LinkRecord> made;
    std::vector<LinkRecord> parked;
    // Borrowed from the fixture, which owns the widget and sets this before any popover opens.
    QWidget* anchor = nullptr;
};

class WebLinkControllerTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        a = Make("Alpha");
        b = Make("Beta");
        anchor.resize(200, 100);
        anchor.show();
        creator->anchor = &anchor;
        // Replaces whatever an earlier test left on the clipboard, since opening a popover can
        // take an address from there.
        SetClipboard("");
    }
    void TearDown() override {
        // A test may end with its popover still up. It is closed here, while the notes, the anchor
        // and the creator it works with still exist, and is looked up through Current() because
        // the stored pointer may be stale after a test closed the popover itself.
        if (WebLinkController* open = WebLinkController::Current()) open->View()->window()->close();
        QCoreApplication::processEvents();
        DocumentFixture::TearDown();
    }
    static void SetClipboard(std::string const& text) {
        platform::PasteboardItem item;
        item.SetString(platform::PasteboardItem::kStringType, text);
        platform::PasteboardMirror::WriteGeneral({item});
    }
    // Web links are off unless a test asks for them, so a test about addresses has to pass true.
    // The clipboard must be set before this call, because the address field is filled on opening.
    WebLinkController& Open(LinkRecord const& record, bool allowWebLink = false) {
        controller = WebLinkController::Open(creator, record, nullptr, allowWebLink);
        EXPECT_NE(controller, nullptr);
        return *controller;
    }

    // Made before the widgets.
    QApplication& application = test::WidgetApplication();
    // Members are constructed in the order of their declaration, and Qt aborts when a QWidget is
    // built without a QApplication, so this must stay below the application reference.
    QWidget anchor;
    // Open also accepts a weak pointer, so the fixture's own reference is what keeps the creator
    // alive for the whole test.
    std::shared_ptr<RecordingCreator> creator = std::make_shared<RecordingCreator>();
    WebLinkController* controller = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
};

// One clipboard text, whether web links are allowed, and the address expected both from the
// clipboard reader and in the field. An empty address means that nothing is taken.
struct ClipboardCase {
    char const* text;
    bool webLinksAllowed;
    char const* address;
};

class ClipboardAddress : public WebLinkControllerTest,
                         public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(ClipboardAddress, IsTakenWholeWhenItCarriesAMarker) {
    SetClipboard(GetParam().text);
    WebLinkController& popover = Open(LinkRecord(a), GetParam().webLinksAllowed);
    EXPECT_EQ(popover.UrlFromClipboard(), GetParam().address);
    EXPECT_EQ(popover.UrlField()->text().toStdString(), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, ClipboardAddress,
    ::testing::Values(ClipboardCase{"http://example.org", true, "http://example.org"},
                      ClipboardCase{"https://example.org/a b", true, "https://example.org/a b"},
                      ClipboardCase{"plenthorn:open?id=4", true, "plenthorn:open?id=4"},
                      ClipboardCase{"mailto:me@example.org", true, "mailto:me@example.org"},
                      ClipboardCase{"ftp:files", true, "ftp:files"},
                      ClipboardCase{"see www.example.org today", true, "see www.example.org today"},
                      ClipboardCase{"  no address here ", true, ""},
                      ClipboardCase{"http://example.org", false, ""}));

TEST_F(WebLinkControllerTest, ARecordWithAnAddressKeepsIt) {
    // A usable address waits on the clipboard, so the test shows that the record's own address
    // wins over it.
    SetClipboard("http://elsewhere.org");
    LinkRecord record(a);
    record.url = "http://kept.org";
    EXPECT_EQ(Open(record, true).UrlField()->text().toStdString(), "http://kept.org");
}

TEST_F(WebLinkControllerTest, ALinkBetweenNotesOffersNoAddressAndNoSwap) {
    SetClipboard("http://example.org");
    WebLinkController& popover = Open(LinkRecord(a, b));
    EXPECT_FALSE(popover.UrlField()->isVisible());
    EXPECT_TRUE(popover.UrlField()->text().isEmpty());
    EXPECT_TRUE(popover.DestField()->isVisible());
    EXPECT_EQ(popover.DestField()->text().toStdString(), "Beta");
    EXPECT_FALSE(popover.SwapButton()->isEnabled());
    popover.Done();
    ASSERT_EQ(creator->made.size(), 1u);
    EXPECT_EQ(creator->made[0].url, "");
    EXPECT_EQ(creator->made[0].DestNode(), b);
    // Read through the same reference after Done, so the controller has to outlive its own closing
    // at least until control returns to the event loop.
    EXPECT_FALSE(popover.IsShown()) << "Done closes the popover";
}

TEST_F(WebLinkControllerTest, AWebLinkRunsToTheRoot) {
    SetClipboard("https://example.org");
    WebLinkController& popover = Open(LinkRecord(a), true);
    EXPECT_FALSE(popover.DestField()->isVisible());
    EXPECT_FALSE(popover.ParkingButton()->isEnabled()) << "a web link cannot be parked";
    popover.Done();
    ASSERT_EQ(creator->made.size(), 1u);
    EXPECT_EQ(creator->made[0].url, "https://example.org");
    // The record was opened without a destination; by the time the creator receives it, the
    // document's root has been filled in.
    EXPECT_EQ(creator->made[0].DestNode(), doc->GetRoot());
}

// The text typed into the type field, the type name the finished link should carry, and whether
// that name has to be added to the document's link types.
struct TypeCase {
    char const* typed;
    char const* chosen;
    bool added;
};

class LinkTypeChoice : public WebLinkControllerTest,
                       public ::testing::WithParamInterface<TypeCase> {};

TEST_P(LinkTypeChoice, FollowsTheTypedNameOrTheMenu) {
    LinkTypes* types = NodeLinks(a).GetLinkTypes();
    ASSERT_NE(types, nullptr);
    LinkType agree;
    agree.SetName("agrees");
    agree.SetLabel("agrees");
    types->Add(agree);
    // Counted after "agrees" was added, so the later comparison sees only what Done adds: nothing
    // for "agrees", one more for "disputes".
    std::size_t const before = types->size();
    LinkRecord record(a, b);
    record.name = "agrees";
    WebLinkController& popover = Open(record);
    EXPECT_EQ(popover.TypeField()->text().toStdString(), "agrees");
    popover.TypeField()->setText(GetParam().typed);
    popover.Done();
    ASSERT_EQ(creator->made.size(), 1u);
    EXPECT_EQ(creator->made[0].name, GetParam().chosen);
    EXPECT_EQ(types->size(), before + (GetParam().added ? 1 : 0));
    if (GetParam().added) {
        EXPECT_EQ(types->Get(GetParam().chosen).Label(), GetParam().chosen);
    }
    // Done also remembers the chosen type on the source note, even when it was newly added.
    EXPECT_EQ(NodeSettings(a).LastPathName(), GetParam().chosen);
}

// An emptied field falls back to "agrees", the type the popover was opened with, instead of making
// a nameless type.
INSTANTIATE_TEST_SUITE_P(Typed, LinkTypeChoice,
                         ::testing::Values(TypeCase{"", "agrees", false},
                                           TypeCase{"agrees", "agrees", false},
                                           TypeCase{"disputes", "disputes", true}));

TEST_F(WebLinkControllerTest, ATextLinkLeavesTheLastUsedTypeAlone) {
    // A different remembered type is set first, so that an overwrite by "text" would show.
    NodeSettings(a).LastPathName("agrees");
    WebLinkController& popover = Open(LinkRecord(a, b));
    popover.TypeField()->setText("text");
    popover.Done();
    ASSERT_EQ(creator->made.size(), 1u);
    EXPECT_EQ(creator->made[0].name, "text");
    EXPECT_EQ(NodeSettings(a).LastPathName(), "agrees");
}

// The index picked in the source alias menu: 0 keeps the alias as the link's source, 1 puts its
// original there.
struct AliasCase {
    int sourceChoice;
    bool fromOriginal;
};

class AliasChoice : public WebLinkControllerTest,
                    public ::testing::WithParamInterface<AliasCase> {};

TEST_P(AliasChoice, TheSecondItemTakesTheOriginal) {
    Node* alias = AliasNode::CreateFor(a, doc->GetRoot(), nullptr, 5, 5, false);
    // Only the source end is an alias, so only that end offers the choice.
    WebLinkController& popover = Open(LinkRecord(alias, b));
    EXPECT_TRUE(popover.SourceAliasButton()->isVisible());
    EXPECT_FALSE(popover.DestAliasButton()->isVisible());
    popover.SourceAliasButton()->setCurrentIndex(GetParam().sourceChoice);
    popover.Done();
    ASSERT_EQ(creator->made.size(), 1u);
    EXPECT_EQ(creator->made[0].SourceNode(), GetParam().fromOriginal ? a : alias);
}

INSTANTIATE_TEST_SUITE_P(Choices, AliasChoice,
                         ::testing::Values(AliasCase{0, false}, AliasCase{1, true}));

TEST_F(WebLinkControllerTest, ParkCarriesNoAddressAndIgnoresTheAliasChoice) {
    Node* alias = AliasNode::CreateFor(a, doc->GetRoot(), nullptr, 5, 5, false);
    LinkRecord record(alias);
    record.url = "http://example.org";
    record.sourceStart = 2;
    record.sourceLength = 3;
    WebLinkController& popover = Open(record, true);
    // With Done this choice would make the original the source, as AliasChoice shows; the parked
    // record must keep the alias.
    popover.SourceAliasButton()->setCurrentIndex(1);
    popover.GuardField()->setText("$Checked");
    popover.ParkLink();
    EXPECT_TRUE(creator->made.empty());
    ASSERT_EQ(creator->parked.size(), 1u);
    // The address is dropped, while the guard typed in the popover and the start of the source
    // range are carried over.
    EXPECT_EQ(creator->parked[0].url, "");
    EXPECT_EQ(creator->parked[0].SourceNode(), alias);
    EXPECT_EQ(creator->parked[0].guard, "$Checked");
    EXPECT_EQ(creator->parked[0].sourceStart, 2);
}

TEST_F(WebLinkControllerTest, SwapExchangesTheEndsOfAWebLink) {
    LinkRecord record(a);
    WebLinkController& popover = Open(record, true);
    popover.Swap();
    EXPECT_EQ(popover.Record()->DestNode(), a);
    EXPECT_EQ(popover.DestField()->text().toStdString(), "Alpha");
}

TEST_F(WebLinkControllerTest, ClosingAnyOtherWayMakesNothing) {
    WebLinkController& popover = Open(LinkRecord(a, b));
    popover.View()->window()->close();
    // Lets the closing finish before Current() is checked. From here on the popover reference is
    // not used, as its controller may have gone with the window.
    QCoreApplication::processEvents();
    EXPECT_TRUE(creator->made.empty());
    EXPECT_TRUE(creator->parked.empty());
    EXPECT_EQ(WebLinkController::Current(), nullptr);
}

TEST_F(WebLinkControllerTest, ReturnIsDone) {
    WebLinkController& popover = Open(LinkRecord(a, b));
    QTest::keyClick(popover.TypeField(), Qt::Key_Return);
    EXPECT_EQ(creator->made.size(), 1u);
}

TEST_F(WebLinkControllerTest, ACreatorAlreadyGoneOpensNothing) {
    std::weak_ptr<RecordingCreator> gone;
    {
        auto brief = std::make_shared<RecordingCreator>();
        gone = brief;
    }
    // Calls Open directly, because the fixture's helper expects a controller and dereferences it.
    EXPECT_EQ(WebLinkController::Open(gone, LinkRecord(a, b), nullptr), nullptr);
}

TEST_F(WebLinkControllerTest, CollapsingAndExpandingAgainShowsTheExtraFields) {
    WebLinkController& popover = Open(LinkRecord(a));
    EXPECT_FALSE(popover.IsExpanded());
    EXPECT_EQ(popover.View()->size(),
              QSize(WebLinkController::kWidth, WebLinkController::kCollapsedHeight));
    EXPECT_FALSE(popover.TargetField()->isVisible());
    popover.DisclosureButton()->click();
    EXPECT_TRUE(popover.IsExpanded());
    EXPECT_EQ(popover.View()->size(),
              QSize(WebLinkController::kWidth, WebLinkController::kExpandedHeight));
    for (QLineEdit* field : {popover.TargetField(), popover.TitleField(), popover.ClassField()}) {
        EXPECT_TRUE(field->isVisible());
        EXPECT_TRUE(field->isEnabled());
    }
    // Two clicks from the expanded state: the first collapses, the second expands again, and the
    // title field must come back with it.
    popover.DisclosureButton()->click();
    popover.DisclosureButton()->click();
    EXPECT_TRUE(popover.TitleField()->isVisible());
}

TEST_F(WebLinkControllerTest, TheExpandedPopoverLooksAsItShould) {
    // The remembered type could otherwise appear in the type field and change the picture.
    NodeSettings(a).LastPathName("");
    LinkRecord record(a, b);
    record.title = "A title";
    record.guard = "$Checked";
    WebLinkController& popover = Open(record);
    popover.Expand(true);
    // No blinking caret in the picture.
    popover.TypeField()->clearFocus();
    // Handles pending layout and focus events before the view is grabbed.
    QCoreApplication::processEvents();
    test::ExpectLooksLike(popover.View()->grab().toImage(),
                          test::FixturePicture("textpane", "link_popover_expanded"));
}

}  // namespace
}  // namespace plx
