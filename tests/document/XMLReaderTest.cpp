#include "document/XMLReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/XMLAttributes.h"
#include "document/XMLItem.h"
#include "foundation/SFile.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using test::operator<<;

// A file in a fresh temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& content) : path_(folder_.Make("file.xml", content)) {}
    const std::string& Path() const { return path_; }

private:
    test::TempFolder folder_{"plx-xml"};
    std::string path_;
};

TEST(XMLReaderTest, MixedContentKeepsPositions) {
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<a>x<b/>y<c>z</c></a>"));
    XMLItem* a = reader.GetRoot();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Text(), "xy");
    ASSERT_EQ(a->ChildCount(), 2u);
    EXPECT_EQ(a->Son()->Kind(), "b");
    EXPECT_EQ(a->Son()->Position(), 1);
    EXPECT_EQ(a->Son()->Text(), "");
    EXPECT_EQ(a->LastChild()->Position(), 2);
    EXPECT_EQ(a->LastChild()->Text(), "z");
    EXPECT_EQ(a->Position(), 0);
    EXPECT_EQ(reader.ElementCount(), 3);
}

TEST(XMLReaderTest, BlanksBetweenChildrenBelongToTheParent) {
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<a>\n  <b>1</b>\r\n  <b>2</b>\n</a>"));
    EXPECT_EQ(reader.GetRoot()->Text(), "\n  \n  \n");  // CRLF arrives as LF
    EXPECT_EQ(reader.GetRoot()->TrimmedText(), "");
}

TEST(XMLReaderTest, DecodesOneLevelOfReferencesAndKeepsCDATA) {
    XMLReader reader;
    ASSERT_TRUE(
        reader.Parse("<a v='&amp;lt; &#9;&#x263A;'>&amp;lt;<b><![CDATA[&amp;<x>]]></b>&#13;</a>"));
    XMLItem* a = reader.GetRoot();
    EXPECT_EQ(a->Text(), "&lt;\r");
    EXPECT_EQ(a->Get("v"), "&lt; \t\xE2\x98\xBA");
    EXPECT_EQ(a->Son()->Text(), "&amp;<x>");
}

TEST(XMLReaderTest, SplitsNamespaceFromLocalName) {
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<p:n xmlns:p='u' xmlns:q='a*b' p:x='1' y='2'><q:m/><m/></p:n>"));
    XMLItem* n = reader.GetRoot();
    EXPECT_EQ(n->Kind(), "n");
    EXPECT_EQ(n->Namespace(), "u");
    EXPECT_EQ(n->Get("u*x"), "1");
    EXPECT_EQ(n->Get("y"), "2");
    EXPECT_EQ(n->Attributes().size(), 2u);  // namespace declarations are not attributes
    // A URI that holds the separator still leaves the local name whole.
    EXPECT_EQ(n->Son()->Kind(), "m");
    EXPECT_EQ(n->Son()->Namespace(), "a*b");
    EXPECT_EQ(n->LastChild()->Namespace(), "");
}

struct ErrorCase {
    const char* name;
    std::string text;
    std::string message;
};

class XMLReaderErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(XMLReaderErrorTest, FailsWithParserMessageAndLine) {
    struct Counting : XMLReader {
        int finished = 0;
        bool Finish() override { return ++finished, true; }
    } reader;
    EXPECT_FALSE(reader.Parse(GetParam().text));
    EXPECT_EQ(reader.ErrorMessage(), GetParam().message);
    EXPECT_EQ(reader.finished, 0);
}

const std::string kLaughs =
    "<?xml version='1.0'?><!DOCTYPE l [<!ENTITY l0 'ha'>"
    "<!ENTITY l1 '&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;&l0;'>"
    "<!ENTITY l2 '&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;'>"
    "<!ENTITY l3 '&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;'>"
    "<!ENTITY l4 '&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;'>"
    "<!ENTITY l5 '&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;'>"
    "<!ENTITY l6 '&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;'>"
    "<!ENTITY l7 '&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;'>"
    "<!ENTITY l8 '&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;'>"
    "<!ENTITY l9 '&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;'>]>";
const std::string kAmplification =
    "XML error:limit on input amplification factor (from DTD and entities) breached at line:1";

// `length` bytes cycling through a run whose length divides no piece's, so that bytes lost,
// doubled or moved where pieces meet show in what is read.
// Whole runs are appended at once: the texts run to megabytes, and a byte at a time is slow in
// the sanitized build.
std::string Pattern(size_t length) {
    static constexpr std::string_view kCycle = "abcdefghijklmnopqrstuvwxyz0123456789_";
    std::string text;
    text.reserve(length);
    while (text.size() < length)
        text.append(kCycle.substr(0, std::min(kCycle.size(), length - text.size())));
    return text;
}

