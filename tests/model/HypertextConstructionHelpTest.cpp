/*
 * Checks how notes and window requests leave a document as text and come back from it. The fixture
 * gives each test a fresh Qelvo; tests either save it, edit the text and read it again, or select
 * notes, copy them to a pasteboard item and paste the clipping through NodeFinder. Writer and
 * reader are thus tested against each other, on links, aliases and damaged input too. The clipping
 * format is an installed object shared by the tests, so the one that swaps it must put the
 * standard one back. The last test covers the shared null document.
 */
#include "model/HypertextConstructionHelp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/Qelvo.h"
#include "document/QelvoReader.h"
#include "document/QelvoWriter.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "model/ClippingFormat.h"
#include "model/HypertextSearch.h"
#include "model/HypertextSelection.h"
#include "model/Link.h"
#include "model/LinkManager.h"
#include "model/NoHypertext.h"
#include "model/Node.h"
#include "model/NodeFinder.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/SelectionPolicy.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Pasteboard.h"
#include "startup/CoreServices.h"

namespace plx {
namespace {

using platform::PasteboardItem;

class ConstructionHelpTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The document goes first, so that main queue work left by its destruction runs here and
        // not during the next test.
        doc.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }

    // A note made as the reader makes them (no actions), youngest under the parent.
    Node* Make(std::string const& name, Node* parent) {
        // Passing the parent's youngest son as the elder neighbour appends the note. Calls made in
        // the order A, B therefore give the outline order A, B, which the copy tests count on.
        return Node::Create(name.c_str(), parent, parent->YoungestSon(), 0, 0, false);
    }

    // Copying reads notes: the interface copies while it handles an event, under the model lock.
    void Copy(PasteboardItem& item) {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        doc->Copy(item);
    }
    // Takes the lock as Copy does, because writing a clipping reads the notes. A test must not
    // read a note through here without a live document, since both the lock and the help come from
    // it.
    std::string ToXML(Node const* note) {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        return doc->ConstructionHelp()->ToXML(note);
    }

    // Gives the whole document as the text a file would hold. The window tests cut or replace a
    // part of it, so the rest stays valid for the reader.
    std::string Save() const {
        std::ostringstream out;
        QelvoWriter writer(doc.get());
        writer.Write(out);
        return out.str();
    }

    std::unique_ptr<Qelvo> doc = std::make_unique<Qelvo>();
    // Initialised from doc, so it must stay declared after it: members are initialised in the
    // order of declaration.
    Node* root = doc->Root();
};

// --- Requests read from the file ---

TEST_F(ConstructionHelpTest, WithoutWindowsEveryWindowGetsTheDefaultFrame) {
    std::string text = Save();
    // The tag is searched for with the space the writer puts before the bracket. The check that
    // follows matters, because erasing from npos would throw.
    std::string::size_type at = text.find("<windows >");
    ASSERT_NE(at, std::string::npos);
    // The length runs from the opening tag to just past the closing tag and its newline: position
    // of the closing tag, plus 11 characters, minus the start.
    text.erase(at, text.find("</windows>") + std::string("</windows>\n").size() - at);
    std::string message;
    std::unique_ptr<Qelvo> read = QelvoReader::ReadDocument(text, &message);
    ASSERT_NE(read, nullptr) << message;
    auto help = HypertextConstructionHelp::ForHypertext(read.get());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->WindowCount(), 0);
    // With no windows read there is no first one to fall back on, so 0, 1 and 7 all get the same
    // built-in frame.
    for (long i : {0L, 1L, 7L}) EXPECT_EQ(help->RequestedWindowFrame(i), SRect(50, 50, 950, 850));
    EXPECT_EQ(help->RequestedWindowFrame(), SRect(50, 50, 950, 850));
    EXPECT_EQ(help->RequestedTab(0), nullptr);
    EXPECT_FALSE(help->RequestedRuler());
}

