/*
 * Runs OPMLReader over small documents built in place and over example files, then checks the
 * notes, attribute declarations, key attributes and errors it leaves in a document. Each test gets
 * a fresh document; Read parses a text into its target note and keeps the reader's message and
 * expansion state, because the reader itself is gone when Read returns. The tests then find notes
 * by name or walk them from the target's first child. Declarations belong to the whole document,
 * so tests about them compare with the state taken before the read or use a second document.
 */
#include "import/OPMLReader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "action/PlxError.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "editing/NodeCleanupAction.h"
#include "import/ImportTestSupport.h"
#include "model/Lynx.h"
#include "model/NodeText.h"

namespace plx {
namespace {

// Body and head go in as they are. Callers write finished XML, with attribute values already
// escaped, and a value meant to be decoded twice needs its &amp; spelled out.
std::string Opml(std::string const& body, std::string const& head = "") {
    return "<?xml version=\"1.0\"?>\n<opml version=\"2.0\"><head>" + head + "</head><body>" +
           body + "</body></opml>";
}

class OPMLReaderTest : public ::testing::Test {
protected:
    // Message and expansion state are copied after a failed parse as well, so a test can look at
    // the reason for a false result. Each call replaces what the one before it left.
    bool Read(std::string const& text,
              OPMLReader::KeyAttributesTo keys = OPMLReader::KeyAttributesTo::kNotesMade) {
        OPMLReader reader(doc.target, keys);
        bool const read = reader.Parse(text);
        message = reader.ErrorMessage();
        expansion = reader.ExpansionState();
        return read;
    }
    std::string DefaultKeys() const {
        return AttributeInfo(doc.document.get()).GetDefaultValueOf("KeyAttributes");
    }
    // The search starts at the target itself and takes the first match in outline order, so
    // outlines that share a name are told apart only by walking. It gives null when there is no
    // such note.
    Node* Named(std::string const& name) const { return test::FindNamed(doc.target, name); }
    test::ReaderDocument doc;
    std::string message;
    std::string expansion;
};

TEST_F(OPMLReaderTest, OutlinesNestInFileOrder) {
    ASSERT_TRUE(Read(Opml("<outline text=\"A\"><outline text=\"B\"><outline text=\"C\"/></outline>"
                          "<outline text=\"D\"/></outline><outline text=\"E\"/>",
                          "<expansionState>1</expansionState><expansionState>2,3</expansionState>")));
    EXPECT_EQ(test::Outline(doc.target), "A\n  B\n    C\n  D\nE\n");
    // The head has two expansionState elements. The later one replaces the earlier: the result is
    // 2,3 and not 1,2,3.
    EXPECT_EQ(expansion, "2,3");
}

TEST_F(OPMLReaderTest, EncodedLineBreaksSplitNameFromText) {
    // The XML parser turns &amp;#10; into the five characters &#10;, and the reader then takes
    // these as a line break. The name is what stands before it.
    ASSERT_TRUE(Read(Opml("<outline text=\"First&amp;#10;Second\"/>"
                          "<outline text=\"Kept&#10;whole\"/>")));
    Node* split = doc.target->Son();
    EXPECT_EQ(split->Name(), "First");
    // The text holds the whole value, first line included, with the break stored as a carriage
    // return.
    EXPECT_EQ(NodeText(split).GetText(), "First\rSecond");
    // A line break the XML layer decoded is not looked for: it stays in the name.
    Node* kept = split->Brother();
    EXPECT_EQ(kept->Name(), "Kept\nwhole");
    EXPECT_EQ(NodeText(kept).GetText(), "");
}

TEST_F(OPMLReaderTest, CharacterReferencesInNamesAndTexts) {
    // The name's reference is decoded by the XML parser; the one in _note is escaped once more and
    // left for the reader. Both must end as U+2019. The real line feed in _note becomes a carriage
    // return, while in a name it would stay.
    ASSERT_TRUE(Read(Opml("<outline text=\"It&#8217;s\" _note=\"Don&amp;#8217;t&#10;stop\"/>")));
    Node* note = doc.target->Son();
    EXPECT_EQ(note->Name(), "It\u2019s");
    EXPECT_EQ(NodeText(note).GetText(), "Don\u2019t\rstop");
}

TEST_F(OPMLReaderTest, DescriptionWinsOverNote) {
    ASSERT_TRUE(Read(Opml("<outline text=\"x\" description=\"desc\" _note=\"note\"/>")));
    Node* note = doc.target->Son();
    EXPECT_EQ(NodeText(note).GetText(), "desc");
    // The description fills the text and is kept as an attribute too, which is why it appears
    // among the key attributes. The _note that lost does not.
    EXPECT_EQ(note->GetString("description"), "desc");
    EXPECT_EQ(note->GetString("KeyAttributes"), "description");
}

TEST_F(OPMLReaderTest, StatusChecksOnlyWithoutAURL) {
    // Outline a has a URL, so its status is ignored. For the others it is enough that the status
    // is not empty: b counts as checked although its value is the word unchecked. In d the htmlUrl
    // goes before the xmlUrl.
    ASSERT_TRUE(Read(Opml("<outline text=\"a\" url=\"http://a\" _status=\"checked\"/>"
                          "<outline text=\"b\" _status=\"unchecked\"/>"
                          "<outline text=\"c\" _status=\"\"/>"
                          "<outline text=\"d\" xmlUrl=\"http://x\" htmlUrl=\"http://h\"/>")));
    EXPECT_FALSE(Named("a")->GetBoolean("Checked"));
    EXPECT_EQ(Named("a")->GetString("URL"), "http://a");
    EXPECT_TRUE(Named("b")->GetBoolean("Checked"));
    EXPECT_FALSE(Named("c")->GetBoolean("Checked"));
    EXPECT_EQ(Named("d")->GetString("URL"), "http://h");
}

// Departure: an import sets the key attributes on the notes it made and leaves the document's
// default alone; opening a file as a document sets the default.
TEST_F(OPMLReaderTest, KeyAttributesOnTheNotesMadeOrAsTheDocumentDefault) {
    std::string const before = DefaultKeys();
    std::string const text = Opml("<outline text=\"a\" zeta=\"1\" alpha=\"2\"/>");
    ASSERT_TRUE(Read(text));
    // The file gives zeta before alpha; the list is sorted by name.
    EXPECT_EQ(Named("a")->GetString("KeyAttributes"), "alpha;zeta");
    EXPECT_EQ(DefaultKeys(), before);
    // The target was there before the import, so it gets no list of its own.
    EXPECT_EQ(doc.target->GetString("KeyAttributes"), "");

    // Uses the reader directly, since Read parses into the fixture's target and this case reads
    // into the root of a second document.
    test::ReaderDocument opened;
    OPMLReader reader(opened.document->GetRoot(), OPMLReader::KeyAttributesTo::kDocumentDefault);
    ASSERT_TRUE(reader.Parse(text));
    EXPECT_EQ(AttributeInfo(opened.document.get()).GetDefaultValueOf("KeyAttributes"),
              "alpha;zeta");
}

// Every note made holds the list its names make, read as a set attribute reads text: names that
// read back as written and names that need quoting alike, in one outline or spread over several.
struct KeyListCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    char const* name;
    char const* outlines;
    // One list for the whole import: each note made must hold it, also a note whose own outline
    // carried none of these names.
    char const* keys;
};

class OPMLKeyListTest : public OPMLReaderTest, public ::testing::WithParamInterface<KeyListCase> {};

TEST_P(OPMLKeyListTest, EveryNoteMadeHoldsTheListItsNamesRead) {
    ASSERT_TRUE(Read(Opml(GetParam().outlines)));
    int notes = 0;
    Node* const end = doc.target->Sentinel();
    // Going by Next reaches nested notes too, such as b in the nested case, which a walk by
    // Brother would miss. Sentinel marks where the notes below the target end.
    for (Node* note = doc.target->Son(); note && note != end; note = note->Next(), ++notes) {
        EXPECT_EQ(note->GetString("KeyAttributes"), GetParam().keys) << note->Name();
        // What the list reads as, read again, is itself.
        Node* const probe = doc.target;
        // The target can serve as the probe because the import gives it no key attributes. The
        // value is removed again so that each round starts without one.
        probe->Set("KeyAttributes", note->GetString("KeyAttributes"));
        EXPECT_EQ(probe->GetString("KeyAttributes"), GetParam().keys);
        probe->Remove("KeyAttributes");
    }
    // Without this, an import that made no notes would pass, as the loop would check nothing.
    EXPECT_GT(notes, 0);
}

// The expected lists show the order: A1 comes before b_2 because capitals sort before small
// letters. In the nested case z stands on a and y on b, and both notes hold y;z.
INSTANTIATE_TEST_SUITE_P(
    Names, OPMLKeyListTest,
    ::testing::Values(
        KeyListCase{"plain", "<outline text=\"a\" b_2=\"1\" A1=\"2\"/><outline text=\"b\"/>",
                    "A1;b_2"},
        KeyListCase{"nested", "<outline text=\"a\" z=\"1\"><outline text=\"b\" y=\"2\"/></outline>",
                    "y;z"},
        KeyListCase{"dotted", "<outline text=\"a\" x.y=\"1\" w=\"2\"/>", "w;x.y"},
        KeyListCase{"hyphened", "<outline text=\"a\" x-y=\"1\"/><outline text=\"b\" v=\"2\"/>",
                    "v;x-y"},
        // Refused names are left out; a name declared already is listed.
        KeyListCase{"refused",
                    "<outline text=\"a\" k=\"1\" HTMLExportCommand=\"c\" Color=\"red\"/>"
                    "<outline text=\"b\" AgentQuery=\"q\" j=\"2\"/>",
                    "Color;j;k"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(OPMLReaderTest, AnyURLMakesTheKeyAttributesURL) {
    // One outline with a URL is enough: the list becomes URL alone, and zeta is dropped from it
    // although another outline carries it.
    ASSERT_TRUE(Read(Opml("<outline text=\"a\" zeta=\"1\"/><outline text=\"b\" url=\"u\"/>"),
                     OPMLReader::KeyAttributesTo::kDocumentDefault));
    EXPECT_EQ(DefaultKeys(), "URL");
}

TEST_F(OPMLReaderTest, NoUserAttributesMakeAnEmptyDefault) {
    ASSERT_TRUE(Read(Opml("<outline text=\"a\"/>"), OPMLReader::KeyAttributesTo::kDocumentDefault));
    EXPECT_EQ(DefaultKeys(), "");
}

TEST_F(OPMLReaderTest, UserAttributesAreStringsAndExistingOnesAreSet) {
    // The name type is new to the document and gets declared as a string; Color is declared
    // already, so it keeps its color type and only receives a value.
    ASSERT_TRUE(Read(Opml("<outline text=\"a\" type=\"rss\" Color=\"red\"/>")));
    AttributeInfo info(doc.document.get());
    ASSERT_TRUE(info.HasAttribute("type"));
    EXPECT_EQ(info.GetAttributeType("type"), AttributeType::kString);
    EXPECT_EQ(info.CategoryForAttribute("type"), "User");
    EXPECT_EQ(Named("a")->GetString("type"), "rss");
    EXPECT_EQ(info.GetAttributeType("Color"), AttributeType::kColor);
    EXPECT_EQ(Named("a")->GetString("Color"), "red");
}

// The note is indexed once its values are set: its words index holds its text, name and every
// string value it was given.
TEST_F(OPMLReaderTest, ANotesWordsIndexHoldsAllItsValues) {
    ASSERT_TRUE(Read(Opml("<outline text=\"Wide\" _note=\"pear fig\" kind=\"apple pear\" "
                          "shade=\"Kiwi\"/>")));
    Lynx const* index = Named("Wide")->GetLynx();
    ASSERT_NE(index, nullptr);
    std::string words;
    for (auto const& [word, count] : *index) words += word + ":" + std::to_string(count) + " ";
    // The word pear counts twice, once from _note and once from kind. A note indexed before its
    // attributes were set would lack apple and kiwi and count pear once. The names _note, kind and
    // shade are not words of the note.
    EXPECT_EQ(words, "apple:1 fig:1 kiwi:1 pear:2 wide:1 ");
}

// Thousands of distinct names, however the outlines spread them: every one declared once, a
// string user attribute with an empty default, each note holding the values its outline gave;
// an existing declaration among them is used as it is and a code attribute is still refused.
enum class Spread { kOneOutline, kDisjoint, kOverlapping };

class OPMLManyNamesTest : public OPMLReaderTest, public ::testing::WithParamInterface<Spread> {
public:
    static constexpr int kNames = 5000;
    static std::string NameOf(int i) { return "n" + std::to_string(i); }
    // The value carries the same number as the name, so a value set on the wrong attribute shows
    // up in the comparison.
    static std::string ValueOf(int i) { return "v" + std::to_string(i); }
    // Begins with a blank, so that pairs can be appended one after another inside an open tag.
    static std::string Pair(int i) { return " " + NameOf(i) + "=\"" + ValueOf(i) + "\""; }
    // Which names each outline carries. (Each note made is indexed by every string user
    // attribute the document declares, so a hundred outlines carry them rather than thousands.)
    static std::vector<std::vector<int>> Outlines(Spread spread) {
        std::vector<std::vector<int>> outlines;
        switch (spread) {
            case Spread::kOneOutline:
                outlines.emplace_back();
                // Counts down, so the names arrive as n4999 to n0 and no check can pass merely
                // because they came in ascending order.
                for (int i = kNames - 1; i >= 0; --i) outlines.back().push_back(i);
                break;
            case Spread::kDisjoint:
                for (int i = 0; i < kNames; ++i) {
                    // Starts a new outline every 50 names, which makes 5000 / 50 = 100 of them.
                    // The first one starts at i = 0, so back() is not called on an empty list.
                    if (i % 50 == 0) outlines.emplace_back();
                    outlines.back().push_back(i);
                }
                break;
            case Spread::kOverlapping:
                // Each outline repeats half of the names of the one before.
                for (int first = 0; first < kNames; first += 50) {
                    outlines.emplace_back();
                    // The first outline carries 0 to 49, the second 0 to 99, the third 50 to 149
                    // and the last 4900 to 4999. From the second on, each has 100 names, of which
                    // 50 were in the outline before.
                    for (int i = first > 0 ? first - 50 : 0; i < first + 50 && i < kNames; ++i)
                        outlines.back().push_back(i);
                }
                break;
        }
        return outlines;
    }
    static std::string Text(Spread spread) {
        std::string body;
        int made = 0;
        for (auto const& names : Outlines(spread)) {
            body += "<outline text=\"o" + std::to_string(made++) + "\"";
            for (int i : names) body += Pair(i);
            // The count has been raised already, so 1 means the first outline, o0. It adds one
            // name that is declared in a new document and one that is refused.
            if (made == 1) body += " Color=\"red\" Rule=\"$Name='x'\"";
            body += "/>";
        }
        return Opml(body);
    }
};

TEST_P(OPMLManyNamesTest, EveryNameIsDeclaredOnceAndEveryValueSet) {
    AttributeInfo info(doc.document.get());
    uint32_t const declaredBefore = doc.document->AttributeStorage()->GetCount();
    ASSERT_TRUE(Read(Text(GetParam())));
    // Names that come up in two outlines must count once. Color and Rule add nothing to the
    // number, which therefore grows by exactly 5000.
    EXPECT_EQ(doc.document->AttributeStorage()->GetCount(), declaredBefore + kNames);
    for (int i = 0; i < kNames; ++i) {
        std::string const name = NameOf(i);
        // Stops at the first missing name, where thousands of further failures would only hide the
        // cause.
        ASSERT_TRUE(info.HasAttribute(name)) << name;
        EXPECT_EQ(info.GetAttributeType(name), AttributeType::kString) << name;
        EXPECT_EQ(info.CategoryForAttribute(name), "User") << name;
        EXPECT_EQ(info.GetDefaultValueOf(name), "") << name;
    }
    // The notes lie in file order.
    Node const* note = doc.target->Son();
    // Outlines depends on the spread alone, so calling it again gives the same lists that the text
    // was built from.
    for (auto const& names : Outlines(GetParam())) {
        ASSERT_NE(note, nullptr);
        for (int i : names) EXPECT_EQ(note->GetString(NameOf(i)), ValueOf(i)) << note->Name();
        note = note->Brother();
    }
    // After the last list the notes must have run out too; a note too many would show here.
    EXPECT_EQ(note, nullptr);
    Node const* first = doc.target->Son();
    EXPECT_EQ(first->Name(), "o0");
    EXPECT_EQ(info.GetAttributeType("Color"), AttributeType::kColor);
    EXPECT_EQ(first->GetString("Color"), "red");
    EXPECT_EQ(first->GetString("Rule"), "");
    // The refused Rule is the one error expected, however many outlines were read.
    EXPECT_EQ(doc.document->ErrorList()->Count(), 1);
}

// A name's number is the process's, whichever document declares it; distinct names never share
// one, however many the table has had to make room for.
TEST_F(OPMLReaderTest, EachOfManyNamesKeepsOneNumberAcrossDocuments) {
    using Names = OPMLManyNamesTest;
    std::string const text = Names::Text(Spread::kOneOutline);
    ASSERT_TRUE(Read(text));
    test::ReaderDocument other;
    ASSERT_TRUE(OPMLReader(other.target).Parse(text));
    std::map<uint32_t, std::string> names;
    for (int i = 0; i < Names::kNames; ++i) {
        std::string const name = Names::NameOf(i);
        Attribute const* here = doc.document->GetAttribute(name);
        Attribute const* there = other.document->GetAttribute(name);
        // The two documents must hold separate attribute objects for the number comparison to mean
        // anything. Two null pointers would be equal, so this also stops the test when neither
        // document has the name.
        ASSERT_NE(here, there);
        EXPECT_EQ(here->Key(), there->Key()) << name;
        // Keyed by number: emplace adds nothing when the number is taken, and then gives the entry
        // that has it, which names the other attribute in the failure.
        auto const [was, added] = names.emplace(here->Key(), name);
        EXPECT_TRUE(added) << name << " shares its number with " << was->second;
    }
}

std::string SpreadName(::testing::TestParamInfo<Spread> const& info) {
    switch (info.param) {
        case Spread::kOneOutline:
            return "OneOutline";
        case Spread::kDisjoint:
            return "Disjoint";
        case Spread::kOverlapping:
            return "Overlapping";
    }
    // Reached only by a value outside the enum. GoogleTest does not accept an empty test name, so
    // a new Spread needs a case of its own above.
    return "";
}

INSTANTIATE_TEST_SUITE_P(Spreads, OPMLManyNamesTest,
                         ::testing::Values(Spread::kOneOutline, Spread::kDisjoint,
                                           Spread::kOverlapping),
                         SpreadName);

// Departure: outline attributes never write actions or commands; one error names them.
TEST_F(OPMLReaderTest, ActionsAndCommandsAreNotSet) {
    ASSERT_TRUE(Read(Opml("<outline text=\"a\" OnAdd=\"$Name='x'\" Rule=\"$Color='red'\" "
                          "HTMLExportCommand=\"rm -rf x\"><outline text=\"b\" Rule=\"again\" "
                          "AutoFetchCommand=\"curl x\" Prototype=\"find(x)\"/></outline>")));
    Node* a = Named("a");
    Node* b = Named("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetString("OnAdd"), "");
    EXPECT_EQ(a->GetString("Rule"), "");
    EXPECT_EQ(a->GetString("HTMLExportCommand"), "");
    EXPECT_EQ(b->GetString("Rule"), "");
    EXPECT_EQ(b->GetString("AutoFetchCommand"), "");
    ASSERT_NE(b->GetPrototype(), nullptr);
    // The value of Prototype is taken as the name of a note and not evaluated, so the prototype is
    // literally called find(x).
    EXPECT_EQ(b->GetPrototype()->Name(), "find(x)");
    // The refused names are missing from the key attributes as well, and a has the list although
    // only b carries Prototype.
    EXPECT_EQ(a->GetString("KeyAttributes"), "Prototype");
    PlxErrorList* errors = doc.document->ErrorList();
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->GetNode(0), doc.target);
    // Each name is listed once, though both outlines carry a Rule. The names of the first outline
    // come sorted, and the second then adds only what is new, which is AutoFetchCommand.
    EXPECT_NE(errors->Message(0).find("HTMLExportCommand, OnAdd, Rule, AutoFetchCommand"),
              std::string::npos)
        << errors->Message(0);
}

TEST_F(OPMLReaderTest, MalformedTextMakesNothingAndSaysWhy) {
    EXPECT_FALSE(Read("<opml><body><outline text=\"a\"></body></opml>"));
    // With a start position of 0, rfind can match only at the beginning, so the message has to
    // start with these words.
    EXPECT_EQ(message.rfind("XML error:", 0), 0u) << message;
    EXPECT_NE(message.find(" at line:"), std::string::npos) << message;
    // The outline a comes before the place where the XML breaks. A reader that made notes while
    // parsing would have left it here.
    EXPECT_EQ(doc.target->Son(), nullptr);
}

TEST_F(OPMLReaderTest, OtherXMLIsReadWithoutNotes) {
    // True means that the XML could be read, not that notes were made: the root element is not
    // opml, so its outline is passed over.
    EXPECT_TRUE(Read("<root><outline text=\"a\"/></root>"));
    EXPECT_EQ(doc.target->Son(), nullptr);
}

TEST_F(OPMLReaderTest, ASecondBodyIsReadButNotPrescanned) {
    // The first body declares x, so the second can set it. The name y occurs only in the second
    // body; it is not declared, and no attribute comes of it.
    ASSERT_TRUE(Read("<opml><body><outline text=\"a\" x=\"1\"/></body>"
                     "<body><outline text=\"b\" x=\"2\" y=\"3\"/></body></opml>"));
    EXPECT_EQ(Named("b")->GetString("x"), "2");
    EXPECT_FALSE(AttributeInfo(doc.document.get()).HasAttribute("y"));
}

TEST_F(OPMLReaderTest, TopLevelOutlinesGoFirstInTheTarget) {
    // Gives the target a child beforehand. The new notes must come before it and still keep their
    // own order, so they cannot simply each be put in front.
    NodeMaker(doc.document.get()).Make("old", doc.target, nullptr);
    ASSERT_TRUE(Read(Opml("<outline text=\"new1\"/><outline text=\"new2\"/>")));
    EXPECT_EQ(test::ChildNamesOf(doc.target), (std::vector<std::string>{"new1", "new2", "old"}));
}

// Each container is tidied once, after its last outline: the arrangement a tidy after every
// outline ends with, since a tidy places the children by their order and sizes alone. Tidying
// again changes no position.
TEST_F(OPMLReaderTest, ContainersAreArrangedAsATidyAfterEveryOutlineWouldLeaveThem) {
    std::string body;
    for (int i = 0; i < 7; ++i) {
        body += "<outline text=\"top" + std::to_string(i) + "\">";
        // The outlines top0 to top6 hold none to six children, so the arrangement is checked for
        // an empty container and for several sizes, besides the seven notes in the target.
        for (int j = 0; j < i; ++j) body += "<outline text=\"in\"/>";
        body += "</outline>";
    }
    ASSERT_TRUE(Read(Opml(body)));
    std::vector<Node*> containers{doc.target};
    for (Node* top = doc.target->Son(); top; top = top->Brother()) containers.push_back(top);
    for (Node* container : containers) {
        std::map<Node*, std::pair<double, double>> before;
        // The positions are taken before the second tidy, since Redo writes new ones over them.
        for (Node* child = container->Son(); child; child = child->Brother())
            before[child] = {child->GetDouble("Xpos"), child->GetDouble("Ypos")};
        NodeCleanupAction(container, 0.5, false).Redo();
        for (Node* child = container->Son(); child; child = child->Brother()) {
            // Compared without tolerance: order and sizes are unchanged, so the same calculation
            // has to give the same numbers.
            EXPECT_EQ(child->GetDouble("Xpos"), before[child].first) << container->Name();
            EXPECT_EQ(child->GetDouble("Ypos"), before[child].second) << container->Name();
        }
    }
    Node* wide = Named("top6");
    Node* first = wide->Son();
    Node* second = first->Brother();
    // If a tidy moved nothing at all, the comparison above would hold too. Two neighbours in
    // different places show that the notes really were arranged.
    EXPECT_TRUE(first->GetDouble("Xpos") != second->GetDouble("Xpos") ||
                first->GetDouble("Ypos") != second->GetDouble("Ypos"));
}

// The example files published with the OPML 2.0 format.
TEST_F(OPMLReaderTest, ThePlacesLivedExample) {
    ASSERT_TRUE(Read(test::ImportFixture("placesLived.opml")));
    EXPECT_EQ(expansion, "1,2,5,10,13,15");
    Node* places = doc.target->Son();
    ASSERT_NE(places, nullptr);
    EXPECT_EQ(places->Name(), "Places I've lived");
    EXPECT_EQ(test::ChildNamesOf(places),
              (std::vector<std::string>{"Boston", "Bay Area", "New Orleans", "Wisconsin", "Florida",
                                        "New York"}));
    EXPECT_EQ(test::ChildNamesOf(Named("New York")).size(), 6u);
    EXPECT_EQ(Named("Florida")->GetString("URL"), "http://hosting.opml.org/dave/florida.opml");
    // The type include is kept as an ordinary string value beside the URL.
    EXPECT_EQ(Named("Florida")->GetString("type"), "include");
    // Florida's link makes URL the key attributes of each note made, Boston included.
    EXPECT_EQ(Named("Boston")->GetString("KeyAttributes"), "URL");
}

TEST_F(OPMLReaderTest, TheCategoryExample) {
    ASSERT_TRUE(Read(test::ImportFixture("category.opml"),
                     OPMLReader::KeyAttributesTo::kDocumentDefault));
    Node* note = doc.target->Son();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Name(), "The Mets are the best team in baseball.");
    // The commas do not split the value: category is a plain string attribute and keeps the whole
    // list as it was written.
    EXPECT_EQ(note->GetString("category"), "/Philosophy/Baseball/Mets,/Tourism/New York");
    EXPECT_EQ(note->GetString("created"), "Mon, 31 Oct 2005 18:21:33 GMT");
    // This file was read with the document default as the place for the keys, so the sorted list
    // is found there and not on the note.
    EXPECT_EQ(DefaultKeys(), "category;created");
}

TEST_F(OPMLReaderTest, TheSubscriptionListExample) {
    ASSERT_TRUE(Read(test::ImportFixture("subscriptionList.opml")));
    ASSERT_EQ(test::ChildNamesOf(doc.target).size(), 3u);
    Node* cnet = Named("CNET News.com");
    ASSERT_NE(cnet, nullptr);
    // htmlUrl comes before xmlUrl.
    EXPECT_EQ(cnet->GetString("URL"), "http://news.com.com/");
    EXPECT_EQ(cnet->GetString("version"), "RSS2");
    // The text comes from the outline's description, here in a published file and not one built
    // for the test.
    EXPECT_EQ(NodeText(Named("Scobleizer: Microsoft Geek Blogger")).GetText(),
              "Robert Scoble's look at geek and Microsoft life.");
}

}  // namespace
}  // namespace plx