// The start of a start tag far longer than a piece handed to the parser, on the second line.
const std::string kLongTagStart = "<r>\n<e v=\"" + Pattern(3 * XMLReader::kPieceBytes);

INSTANTIATE_TEST_SUITE_P(
    Cases, XMLReaderErrorTest,
    ::testing::Values(
        ErrorCase{"Empty", "", "XML error:no element found at line:1"},
        ErrorCase{"BlanksOnly", " \n\n ", "XML error:no element found at line:3"},
        ErrorCase{"MismatchedTag", "<a>\n<b>\n</a>", "XML error:mismatched tag at line:3"},
        ErrorCase{"InvalidToken", "<a>\n<1/></a>",
                  "XML error:not well-formed (invalid token) at line:2"},
        ErrorCase{"BadUTF8", "<a>\xFF</a>", "XML error:not well-formed (invalid token) at line:1"},
        ErrorCase{"Unclosed", "<a><b></b>", "XML error:no element found at line:1"},
        ErrorCase{"TwoRoots", "<a/><b/>", "XML error:junk after document element at line:1"},
        ErrorCase{"UndefinedEntity", "<a>&nope;</a>", "XML error:undefined entity at line:1"},
        ErrorCase{"UnboundPrefix", "<p:a/>", "XML error:unbound prefix at line:1"},
        ErrorCase{"LaughsInText", kLaughs + "<l>&l9;</l>", kAmplification},
        ErrorCase{"LaughsInAttribute", kLaughs + "<l v='&l9;'/>", kAmplification},
        ErrorCase{"ExternalEntity",
                  "<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/hostname'>]>\n<a>&e;</a>",
                  "XML error:error in processing external entity reference at line:2"},
        // A token longer than a piece is found wrong only once it is whole.
        ErrorCase{"LongTagWithAnInvalidToken", kLongTagStart + "\" <='x'/></r>",
                  "XML error:not well-formed (invalid token) at line:2"},
        ErrorCase{"LongTagWithADuplicateAttribute", kLongTagStart + "\" v='2'/></r>",
                  "XML error:duplicate attribute at line:2"},
        ErrorCase{"LongValueNeverClosed", kLongTagStart, "XML error:unclosed token at line:2"},
        ErrorCase{"LongCommentNeverClosed", "<r>\n<!--" + Pattern(3 * XMLReader::kPieceBytes),
                  "XML error:unclosed token at line:2"}));

// A document whose element e, inside the root r and before a sibling z, holds one token far
// longer than a piece handed to the parser: its start tag, an attribute value, its text, or a
// comment before it.
struct LongTokenText {
    std::string text;
    XMLAttributes::Map attributes;
    std::string elementText;
};

// A row names its document and makes it when its test runs: made with the rows, the megabytes
// of text were built and copied at every start of this program, death tests' starts included.
struct LongTokenCase {
    const char* name;
    LongTokenText (*make)();
};

LongTokenText LongToken(std::string const& before, XMLAttributes::Map attributes,
                        std::string elementText) {
    std::string text = "<r>" + before + "<e";
    for (auto const& [key, value] : attributes) text += " " + key + "=\"" + value + "\"";
    text += ">" + elementText + "</e><z n=\"1\"/></r>";
    return {std::move(text), std::move(attributes), std::move(elementText)};
}

constexpr size_t kPiece = XMLReader::kPieceBytes;
// What "<r><e v="...">" takes beside the value.
constexpr size_t kTagAround = std::string_view("<r><e v=\"\">").size();

XMLAttributes::Map ManyAttributes(size_t bytes) {
    XMLAttributes::Map attributes;
    for (size_t made = 0, i = 0; made < bytes; ++i) {
        attributes.emplace_back("a" + std::to_string(i), std::to_string(i * 7));
        made += attributes.back().first.size() + attributes.back().second.size() + 4;
    }
    return attributes;
}

std::string TwoByteCharacters(size_t count) {
    std::string text = "x";  // so that the characters straddle the even places pieces end at
    for (size_t i = 0; i < count; ++i) text += "\xC3\xA9";
    return text;
}

