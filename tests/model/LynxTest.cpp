// The word index: splitting and counting words, combining indexes, the similarity score and its
// threshold, the notes most similar to a note or a text, common words and stop lists. The notes'
// names are two letters long, too short to be counted, so only their texts' words are.

#include "model/Lynx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "attributes/AttributeInfo.h"
#include "attributes/Props.h"
#include "foundation/SFile.h"
#include "model/Adornment.h"
#include "model/AliasNode.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeIndexing.h"
#include "model/NodeText.h"
#include "model/WordList.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

std::string WordsOf(Lynx const& index) {
    std::string text;
    for (auto const& [word, count] : index) text += word + ":" + std::to_string(count) + " ";
    return text;
}

std::string WordsOf(std::vector<WordRecord> const& records) {
    std::string text;
    for (WordRecord const& record : records) text += record.word + " ";
    return text;
}

TEST(LynxWords, TheCatsSentence) {
    Lynx const index("The cat's 3 cats, and 2014 mp3s!");
    EXPECT_EQ(WordsOf(index), "and:1 cat:1 cats:1 the:1 ");
    // Separators side by side leave empty words between them.
    EXPECT_EQ(index.Filter("The cat's 3 cats, and 2014 mp3s!"), "the cat s cats  and ");
    EXPECT_EQ(index.Filter("R2D2 \xC3\x89t\xC3\xA9\xE2\x80\xA8x\xE2\x82\xAC" "y"),
              "\xC3\xA9t\xC3\xA9 x y");
}

// ASCII texts are split without going through UTF-16: each ASCII character ends, joins or marks
// a word as it does in a text that also holds a letter beyond ASCII (which goes through it).
TEST(LynxWords, AsciiTextsSplitAsTextsBeyondAscii) {
    Lynx const index;
    for (int c = 0; c < 128; ++c) {
        std::string const text = std::string("Ab") + static_cast<char>(c) + "cD 7x QR";
        EXPECT_EQ(index.Filter(text) + " \xC3\xA9", index.Filter(text + " \xC3\xA9")) << c;
    }
}

// Zero bytes belong to words: a word ending in them sorts after the word without them, and
// before the same word with any other byte there.
TEST(LynxWords, ZeroBytesKeepByteOrder) {
    std::string const text("abc\x01 abc\0\0d zz\0zz abc abc\0 ABC\0", 31);
    EXPECT_EQ(WordsOf(Lynx(text)), std::string("abc:1 abc\0:2 abc\0\0d:1 abc\x01:1 zz\0zz:1 ", 37));
}

TEST(LynxWords, ExtendingAddsToTheCountsHeld) {
    Lynx index("pear fig");
    index.Extend("apple pear kiwi Pear");
    EXPECT_EQ(WordsOf(index), "apple:1 fig:1 kiwi:1 pear:3 ");
    index.Extend("");
    index.Add(&index);
    EXPECT_EQ(WordsOf(index), "apple:2 fig:2 kiwi:2 pear:6 ");
}

struct LengthCase {
    char const* label;
    char const* text;
    char const* counted;  // what the index holds
};

class LynxLengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LynxLengths, CountWordsOfThreeBytesOrMore) {
    EXPECT_EQ(WordsOf(Lynx(GetParam().text)), GetParam().counted);
}

LengthCase const kLengths[] = {
    {"three_bytes", "cat", "cat:1 "},
    {"two_bytes", "is a", ""},
    {"two_letters_of_two_bytes", "\xCE\xBE\xCF\x88", "\xCE\xBE\xCF\x88:1 "},
    {"accented_five_bytes", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9:1 "},
    {"apostrophe_splits", "don't", "don:1 "},
    {"digits_drop_the_word", "r2d2 mp3 2014", ""},
    {"not_utf8_splits", "ab\xFF" "cde", "cde:1 "},
    {"alike_in_the_first_eight_bytes", "alphabets alphabetically Alphabet alphabetical alphabet",
     "alphabet:2 alphabetical:1 alphabetically:1 alphabets:1 "},
};
INSTANTIATE_TEST_SUITE_P(Rows, LynxLengths, ::testing::ValuesIn(kLengths), test::CaseName());

// Texts beyond ASCII: each token lowered as it would be in the whole text, ASCII characters
// around the others included; a capital sigma lowers by what stands beside it.
struct FilterCase {
    char const* label;
    char const* text;
    char const* filtered;
};

class LynxBeyondAscii : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LynxBeyondAscii, FilterLowersAndSplitsAsTheWholeText) {
    EXPECT_EQ(Lynx().Filter(GetParam().text), GetParam().filtered);
}