TEST_F(ConstructionHelpTest, ReadsWindowFramesTabsAndRuler) {
    std::string text = Save();
    // The two windows differ in bounds, ruler and tab kind, so each answer below shows which
    // window it came from.
    std::string const windows =
        "<windows >\n"
        "<window bounds=\"Rect[ 1 2 3 4]\" ruler=\"0\" >\n<tabs >\n<tab kind=\"map\" />\n"
        "</tabs>\n</window>\n"
        "<window bounds=\"Rect[ 5 6 7 8]\" ruler=\"1\" >\n<tabs >\n<tab kind=\"outline\" />\n"
        "</tabs>\n</window>\n"
        "</windows>\n";
    std::string::size_type at = text.find("<windows >");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find("</windows>") + std::string("</windows>\n").size() - at, windows);
    std::string message;
    std::unique_ptr<Qelvo> read = QelvoReader::ReadDocument(text, &message);
    ASSERT_NE(read, nullptr) << message;
    auto help = read->ConstructionHelp();
    EXPECT_EQ(help->WindowCount(), 2);
    // Indexes count from 0, so 1 is the second window, with the bounds 5 6 7 8.
    EXPECT_EQ(help->RequestedWindowFrame(1), SRect(5, 6, 7, 8));
    // Past the count: the first.
    EXPECT_EQ(help->RequestedWindowFrame(2), SRect(1, 2, 3, 4));
    // The first window has ruler 0 and the second 1, so a true answer shows that the first window
    // alone does not decide.
    EXPECT_TRUE(help->RequestedRuler());
    ASSERT_NE(help->RequestedTab(1), nullptr);
    EXPECT_EQ(help->RequestedTab(1)->First("tab")->Get("kind"), "outline");
    // Compares pointers: index 5 with two windows gives the very item of window 0, just as the
    // frame falls back to the first window.
    EXPECT_EQ(help->RequestedTab(5), help->RequestedTab(0));
    EXPECT_EQ(help->RequestedTab(0)->First("tab")->Get("kind"), "map");
}

TEST_F(ConstructionHelpTest, HasTheDocumentsPartsAndSiblingFormatData) {
    auto help = doc->ConstructionHelp();
    EXPECT_EQ(help->GetNode(), root);
    EXPECT_EQ(help->ScrapType(), "com.morlenby.plenthorn.scrap");
    // The length is given because the text holds a zero byte: 5 + 1 + 4 = 10. Built from the
    // literal alone, the string would end after the first 5 bytes and the test would not notice
    // lost data.
    std::string const bytes("bytes\0kept", 10);
    help->QuarnewellData(bytes);
    EXPECT_EQ(doc->QuarnewellData(), bytes);
    EXPECT_EQ(help->QuarnewellData(), bytes);
    EXPECT_EQ(HypertextConstructionHelp::ForHypertext(nullptr), nullptr);
    // The built-in table came through the help.
    EXPECT_TRUE(doc->GetAttribute("Name")->IsValid());
}

// A recent search holding markup characters is written escaped and read back whole.
TEST_F(ConstructionHelpTest, RecentSearchesWithMarkupSurviveTheFile) {
    // Called with a list this stores the searches; called without one, as below, it returns them.
    // The second call uses the document read back, so the list can only have come through the
    // text.
    HypertextSearch(doc.get()).RecentSearches({"a<b", "x & y", "plain"});
    std::string message;
    std::unique_ptr<Qelvo> read = QelvoReader::ReadDocument(Save(), &message);
    ASSERT_NE(read, nullptr) << message;
    EXPECT_EQ(HypertextSearch(read.get()).RecentSearches(),
              (std::vector<std::string>{"a<b", "x & y", "plain"}));
}

// --- Copying ---

TEST_F(ConstructionHelpTest, CopyWithNothingSelectedLeavesTheItemAlone) {
    Make("A", root);
    PasteboardItem item;
    Copy(item);
    EXPECT_TRUE(item.IsEmpty());
}