const LongTokenCase kLongTokens[] = {
    {"ManyAttributes", [] { return LongToken("", ManyAttributes(4 * kPiece), "t"); }},
    {"AttributeValue", [] { return LongToken("", {{"v", Pattern(7 * kPiece / 2)}}, "t"); }},
    {"TwoByteCharactersInAValue",
     [] { return LongToken("", {{"v", TwoByteCharacters(3 * kPiece / 2)}}, "t"); }},
    {"Text", [] { return LongToken("", {{"v", "1"}}, Pattern(7 * kPiece / 2)); }},
    // The pieces that follow the larger one that finished the value.
    {"AttributeValueBeforeALongText",
     [] { return LongToken("", {{"v", Pattern(2 * kPiece)}}, Pattern(8 * kPiece)); }},
    {"CommentBefore",
     [] { return LongToken("<!--" + Pattern(7 * kPiece / 2) + "-->", {{"v", "after"}}, "t"); }},
    {"TagJustOverAPiece",
     [] { return LongToken("", {{"v", Pattern(kPiece + 1 - kTagAround + 3)}}, "t"); }},
    {"TagEndingWhereTheFirstPieceEnds",
     [] { return LongToken("", {{"v", Pattern(kPiece - kTagAround)}}, "t"); }},
    // After two pieces exactly one piece of the tag waits unparsed, no more.
    {"TagStartingWhereTheSecondPieceStarts",
     [] { return LongToken(Pattern(kPiece - 3), {{"v", Pattern(5 * kPiece / 2)}}, "t"); }},
};

// Where the two maps first differ, or nothing when they hold the same pairs: a whole map of
// thousands of pairs is no help in a failure.
std::string FirstDifference(XMLAttributes::Map read, XMLAttributes::Map expected) {
    std::sort(read.begin(), read.end());
    std::sort(expected.begin(), expected.end());
    if (read.size() != expected.size())
        return std::to_string(read.size()) + " read for " + std::to_string(expected.size());
    auto const [got, wanted] = std::mismatch(read.begin(), read.end(), expected.begin());
    if (got == read.end()) return "";
    return got->first + " read for " + wanted->first + " at " + std::to_string(got - read.begin()) +
           ", values " + std::to_string(got->second.size()) + " and " +
           std::to_string(wanted->second.size()) + " bytes";
}

class XMLReaderLongTokenTest : public ::testing::TestWithParam<LongTokenCase> {};

TEST_P(XMLReaderLongTokenTest, ReadsTheWholeTree) {
    LongTokenText const c = GetParam().make();
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(c.text)) << reader.ErrorMessage();
    XMLItem* r = reader.GetRoot();
    ASSERT_EQ(r->ChildCount(), 2u);
    XMLItem const* e = r->Son();
    EXPECT_EQ(e->Kind(), "e");
    EXPECT_EQ(FirstDifference(e->Attributes().GetAttributeList(), c.attributes), "");
    EXPECT_TRUE(e->Text() == c.elementText) << e->Text().size() << " bytes of text";
    EXPECT_EQ(r->LastChild()->Kind(), "z");
    EXPECT_EQ(r->LastChild()->Get("n"), "1");
    EXPECT_EQ(reader.ElementCount(), 3);
}

// A reader that drops each element as it ends, as a streamed open does, keeping what it saw.
class Dropping : public XMLReader {
public:
    struct Seen {
        std::string kind;
        XMLAttributes::Map attributes;
        std::string text;
    };
    std::vector<Seen> seen;

protected:
    void EndElement(const char* name) override {
        XMLItem* item = CurrentItem();
        seen.push_back({item->Kind(), item->Attributes().GetAttributeList(), item->Text()});
        XMLReader::EndElement(name);
        if (XMLItem* parent = CurrentItem()) RecycleLastChild(parent);
    }
};

