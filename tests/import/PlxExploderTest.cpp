/*
 * Checks how a note's text is cut into pieces at a delimiter and turned into child notes. The
 * fixture builds a fresh document with one source note, and the tests load text and settings into
 * an exploder that points at it. Some tests ask the exploder directly for a piece's title, text or
 * styled text. Others hand it to ExplodeNote, which adds a container under the source, and then
 * read back the notes inside. The settings are plain fields, so a test can change one between
 * calls and expect the next answer to follow.
 */
#include "import/PlxExploder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attributes/BuiltInPrototypes.h"
#include "import/Explode.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "support/CaseName.h"
#include "support/RecordingActionLanguage.h"

namespace plx {
namespace {

using test::operator<<;
using Title = PlxExploder::TitleType;

// U+2022 in UTF-8: three bytes but one UTF-16 unit, so byte and unit offsets drift apart after it.
std::string const kExplodeBullet = "\xE2\x80\xA2";

class ExploderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        doc = std::make_unique<Hypertext>();
        root = doc->GetRoot();
        source = NodeMaker(doc.get()).Make("source", root, nullptr, 0, 0);
    }
    // The queue is reached through a global accessor and outlasts the fixture. Draining it here
    // keeps leftover work from running in a later test, and by then the document is already gone.
    void TearDown() override {
        doc.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    // Leaves removeTitle and omitText as they are, so a test that needs them sets them itself,
    // before or after this call.
    void Use(std::string const& text, std::string const& delimiter, bool deleteDelimiter,
             Title title = Title::FirstSentence) {
        NodeText(source).SetText(text);
        exploder.node = source;
        exploder.delimiter = delimiter;
        exploder.deleteDelimiter = deleteDelimiter;
        exploder.titleType = title;
    }
    std::vector<Node*> ChildrenOf(Node* container) const {
        std::vector<Node*> notes;
        for (Node* n = container->Son(); n; n = n->Brother()) notes.push_back(n);
        return notes;
    }

    // Owns the nodes; root and source are plain pointers that dangle once TearDown resets it.
    std::unique_ptr<Hypertext> doc;
    Node* root = nullptr;
    Node* source = nullptr;
    PlxExploder exploder;
};

struct TitleCase {
    std::string name;
    std::string piece;
    Title rule;
    std::string title;
    std::string textWithoutTitle;  // the plain text with removeTitle set, trimmed
    // Not trimmed, unlike the plain text: "Hello. World" leaves " World" here and "World" there.
    std::string styledWithoutTitle;
};

class ExploderTitles : public ExploderFixture, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(ExploderTitles, FindsTheTitleAndRemovesIt) {
    TitleCase const& c = GetParam();
    Use(c.piece, kExplodeBullet, true, c.rule);
    EXPECT_EQ(exploder.TitleString(0), c.title);
    // Set only after the title is checked, so the same piece shows that the title is found first
    // and then cut from both forms of the text.
    exploder.removeTitle = true;
    EXPECT_EQ(exploder.Text(0), c.textWithoutTitle);
    EXPECT_EQ(exploder.StyledText(0).String(), c.styledWithoutTitle);
}

// The mark that ends a title goes with it but is not part of it: "One. Two. Three." under
// TwoSentences gives "One. Two", keeps the inner stop, and leaves " Three." styled. "..Go! on"
// loses the leading dots, the title and the exclamation mark, which leaves " on".
INSTANTIATE_TEST_SUITE_P(
    Exploder, ExploderTitles,
    ::testing::Values(
        TitleCase{"FirstSentence", "Hello. World", Title::FirstSentence, "Hello", "World",
                  " World"},
        TitleCase{"OnlySentenceLeavesNoText", "Hello.", Title::FirstSentence, "Hello", "", ""},
        TitleCase{"TwoSentencesKeepTheFirstEnd", "One. Two. Three.", Title::TwoSentences,
                  "One. Two", "Three.", " Three."},
        TitleCase{"TwoSentencesWithOneIsTheWhole", "Only one", Title::TwoSentences, "Only one", "",
                  ""},
        TitleCase{"ParagraphWithoutLineEndIsTheWhole", "a. b", Title::FirstParagraph, "a. b", "",
                  ""},
        TitleCase{"Paragraph", "Head\nBody", Title::FirstParagraph, "Head", "Body", "Body"},
        TitleCase{"ParagraphAtALeadingLineEndIsTheWhole", "\nBody", Title::FirstParagraph, "\nBody",
                  "", ""},
        // The title rule skips the leading line end; removing the title removes it too rather
        // than cutting short of the title's end.
        TitleCase{"LeadingLineEndSkipped", "\nFirst line\nmore", Title::FirstSentence, "First line",
                  "more", "more"},
        TitleCase{"LeadingSentenceEndsSkipped", "..Go! on", Title::FirstSentence, "Go", "on",
                  " on"}),
    test::CaseName());

struct ExplodeCase {
    std::string name;
    std::string text;
    std::string delimiter;
    bool deleteDelimiter;
    std::vector<std::string> titles;  // of the notes made
    std::vector<std::string> texts;   // their plain texts
};

class ExploderNotes : public ExploderFixture, public ::testing::WithParamInterface<ExplodeCase> {};

TEST_P(ExploderNotes, MakesOneNotePerPiece) {
    ExplodeCase const& c = GetParam();
    Use(c.text, c.delimiter, c.deleteDelimiter);
    Node* container = ExplodeNote(exploder, "");
    // Holds even for the case that yields no notes: text made up only of deleted delimiters still
    // gets a container, just an empty one.
    ASSERT_NE(container, nullptr);
    std::vector<std::string> titles;
    std::vector<std::string> texts;
    for (Node* note : ChildrenOf(container)) {
        titles.push_back(note->Name());
        texts.push_back(NodeText(note).GetText());
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(texts, c.texts);
}

// The delimiter is a regular expression: "." matches any character of "ab", and "(" alone does not
// compile, so that text stays in one piece. A kept delimiter stays at the end of its piece, and
// the text after a final one makes no extra note. In NonAscii the last piece starts at unit 9 (3 +
// 1 + 4 + 1) but at byte 17 (5 + 3 + 6 + 3), so mixing the two counts would cut in the wrong
// place.
INSTANTIATE_TEST_SUITE_P(
    Exploder, ExploderNotes,
    ::testing::Values(
        ExplodeCase{"Lines", "one\ntwo\n", "\n", false, {"one", "two"}, {"one\n", "two\n"}},
        ExplodeCase{"EveryCharacter", "ab", ".", false, {"a", "b"}, {"a", "b"}},
        // Deleted, every character is a delimiter and every piece empty: no notes.
        ExplodeCase{"EveryCharacterDeleted", "ab", ".", true, {}, {}},
        // Styled pieces are cut in UTF-16 units: characters outside the BMP count two.
        ExplodeCase{
            "NonAscii",
            "\xC3\xA9t\xC3\xA9" + kExplodeBullet + "\xF0\x9F\x98\x80 x" + kExplodeBullet + "c",
            kExplodeBullet,
            true,
            {"\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80 x", "c"},
            {"\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80 x", "c"}},
        ExplodeCase{"BadPatternKeepsTheWhole", "a(b", "(", true, {"a(b"}, {"a(b"}},
        ExplodeCase{"StarCutsWhereItMatches", "axxb", "x*", true, {"a", "b"}, {"a", "b"}}),
    test::CaseName());

TEST_F(ExploderFixture, PiecesKeepTheirStyle) {
    platform::AttributedString styled("Red;Green");
    // "Green" starts at 4, after "Red;", and is five characters long, so only the second piece is
    // bold.
    styled.ModifyAttributes({4, 5}, [](platform::TextAttributes& a) { a.bold = true; });
    NodeText(source).SetText(styled.String());
    NodeText(source).SetRTFD(&styled);
    exploder.node = source;
    exploder.delimiter = ";";
    exploder.deleteDelimiter = true;
    Node* container = ExplodeNote(exploder, "");
    ASSERT_NE(container, nullptr);
    std::vector<Node*> notes = ChildrenOf(container);
    ASSERT_EQ(notes.size(), 2u);
    platform::AttributedString second = NodeText(notes[1]).CreateAttributedString();
    EXPECT_EQ(second.String(), "Green");
    // Position 0 of the piece is position 4 of the source, so the bold must have moved along with
    // the cut.
    EXPECT_TRUE(second.AttributesAt(0).bold);
    EXPECT_FALSE(NodeText(notes[0]).CreateAttributedString().AttributesAt(0).bold);
}

TEST_F(ExploderFixture, BulletsKeptAndDeleted) {
    Use("Red" + kExplodeBullet + "Green" + kExplodeBullet + "Blue", kExplodeBullet, false);
    EXPECT_EQ(exploder.Count(), 3);
    // A bullet does not end a sentence, so a kept one becomes part of the title.
    EXPECT_EQ(exploder.TitleString(0), "Red" + kExplodeBullet);
    EXPECT_EQ(exploder.StyledText(1).String(), "Green" + kExplodeBullet);
    exploder.deleteDelimiter = true;
    EXPECT_EQ(exploder.TitleString(0), "Red");
    EXPECT_EQ(exploder.StyledText(1).String(), "Green");
    exploder.removeTitle = true;
    // "Blue" is a single sentence and therefore entirely title, so removing the title leaves
    // nothing.
    EXPECT_EQ(exploder.StyledText(2).String(), "");
}

// Takes the missing parts in turn: no note at all, a note with empty text, then text with an empty
// delimiter. An invalid exploder answers with a message in place of a title, and ExplodeNote
// returns null without leaving a container behind.
TEST_F(ExploderFixture, InvalidWithoutDelimiterNoteOrText) {
    EXPECT_FALSE(exploder.IsValid());
    EXPECT_EQ(exploder.TitleString(0), "Can\xE2\x80\x99t explode");
    Use("", ";", false);
    EXPECT_FALSE(exploder.IsValid());
    EXPECT_EQ(ExplodeNote(exploder, ""), nullptr);
    EXPECT_EQ(source->Son(), nullptr);
    Use("a;b", "", false);
    EXPECT_FALSE(exploder.IsValid());
}

// Titles still come from the full piece, so "a. x" is named "a" even though its text is dropped.
TEST_F(ExploderFixture, OmitTextGivesTitlesOnly) {
    Use("a. x;b. y", ";", true);
    exploder.omitText = true;
    EXPECT_EQ(exploder.StyledText(0).Length(), 0u);
    EXPECT_EQ(exploder.Text(0), "");
    Node* container = ExplodeNote(exploder, "");
    ASSERT_NE(container, nullptr);
    std::vector<Node*> notes = ChildrenOf(container);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->Name(), "a");
    EXPECT_EQ(NodeText(notes[1]).GetText(), "");
}

TEST_F(ExploderFixture, ExplodeMakesARowOfNotesInANewContainer) {
    Use("Red;Green;;Blue", ";", true);
    exploder.removeTitle = true;
    Node* container = ExplodeNote(exploder, "");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "exploded notes");
    EXPECT_EQ(container->Father(), source);
    NodePosition place(container);
    EXPECT_EQ(place.GetDouble("Xpos"), 0);
    EXPECT_EQ(place.GetDouble("Ypos"), 0);
    EXPECT_EQ(place.GetWidth(), 5);
    EXPECT_EQ(place.GetHeight(), 5);
    ASSERT_NE(NodeFacade(container).GetPrototype(), nullptr);
    EXPECT_EQ(NodeFacade(container).GetPrototype()->Name(), "Exploded Notes");
    // The empty piece between the two delimiters makes no note.
    std::vector<Node*> notes = ChildrenOf(container);
    ASSERT_EQ(notes.size(), 3u);
    // Left edge expected for the next note: the previous note's left edge plus its width plus a
    // gap of 0.5.
    double x = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i]->Name(), (std::vector<std::string>{"Red", "Green", "Blue"}[i]));
        EXPECT_EQ(NodeText(notes[i]).GetText(), "");
        EXPECT_DOUBLE_EQ(NodePosition(notes[i]).GetDouble("Xpos"), x);
        EXPECT_EQ(NodePosition(notes[i]).GetDouble("Ypos"), 0);
        x += NodePosition(notes[i]).GetWidth() + 0.5;
    }
    // Exploding only adds notes; the source keeps its text and gains no action.
    EXPECT_EQ(NodeText(source).GetText(), "Red;Green;;Blue");
    EXPECT_EQ(source->GetString("OnAdd"), "");
}