TEST_F(ConstructionHelpTest, CopyPutsTheClippingInOutlineOrderThenTheTitles) {
    Node* a = Make("A", root);
    Node* b = Make("B", root);
    // Selected in the order B, A on purpose: the results below must follow the outline and not the
    // order of selection.
    HypertextSelection(doc.get()).Select(NodeVector{b, a});
    PasteboardItem item;
    Copy(item);
    // The installed record writer adds the notes' records for other programs.
    EXPECT_EQ(item.Types(),
              (std::vector<std::string>{Hypertext::ScrapType(), PasteboardItem::kStringType,
                                        "com.morlenby.plenthorn.metadata"}));
    // Every title ends in a carriage return, the last one included, so two notes give two of them.
    EXPECT_EQ(item.StringForType(PasteboardItem::kStringType), "A\rB\r");
    XMLReader clip;
    ASSERT_TRUE(clip.Parse(item.DataForType(Hypertext::ScrapType())));
    XMLItem const* first = clip.GetRoot()->First("item");
    ASSERT_NE(first, nullptr);
    // The clipping carries a number other than the note's own, so a paste into the same document
    // does not bring in a second note with a number already in use.
    EXPECT_NE(first->GetUnsignedLong("ID"), a->GetID().GetID());
    ASSERT_NE(first->Next("item"), nullptr);
    std::string const text = item.DataForType(Hypertext::ScrapType());
    // Compares positions in the raw text: A's title has to come before B's.
    EXPECT_LT(text.find(">A<"), text.find(">B<")) << text;
}

TEST_F(ConstructionHelpTest, ToXMLWritesOneNoteAsAClipping) {
    Node* a = Make("A", root);
    Make("child", a);
    std::string const clip = ToXML(a);
    NodeVector notes;
    // Pastes under root after the note a. The result is the first pasted note, and the list
    // receives the pasted notes.
    Node* pasted = NodeFinder(doc.get()).FromScrap(clip, root, a, notes);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Name(), "A");
    ASSERT_NE(pasted->Son(), nullptr);
    EXPECT_EQ(pasted->Son()->Name(), "child");
    // A null note is allowed and gives empty text.
    EXPECT_EQ(ToXML(nullptr), "");
}

// Notes with links between them, a link out of the copy and an alias travel together: the
// copies get new numbers, the links join the copies, the alias stands for the pasted note.
TEST_F(ConstructionHelpTest, CopiedNotesPasteWithTheirLinksAndAlias) {
    Node* a = Make("A", root);
    Node* child = Make("child", a);
    Node* b = Make("B", root);
    Node* outside = Make("outside", root);
    // The third argument is the elder neighbour, so the children of A are now child and then the
    // alias. The walk over the copies below relies on that order.
    Node* alias = NodeMaker(doc.get()).MakeAlias(b, a, child);
    ASSERT_NE(alias, nullptr);
    // Both ends of this link are copied, as B is selected and child travels inside A. The link to
    // outside, made next, has only its source in the copy.
    NodeLinks(child).CreateLink(child, b);
    NodeLinks(a).CreateLink(a, outside);
    Node* target = Make("target", root);
    HypertextSelection(doc.get()).Select(NodeVector{b, a});
    PasteboardItem item;
    Copy(item);
    // Counted after the two original links were made, so the paste must add exactly two more.
    size_t const linksBefore = doc->Links()->size();

    NodeVector pasted;
    Node* first = NodeFinder(doc.get()).FromScrap(
        item.DataForType(doc->ConstructionHelp()->ScrapType()), target, nullptr, pasted);
    // Only the two selected notes are listed. The child and the alias come along inside A and are
    // reached from it.
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(first, pasted[0]);
    Node* copyA = pasted[0];
    Node* copyB = pasted[1];
    EXPECT_EQ(copyA->Name(), "A");
    EXPECT_EQ(copyB->Name(), "B");
    EXPECT_EQ(copyA->Father(), target);
    EXPECT_NE(copyA->GetID().GetID(), a->GetID().GetID());
    EXPECT_NE(copyB->GetID().GetID(), b->GetID().GetID());
    Node* copyChild = copyA->Son();
    ASSERT_NE(copyChild, nullptr);
    EXPECT_NE(copyChild->GetID().GetID(), child->GetID().GetID());
    Node* copyAlias = copyChild->Brother();
    ASSERT_NE(copyAlias, nullptr);
    ASSERT_TRUE(copyAlias->IsAlias());
    // The alias must follow the pasted B. Standing for the original b would mean its number had
    // not been translated to the new one.
    EXPECT_EQ(copyAlias->GetOriginal(), copyB);

    EXPECT_EQ(doc->Links()->size(), linksBefore + 2);
    LinkBundle fromChild = doc->Links()->ListLinksFrom(copyChild, 0);
    ASSERT_EQ(fromChild.size(), 1u);
    EXPECT_EQ((*fromChild.begin())->DestNode(), copyB);
    LinkBundle fromA = doc->Links()->ListLinksFrom(copyA, 0);
    ASSERT_EQ(fromA.size(), 1u);
    // The target was not part of the copy, so the new link leads to the existing note.
    EXPECT_EQ((*fromA.begin())->DestNode(), outside);
    // The originals are untouched.
    EXPECT_EQ(a->Father(), root);
    EXPECT_EQ(doc->Links()->ListLinksFrom(child, 0).size(), 1u);
}