TEST_P(XMLReaderLongTokenTest, ReadsStreamed) {
    LongTokenText const c = GetParam().make();
    Dropping reader;
    ASSERT_TRUE(reader.Parse(c.text)) << reader.ErrorMessage();
    ASSERT_EQ(reader.seen.size(), 3u);
    EXPECT_EQ(reader.seen[0].kind, "e");
    EXPECT_EQ(FirstDifference(reader.seen[0].attributes, c.attributes), "");
    EXPECT_TRUE(reader.seen[0].text == c.elementText) << reader.seen[0].text.size() << " bytes";
    EXPECT_EQ(reader.seen[1].kind, "z");
    EXPECT_EQ(FirstDifference(reader.seen[1].attributes, {{"n", "1"}}), "");
    EXPECT_EQ(reader.GetRoot()->ChildCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, XMLReaderLongTokenTest, ::testing::ValuesIn(kLongTokens),
                         test::CaseName());

struct PieceCase {
    const char* name;
    size_t waiting;
    size_t left;
    size_t piece;
};

class XMLReaderPieceTest : public ::testing::TestWithParam<PieceCase> {};

// Pieces stay small while little waits, grow with a long token, and never pass what is left or
// what expat can take at once.
TEST_P(XMLReaderPieceTest, GrowsWithWhatWaits) {
    EXPECT_EQ(XMLReader::NextPieceBytes(GetParam().waiting, GetParam().left), GetParam().piece);
}

constexpr size_t kGiB = size_t(1) << 30;

INSTANTIATE_TEST_SUITE_P(
    Cases, XMLReaderPieceTest,
    ::testing::Values(PieceCase{"NothingWaits", 0, 10 * kPiece, kPiece},
                      PieceCase{"APieceWaits", kPiece, 10 * kPiece, kPiece},
                      PieceCase{"MoreThanAPieceWaits", kPiece + 1, 10 * kPiece, 3 * kPiece + 3},
                      PieceCase{"LittleIsLeft", 0, 5, 5},
                      PieceCase{"LessIsLeftThanTheGrowth", 2 * kPiece, 4 * kPiece, 4 * kPiece},
                      PieceCase{"AGibibyteWaits", kGiB, 4 * kGiB, kGiB},
                      PieceCase{"AThirdOfAGibibyteWaits", kGiB / 3 + 1, 4 * kGiB, kGiB}),
    test::CaseName());

TEST(XMLReaderTest, PartialTreeStaysAfterError) {
    XMLReader reader;
    EXPECT_FALSE(reader.Parse("<a><b>text</b><c></a>"));
    ASSERT_NE(reader.GetRoot(), nullptr);
    EXPECT_EQ(reader.GetRoot()->ChildCount(), 2u);
    EXPECT_EQ(reader.GetRoot()->Son()->Text(), "text");
}

TEST(XMLReaderTest, ExternalParameterEntitiesAreNotRead) {
    TempFile secret("<!ENTITY leak 'SECRET'>");
    XMLReader reader;
    std::string text = "<!DOCTYPE a SYSTEM '" + secret.Path() + "' [<!ENTITY % p SYSTEM '" +
                       secret.Path() + "'> %p;]><a>&leak;</a>";
    reader.Parse(text);
    if (reader.GetRoot()) {
        EXPECT_EQ(reader.GetRoot()->Text().find("SECRET"), std::string::npos);
    }
}

TEST(XMLReaderTest, ExternalSubsetIsNotFetchedButDocumentReads) {
    XMLReader reader;
    EXPECT_TRUE(reader.Parse("<!DOCTYPE a SYSTEM 'http://127.0.0.1:1/a.dtd'><a>x</a>"));
    EXPECT_EQ(reader.GetRoot()->Text(), "x");
}

// Failures inside handlers or Finish never escape as exceptions and never count as success.
struct Throwing : XMLReader {
    bool throwInStart = false, throwInFinish = false;
    int finished = 0;
    void StartElement(const char* name, const char** attributes) override {
        if (throwInStart && std::string(name) == "boom") throw std::runtime_error("kaputt");
        XMLReader::StartElement(name, attributes);
    }
    bool Finish() override {
        ++finished;
        if (throwInFinish) throw std::runtime_error("half built");
        return true;
    }
};

TEST(XMLReaderTest, HandlerExceptionFailsTheRead) {
    Throwing reader;
    reader.throwInStart = true;
    EXPECT_FALSE(reader.Parse("<a>\n<b/>\n<boom/><c/></a>"));
    EXPECT_EQ(reader.ErrorMessage(), "XML error:kaputt at line:3");
    EXPECT_EQ(reader.finished, 0);
    ASSERT_NE(reader.GetRoot(), nullptr);
    EXPECT_EQ(reader.GetRoot()->ChildCount(), 1u);  // nothing after the failure was added
}

TEST(XMLReaderTest, FinishExceptionFailsTheRead) {
    Throwing reader;
    reader.throwInFinish = true;
    EXPECT_FALSE(reader.Parse("<a/>"));
    EXPECT_EQ(reader.ErrorMessage(), "XML error:half built");
}

TEST(XMLReaderTest, AnswersWhatFinishAnswers) {
    struct Refusing : XMLReader {
        bool Finish() override { return GetRoot() && GetRoot()->Is("ok"); }
    };
    Refusing reader;
    EXPECT_FALSE(reader.Parse("<no/>"));
    reader.Reset();
    EXPECT_TRUE(reader.Parse("<ok/>"));
}

TEST(XMLReaderTest, FinishedReaderRefusesMoreTextUntilReset) {
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<a/>"));
    EXPECT_FALSE(reader.Parse("<b/>"));
    EXPECT_EQ(reader.ErrorMessage(), "XML error:parsing finished at line:1");
    EXPECT_EQ(reader.GetRoot()->Kind(), "a");
    reader.Reset();
    EXPECT_TRUE(reader.Parse("<b/>"));
    EXPECT_EQ(reader.GetRoot()->Kind(), "b");
}

TEST(XMLReaderTest, ReleasedTreeOutlivesReader) {
    std::unique_ptr<XMLItem> root;
    {
        XMLReader reader;
        ASSERT_TRUE(reader.Parse("<a><b/></a>"));
        root.reset(reader.Release());
        // A later tree of the same reader is its own again and freed with it.
        reader.Reset();
        ASSERT_TRUE(reader.Parse("<c/>"));
    }
    EXPECT_EQ(root->Son()->Kind(), "b");
}

TEST(XMLReaderTest, FinishHandsRootToClient) {
    struct Client : XMLClient {
        XMLItem* root = nullptr;
        void TakeTree(XMLItem* r) override { root = r; }
    } client;
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<a/>"));
    EXPECT_TRUE(reader.Finish(client));
    EXPECT_EQ(client.root, reader.GetRoot());
}

TEST(XMLReaderTest, ParsesFiles) {
    TempFile file("<?xml version='1.0' encoding='UTF-8'?>\n<a>\xC3\xA9</a>");
    XMLReader reader;
    EXPECT_TRUE(reader.Parse(SFile(file.Path())));
    EXPECT_EQ(reader.GetRoot()->Text(), "\xC3\xA9");
    XMLReader byPath;
    EXPECT_TRUE(byPath.ParseFile(file.Path()));
    XMLReader missing;
    EXPECT_FALSE(missing.Parse(SFile(file.Path() + ".gone")));
    EXPECT_EQ(missing.ErrorMessage(), "XML error:no element found at line:1");
    XMLReader none;
    EXPECT_FALSE(none.Parse(NotAFile()));
}

TEST(XMLReaderTest, FileBytesReachTheParserInTheirDeclaredEncoding) {
    // Read as text, a Latin-1 e-acute would be turned into UTF-8 before expat decodes it again.
    TempFile file("<?xml version='1.0' encoding='ISO-8859-1'?>\n<a>caf\xE9</a>");
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(SFile(file.Path()))) << reader.ErrorMessage();
    EXPECT_EQ(reader.GetRoot()->Text(), "caf\xC3\xA9");
}