FilterCase const kBeyondAscii[] = {
    {"accents_among_ascii", "\xC3\x89" "COLE d'\xC3\x89T\xC3\x89 ok",
     "\xC3\xA9" "cole d \xC3\xA9t\xC3\xA9 ok"},
    // Final before a blank, not at a word's start.
    {"final_sigma", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 \xCE\xA3\xCE\x9F\xCE\xA6",
     "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82 \xCF\x83\xCE\xBF\xCF\x86"},
    // A full stop does not end the word for the sigma, a letter follows: not final.
    {"sigma_before_a_stop_and_a_letter", "\xCE\x9F\xCE\xA3.\xCE\x91\xCE\x92",
     "\xCE\xBF\xCF\x83 \xCE\xB1\xCE\xB2"},
    // A capital I with a dot lowers to an ASCII i and a combining dot, which joins the word.
    {"dotted_capital_i", "\xC4\xB0stanbul", "i\xCC\x87stanbul"},
    {"bad_bytes_are_a_replacement_symbol", "ab\xFF" "cd \xC3\xA9", "ab cd \xC3\xA9"},
    {"digit_beyond_ascii_drops_its_word", "x\xD9\xA3y z\xC3\xA9", "z\xC3\xA9"},
    // The same runs again and others between them, a separator among them: each lowered as
    // itself, whatever came before.
    {"runs_repeated_and_alternating",
     "\xC3\x89T\xC3\x89 caf\xC3\xA9 \xC3\x89l\xE2\x80\x99" "ab l\xE2\x80\x99\xC3\x89",
     "\xC3\xA9t\xC3\xA9 caf\xC3\xA9 \xC3\xA9l ab l \xC3\xA9"},
};
INSTANTIATE_TEST_SUITE_P(Rows, LynxBeyondAscii, ::testing::ValuesIn(kBeyondAscii),
                         test::CaseName());

TEST(LynxWords, AMinimumLengthOfTheIndexsOwn) {
    Lynx const index("is a cat", 2);
    EXPECT_EQ(WordsOf(index), "cat:1 is:1 ");
    EXPECT_TRUE(index.LastIndexed().IsNever());
    EXPECT_FALSE(Lynx().LastIndexed().IsNever());
}

TEST(LynxWords, GetFiltersTheWordAsOneKey) {
    Lynx const index("The cat's 3 cats, and 2014 mp3s!");
    EXPECT_EQ(index.Get("Cat"), 1);
    EXPECT_EQ(index.Get("CATS"), 1);
    EXPECT_EQ(index.Get("cat dog"), 0);
    EXPECT_EQ(index.Get("dog"), 0);
    EXPECT_EQ(index.Get(""), 0);
}

TEST(LynxWords, MergeCountsOneAddAndSubtractCountAll) {
    Lynx const five("cat cat cat cat cat dog");
    Lynx merged;
    merged.Merge(&five);
    merged.Merge(&five);
    EXPECT_EQ(WordsOf(merged), "cat:2 dog:2 ");
    merged.Add(&five);
    EXPECT_EQ(WordsOf(merged), "cat:7 dog:3 ");
    merged.Subtract(&five);
    merged.Subtract(&five);
    // Words at zero or below stay.
    EXPECT_EQ(WordsOf(merged), "cat:-3 dog:1 ");
    EXPECT_EQ(merged.size(), 2u);
    merged.Merge(static_cast<Lynx const*>(nullptr));
    merged.Add(nullptr);
    merged.Subtract(nullptr);
    EXPECT_EQ(merged.size(), 2u);
    Lynx const copy(merged);
    EXPECT_EQ(WordsOf(copy), "cat:-3 dog:1 ");
    merged.clear();
    EXPECT_EQ(merged.size(), 0u);
}

