// The text view's link objects: a text link held by its serial (and nothing once the link has
// gone), web addresses opened through the desktop's gate, and stretchtext.

#include "textpane/PlLink.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QUrl>

#include <string>
#include <vector>

#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "platform/qt/Workspace.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "textpane/PlxTextView.h"
#include "textpane/StretchTextLink.h"

namespace plx {
namespace {

// Gives each test a document with two notes and catches every address the desktop would be asked
// to open, so a test can tell a link that was followed to a note from one that was opened outside.
class PlLinkTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        a = Make("Alpha");
        b = Make("Beta");
        // Nothing is really opened: the address is recorded and true reports success. The function
        // holds this fixture's pointer, so TearDown must take it out again before the fixture
        // goes.
        platform::Workspace::SetOpener([this](QUrl const& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    void TearDown() override {
        platform::Workspace::SetOpener({});
        DocumentFixture::TearDown();
    }
    // The record runs from the first note to the document's root, and its url is what makes it a
    // web link.
    Link* WebLink(std::string const& url) {
        LinkRecord record(a, doc->GetRoot());
        record.url = url;
        return NodeLinks(a).CreateLink(record);
    }

    Node* a = nullptr;
    Node* b = nullptr;
    std::vector<std::string> opened;
};

TEST_F(PlLinkTest, ALinkIsFoundAgainByItsSerialAndIsGoneWithIt) {
    Link* link = NodeLinks(a).CreateLink(a, b, "agrees");
    // The mark is given the table of links as well as the link, because it looks the link up there
    // again each time it is asked.
    PlLink const mark(link, NodeLinks(a).Links());
    EXPECT_EQ(mark.GetLink(), link);
    EXPECT_EQ(mark.Source(), a);
    EXPECT_EQ(mark.Dest(), b);
    // Allowed on a const mark because the range is written to the link itself, as the next two
    // checks show.
    mark.SetSourceRange({3, 4});
    EXPECT_EQ(link->GetSourceStart(), 3);
    EXPECT_EQ(link->GetSourceLength(), 4);
    // From here on only the mark may be asked; the link pointer is no longer valid.
    link->Delete();
    EXPECT_EQ(mark.GetLink(), nullptr);
    EXPECT_EQ(mark.Dest(), nullptr);
    EXPECT_FALSE(mark.ForView([](Node*) { ADD_FAILURE() << "a gone link follows nothing"; }));
}

TEST_F(PlLinkTest, ANoteLinkHandsItsDestinationToTheView) {
    PlLink const mark(NodeLinks(a).CreateLink(a, b, ""), NodeLinks(a).Links());
    Node* followed = nullptr;
    // True means that the link was dealt with, here by handing the note to the callback; nothing
    // goes to the desktop.
    EXPECT_TRUE(mark.ForView([&](Node* note) { followed = note; }));
    EXPECT_EQ(followed, b);
    EXPECT_TRUE(opened.empty());
}

TEST_F(PlLinkTest, AWebLinkOpensThroughTheDesktopsGate) {
    PlLink const mark(WebLink("https://example.org/a"), NodeLinks(a).Links());
    EXPECT_TRUE(mark.IsWebLink());
    // Also answers true, though the callback must not run: the address goes to the opener.
    EXPECT_TRUE(mark.ForView([](Node*) { ADD_FAILURE() << "a web link follows no note"; }));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a"});
}

TEST_F(PlLinkTest, AWebLinkWithoutAnAddressDoesNothingButAnswersYes) {
    PlLink const mark(WebLink(""), NodeLinks(a).Links());
    EXPECT_FALSE(mark.Url().has_value());
    EXPECT_TRUE(mark.ForView([](Node*) {}));
    EXPECT_TRUE(opened.empty());
}

// The address has "~" as the first part of its path. With a home folder of /home/u it becomes
// /home/u/Notes/a.txt.
TEST_F(PlLinkTest, ATildeFileAddressIsBelowTheHomeFolder) {
    PlLink const mark(WebLink("file:///~/Notes/a.txt"), NodeLinks(a).Links());
    ASSERT_TRUE(mark.Url().has_value());
    EXPECT_EQ(mark.Url()->toLocalFile().toStdString(),
              (QDir::homePath() + "/Notes/a.txt").toStdString());
}

// Adds a text view showing the first note, whose owner tells it which note is being viewed. The
// stretch tests replace a range of that view's text and read the result back.
class StretchTextTest : public PlLinkTest {
protected:
    void SetUp() override {
        PlLinkTest::SetUp();
        NodeText(a).SetText("see more here");
        NodeText(b).SetText("the longer story");
        owner.note = a;
        view.SetOwner(&owner);
        view.LoadText(a);
    }
    void TearDown() override {
        // The view lets go of its owner before the base takes down the document whose note the
        // owner points to.
        view.SetOwner(nullptr);
        PlLinkTest::TearDown();
    }
    struct Owner : TextViewOwner {
        Node* note = nullptr;
        Node* Viewing() const override { return note; }
    } owner;
    // Made before the view.
    QApplication& application = test::WidgetApplication();
    // Built with the fixture, before SetUp runs, so the application made in the base's SetUp would
    // come too late for it.
    PlxTextView view;
};

TEST_F(StretchTextTest, AStretchPutsTheNamedNotesTextInPlace) {
    StretchTextLink const stretch("Beta");
    EXPECT_EQ(stretch.DestinationFor(view), b);
    // The range is a start and a length: 4 characters from position 4 of "see more here" are
    // "more", and only they are replaced.
    EXPECT_TRUE(stretch.ForView(view, {4, 4}));
    EXPECT_EQ(view.Text().String(), "see the longer story here");
}

TEST_F(StretchTextTest, TheProgramsStretchPutsInTheCodesValues) {
    NodeText(b).SetText("the story of ^title^");
    // The code in the second note's text is worked out for that note, so ^title^ becomes Beta and
    // not Alpha, the note being viewed.
    EXPECT_TRUE(StretchTextLink::For("Beta").ForView(view, {4, 4}));
    EXPECT_EQ(view.Text().String(), "see the story of Beta here");
}

// Departure: the path is read as a plain path or name, never evaluated, as it comes from
// exported text; an expression names nothing and changes nothing.
TEST_F(StretchTextTest, APathThatNamesNoNoteChangesNothing) {
    // The rounds share one view, so the single check of its text after the loop covers all the
    // paths.
    for (char const* path : {"Nobody", "$Name(\"Beta\")", ""}) {
        EXPECT_FALSE(StretchTextLink(path).ForView(view, {4, 4})) << path;
    }
    EXPECT_EQ(view.Text().String(), "see more here");
}

TEST_F(StretchTextTest, TheSubstitutionSeesTheDestination) {
    Node* seen = nullptr;
    // The function gets the destination's text and the note, and what it returns becomes the
    // replacement; here it passes the text on unchanged.
    StretchTextLink const stretch("Beta", [&](platform::AttributedString const& text, Node* note) {
        seen = note;
        return text;
    });
    platform::AttributedString text;
    EXPECT_TRUE(stretch.ReplacementTextFor(b, text));
    EXPECT_EQ(seen, b);
    EXPECT_EQ(text.String(), "the longer story");
    // Without a destination there is no replacement, and the answer is false.
    EXPECT_FALSE(stretch.ReplacementTextFor(nullptr, text));
}

}  // namespace
}  // namespace plx