struct ProbeCase {
    const char* name;
    std::string content;
    std::string kind;
};

class XMLProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(XMLProbeTest, FindsRootElementInFirstBytes) {
    TempFile file(GetParam().content);
    XMLReader reader;
    EXPECT_EQ(reader.ProbeXML(SFile(file.Path())), GetParam().kind);
    EXPECT_EQ(XMLReader::CouldBeXML(SFile(file.Path())), !GetParam().kind.empty());
    EXPECT_EQ(XMLReader::CouldBeXML(file.Path()), !GetParam().kind.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XMLProbeTest,
    ::testing::Values(
        ProbeCase{"Declared",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\">" +
                      std::string(1000, 'x'),
                  "plenthorn"},
        ProbeCase{"ShortFile", "<qelvo/>", "qelvo"},
        ProbeCase{"Namespaced", "<r:rss xmlns:r='u'>", "rss"},
        ProbeCase{"PlainText", "Dear diary,\nnothing happened.", ""}, ProbeCase{"Empty", "", ""},
        ProbeCase{"RootTagTooLate", "<!--" + std::string(300, '-') + "--><late/>", ""},
        ProbeCase{"TagCutAt255", std::string(250, ' ') + "<abcdefgh/>", ""}));

TEST(XMLReaderTest, ProbeOfMissingFileIsEmpty) {
    XMLReader reader;
    EXPECT_EQ(reader.ProbeXML(SFile("/nonexistent/plx/file.xml")), "");
    EXPECT_EQ(reader.ProbeXML(NotAFile()), "");
}

TEST(XMLReaderTest, PositionOfEventWhileParsing) {
    struct Recording : XMLReader {
        std::vector<int64_t> starts;
        void StartElement(const char* name, const char** attributes) override {
            starts.push_back(GetPos());
            XMLReader::StartElement(name, attributes);
        }
    } reader;
    ASSERT_TRUE(reader.Parse("<a>\xC3\xA9<b/></a>"));
    EXPECT_EQ(reader.starts, (std::vector<int64_t>{0, 5}));
}

TEST(XMLReaderTest, ZapReplacesHighBytes) {
    EXPECT_EQ(XMLReader::Zap("a\xC3\xA9z\x7F"), "a__z\x7F");
}

}  // namespace
}  // namespace plx