// An alias that comes first in a clipping stands for a note pasted with it; the alias made for
// it is the first note, though the list names it last.
TEST_F(ConstructionHelpTest, AnAliasPastedFirstIsTheFirstNote) {
    Node* b = Make("B", root);
    // Without an elder neighbour the alias becomes the first child, ahead of B. The clipping then
    // names the alias before the note it stands for.
    Node* alias = NodeMaker(doc.get()).MakeAlias(b, root, nullptr);
    ASSERT_NE(alias, nullptr);
    ASSERT_EQ(root->Son(), alias);
    HypertextSelection(doc.get()).Select(NodeVector{b, alias});
    PasteboardItem item;
    Copy(item);
    Node* target = Make("target", root);
    NodeVector pasted;
    Node* first = NodeFinder(doc.get()).FromScrap(item.DataForType(Hypertext::ScrapType()), target,
                                                  nullptr, pasted);
    ASSERT_EQ(pasted.size(), 2u);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsAlias());
    EXPECT_EQ(target->Son(), first);
    EXPECT_EQ(pasted.back(), first);
    // The list holds B first and the alias last, while the outline under target has the alias
    // first. The returned note follows the outline.
    EXPECT_EQ(first->GetOriginal(), pasted.front());
    EXPECT_EQ(pasted.front()->Name(), "B");
}

struct ScrapJunkCase {
    std::string name;
    std::string text;
};

// Runs without the fixture, since it takes a parameter; the test body builds and clears its own
// document.
class ConstructionHelpJunkTest : public ::testing::TestWithParam<ScrapJunkCase> {};

TEST_P(ConstructionHelpJunkTest, PastingJunkGivesNothingAndLosesNothing) {
    auto doc = std::make_unique<Qelvo>();
    Node* root = doc->Root();
    Node* kept = Node::Create("kept", root, nullptr, 0, 0, false);
    size_t const count = doc->NodeCount();
    // The list starts with a note in it, so an empty list afterwards shows that a refused paste
    // clears what the caller passed in.
    NodeVector notes{kept};
    Node* first = NodeFinder(doc.get()).FromScrap(GetParam().text, root, kept, notes);
    EXPECT_EQ(first, nullptr);
    EXPECT_TRUE(notes.empty());
    // The count also catches notes made before the damage was met, as with the case whose first
    // item is well formed and whose second is not.
    EXPECT_EQ(doc->NodeCount(), count);
    EXPECT_EQ(root->Son(), kept);
    EXPECT_EQ(kept->Brother(), nullptr);
    EXPECT_EQ(kept->Name(), "kept");
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

// The cases go from no text at all, through text that is not or no longer well formed, to a
// well-formed clipping with version 3, which is refused for its version alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConstructionHelpJunkTest,
    ::testing::Values(
        ScrapJunkCase{"Empty", ""}, ScrapJunkCase{"PlainText", "just some words"},
        ScrapJunkCase{"CutOff", "<plenthorn version=\"2\" >\n<item ID=\"5\" Creator=\"x\" >\n"},
        ScrapJunkCase{"DamagedAfterANote",
                      "<plenthorn version=\"2\" >\n<item ID=\"5\" Creator=\"x\" >\n</item>\n"
                      "<item ID=\"6\" <</item></plenthorn>"},
        ScrapJunkCase{"NewerVersion",
                      "<plenthorn version=\"3\" >\n<item ID=\"5\" >\n</item>\n"
                      "</plenthorn>"}),
    [](auto const& info) { return info.param.name; });