// The words lie packed in one block: every operation keeps what a plain map of counts would
// hold, for words of any length and bytes (empty words with a minimum length of 0, zero bytes,
// letters beyond ASCII), looked up and copied.
TEST(LynxWords, PackedWordsHoldWhatAMapOfCountsHolds) {
    using Model = std::map<std::string, int32_t>;
    auto const modelOf = [](Lynx const& index) {
        Model model;
        for (auto const& [word, count] : index) model[word] = count;
        return model;
    };
    std::string const zero("a\0b", 3);
    std::vector<std::string> const texts = {
        "",
        "one",
        "one two  two",
        zero + " " + zero + " z",
        "\xC3\xA9t\xC3\xA9 \xC3\x89T\xC3\x89 a-very-long-word-" + std::string(300, 'q'),
        "three three three one"};
    // An empty text holds one empty word when no length is too short.
    Lynx total(std::string(), 0);
    Model expected{{"", 1}};
    for (std::string const& text : texts) {
        Lynx const one(text, 0);
        Model const counted = modelOf(one);
        EXPECT_EQ(one.size(), counted.size());
        for (auto const& [word, count] : counted) {
            if (word.find(' ') == std::string::npos && !word.empty())
                EXPECT_EQ(one.Get(word), count) << word;
            expected[word] += count;
        }
        total.Add(&one);
        EXPECT_EQ(modelOf(total), expected) << text;
    }
    Lynx copy(total);
    copy.Add(&copy);
    for (auto& [word, count] : expected) count *= 2;
    EXPECT_EQ(modelOf(copy), expected);
    copy = total;
    EXPECT_EQ(modelOf(copy), modelOf(total));
    copy.Subtract(&copy);
    for (auto const& [word, count] : modelOf(copy)) EXPECT_EQ(count, 0) << word;
    EXPECT_EQ(copy.size(), total.size());
    copy.Merge(&total);
    for (auto const& [word, count] : modelOf(copy)) EXPECT_EQ(count, 1) << word;
}

TEST(LynxWords, CommonWordOrders) {
    Lynx index;
    index.Extend("apple apple apple apple apple kiwi");
    for (int i = 0; i < 9; ++i) index.Extend("pear");
    for (int i = 0; i < 7; ++i) index.Extend("fig");
    EXPECT_EQ(WordsOf(index.CommonWords(3)), "apple fig pear ");
    EXPECT_EQ(WordsOf(index.CommonWords(3, WordList())), "pear fig apple ");
    WordList stop;
    stop.insert("fig");
    EXPECT_EQ(WordsOf(index.CommonWords(3, stop)), "pear apple kiwi ");
    EXPECT_EQ(WordsOf(index.CommonWordsAlphabetically(3, stop)), "apple kiwi pear ");
    EXPECT_EQ(WordsOf(index.CommonWords(10)), "apple fig kiwi pear ");
    EXPECT_EQ(WordsOf(index.CommonWords(0)), "");
}

TEST(LynxWords, SkipMarkupStopsAtTheEndOfACode) {
    Lynx const index;
    auto const rest = [&index](std::string const& text, bool skipBlanks = true) {
        std::istringstream in(text);
        if (!skipBlanks) in >> std::noskipws;
        index.SkipMarkup(in);
        std::string left;
        std::getline(in, left, '\0');
        return left;
    };
    EXPECT_EQ(rest("value^ after"), " after");
    EXPECT_EQ(rest("name(a b,c)^x"), "c)^x");
    EXPECT_EQ(rest("name(a)b"), "b");
    EXPECT_EQ(rest("name rest"), "");  // blanks are skipped by >>
    EXPECT_EQ(rest("name rest", false), "rest");
    EXPECT_EQ(rest("(open"), "");
}