TEST_F(ExploderFixture, ContainerGoesRightOfTheLastChild) {
    Node* child = NodeMaker(doc.get()).Make("child", source, nullptr, 2, 7);
    NodePosition(child).SetSize(3, 2);
    Use("a;b", ";", true);
    Node* container = ExplodeNote(exploder, "");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->ElderBrother(), child);
    // The child's left edge 2 plus its width 3 plus the 0.5 gap gives 5.5; the top edge is the
    // child's own 7.
    EXPECT_DOUBLE_EQ(container->GetDouble("Xpos"), 5.5);
    EXPECT_DOUBLE_EQ(container->GetDouble("Ypos"), 7);
}

TEST_F(ExploderFixture, ActionRunsOnEachNoteAndBecomesTheOnAdd) {
    // Made first, so that the prototypes' own actions stay out of the log.
    BuiltInPrototypes(doc.get()).ForExplodedNotes();
    // Set up after the prototypes and before the source's action, so the log holds only what the
    // explosion and the later note trigger.
    test::RecordingActionLanguage language;
    source->Set("OnAdd", "from source");
    Use("one;two", ";", true);
    Node* container = ExplodeNote(exploder, "exploded");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetString("OnAdd"), "exploded");
    // Added by hand after the explosion, so its log line can only come from the OnAdd left on the
    // container.
    NodeMaker(doc.get()).Make("later", container, nullptr);
    // The source's own action runs on the container; the given action on every new note, once,
    // and on notes added to the container later.
    EXPECT_EQ(test::RecordingActionLanguage::Lines(),
              (std::vector<std::string>{"from source@exploded notes", "exploded@one",
                                        "exploded@two", "exploded@later"}));
}

// The source has no OnAdd here either, so adding the container and its notes must log nothing.
TEST_F(ExploderFixture, EmptyActionLeavesOnAddAlone) {
    BuiltInPrototypes(doc.get()).ForExplodedNotes();
    test::RecordingActionLanguage language;
    Use("one;two", ";", true);
    Node* container = ExplodeNote(exploder, "");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetString("OnAdd"), "");
    EXPECT_TRUE(test::RecordingActionLanguage::Lines().empty());
}

}  // namespace
}  // namespace plx