// --- The seam ---

// The model side asks whichever format is installed.
class ConstructionHelpRecordingFormat : public ClippingFormat {
public:
    // The prefixes tell which overload was called: "one:" for a single note, "many:" for a list.
    std::string ToClip(Node const* note) const override { return "one:" + note->Name(); }
    std::string ToClip(Hypertext const*, NodeVector const& notes) const override {
        std::string text = "many:";
        for (Node* note : notes) text += note->Name();
        return text;
    }
    NodeVector FromClip(std::string const& text, Node*, Node* after, Node*& first,
                        CodeRefusals*) const override {
        pasted = text;
        // Hands back the note it was given as the elder neighbour, so the test can see that
        // argument arrive and the result return.
        first = after;
        return after ? NodeVector{after} : NodeVector();
    }
    // Mutable because FromClip is const but has to record the text it received.
    mutable std::string pasted;
};

TEST_F(ConstructionHelpTest, CopyAndPasteGoThroughTheInstalledFormat) {
    Node* a = Make("A", root);
    Node* b = Make("B", root);
    ConstructionHelpRecordingFormat recording;
    // The installed format is a local object, so it must be replaced before this test ends.
    // Nothing between here and InstallCoreServices returns early, and the checks wait until the
    // standard format is back.
    ClippingFormat::Install(&recording);
    HypertextSelection(doc.get()).Select(NodeVector{b, a});
    PasteboardItem item;
    Copy(item);
    std::string const one = ToXML(b);
    NodeVector notes;
    Node* first = NodeFinder(doc.get()).FromScrap("clip", root, b, notes);
    InstallCoreServices();
    // The letters are in outline order although B was selected first, so the order is settled
    // before the format is asked.
    EXPECT_EQ(item.DataForType(Hypertext::ScrapType()), "many:AB");
    EXPECT_EQ(one, "one:B");
    EXPECT_EQ(recording.pasted, "clip");
    EXPECT_EQ(first, b);
}

// --- The null document ---

TEST(NoHypertextTest, IsOneDocumentThatIsNeverValid) {
    Hypertext* none = HypertextFacade::NoHypertext();
    ASSERT_NE(none, nullptr);
    // Both ways of asking must give the same object, since code may compare a document with it.
    EXPECT_EQ(none, NoHypertext::Get());
    EXPECT_FALSE(none->IsValid());
    EXPECT_FALSE(none->CanEdit());
    EXPECT_EQ(none->GetDocument(), nullptr);
    EXPECT_FALSE(HypertextFacade(none).Valid());
    EXPECT_TRUE(HypertextFacade(none).Invalid());
    EXPECT_FALSE(NodeFinder(none).HasNode(none->Root()));
    EXPECT_TRUE(HypertextConstructionHelp::ForHypertext(none)->ScrapType().empty());
    // Nothing can be selected in it.
    HypertextSelection(none).Select(NodeVector{none->Root()});
    EXPECT_EQ(none->Selection()->SelectionCount(), 0u);
    PasteboardItem item;
    none->Copy(item);
    EXPECT_TRUE(item.IsEmpty());
}

}  // namespace
}  // namespace plx