TEST(WordListTest, FiltersTokensOfAStreamAndAFile) {
    WordList list;
    std::istringstream in("The AND the");
    list.FromStream(in);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(list.Has("the"));
    EXPECT_TRUE(list.Has("and"));
    EXPECT_FALSE(list.Has("The"));
    EXPECT_EQ(list.Filter("Don't-2"), "don't-2");
    test::TempFolder folder("plx-wordlist");
    folder.Make("stop.txt", "\xC3\x89T\xC3\x89\n  Fig\t");
    list.FromFile(SFile(folder.Path("stop.txt")));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(list.Has("\xC3\xA9t\xC3\xA9"));
    EXPECT_TRUE(list.Has("fig"));
    list.FromFile(SFile(folder.Path("missing.txt")));
    EXPECT_TRUE(list.empty());
}

// A document of two-letter notes whose texts are given.
class LynxDocument : public test::DocumentFixture {
protected:
    Node* Note(std::string const& name, std::string const& text, Node* parent = nullptr) {
        Node* note = Make(name, parent);
        NodeText(note).SetText(text);
        return note;
    }
    // Notes without words until the document holds `count` notes, the root among them.
    void FillTo(int count) {
        while (doc->CellCount() < count) Note("zz", "");
    }
    Lynx& DocumentIndex() { return *doc->GetLynx(); }
};

TEST_F(LynxDocument, ANotesIndexHoldsItsTextNameAndUserStrings) {
    Node* note = Note("Named note", "Some text.");
    EXPECT_EQ(WordsOf(*note->GetLynx()), "named:1 note:1 some:1 text:1 ");
    Node* alias = AliasNode::CreateFor(note, root, root->YoungestSon(), 0, 0, false);
    note->GetLynx()->Scan("kept");
    note->GetLynx()->IndexNode(alias);
    EXPECT_EQ(WordsOf(*note->GetLynx()), "kept:1 ") << "an alias is not indexed";
    note->GetLynx()->Indexing(false);
    note->GetLynx()->IndexNode(note);
    EXPECT_EQ(WordsOf(*note->GetLynx()), "kept:1 ") << "nor anything while indexing is off";
}

// A note holding more values than are scanned by key: its index still takes each user string's
// effective value, whether the note's own, its prototype's or the declaration's default, and a
// default changed later reaches it on the next indexing.
TEST_F(LynxDocument, AWideNotesIndexTakesOwnInheritedAndDefaultStrings) {
    Props* const props = doc->AttributeStorage();
    std::vector<Attribute*> declared;
    for (int i = 0; i < 200; ++i)
        declared.push_back(props->CreateBasicAttribute("w" + std::to_string(100 + i), "User", true,
                                                       AttributeType::kString));
    AttributeInfo info(doc.get());
    info.SetDefault("w151", "defaulted");
    Node* prototype = Note("pp", "");
    prototype->Set(declared[71], std::string("inherited"));
    Node* note = Note("nn", "");
    {
        NodeIndexing suspended(note);
        suspended.Suspend();
        note->SetPrototype(prototype, false);
        // Every other declaration holds a value of its own, a number that is no word.
        for (int i = 0; i < 200; i += 2) note->Set(declared[i], std::to_string(i));
        note->Set(declared[40], std::string("owned"));
        suspended.Resume();
    }
    note->GetLynx()->IndexNode(note);
    EXPECT_EQ(WordsOf(*note->GetLynx()), "defaulted:1 inherited:1 owned:1 ");
    info.SetDefault("w153", "later");
    note->GetLynx()->IndexNode(note);
    EXPECT_EQ(WordsOf(*note->GetLynx()), "defaulted:1 inherited:1 later:1 owned:1 ");
}

// The forms of a note's texts its index reads where the note keeps them (well-formed plain text,
// names and string values) and those it must make (styled text, ill-formed bytes, a name that is
// not UTF-8): either way the words are those of the texts the note answers. The user string is
// set last, so that the index seen is the one its setting made.
struct IndexedFormCase {
    char const* label;
    std::string text;
    char const* rtf;  // a styled form kept beside the plain text, or none
    std::string name;
    std::string topic;
    char const* words;
};

class LynxIndexedForms : public LynxDocument,
                         public ::testing::WithParamInterface<IndexedFormCase> {};

TEST_P(LynxIndexedForms, ANotesIndexHoldsTheWordsItsTextsAnswer) {
    IndexedFormCase const& row = GetParam();
    Attribute* const topic = doc->AttributeStorage()->CreateBasicAttribute("Topic", "User", true,
                                                                           AttributeType::kString);
    Node* const note = Make(row.name);
    NodeText text(note);
    if (row.rtf) text.SetRTF(row.rtf);
    text.DoSetText(row.text);
    note->Set(topic, row.topic);
    EXPECT_EQ(WordsOf(*note->GetLynx()), row.words);
    Lynx const copied(text.IndexText() + " " + note->Name() + " " + note->GetString(topic));
    EXPECT_EQ(WordsOf(*note->GetLynx()), WordsOf(copied));
}

IndexedFormCase const kIndexedForms[] = {
    {"ascii", "Plain words", nullptr, "Named here", "Topic VALUE",
     "here:1 named:1 plain:1 topic:1 value:1 words:1 "},
    {"beyond_ascii", "Caf\xC3\xA9 CR\xC3\x88ME", nullptr, "\xC3\x89T\xC3\x89 name",
     "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x9F\xCE\xA3",
     "caf\xC3\xA9:1 cr\xC3\xA8me:1 name:1 \xC3\xA9t\xC3\xA9:1 "
     "\xCF\x83\xCE\xBF\xCF\x86\xCE\xBF\xCF\x82:1 "},
    {"one_word_in_each_text", "word Word", nullptr, "WORD", "word", "word:4 "},
    {"styled_text_before_plain", "plain form", "{\\rtf1\\ansi styled form}", "nn", "",
     "form:1 styled:1 "},
    {"ill_formed_text",
     "abc\xFF"
     "def end \xE2\x80",
     nullptr, "nn", "", "abc:1 def:1 end:1 "},
    {"ill_formed_name_left_out", "", nullptr, "bad\xFF name", "kept", "kept:1 "},
    {"ill_formed_topic", "", nullptr, "nn", "two\xC0\xAFparts", "parts:1 two:1 "},
    {"nothing", "", nullptr, "", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Rows, LynxIndexedForms, ::testing::ValuesIn(kIndexedForms),
                         test::CaseName());

// A user string set while indexing is off waits for indexing to come back on.
TEST_F(LynxDocument, AUserStringSetWhileIndexingIsOffWaitsForResume) {
    Attribute* const topic = doc->AttributeStorage()->CreateBasicAttribute("Topic", "User", true,
                                                                           AttributeType::kString);
    Node* const note = Note("nn", "");
    NodeIndexing indexing(note);
    indexing.Suspend();
    note->Set(topic, std::string("apple"));
    EXPECT_EQ(WordsOf(*note->GetLynx()), "");
    indexing.Resume();
    EXPECT_EQ(WordsOf(*note->GetLynx()), "apple:1 ");
    note->Set(topic, std::string("pear"));
    EXPECT_EQ(WordsOf(*note->GetLynx()), "pear:1 ");
}

TEST_F(LynxDocument, TheDocumentIndexCountsNotesAndLeavesOutTheRootAndAliases) {
    NodeText(root).SetText("apple");
    Node* one = Note("n1", "apple apple pear");
    Note("n2", "apple fig");
    AliasNode::CreateFor(one, root, root->YoungestSon(), 0, 0, false);
    STime::SetNowForTesting(STime(1000.0));
    doc->PrepareLynx();
    STime::SetNowForTesting(std::nullopt);
    EXPECT_EQ(WordsOf(DocumentIndex()), "apple:2 fig:1 pear:1 ");
    EXPECT_EQ(DocumentIndex().LastIndexed().SecondsSince1970(), 1000.0);
    Lynx section;
    section.ForSection(root);
    EXPECT_EQ(WordsOf(section), "apple:3 fig:1 pear:1 ");
    section.ForSection(one);
    EXPECT_EQ(WordsOf(section), "apple:2 pear:1 ");
}

TEST_F(LynxDocument, SimilarityWithNoSharedWordOrNoWordsIsZero) {
    Node* a = Note("na", "apple pear");
    Node* b = Note("nb", "fig plum");
    Node* empty = Note("ne", "");
    doc->PrepareLynx();
    EXPECT_EQ(a->GetLynx()->Similarity(b->GetLynx(), doc.get()), 0.0);
    EXPECT_EQ(empty->GetLynx()->Similarity(a->GetLynx(), doc.get()), 0.0);
    EXPECT_EQ(a->GetLynx()->Similarity(empty->GetLynx(), doc.get()), 0.0);
    EXPECT_EQ(a->GetLynx()->Similarity(nullptr, doc.get()), 0.0);
    EXPECT_EQ(a->GetLynx()->Similarity(a->GetLynx(), nullptr), 0.0);
}

// k is 0 below twelve notes and 3 from twelve on; B's number of words divides every term, and
// neither index's counts matter.
class LynxNoteCount : public LynxDocument, public ::testing::WithParamInterface<int> {};

TEST_P(LynxNoteCount, SetsTheDocumentFrequencyOffset) {
    int const notes = GetParam();
    Node* a = Note("na", "apple apple apple pear kiwi");
    Node* b = Note("nb", "apple pear pear pear plum");
    Note("nc", "apple");
    FillTo(notes);
    ASSERT_EQ(doc->CellCount(), notes);
    doc->PrepareLynx();
    double const k = notes >= 12 ? 3.0 : 0.0;
    // apple is in 3 notes, pear in 2; b holds 3 words.
    double const expected = (std::log(notes / (3 + k)) + std::log(notes / (2 + k))) / 3;
    EXPECT_DOUBLE_EQ(a->GetLynx()->Similarity(b->GetLynx(), doc.get()), expected);
}

INSTANTIATE_TEST_SUITE_P(Notes, LynxNoteCount, ::testing::Values(11, 12));

// Similar notes worked out by hand. Five notes with the root (k = 0):
//   q "apple banana cherry", a "apple banana", b "cherry grape melon lemon", c "apple".
// Notes holding each word: apple 3, banana 2, cherry 2, grape, melon and lemon 1, so
//   idf(apple) = ln(5/3) = 0.510826, idf(banana) = idf(cherry) = ln(5/2) = 0.916291.
// Similarity of q to a: (0.510826 + 0.916291) / 2 = 0.713558; to b: 0.916291 / 4 = 0.229073;
// to c: 0.510826 / 1. Lengths (text + name + 50): q 71, a 64, b 76, c 57, so the length factors
// are 0.352130, 0.352940 and 0.347253, and the scores a 0.251265, c 0.177386, b 0.080849.
TEST_F(LynxDocument, SimilarNotesRankedByHand) {
    Node* q = Note("nq", "apple banana cherry");
    Node* a = Note("na", "apple banana");
    Node* b = Note("nb", "cherry grape melon lemon");
    Node* c = Note("nc", "apple");
    ASSERT_EQ(doc->CellCount(), 5);
    doc->PrepareLynx();
    Lynx const& index = *q->GetLynx();
    EXPECT_NEAR(index.Similarity(a->GetLynx(), doc.get()), 0.713558, 1e-6);
    EXPECT_NEAR(index.Similarity(b->GetLynx(), doc.get()), 0.229073, 1e-6);
    EXPECT_NEAR(index.Similarity(c->GetLynx(), doc.get()), 0.510826, 1e-6);
    EXPECT_NEAR(index.TextLengthFactor(q, a), 0.352130, 1e-6);
    EXPECT_NEAR(index.TextLengthFactor(q, c), 0.347253, 1e-6);
    EXPECT_EQ(index.MostSimilarTo(q, 10, false), (NodeVector{a, c, b}));
    EXPECT_EQ(index.MostSimilarTo(q, 2, false), (NodeVector{a, c}));
    EXPECT_EQ(index.MostSimilarTo(q, 0, false), NodeVector{});
    EXPECT_EQ(index.MostSimilarTo(nullptr, 10, false), NodeVector{});
}

TEST_F(LynxDocument, EqualLengthsAndPrototypes) {
    Node* a = Note("na", "apple pear");
    Node* b = Note("nb", "fig kiwi!!");
    Lynx const index;
    EXPECT_NEAR(index.TextLengthFactor(a, b), 1 / (2 * std::sqrt(2.0)), 1e-12);
    EXPECT_NEAR(index.TextLengthFactor(a, b), 0.35355, 1e-5);
    EXPECT_DOUBLE_EQ(index.PrototypeFactor(a, b), 1.0);
    Node* prototype = Note("pp", "");
    a->SetPrototype(prototype, false);
    b->SetPrototype(prototype, false);
    EXPECT_DOUBLE_EQ(index.PrototypeFactor(a, b), 2.0);
}

// Every candidate's similarity is 1 and its length factor the score the test gives it, so that
// scores land exactly on the threshold.
class FixedScores : public Lynx {
public:
    std::map<Node const*, double> scores;
    double Similarity(Lynx const*, Hypertext*) const override { return 1.0; }
    double TextLengthFactor(Node const*, Node const* b) const override {
        auto const found = scores.find(b);
        return found == scores.end() ? 1.0 : found->second;
    }
    double PrototypeFactor(Node const*, Node const*) const override { return 1.0; }
};

TEST_F(LynxDocument, ThresholdAndTheNotesNeverListed) {
    Node* note = Note("nt", "apple");
    Node* low = Note("lo", "apple");
    Node* edge = Note("ed", "apple");
    Node* high = Note("hi", "apple");
    Node* separator = Note("se", "apple");
    separator->SetBoolean("Separator", true);
    Node* adornment = Adornment::Create(root, root->YoungestSon(), 0, 0, false);
    NodeText(adornment).SetText("apple");
    AliasNode::CreateFor(high, root, root->YoungestSon(), 0, 0, false);
    FixedScores index;
    index.scores = {{low, 0.0009}, {edge, 0.001}, {high, 0.5}};
    NodeVector const listed = index.MostSimilarTo(note, 10, false);
    // Not the note, its alias, the separator, the adornment or the root; 0.0009 is too little.
    EXPECT_EQ(listed, (NodeVector{high, edge}));
}

TEST_F(LynxDocument, FourOfTenAndOnlyExportableOnes) {
    Node* note = Note("nt", "apple");
    Node* closed = Note("cl", "");
    closed->SetBoolean("HTMLExportChildren", false);
    Node* inside = Note("in", "", closed);
    Node* hidden = Note("hd", "");
    hidden->SetBoolean("HTMLDontExport", true);
    Node* open = Note("op", "");
    FixedScores index;
    EXPECT_EQ(index.MostSimilarTo(note, 10, false), (NodeVector{closed, inside, hidden, open}));
    EXPECT_FALSE(index.IsExportable(inside));
    EXPECT_TRUE(index.IsExportable(closed));
    EXPECT_EQ(index.MostSimilarTo(note, 10, true), (NodeVector{closed, open}));
}

TEST_F(LynxDocument, SimilarToATextLeavesTheDocumentIndexAlone) {
    Node* a = Note("na", "apple banana");
    Node* b = Note("nb", "cherry grape");
    Note("nc", "melon");
    doc->PrepareLynx();
    std::string const before = WordsOf(DocumentIndex());
    // The query's counts join the document's while it is scored: banana 1 + 2, cherry 1 + 1.
    // Four notes: b scores ln(4/2) / 2 = 0.347, a ln(4/3) / 2 = 0.144.
    NodeVector const found = Lynx::MostSimilarTo("Banana CHERRY, banana!", doc.get(), 10);
    EXPECT_EQ(found, (NodeVector{b, a}));
    EXPECT_EQ(WordsOf(DocumentIndex()), before);
    EXPECT_EQ(Lynx::MostSimilarTo("durian", doc.get(), 10), NodeVector{});
    EXPECT_EQ(Lynx::MostSimilarTo("banana", nullptr, 10), NodeVector{});
}

TEST_F(LynxDocument, StopListFromTheStoplistNote) {
    WordList list;
    list.insert("kept");
    list.For(doc.get());
    EXPECT_EQ(list.size(), 1u) << "no stoplist note: unchanged";
    Note("stoplist", "The AND\nthe");
    list.For(doc.get());
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.Has("and"));
}

}  // namespace
}  // namespace plx
