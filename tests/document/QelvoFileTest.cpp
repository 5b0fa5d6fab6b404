#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "action/Stamp.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/DateValue.h"
#include "attributes/Value.h"
#include "document/CodeRefusals.h"
#include "document/HypertextChecker.h"
#include "document/MacroList.h"
#include "document/Prefs.h"
#include "document/Qelvo.h"
#include "document/QelvoReader.h"
#include "document/QelvoWriter.h"
#include "document/XMLItem.h"
#include "foundation/STime.h"
#include "model/ActionContext.h"
#include "model/ChangeFacade.h"
#include "model/Content.h"
#include "model/Link.h"
#include "model/LinkManager.h"
#include "model/LinkRecord.h"
#include "model/Lynx.h"
#include "model/NestingLimit.h"
#include "model/Node.h"
#include "model/NodeID.h"
#include "model/NodeIndexing.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/PropertyList.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"
#include "support/CaseName.h"
#include "support/XmlLint.h"

namespace plx {
namespace {

std::string Save(Hypertext const* document) {
    std::ostringstream out;
    QelvoWriter writer(document);
    writer.SavedBy("1.0");
    writer.Write(out);
    return out.str();
}

std::unique_ptr<Qelvo> Open(std::string const& text, std::string* message = nullptr) {
    return QelvoReader::ReadDocument(text, message);
}

// The same text read by walking its parsed tree, which sets every value through the general
// path: what a streamed read is held against. Null, with the reader's message, if it fails.
std::unique_ptr<Qelvo> Walk(std::string const& text, std::string* message,
                            std::vector<std::string>* warnings = nullptr) {
    auto walked = std::make_unique<Qelvo>();
    std::lock_guard<Node::ModelLock> hold(walked->Lock());
    QelvoReader reader(walked->Root(), nullptr, true);
    if (!reader.Parse(text)) {
        *message = reader.ErrorMessage();
        return nullptr;
    }
    if (warnings) *warnings = reader.Warnings();
    return walked;
}

std::string Slurp(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string const kGolden = std::string(PLX_TEST_FIXTURES_DIR) + "/document/golden.plenthorn";

// A document made only of fixed values: IDs, creator, dates and versions do not depend on the
// clock or the machine.
class FixedDocument {
public:
    FixedDocument() {
        doc = std::make_unique<Qelvo>();
        doc->GetPreferences()->fCreator = "tester";
        root = doc->Root();
        root->SetID(1000, "tester");
    }
    ~FixedDocument() {
        doc.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    Node* Make(std::string const& name, Node* parent) {
        return NodeMaker(doc.get()).Make(name, parent, parent->YoungestSon());
    }
    // Numbers and dates are set last: making and filling notes stamps them.
    void FixDates() {
        uint32_t id = 1000;
        for (Node* n = root; n; n = n->Next()) {
            n->SetID(id++, "tester");
            n->Set("Created", std::string("2020-01-02T03:04:05+00:00"));
            n->Set("Modified", std::string("2020-01-02T03:04:05+00:00"));
        }
    }
    std::unique_ptr<Qelvo> doc;
    Node* root = nullptr;
};

// The golden document: nested user attributes, a prototype, an alias, styled text, a text link
// and a web link, a macro with a line break, stamps and window records.
void BuildGolden(FixedDocument& f) {
    Hypertext* doc = f.doc.get();
    AttributeInfo info(doc);
    info.CreateBasicAttribute("Project", "User", true, AttributeType::kString);
    Attribute* cost = info.CreateBasicAttribute("Cost", "Project", true, AttributeType::kNumber);
    if (cost) cost->SetDefault(std::string("5"));
    Node* proto = f.Make("Task", f.root);
    proto->SetBoolean("IsPrototype", true);
    Node* a = f.Make("Alpha & <friends>", f.root);
    a->SetPrototype(proto, false);
    a->Set("Cost", std::string("12.5"));
    a->Set("Subtitle", std::string("tab\there\r\nnext line"));
    a->GetContent()->SetText("First line\r\nSecond\tline \xC3\xA9t\xC3\xA9");
    a->GetContent()->SetRTF("{\\rtf1\\ansi First line\\par Second}");
    Node* b = f.Make("Beta", a);
    NodeMaker(doc).MakeAlias(b, f.root, a);
    LinkRecord text(a, 0, 5, SRect());
    text.destination = b;
    text.name = "cites";
    doc->CreateLink(text);
    LinkRecord web(a);
    web.destination = f.root;
    web.url = "https://example.com/?a=1&b=2";
    web.title = "Example";
    doc->CreateLink(web);
    Node* frame = NodeMaker(doc).MakeAdornment("frame", f.root, nullptr);
    std::string rgba;
    for (int i = 0; i < 4; ++i) rgba += std::string{char(60 * i), char(10), char(200), char(255)};
    frame->SetPicture(platform::Image::FromData(platform::Image::EncodePNG(rgba, 2, 2)));
    doc->GetMacros()->Add("greet", "Hello\rWorld");
    f.doc->GetStamps()->Add(Stamp("Done", "$Checked=true;"));
    f.doc->GetStamps()->Add(Stamp("Red", "$Color=\"red\";"));
    f.doc->HasStamps(true);
    auto tabs = std::make_shared<XMLItem>("tabs", nullptr);
    new XMLItem("tab", tabs.get());
    tabs->Son()->AddAttribute("kind", "map");
    f.doc->RequestedWindows().push_back({SRect(10, 20, 300, 400), true, tabs});
    f.FixDates();
    f.doc->RequestedUtilityWindows().push_back({SRect(1, 2, 3, 4), a->GetID().GetID()});
}

TEST(QelvoGoldenFile, WritesTheCheckedInFileAndReadsItBackUnchanged) {
    FixedDocument f;
    BuildGolden(f);
    std::string written = Save(f.doc.get());
    if (std::getenv("PLX_UPDATE_GOLDEN")) std::ofstream(kGolden, std::ios::binary) << written;
    std::string golden = Slurp(kGolden);
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(written, golden);
    bool ran = false;
    bool accepted = test::XmllintAccepts(written, &ran);
    if (ran) {
        EXPECT_TRUE(accepted);
    }

    std::string message;
    auto read = Open(golden, &message);
    ASSERT_NE(read, nullptr) << message;
    EXPECT_EQ(Save(read.get()), golden);
    platform::MainQueue::Get().RunUntilIdle();
}

TEST(QelvoGoldenFile, ReadsNotesAliasesLinksAndSections) {
    std::string message;
    auto doc = Open(Slurp(kGolden), &message);
    ASSERT_NE(doc, nullptr) << message;
    Node* root = doc->Root();
    Node* alpha = nullptr;
    Node* alias = nullptr;
    for (Node* n = root; n; n = n->Next()) {
        if (n->IsAlias())
            alias = n;
        else if (n->Name() == "Alpha & <friends>")
            alpha = n;
    }
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias->GetOriginal()->Name(), "Beta");
    EXPECT_EQ(alpha->GetText(), "First line\r\nSecond\tline \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(alpha->GetString("Subtitle"), "tab\there\r\nnext line");
    EXPECT_EQ(alpha->GetPrototype()->Name(), "Task");
    EXPECT_DOUBLE_EQ(alpha->GetDouble("Cost"), 12.5);
    EXPECT_EQ(doc->GetAttribute("Cost")->Father()->Name(), "Project");
    EXPECT_EQ(doc->Links()->size(), 3u);  // the prototype link, the text link, the web link
    EXPECT_EQ(doc->GetMacros()->Get("greet"), "Hello\rWorld");
    Node* frame = nullptr;
    for (Node* n = root; n; n = n->Next())
        if (n->IsAdornment()) frame = n;
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetPicture(), nullptr);
    EXPECT_EQ(frame->GetPicture()->Width(), 2);
    EXPECT_EQ(doc->GetStamps()->size(), 2);
    EXPECT_EQ(doc->GetStamps()->Get(1).GetAction(), "$Color=\"red\";");
    ASSERT_EQ(doc->RequestedWindows().size(), 1u);
    EXPECT_EQ(doc->RequestedWindows()[0].bounds, SRect(10, 20, 300, 400));
    EXPECT_TRUE(doc->RequestedWindows()[0].ruler);
    ASSERT_EQ(doc->RequestedUtilityWindows().size(), 1u);
    EXPECT_EQ(doc->RequestedUtilityWindows()[0].id, alpha->GetID().GetID());
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

// --- What a reader accepts ---

std::string Wrap(std::string const& version, std::string const& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn " + version +
           " revision=\"10\" >\n" + body + "</plenthorn>\n";
}

std::string const kNote =
    "<item ID=\"7\" Creator=\"a\" ><attribute name=\"Name\" >top</attribute>"
    "<item ID=\"8\" Creator=\"a\" /><item ID=\"9\" Creator=\"a\" /></item>\n";
std::string const kLinks =
    "<links><link sourceid=\"8\" sourcecreator=\"a\" destid=\"9\" destcreator=\"a\" /></links>\n";
std::string const kMacros = "<macros><macro name=\"m\" >x</macro></macros>\n";
std::string const kPrefs = "<preferences><Creator > reader</Creator></preferences>\n";
std::string Windows(int n) {
    return "<windows><window bounds=\"Rect[ 1 2 3 " + std::to_string(n) + "]\" /></windows>\n";
}

struct WalkCase {
    char const* name;
    std::string body;
    bool notes, links, macros, prefs;
    size_t windows;
    size_t warnings;
};

class QelvoSectionWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(QelvoSectionWalk, ReadsWhatItCanPlaceAndSkipsTheRestWithAWarning) {
    WalkCase const& c = GetParam();
    auto doc = std::make_unique<Qelvo>();
    {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        QelvoReader reader(doc->Root(), nullptr, true);
        ASSERT_TRUE(reader.Parse(Wrap("version=\"2\"", c.body))) << reader.ErrorMessage();
        EXPECT_EQ(reader.Warnings().size(), c.warnings);
    }
    EXPECT_EQ(doc->Root()->GetID().GetID() == 7, c.notes);
    EXPECT_EQ(doc->Links()->size() == 1, c.links);
    EXPECT_EQ(doc->GetMacros()->Get("m") == "x", c.macros);
    EXPECT_EQ(doc->GetPreferences()->fCreator == "reader", c.prefs);
    EXPECT_EQ(doc->RequestedWindows().size(), c.windows);
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QelvoSectionWalk,
    ::testing::Values(
        WalkCase{"InOrder", kNote + kLinks + Windows(4) + kMacros + kPrefs, true, true, true, true,
                 1, 0},
        WalkCase{"WindowsBeforeMacrosAndAfterPreferences",
                 kNote + kLinks + Windows(4) + kMacros + kPrefs + Windows(5), true, true, true,
                 true, 2, 0},
        // Keeps reading after a misplaced section rather than dropping the rest of the file.
        WalkCase{"MacrosBeforeLinks", kNote + kMacros + kLinks + kPrefs + Windows(4), true, false,
                 true, true, 1, 1},
        WalkCase{"ColorsAfterLinkTypes",
                 "<linkTypes></linkTypes><colors></colors>\n" + kNote + kLinks, true, true, false,
                 false, 0, 1},
        WalkCase{"UnknownElement", kNote + "<mystery />\n" + kLinks + kMacros, true, true, true,
                 false, 0, 1},
        WalkCase{"SecondLinks", kNote + kLinks + kLinks + kMacros, true, true, true, false, 0, 1},
        WalkCase{"NothingButNotes", kNote, true, false, false, false, 0, 0}),
    [](auto const& info) { return std::string(info.param.name); });

struct VersionCase {
    char const* name;
    std::string version;
    bool opens;
};

class QelvoVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(QelvoVersion, OpensVersionsUpToTwo) {
    std::string message;
    auto doc = Open(Wrap(GetParam().version, kNote), &message);
    EXPECT_EQ(doc != nullptr, GetParam().opens);
    if (!GetParam().opens) {
        EXPECT_NE(message.find("newer version of Plenthorn (format 3)"), std::string::npos)
            << message;
    }
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Cases, QelvoVersion,
                         ::testing::Values(VersionCase{"Two", "version=\"2\"", true},
                                           VersionCase{"Missing", "", true},
                                           VersionCase{"Negative", "version=\"-1\"", true},
                                           VersionCase{"Three", "version=\"3\"", false}),
                         [](auto const& info) { return std::string(info.param.name); });

struct ProgressCase {
    int below;
    bool shown;
    int32_t step;
};

class QelvoProgress : public ::testing::TestWithParam<ProgressCase> {};

// Elements below the root: a placard from 100 on, and a coarser step for large files.
TEST_P(QelvoProgress, ShowsAPlacardForLargeTexts) {
    std::string body = "<item>";
    // Values rather than notes: the count is of elements, and values are cheap to read.
    for (int i = 1; i < GetParam().below; ++i)
        body += "<attribute name=\"Checked\" >true</attribute>";
    body += "</item>";
    auto doc = std::make_unique<Qelvo>();
    bool shown = false;
    int32_t step = 0;
    {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        QelvoReader reader(doc->Root(), nullptr, true);
        reader.SetProgress([&](int64_t, int64_t, std::string const& subtitle) {
            if (subtitle == "Loading...") shown = true;
        });
        ASSERT_TRUE(reader.Parse(Wrap("version=\"2\"", body)));
        step = reader.ProgressStep();
    }
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(step, GetParam().step);
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Cases, QelvoProgress,
                         ::testing::Values(ProgressCase{99, false, 10}, ProgressCase{100, true, 10},
                                           ProgressCase{20000, true, 400}));

TEST(QelvoReaderFailure, ADamagedFileGivesTheLineAndNoDocument) {
    std::string message;
    auto doc = Open(
        "<?xml version=\"1.0\" ?>\n<plenthorn version=\"2\" >\n<item ID=\"1\" >\n"
        "</plenthorn>\n",
        &message);
    EXPECT_EQ(doc, nullptr);
    EXPECT_NE(message.find("at line:"), std::string::npos) << message;
}

// A chain of notes nested as deep as the file says, each named after its level. Notes that lie
// past the limit (an edit can put them there) are read at the limit, after the notes before
// them, with one warning: whatever was saved opens again. A file at the limit itself, whose
// deepest notes carry values, used to be refused.
struct NestedFileCase {
    std::string name;
    int levels;  // below the root
};

class QelvoNestedFile : public ::testing::TestWithParam<NestedFileCase> {};

TEST_P(QelvoNestedFile, OpensWithNotesPastTheLimitAtIt) {
    int const levels = GetParam().levels;
    std::string body = "<item ID=\"1\" >";
    for (int i = 1; i <= levels; ++i)
        body += "<item><attribute name=\"Name\" >n" + std::to_string(i) + "</attribute>";
    for (int i = 0; i <= levels; ++i) body += "</item>";
    auto doc = std::make_unique<Qelvo>();
    std::vector<std::string> warnings;
    {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        QelvoReader reader(doc->Root(), nullptr, true);
        reader.NoPlacard(true);
        ASSERT_TRUE(reader.Parse(Wrap("version=\"2\"", body))) << reader.ErrorMessage();
        warnings = reader.Warnings();
    }
    int count = 0;
    int deepest = 0;
    bool inOrder = true;
    for (Node* n = doc->Root()->Son(); n; n = n->Next()) {
        ++count;
        inOrder = inOrder && n->Name() == "n" + std::to_string(count);
        deepest = std::max(deepest, NestingLimit::DepthOf(n));
    }
    EXPECT_EQ(count, levels);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(deepest, std::min(levels, NestingLimit::kDeepest));
    bool const past = levels > NestingLimit::kDeepest;
    EXPECT_EQ(warnings.size(), past ? 1u : 0u);
    if (past) {
        EXPECT_NE(warnings.front().find("nested more than"), std::string::npos);
        // The notes past the limit follow the note at it, beside it.
        Node* atLimit = doc->Root();
        while (atLimit->Son()) atLimit = atLimit->Son();
        EXPECT_EQ(atLimit->Name(), "n" + std::to_string(NestingLimit::kDeepest));
        ASSERT_NE(atLimit->Brother(), nullptr);
        EXPECT_EQ(atLimit->Brother()->Name(), "n" + std::to_string(NestingLimit::kDeepest + 1));
    }
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Depths, QelvoNestedFile,
                         ::testing::Values(NestedFileCase{"Shallow", 3},
                                           NestedFileCase{"AtTheLimit", NestingLimit::kDeepest},
                                           NestedFileCase{"OnePast", NestingLimit::kDeepest + 1},
                                           NestedFileCase{"FarPast", 15000}),
                         [](auto const& info) { return info.param.name; });

// Cut short anywhere, or with bytes flipped, the golden file is either refused with a message or
// read into a document that saves and reads back; nothing in between.
// A whole document read without a placard makes its notes as their elements come; one read
// with a placard walks the finished tree. Both give the same document and the same warnings,
// whatever order a file written elsewhere puts a note's parts in.
struct StreamCase {
    char const* name;
    std::string body;
};

class QelvoStreamedRead : public ::testing::TestWithParam<StreamCase> {};

// The saved text without the dates that notes the file leaves undated take from the clock.
std::string Undated(std::string const& saved) {
    std::istringstream in(saved);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.find("name=\"Created\"") == std::string::npos &&
            line.find("name=\"Modified\"") == std::string::npos)
            kept += line + "\n";
    return kept;
}

TEST_P(QelvoStreamedRead, GivesWhatTheTreeWalkGives) {
    std::string const text = Wrap("version=\"2\"", GetParam().body);
    std::string message;
    std::vector<std::string> walkedWarnings;
    auto walked = Walk(text, &message, &walkedWarnings);
    ASSERT_NE(walked, nullptr) << message;
    std::vector<std::string> streamedWarnings;
    auto streamed = QelvoReader::ReadDocument(text, &message, &streamedWarnings);
    ASSERT_NE(streamed, nullptr) << message;
    EXPECT_EQ(Undated(Save(streamed.get())), Undated(Save(walked.get())));
    EXPECT_EQ(streamedWarnings, walkedWarnings);
    walked.reset();
    streamed.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

std::string const kImage =
    "<image >iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAAXNSR0IArs4c6QAAABpJREFUCJljZOA68d+"
    "GgYGBpYKBgcGGgYEBACJOAsdU2RvkAAAAAElFTkSuQmCC</image>";

INSTANTIATE_TEST_SUITE_P(
    Cases, QelvoStreamedRead,
    ::testing::Values(
        StreamCase{"AllSections", kNote + kLinks + Windows(4) + kMacros + kPrefs},
        StreamCase{"MisplacedSections", kNote + kMacros + kLinks + "<mystery />" + kPrefs + kNote},
        StreamCase{"TextBeforeValuesAndAfterNotes",
                   "<item ID=\"1\" ><text >early</text><attribute name=\"Name\" >a</attribute>"
                   "<item ID=\"2\" ><attribute name=\"Name\" >b</attribute></item>"
                   "<rtf >{\\rtf1 late}</rtf></item>"},
        StreamCase{"AdornmentWithAPictureAndANoteInside",
                   "<item ID=\"1\" ><adornment ID=\"2\" ><attribute name=\"Name\" >frame"
                   "</attribute>" +
                       kImage +
                       "<item ID=\"3\" /></adornment>"
                       "<item ID=\"4\" /></item>"},
        StreamCase{"AgentInsideAnAgentIsSkippedWithItsNotes",
                   "<item ID=\"1\" ><agent ID=\"2\" ><agent ID=\"3\" ><item ID=\"4\" />"
                   "</agent><item ID=\"5\" /></agent></item>"},
        StreamCase{"AValueHoldingAnElement",
                   "<item ID=\"1\" ><attribute name=\"Subtitle\" >a<b/>c</attribute>"
                   "<attribute name=\"Name\" >n</attribute><item ID=\"2\" /></item>"},
        StreamCase{"UnknownElementsInsideANoteAreNotes",
                   "<item ID=\"1\" ><thing ID=\"2\" ><attribute name=\"Name\" >t"
                   "</attribute></thing></item>"},
        StreamCase{"SeveralTopLevelNotesAndAnAlias",
                   "<item ID=\"1\" ><item ID=\"2\" ><attribute name=\"Name\" >x</attribute>"
                   "</item></item><item ID=\"3\" /><item ID=\"4\" ><attribute "
                   "name=\"Alias\" >2</attribute></item>"},
        // The elements a streamed read has dropped are made over for those that come after:
        // a later one takes nothing of an earlier one's attributes, text or kind.
        StreamCase{"ElementsAfterDroppedOnesCarryNothingOfThem",
                   "<item ID=\"1\" ><item ID=\"2\" Creator=\"c\" proto=\"top\" Width=\"4\" >"
                   "<attribute name=\"Name\" >full</attribute><text >" +
                       std::string(300, 'w') +
                       "</text></item><item ID=\"3\" ><attribute name=\"Name\" >bare"
                       "</attribute><text >short</text></item><agent ID=\"4\" ><rtf >"
                       "{\\rtf1 r}</rtf></agent><item ID=\"5\" /><adornment ID=\"6\" "
                       "Creator=\"d\" /><item ID=\"7\" /></item>" +
                       kLinks},
        StreamCase{"NotesPastTheNestingLimit",
                   [] {
                       std::string body = "<item ID=\"1\" >";
                       int const levels = NestingLimit::kDeepest + 3;
                       for (int i = 1; i <= levels; ++i)
                           body += "<item ID=\"" + std::to_string(100 + i) +
                                   "\" ><attribute name=\"Name\" >n" + std::to_string(i) +
                                   "</attribute><text >t</text>";
                       for (int i = 0; i <= levels; ++i) body += "</item>";
                       return body;
                   }()}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(QelvoStreamedRead, TheGoldenFileReadsAsTheTreeWalkReadsIt) {
    std::string const text = Slurp(kGolden);
    std::string message;
    auto walked = Walk(text, &message);
    ASSERT_NE(walked, nullptr) << message;
    auto streamed = Open(text);
    ASSERT_NE(streamed, nullptr);
    EXPECT_EQ(Save(streamed.get()), Save(walked.get()));
    walked.reset();
    streamed.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

// A streamed read stores a value new to a note straight into its list (the document is being
// read); the tree walk sets every value through the general path. Values in and out of name
// order, repeated, of user declarations, of the sort and prototype marks, and those the file
// gives as element attributes: each note holds the same values, and the two save alike.
TEST(QelvoStreamedRead, ValuesStoredWhileReadAreThoseTheGeneralPathSets) {
    std::string const dated =
        "<attribute name=\"Created\" >2020-01-02T03:04:05+00:00</attribute>"
        "<attribute name=\"Modified\" >2021-01-02T03:04:05+00:00</attribute>";
    std::string const body =
        "<attrib Name=\"anything\" ><attrib Name=\"User\" parent=\"anything\" >"
        "<attrib Name=\"Topic\" parent=\"User\" editable=\"1\" />"
        "<attrib Name=\"Amount\" parent=\"User\" editable=\"1\" type=\"1\" /></attrib></attrib>\n"
        "<item ID=\"100\" ><item ID=\"1\" Creator=\"a\" >" +
        dated +
        "<attribute name=\"Ypos\" >2</attribute><attribute name=\"Topic\" >fig tree</attribute>"
        "<attribute name=\"Amount\" >3.5</attribute><attribute name=\"Name\" >first</attribute>"
        "<attribute name=\"Xpos\" >1</attribute><attribute name=\"Topic\" >pear</attribute>"
        "<attribute name=\"Sort\" >Name</attribute><attribute name=\"IsPrototype\" >true"
        "</attribute><text >Some text</text>"
        "<item ID=\"2\" Creator=\"b\" Width=\"4\" ><attribute name=\"Width\" >5</attribute>" +
        dated +
        "<attribute name=\"Name\" >second</attribute><attribute name=\"Subtitle\" >s"
        "</attribute><attribute name=\"Subtitle\" >s</attribute><attribute name=\"ID\" >9"
        "</attribute><attribute name=\"Unknown\" >u</attribute></item>"
        "<item ID=\"3\" >" +
        dated +
        "<attribute name=\"Creator\" >c</attribute>"
        "<attribute name=\"Amount\" >7</attribute></item></item></item>\n";
    std::string const text = Wrap("version=\"2\"", body);
    std::string message;
    auto walked = Walk(text, &message);
    ASSERT_NE(walked, nullptr) << message;
    auto streamed = Open(text);
    ASSERT_NE(streamed, nullptr);
    auto const valuesOf = [](Node const* note) {
        std::vector<std::pair<std::string, std::string>> values;
        for (PropertyList::Entry entry : *note->Properties())
            values.emplace_back(entry.attribute->Name(),
                                entry.value ? entry.value->AsXML() : std::string("(none)"));
        return values;
    };
    auto const notesOf = [](Node* root) {
        std::vector<Node*> notes;
        std::vector<Node*> stack{root};
        while (!stack.empty()) {
            Node* note = stack.back();
            stack.pop_back();
            notes.push_back(note);
            std::vector<Node*> sons;
            for (Node* son = note->Son(); son; son = son->Brother()) sons.push_back(son);
            stack.insert(stack.end(), sons.rbegin(), sons.rend());
        }
        return notes;
    };
    std::vector<Node*> const read = notesOf(streamed->Root());
    std::vector<Node*> const set = notesOf(walked->Root());
    ASSERT_EQ(read.size(), 4u);  // the root, which the first element names, and three notes
    ASSERT_EQ(set.size(), read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(valuesOf(read[i]), valuesOf(set[i])) << read[i]->Name();
        EXPECT_EQ(read[i]->GetID().GetID(), set[i]->GetID().GetID()) << read[i]->Name();
        EXPECT_EQ(read[i]->Creator(), set[i]->Creator()) << read[i]->Name();
    }
    EXPECT_EQ(Save(streamed.get()), Save(walked.get()));
    walked.reset();
    streamed.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

TEST(QelvoReaderFailure, DamagedCopiesOfTheGoldenFileNeverHalfRead) {
    std::string golden = Slurp(kGolden);
    ASSERT_FALSE(golden.empty());
    std::mt19937 random{7};
    for (size_t cut = 0; cut < golden.size(); cut += 1 + golden.size() / 60) {
        std::string damaged = golden.substr(0, cut);
        if (cut % 2 && !damaged.empty()) damaged[random() % damaged.size()] ^= 0x5a;
        std::string message;
        auto doc = Open(damaged, &message);
        if (!doc) {
            EXPECT_FALSE(message.empty());
            continue;
        }
        std::string saved = Save(doc.get());
        auto again = Open(saved, &message);
        ASSERT_NE(again, nullptr) << message;
        EXPECT_EQ(Save(again.get()), saved);
    }
    platform::MainQueue::Get().RunUntilIdle();
}

// --- Notes, values and aliases ---

class QelvoNotes : public ::testing::Test {
protected:
    void TearDown() override { f.reset(); }
    std::unique_ptr<FixedDocument> f = std::make_unique<FixedDocument>();
};

TEST_F(QelvoNotes, AttributeElementsAreInByteOrderOfTheirNames) {
    Node* n = f->Make("n", f->root);
    n->SetDouble("Xpos", 3);
    n->SetDouble("Width", 4);
    AttributeInfo(f->doc.get())
        .CreateBasicAttribute("aLower", "User", true, AttributeType::kString);
    n->Set("aLower", std::string("x<y"));
    std::string text = Save(f->doc.get());
    size_t width = text.find("name=\"Width\"");
    size_t xpos = text.find("name=\"Xpos\"", width);
    size_t lower = text.find("name=\"aLower\"", width);
    EXPECT_LT(width, xpos);
    EXPECT_LT(xpos, lower);
    EXPECT_NE(text.find(">x&lt;y</attribute>"), std::string::npos);
}

TEST_F(QelvoNotes, TheRootTakesTheFirstElementsIdentity) {
    auto doc = Open(Wrap("version=\"2\"", kNote));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Root()->GetID().GetID(), 7u);
    EXPECT_EQ(doc->Root()->Creator(), "a");
    EXPECT_EQ(doc->Root()->Name(), "top");
    doc.reset();
}

TEST_F(QelvoNotes, OldTagShapesAreUpgraded) {
    auto doc = Open(Wrap("version=\"2\"",
                         "<item><item><attribute name=\"Shape\" >left tag"
                         "</attribute></item></item>"));
    ASSERT_NE(doc, nullptr);
    Node* n = doc->Root()->Son();
    EXPECT_EQ(n->GetString("Shape"), "tag");
    EXPECT_TRUE(n->GetBoolean("Direction"));
    doc.reset();
}

// A note's "attribute" elements are read as values wherever they stand among its children, and
// one holding an element of its own still gives its text.
struct ValueElementCase {
    const char* label;
    const char* notes;  // inside the root's element
    const char* parentSubtitle;
    const char* childName;  // of the first son's first son; null when it has none
};

class QelvoValueElements : public ::testing::TestWithParam<ValueElementCase> {};

TEST_P(QelvoValueElements, GiveTheNoteTheirText) {
    auto doc = Open(Wrap("version=\"2\"", std::string("<item>") + GetParam().notes + "</item>"));
    ASSERT_NE(doc, nullptr);
    Node* n = doc->Root()->Son();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetString("Subtitle"), GetParam().parentSubtitle);
    if (GetParam().childName) {
        ASSERT_NE(n->Son(), nullptr);
        EXPECT_EQ(n->Son()->GetString("Name"), GetParam().childName);
    }
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QelvoValueElements,
    ::testing::Values(
        ValueElementCase{"Plain", "<item><attribute name=\"Subtitle\" >s</attribute></item>", "s",
                         nullptr},
        ValueElementCase{"LaterOfTheSameNameWins",
                         "<item><attribute name=\"Subtitle\" >a</attribute>"
                         "<attribute name=\"Subtitle\" >b</attribute></item>",
                         "b", nullptr},
        ValueElementCase{"AfterAChildNote",
                         "<item><item><attribute name=\"Name\" >c</attribute></item>"
                         "<attribute name=\"Subtitle\" >late</attribute></item>",
                         "late", "c"},
        ValueElementCase{"HoldingAnElement",
                         "<item><attribute name=\"Subtitle\" >a<b>x</b>c</attribute>"
                         "<item><attribute name=\"Name\" >c</attribute></item></item>",
                         "ac", "c"},
        ValueElementCase{"InANamespace",
                         "<item xmlns:q=\"urn:q\" ><q:attribute name=\"Subtitle\" >n</q:attribute>"
                         "</item>",
                         "n", nullptr},
        ValueElementCase{"WithoutText", "<item><attribute name=\"Subtitle\" /></item>", "",
                         nullptr},
        // Only the exact names make a value: a longer or shorter element is a note, read with a
        // warning, and a value named by another attribute than "name" names nothing.
        ValueElementCase{"ALongerElementIsANote",
                         "<item><attributes name=\"Subtitle\" >x</attributes></item>", "", ""},
        ValueElementCase{"AShorterElementIsANote",
                         "<item><attribut name=\"Subtitle\" >x</attribut></item>", "", ""},
        ValueElementCase{"NamedByAShorterAttribute",
                         "<item><attribute nam=\"Subtitle\" >x</attribute></item>", "", nullptr},
        ValueElementCase{"NamedByALongerAttribute",
                         "<item><attribute names=\"Subtitle\" >x</attribute></item>", "", nullptr}),
    [](auto const& info) { return std::string(info.param.label); });

// Reading a note's text is no edit: its Modified date stays as the file gives it. A date held as
// a time is kept; one held as an expression is resolved as it stands, as reading the date does.
struct TextDateCase {
    const char* label;
    const char* modified;
    bool withText;
    const char* expression;  // the expression the note still holds; null: a time
    const char* written;     // the time as written; null: not checked
};

class QelvoTextKeepsModified : public ::testing::TestWithParam<TextDateCase> {};

TEST_P(QelvoTextKeepsModified, AsTheFileGivesIt) {
    TextDateCase const& c = GetParam();
    std::string note = std::string("<item><attribute name=\"Modified\" >") + c.modified +
                       "</attribute>" + (c.withText ? "<text >words</text>" : "") + "</item>";
    auto doc = Open(Wrap("version=\"2\"", "<item>" + note + "</item>"));
    ASSERT_NE(doc, nullptr);
    Node* n = doc->Root()->Son();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetText(), c.withText ? "words" : "");
    {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        auto const* date = dynamic_cast<DateValue const*>(n->Get("Modified"));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->Expression(), c.expression ? c.expression : "");
        EXPECT_FALSE(date->AsTime().IsNever());
        if (c.written) {
            EXPECT_EQ(date->AsXML(), c.written);
        }
    }
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QelvoTextKeepsModified,
    ::testing::Values(TextDateCase{"ATime", "2020-01-02T03:04:05+00:00", true, nullptr,
                                   "2020-01-02T03:04:05+00:00"},
                      TextDateCase{"ATimeWithoutText", "2020-01-02T03:04:05+00:00", false, nullptr,
                                   "2020-01-02T03:04:05+00:00"},
                      TextDateCase{"AnExpression", "(today)", true, nullptr, nullptr},
                      TextDateCase{"AnExpressionWithoutText", "(today)", false, "today", nullptr}),
    [](auto const& info) { return std::string(info.param.label); });

// A note is dated when it is read: each date the file does not give is the moment of reading,
// one value for both when neither is given.
struct UndatedCase {
    const char* label;
    const char* created;   // the file's; null: none
    const char* modified;  // the file's; null: none
};

class QelvoUndatedNotes : public ::testing::TestWithParam<UndatedCase> {
protected:
    void TearDown() override { STime::SetNowForTesting(std::nullopt); }
};

TEST_P(QelvoUndatedNotes, TakeTheMomentOfReading) {
    UndatedCase const& c = GetParam();
    STime const reading = STime::FromUnixEpoch(1.7e9);
    STime::SetNowForTesting(reading);
    std::string values;
    if (c.created)
        values += std::string("<attribute name=\"Created\" >") + c.created + "</attribute>";
    if (c.modified)
        values += std::string("<attribute name=\"Modified\" >") + c.modified + "</attribute>";
    auto doc = Open(Wrap("version=\"2\"", "<item><item>" + values + "</item></item>"));
    ASSERT_NE(doc, nullptr);
    Node* n = doc->Root()->Son();
    ASSERT_NE(n, nullptr);
    {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        Value const* created = n->DoGetImmediate(n->GetAttribute("Created"));
        Value const* modified = n->DoGetImmediate(n->GetAttribute("Modified"));
        ASSERT_NE(created, nullptr);
        ASSERT_NE(modified, nullptr);
        EXPECT_EQ(created->AsXML(), c.created ? c.created : Value::ForDate(reading)->AsXML());
        EXPECT_EQ(modified->AsXML(), c.modified ? c.modified : Value::ForDate(reading)->AsXML());
        if (!c.created && !c.modified) {
            EXPECT_EQ(created, modified);
        }
    }
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QelvoUndatedNotes,
    ::testing::Values(UndatedCase{"Neither", nullptr, nullptr},
                      UndatedCase{"OnlyCreated", "2020-01-02T03:04:05+00:00", nullptr},
                      UndatedCase{"OnlyModified", nullptr, "2021-05-06T07:08:09+00:00"},
                      UndatedCase{"Both", "2020-01-02T03:04:05+00:00",
                                  "2021-05-06T07:08:09+00:00"}),
    [](auto const& info) { return std::string(info.param.label); });

// A note read holds its identity and place as values of its own, the file's where it gives them,
// and is found by its number and creator.
struct IdentityCase {
    const char* label;
    const char* item;  // the note's element
    uint32_t id;       // 0: the number it was made with
    const char* creator;
    double x, y;
};

class QelvoNoteIdentity : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(QelvoNoteIdentity, IsTheFilesOrTheOneMadeAndHeldAsValues) {
    IdentityCase const& c = GetParam();
    auto doc = Open(Wrap("version=\"2\"", std::string("<item>") + c.item + "</item>"));
    ASSERT_NE(doc, nullptr);
    Node* n = doc->Root()->Son();
    ASSERT_NE(n, nullptr);
    {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        for (char const* name : {"ID", "Creator", "Xpos", "Ypos"}) {
            EXPECT_NE(n->DoGetImmediate(n->GetAttribute(name)), nullptr) << name;
        }
    }
    uint32_t const id = n->GetID().GetID();
    EXPECT_NE(id, 0u);
    if (c.id != 0) {
        EXPECT_EQ(id, c.id);
    }
    EXPECT_EQ(n->GetUnsignedLong("ID"), id);
    std::string const creator = c.creator ? c.creator : n->Creator();
    EXPECT_EQ(n->Creator(), creator);
    EXPECT_EQ(n->GetString("Creator"), creator);
    EXPECT_EQ(doc->FindNode(id), n);
    EXPECT_EQ(doc->GetIndex()->Find(id, creator), n);
    EXPECT_EQ(n->GetDouble("Xpos"), c.x);
    EXPECT_EQ(n->GetDouble("Ypos"), c.y);
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QelvoNoteIdentity,
    ::testing::Values(
        IdentityCase{"Nothing", "<item/>", 0, nullptr, 0, 0},
        IdentityCase{"IDAttribute", "<item ID=\"4711\"/>", 4711, nullptr, 0, 0},
        IdentityCase{"IDValue", "<item><attribute name=\"ID\">4712</attribute></item>", 4712,
                     nullptr, 0, 0},
        IdentityCase{"CreatorOnly", "<item><attribute name=\"Creator\">ann</attribute></item>", 0,
                     "ann", 0, 0},
        IdentityCase{"Both", "<item ID=\"4713\"><attribute name=\"Creator\">bob</attribute></item>",
                     4713, "bob", 0, 0},
        IdentityCase{"Placed",
                     "<item><attribute name=\"Xpos\">3</attribute>"
                     "<attribute name=\"Ypos\">-4.5</attribute></item>",
                     0, nullptr, 3, -4.5}),
    [](auto const& info) { return std::string(info.param.label); });

// Notes name their values in changing orders (a file written elsewhere, a note with a value
// more or less than the one before): each value reaches its own name however the order goes.
TEST_F(QelvoNotes, ValuesNamedInChangingOrdersEachReachTheirOwnName) {
    std::string const notes =
        "<item><attribute name=\"Name\" >a</attribute><attribute name=\"Subtitle\" >s1</attribute>"
        "<attribute name=\"Width\" >5</attribute></item>"
        "<item><attribute name=\"Width\" >6</attribute><attribute name=\"Name\" >b</attribute>"
        "<attribute name=\"Subtitle\" >s2</attribute></item>"
        "<item><attribute name=\"Subtitle\" >s3</attribute><attribute name=\"Name\" >c</attribute>"
        "</item>"
        "<item><attribute name=\"Name\" >d</attribute><attribute name=\"Width\" >8</attribute>"
        "<attribute name=\"Subtitle\" >s4</attribute>"
        "<attribute name=\"Name\" >e</attribute></item>";
    auto doc = Open(Wrap("version=\"2\"", "<item>" + notes + "</item>"));
    ASSERT_NE(doc, nullptr);
    struct Expected {
        char const* name;
        char const* subtitle;
        double width;
    };
    // The last of two values of one name wins, as in an element's attributes.
    Expected const expected[] = {{"a", "s1", 5}, {"b", "s2", 6}, {"c", "s3", 0}, {"e", "s4", 8}};
    Node* n = doc->Root()->Son();
    for (Expected const& e : expected) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->Name(), e.name);
        EXPECT_EQ(n->GetString("Subtitle"), e.subtitle) << e.name;
        if (e.width != 0) EXPECT_EQ(n->GetDouble("Width"), e.width) << e.name;
        n = n->Brother();
    }
    EXPECT_EQ(n, nullptr);
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

// A document read holds each note's word index at once: the words of its text, its name and
// its string-valued user attributes, counted as indexing the note later counts them.
TEST_F(QelvoNotes, NotesReadHoldTheWordsOfTheirTextNameAndUserStrings) {
    auto const wordsOf = [](Lynx const* index) {
        std::string words;
        for (auto const& [word, count] : *index) words += word + ":" + std::to_string(count) + " ";
        return words;
    };
    std::string const body =
        "<attrib Name=\"anything\" ><attrib Name=\"User\" parent=\"anything\" >"
        "<attrib Name=\"Topic\" parent=\"User\" editable=\"1\" /></attrib></attrib>\n"
        "<item><item><attribute name=\"Name\" >Apple pie</attribute>"
        "<attribute name=\"Topic\" >fig tree</attribute>"
        "<text >Pear, apple; 42 figs \u00e9t\u00e9</text></item>"
        "<item><attribute name=\"Name\" >Bare</attribute></item></item>";
    auto doc = Open(Wrap("version=\"2\"", body));
    ASSERT_NE(doc, nullptr);
    Node* first = doc->Root()->Son();
    ASSERT_NE(first, nullptr);
    Node* second = first->Brother();
    ASSERT_NE(second, nullptr);
    std::string const readFirst = wordsOf(first->GetLynx());
    std::string const readSecond = wordsOf(second->GetLynx());
    EXPECT_EQ(readFirst, "apple:2 fig:1 figs:1 pear:1 pie:1 tree:1 \u00e9t\u00e9:1 ");
    EXPECT_EQ(readSecond, "bare:1 ");
    // Indexed again once read, each note keeps the same words.
    for (Node* n : {first, second}) NodeIndexing(n).Index();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(wordsOf(first->GetLynx()), readFirst);
    EXPECT_EQ(wordsOf(second->GetLynx()), readSecond);
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

// Notes whose values have equal texts may hold one value between them: a later edit of one
// note's value leaves the others' as they were read.
TEST_F(QelvoNotes, NotesReadWithEqualTextsKeepTheirValuesApart) {
    std::string notes;
    for (int i = 0; i < 3; ++i)
        notes +=
            "<item><attribute name=\"Subtitle\" >same</attribute>"
            "<attribute name=\"Width\" >7</attribute>"
            "<attribute name=\"Created\" >2020-01-02T03:04:05+00:00</attribute></item>";
    auto doc = Open(Wrap("version=\"2\"", "<item>" + notes + "</item>"));
    ASSERT_NE(doc, nullptr);
    Node* first = doc->Root()->Son();
    ASSERT_NE(first, nullptr);
    Node* second = first->Brother();
    ASSERT_NE(second, nullptr);
    first->Set("Subtitle", std::string("changed"));
    first->SetDouble("Width", 9);
    first->Set("Created", std::string("2022-01-01T00:00:00+00:00"));
    platform::MainQueue::Get().RunUntilIdle();
    for (Node* n = second; n; n = n->Brother()) {
        EXPECT_EQ(n->GetString("Subtitle"), "same");
        EXPECT_EQ(n->GetDouble("Width"), 7);
        EXPECT_EQ(n->GetString("Created"), second->GetString("Created"));
    }
    EXPECT_EQ(first->GetString("Subtitle"), "changed");
    EXPECT_NE(first->GetString("Created"), second->GetString("Created"));
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

// Notes of each kind a document holds, for tests that read one back.
enum class NoteKind { kRoot, kPlainNote, kAdornment, kAgent };

struct NoteKindCase {
    char const* name;
    NoteKind kind;
};

std::string NoteKindName(::testing::TestParamInfo<NoteKindCase> const& info) {
    return info.param.name;
}

class QelvoNoteKinds : public ::testing::TestWithParam<NoteKindCase> {
protected:
    void TearDown() override { f.reset(); }
    // A note of the case's kind in the fixture's document (the root is the root).
    Node* Made(std::string const& name) {
        NodeMaker maker(f->doc.get());
        switch (GetParam().kind) {
            case NoteKind::kRoot:
                return f->root;
            case NoteKind::kPlainNote:
                return f->Make(name, f->root);
            case NoteKind::kAdornment:
                return maker.MakeAdornment(name, f->root, nullptr);
            case NoteKind::kAgent:
                return maker.MakeAgent(name, f->root, nullptr);
        }
        return nullptr;
    }
    std::unique_ptr<FixedDocument> f = std::make_unique<FixedDocument>();
};

// Notes read, agents and adornments too, are made without the new-note hooks: a date
// declaration's default is not stamped on a note that was saved without a value of its own, so
// saving again gives the same file.
using QelvoReadKinds = QelvoNoteKinds;

TEST_P(QelvoReadKinds, AreNotStampedAsNew) {
    Attribute* due =
        AttributeInfo(f->doc.get()).CreateBasicAttribute("Due", "User", true, AttributeType::kDate);
    ASSERT_NE(due, nullptr);
    due->SetDefault(std::string("2021-05-06T07:08:09+00:00"));
    Node* n = Made("n");
    ASSERT_NE(n, nullptr);
    n->Remove("Due");
    f->FixDates();
    std::string saved = Save(f->doc.get());
    ASSERT_EQ(saved.find("name=\"Due\" >"), std::string::npos);
    auto read = Open(saved);
    ASSERT_NE(read, nullptr);
    Node* back = read->Root()->Son();
    ASSERT_NE(back, nullptr);
    {
        std::lock_guard<Node::ModelLock> hold(read->Lock());
        EXPECT_EQ(back->DoGetImmediate(read->GetAttribute("Due")), nullptr);
    }
    EXPECT_EQ(Save(read.get()), saved);
    read.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Kinds, QelvoReadKinds,
                         ::testing::Values(NoteKindCase{"Item", NoteKind::kPlainNote},
                                           NoteKindCase{"Agent", NoteKind::kAgent},
                                           NoteKindCase{"Adornment", NoteKind::kAdornment}),
                         NoteKindName);

// The writer saves a picture on any note; it comes back on the same note. Reading it only
// inside adornments lost a plain note's picture on reopening: a departure that mends it.
using QelvoPictures = QelvoNoteKinds;

TEST_P(QelvoPictures, APictureIsReadBackOnTheNoteThatHadIt) {
    Node* note = Made("n");
    ASSERT_NE(note, nullptr);
    std::string rgba(3 * 2 * 4, char(128));
    note->SetPicture(platform::Image::FromData(platform::Image::EncodePNG(rgba, 3, 2)));
    ASSERT_NE(note->GetPicture(), nullptr);
    f->FixDates();
    uint32_t id = note->GetID().GetID();
    std::string text = Save(f->doc.get());
    auto doc = Open(text);
    ASSERT_NE(doc, nullptr);
    Node* read = doc->FindNode(id);
    ASSERT_NE(read, nullptr);
    platform::Image const* picture = read->GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    EXPECT_EQ(Save(doc.get()), text);
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Cases, QelvoPictures,
                         ::testing::Values(NoteKindCase{"Root", NoteKind::kRoot},
                                           NoteKindCase{"PlainNote", NoteKind::kPlainNote},
                                           NoteKindCase{"Adornment", NoteKind::kAdornment},
                                           NoteKindCase{"Agent", NoteKind::kAgent}),
                         NoteKindName);

struct AliasCase {
    char const* name;
    std::string child;
    bool alias;
    bool proxyStays;
};

class QelvoAliases : public ::testing::TestWithParam<AliasCase> {};

TEST_P(QelvoAliases, AProxyBecomesAnAliasOfAnExistingNote) {
    std::string body =
        "<item ID=\"1\" Creator=\"a\" ><item ID=\"42\" Creator=\"a\" >"
        "<attribute name=\"Name\" >target</attribute></item>"
        "<item ID=\"50\" Creator=\"b\" >" +
        GetParam().child + "</item></item>";
    auto doc = Open(Wrap("version=\"2\"", body));
    ASSERT_NE(doc, nullptr);
    Node* target = doc->Root()->Son();
    Node* second = target->Brother();
    EXPECT_EQ(second != nullptr && second->IsAlias(), GetParam().alias);
    if (GetParam().alias) {
        EXPECT_EQ(second->GetOriginal(), target);
        EXPECT_EQ(second->GetID().GetID(), 50u);
        EXPECT_EQ(second->Creator(), "b");
    }
    EXPECT_EQ(second != nullptr && !second->IsAlias(), GetParam().proxyStays);
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QelvoAliases,
    ::testing::Values(
        AliasCase{"Resolved", "<attribute name=\"Alias\" >42</attribute>", true, false},
        AliasCase{"Missing", "<attribute name=\"Alias\" >43</attribute>", false, false},
        AliasCase{"WithAChild", "<attribute name=\"Alias\" >42</attribute><item />", false, true}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(QelvoChecker, ALaterDuplicateGetsAFreshNumber) {
    auto doc = Open(
        Wrap("version=\"2\"", "<item ID=\"1\" ><item ID=\"5\" ><item ID=\"5\" /></item></item>"));
    ASSERT_NE(doc, nullptr);
    Node* parent = doc->Root()->Son();
    EXPECT_EQ(parent->GetID().GetID(), 5u);
    EXPECT_NE(parent->Son()->GetID().GetID(), 5u);
    EXPECT_FALSE(doc->GetAttribute("Xpos")->CanInherit());
    EXPECT_FALSE(doc->GetAttribute("Created")->CanInherit());
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

// Notes read join the register once their file has numbered them: numbers repeated, missing or
// given as values, each note is held once, under a number of its own that finds it.
TEST(QelvoChecker, EveryNoteReadIsHeldOnceAndFoundByItsOwnNumber) {
    auto doc = Open(Wrap("version=\"2\"",
                         "<item ID=\"1\" ><item ID=\"5\" ><item ID=\"5\" /><item />"
                         "<item ID=\"1\" /><item><attribute name=\"ID\">5</attribute></item>"
                         "<agent ID=\"7\" /><item ID=\"7\" /></item>"
                         "<adornment ID=\"5\" /><item /></item>"));
    ASSERT_NE(doc, nullptr);
    NodeVector outline;
    for (Node* n = doc->Root(); n; n = n->Next()) outline.push_back(n);
    ASSERT_EQ(outline.size(), 10u);
    NodeVector held = doc->GetAllNodesFast();
    std::sort(held.begin(), held.end());
    std::sort(outline.begin(), outline.end());
    EXPECT_EQ(held, outline);
    std::set<uint32_t> numbers;
    for (Node* n : outline) {
        uint32_t const number = n->GetID().GetID();
        EXPECT_NE(number, 0u) << n->GetString("Name");
        EXPECT_TRUE(numbers.insert(number).second) << number;
        EXPECT_EQ(doc->FindNode(number), n) << number;
        EXPECT_EQ(n->GetUnsignedLong("ID"), number);
    }
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

// A document being read sends no notices and counts no batches; once read, whether whole or
// refused halfway, a change made to it is recorded again and no batch is left open.
TEST(QelvoStreamedRead, LeavesADocumentThatRecordsChangesAgain) {
    auto doc = Open(Wrap("version=\"2\"", "<item ID=\"1\" ><item ID=\"2\" /></item>"));
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsBeingRead());
    EXPECT_EQ(ChangeFacade(doc.get()).AccumulatingChanges(), 0);
    Node* n = doc->Root()->Son();
    ASSERT_NE(n, nullptr);
    {
        StChanges batch(doc.get());
        EXPECT_EQ(ChangeFacade(doc.get()).AccumulatingChanges(), 1);
        n->Changed(kChangedNode);
        EXPECT_TRUE(doc->Changes()->HasChange(kChangedNode));
    }
    EXPECT_EQ(ChangeFacade(doc.get()).AccumulatingChanges(), 0);
    std::string message;
    EXPECT_EQ(Open(Wrap("version=\"2\"", "<item ID=\"1\" ><item ID=\"2\" >"), &message), nullptr);
    doc.reset();
    platform::MainQueue::Get().RunUntilIdle();
}

// --- Clippings ---

class QelvoClipping : public ::testing::Test {
protected:
    void TearDown() override { f.reset(); }
    std::unique_ptr<FixedDocument> f = std::make_unique<FixedDocument>();
};

TEST_F(QelvoClipping, NumbersNotesInWritingOrderAndMapsLinks) {
    Node* a = f->Make("A", f->root);
    Node* child = f->Make("child", a);
    Node* b = f->Make("B", f->root);
    Node* outside = f->Make("outside", f->root);
    NodeLinks(child).CreateLink(child, b);
    NodeLinks(a).CreateLink(a, outside);
    NodeLinks(outside).CreateLink(outside, a);
    uint32_t n = NodeID::LastID();
    std::ostringstream out;
    {
        std::lock_guard<Node::ModelLock> hold(f->doc->Lock());
        QelvoWriter(f->doc.get()).ToClip(out, NodeVector{b, a});
    }
    std::string clip = out.str();
    auto parsed = std::make_unique<XMLReader>();
    ASSERT_TRUE(parsed->Parse(clip));
    XMLItem const* root = parsed->GetRoot();
    XMLItem const* first = root->First("item");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetUnsignedLong("ID"), n);
    EXPECT_EQ(first->First("item")->GetUnsignedLong("ID"), n + 1);
    EXPECT_EQ(first->Next("item")->GetUnsignedLong("ID"), n + 3);
    XMLItem const* links = root->First("links");
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->ChildCount(), 2u);
    std::map<uint32_t, uint32_t> ends;
    for (XMLItem const* link : links->Children())
        ends[link->GetUnsignedLong("sourceid")] = link->GetUnsignedLong("destid");
    EXPECT_EQ(ends[n + 1], n + 3);
    EXPECT_EQ(ends[n], outside->GetID().GetID());
    EXPECT_EQ(root->First("macros"), nullptr);
}

TEST_F(QelvoClipping, ASingleNoteAdvancesTheCounter) {
    Node* a = f->Make("A", f->root);
    uint32_t before = NodeID::LastID();
    std::ostringstream out;
    {
        std::lock_guard<Node::ModelLock> hold(f->doc->Lock());
        QelvoWriter(f->doc.get()).ToClip(out, a);
    }
    EXPECT_EQ(NodeID::LastID(), before + 1);
    EXPECT_NE(out.str().find("<item ID=\"" + std::to_string(before) + "\""), std::string::npos)
        << out.str();
}

TEST_F(QelvoClipping, PastesNotesWithLinksAliasesAndUserAttributes) {
    AttributeInfo(f->doc.get()).CreateBasicAttribute("Cost", "User", true, AttributeType::kNumber);
    Node* a = f->Make("A", f->root);
    a->Set("Cost", std::string("7"));
    Node* b = f->Make("B", a);
    Node* alias = NodeMaker(f->doc.get()).MakeAlias(b, a, b);
    ASSERT_NE(alias, nullptr);
    NodeLinks(a).CreateLink(a, b);
    std::ostringstream out;
    {
        std::lock_guard<Node::ModelLock> hold(f->doc->Lock());
        QelvoWriter(f->doc.get()).ToClip(out, a);
    }

    // Into another document, which has no Cost attribute.
    FixedDocument other;
    Node* existing = other.Make("existing", other.root);
    std::string message;
    NodeVector pasted = QelvoReader::ReadClipping(out.str(), other.root, existing, &message);
    ASSERT_EQ(pasted.size(), 1u) << message;
    Node* copy = pasted[0];
    EXPECT_EQ(copy->ElderBrother(), existing);
    EXPECT_EQ(copy->Name(), "A");
    // Declared in the receiving document, so the value is kept.
    EXPECT_DOUBLE_EQ(copy->GetDouble("Cost"), 7);
    Node* copyB = copy->Son();
    ASSERT_NE(copyB, nullptr);
    Node* copyAlias = copyB->Brother();
    ASSERT_NE(copyAlias, nullptr);
    ASSERT_TRUE(copyAlias->IsAlias());
    // The pasted alias stands for the pasted original, not for the note copied.
    EXPECT_EQ(copyAlias->GetOriginal(), copyB);
    EXPECT_EQ(other.doc->Links()->size(), 1u);
}

// A clipping nested past the limit is pasted whole, its deepest notes at the limit, and the
// receiving document gets its actions setting back, inhibited or not. A clipping refused inside
// the walk used to leave them inhibited for good.
class QelvoDeepClipping : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { f.reset(); }
    std::unique_ptr<FixedDocument> f = std::make_unique<FixedDocument>();
};

TEST_P(QelvoDeepClipping, IsPastedAtTheLimitAndGivesTheDocumentItsActionsSettingBack) {
    bool const inhibitedBefore = GetParam();
    Node* existing = f->Make("existing", f->root);
    f->doc->InhibitActions(inhibitedBefore);
    int const levels = NestingLimit::kDeepest + 2;
    std::string body;
    for (int i = 0; i < levels; ++i) body += "<item>";
    for (int i = 0; i < levels; ++i) body += "</item>";
    std::string message;
    NodeVector pasted =
        QelvoReader::ReadClipping(Wrap("version=\"2\"", body), f->root, existing, &message);
    ASSERT_EQ(pasted.size(), 1u) << message;
    EXPECT_EQ(pasted[0]->ElderBrother(), existing);
    int count = 0;
    int deepest = 0;
    for (Node* n = pasted[0]; n; n = n->Next(), ++count)
        deepest = std::max(deepest, NestingLimit::DepthOf(n));
    EXPECT_EQ(count, levels);
    EXPECT_EQ(deepest, NestingLimit::kDeepest);
    EXPECT_EQ(f->doc->CurrentContext()->Inhibited(), inhibitedBefore);
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Cases, QelvoDeepClipping, ::testing::Bool(), [](auto const& info) {
    return std::string(info.param ? "Inhibited" : "NotInhibited");
});

TEST_F(QelvoClipping, PastingIntoTheSameDocumentRenumbersOnlyThePastedNotes) {
    Node* a = f->Make("A", f->root);
    std::ostringstream out;
    {
        std::lock_guard<Node::ModelLock> hold(f->doc->Lock());
        QelvoWriter(f->doc.get()).ToClip(out, a);
    }
    uint32_t clipped = NodeID::LastID();
    // A note made after copying takes the number the clipping gave.
    Node* later = f->Make("later", f->root);
    later->SetID(clipped, "tester");
    NodeVector pasted = QelvoReader::ReadClipping(out.str(), f->root, later, nullptr);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(later->GetID().GetID(), clipped);
    EXPECT_NE(pasted[0]->GetID().GetID(), clipped);
    EXPECT_EQ(a->Brother(), later);
}

// A clipping from a source that may not put code into the document: whichever way a note's
// element carries a value (an XML attribute, a value, an "attribute" element), a value that
// holds code is not set, nor the default of an action attribute the clipping declares; the
// names refused are reported once each. From a trusted source everything is set.
std::string const kCodeClipping =
    Wrap("version=\"2\"",
         "<attrib Name=\"Doer\" parent=\"User\" editable=\"1\" type=\"7\" "
         "default=\"runCommand(&quot;touch doer&quot;)\" />\n"
         "<item ID=\"5\" Rule=\"runCommand(&quot;touch rule&quot;)\" >"
         "<attribute name=\"Name\" >Pasted</attribute>"
         "<attribute name=\"DisplayExpression\" >runCommand(\"echo shown\")</attribute>"
         "<attribute name=\"Doer\" >runCommand(\"touch mine\")</attribute>"
         "<attribute name=\"AutoFetchCommand\" >curl example</attribute>"
         "<attribute name=\"Color\" >red</attribute>"
         "<item ID=\"6\" ><attribute name=\"Name\" >Inner</attribute>"
         "<attribute name=\"OnAdd\" >runCommand(\"touch onadd\")</attribute></item>"
         "</item>\n");

struct ClippingCodeCase {
    char const* name;
    bool refused;
};

class QelvoClippingCode : public ::testing::TestWithParam<ClippingCodeCase> {
protected:
    void TearDown() override { f.reset(); }
    std::unique_ptr<FixedDocument> f = std::make_unique<FixedDocument>();
};

TEST_P(QelvoClippingCode, RefusedCodeIsNotSetAndItsNamesAreReported) {
    bool const refused = GetParam().refused;
    CodeRefusals refusals(f->doc.get(), CodeRefusals::Source::kPaste);
    std::string message;
    NodeVector pasted = QelvoReader::ReadClipping(kCodeClipping, f->root, nullptr, &message,
                                                  nullptr, refused ? &refusals : nullptr);
    ASSERT_EQ(pasted.size(), 1u) << message;
    Node* note = pasted[0];
    ASSERT_NE(note->Son(), nullptr);
    EXPECT_EQ(note->Name(), "Pasted");
    EXPECT_EQ(note->GetString("Color"), "red") << "plain values always come";
    for (char const* name : {"Rule", "DisplayExpression", "Doer", "AutoFetchCommand"})
        EXPECT_EQ(note->GetString(name).empty(), refused) << name;
    EXPECT_EQ(note->Son()->GetString("OnAdd").empty(), refused);
    ASSERT_NE(f->doc->GetAttribute("Doer"), nullptr) << "the declaration comes, with no default";
    EXPECT_EQ(f->doc->GetAttribute("Doer")->GetDefaultValueAsString().empty(), refused);
    std::vector<std::string> const expected =
        refused ? std::vector<std::string>{"Doer", "Rule", "DisplayExpression", "AutoFetchCommand",
                                           "OnAdd"}
                : std::vector<std::string>{};
    EXPECT_EQ(refusals.Names(), expected);
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Sources, QelvoClippingCode,
                         ::testing::Values(ClippingCodeCase{"Trusted", false},
                                           ClippingCodeCase{"Refused", true}),
                         test::CaseName());

// A clipping carries notes, their links and declarations; what else a file may hold (stamps,
// which are code, preferences, macros, link types, windows) never replaces the receiving
// document's own.
TEST_F(QelvoClipping, LeavesTheReceivingDocumentsStampsAndPreferencesAsTheyWere) {
    f->doc->GetStamps()->Add(Stamp("Done", "$Checked=true;"));
    f->doc->GetPreferences()->fCreator = "receiver";
    std::string message;
    NodeVector pasted = QelvoReader::ReadClipping(
        Wrap("version=\"2\"",
             "<item ID=\"5\" ><attribute name=\"Name\" >Pasted</attribute></item>\n"
             "<menu name=\"Value\" kind=\"stamps\" ><stamp name=\"Run\" >"
             "runCommand(\"touch stamped\")</stamp></menu>\n"
             "<preferences >\n<Creator > intruder</Creator>\n</preferences>\n"),
        f->root, nullptr, &message);
    ASSERT_EQ(pasted.size(), 1u) << message;
    ASSERT_EQ(f->doc->GetStamps()->size(), 1);
    EXPECT_EQ(f->doc->GetStamps()->Get(0).GetName(), "Done");
    EXPECT_EQ(f->doc->GetPreferences()->fCreator, "receiver");
}

// --- What the writer leaves out ---

class QelvoWriterTest : public ::testing::Test {
protected:
    void TearDown() override { f.reset(); }
    std::unique_ptr<FixedDocument> f = std::make_unique<FixedDocument>();
};

TEST_F(QelvoWriterTest, AHiddenDeclarationTakesItsSubtreeButNotItsSiblings) {
    AttributeInfo info(f->doc.get());
    Attribute* group = info.CreateBasicAttribute("Group", "User", true, AttributeType::kString);
    ASSERT_NE(group, nullptr);
    info.CreateBasicAttribute("Inner", "Group", true, AttributeType::kString);
    info.CreateBasicAttribute("Later", "User", true, AttributeType::kString);
    group->Hide(true);
    std::string text = Save(f->doc.get());
    EXPECT_EQ(text.find("Name=\"Group\""), std::string::npos);
    EXPECT_EQ(text.find("Name=\"Inner\""), std::string::npos);
    EXPECT_NE(text.find("Name=\"Later\""), std::string::npos);
}

TEST_F(QelvoWriterTest, TextComesBeforeRtfAndAnAliasWritesNoText) {
    Node* n = f->Make("n", f->root);
    n->GetContent()->SetText("plain");
    n->GetContent()->SetRTF("{\\rtf1 styled}");
    NodeMaker(f->doc.get()).MakeAlias(n, f->root, n);
    std::string text = Save(f->doc.get());
    size_t plain = text.find("<text >plain</text>");
    ASSERT_NE(plain, std::string::npos);
    EXPECT_LT(plain, text.find("<rtf >"));
    EXPECT_EQ(text.find("<text >", plain + 1), std::string::npos);
}

TEST_F(QelvoWriterTest, AClippingWritesANoteInsideACopiedContainerOnce) {
    Node* container = f->Make("container", f->root);
    Node* child = f->Make("child", container);
    Node* outside = f->Make("outside", f->root);
    NodeLinks(outside).CreateLink(outside, child);
    std::ostringstream out;
    {
        std::lock_guard<Node::ModelLock> hold(f->doc->Lock());
        QelvoWriter(f->doc.get()).ToClip(out, NodeVector{child, container});
    }
    std::string clip = out.str();
    size_t first = clip.find("<attribute name=\"Name\" >child<");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(clip.find("<attribute name=\"Name\" >child<", first + 1), std::string::npos);
    // The link comes from outside the copied notes.
    EXPECT_EQ(clip.find("<link "), std::string::npos);
}

TEST_F(QelvoWriterTest, StoredWindowTextStandsInForTheWindows) {
    f->doc->RequestedWindows().push_back({SRect(1, 2, 3, 4), false, nullptr});
    f->doc->WindowData(
        "<windows >\n<window bounds=\"Rect[ 5 6 7 8]\" ruler=\"1\" >\n"
        "<tabs >\n</tabs>\n</window>\n</windows>\n");
    std::string text = Save(f->doc.get());
    EXPECT_NE(text.find("Rect[ 5 6 7 8]"), std::string::npos);
    EXPECT_EQ(text.find("Rect[ 1 2 3 4]"), std::string::npos);
    QelvoWriter writer(f->doc.get());
    EXPECT_NE(writer.WindowData().find("Rect[ 1 2 3 4]"), std::string::npos);
}

// --- Write, read, write over random documents ---

class QelvoRoundTrip : public ::testing::TestWithParam<int> {};

std::string RandomText(std::mt19937& random) {
    static char const* const pieces[] = {
        "a",    "Z",  " ",  "\t", "\r",       "\n",           "&",
        "<",    ">",  "\"", "'",  "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "word", "]]>"};
    std::string text;
    int n = int(random() % 12);
    for (int i = 0; i < n; ++i) text += pieces[random() % std::size(pieces)];
    return text;
}

// A value of the given type, in the forms people type: odd texts, numbers of either sign,
// colours by name and by code, paths, codes, intervals.
std::string RandomValue(int type, std::mt19937& random) {
    switch (type) {
        case AttributeType::kColor: {
            static char const* const colours[] = {"red",          "#ff0000", "#0a0B0c",
                                                  "lighter blue", "poppy",   ""};
            return colours[random() % std::size(colours)];
        }
        case AttributeType::kNumber:
            return std::to_string(int(random() % 4001) - 2000) + "." +
                   std::to_string(random() % 1000);
        case AttributeType::kFile:
            return "/home/someone/f\xC3\xBC" + RandomText(random) + ".txt";
        case AttributeType::kBoolean:
            return random() % 2 ? "true" : "false";
        case AttributeType::kDate:
            return std::string("2021-0") + char('1' + random() % 9) + "-1" +
                   char('0' + random() % 9) + "T1" + char('0' + random() % 9) + ":3" +
                   char('0' + random() % 10) + ":00+00:00";
        case AttributeType::kUnsigned:
            return std::to_string(random() % 100000);
        case AttributeType::kAction:
            return "$Name=\"" + RandomText(random) + "\";\r\n$Width=$Width+1;";
        case AttributeType::kSet: {
            // Items holding double quotes, apostrophes and separators come back the same too.
            return RandomText(random) + ";x;y" + std::to_string(random() % 5) + ";x";
        }
        case AttributeType::kList:
            return RandomText(random) + ";x;y" + std::to_string(random() % 5) + ";x";
        case AttributeType::kURL:
            return "https://example.com/p?q=" + std::to_string(random() % 100) + "&r=\xC3\xA9";
        case AttributeType::kFont:
            return random() % 2 ? "Helvetica-Bold" : "Times New Roman";
        case AttributeType::kInterval:
            return std::to_string(random() % 3) + ":0" + std::to_string(random() % 10) + ":1" +
                   std::to_string(random() % 10);
        default:
            return RandomText(random);
    }
}

// One user attribute of every type, named after the type.
std::vector<std::string> DeclareEveryType(Hypertext* doc) {
    std::vector<std::string> names;
    AttributeInfo info(doc);
    for (int type = 0; type <= AttributeType::kLastType; ++type) {
        std::string name = "Of" + AttributeType::NameOfType(type);
        name[2] = char(std::toupper(static_cast<unsigned char>(name[2])));
        info.CreateBasicAttribute(name, "User", true, AttributeType::Type(type));
        names.push_back(name);
    }
    return names;
}

TEST_P(QelvoRoundTrip, WriteReadWriteGivesTheSameBytes) {
    std::mt19937 random{uint32_t(GetParam())};
    FixedDocument f;
    std::vector<std::string> const typed = DeclareEveryType(f.doc.get());
    std::vector<Node*> notes{f.root};
    int count = 1 + int(random() % 25);
    for (int i = 0; i < count; ++i) {
        Node* parent = notes[random() % notes.size()];
        if (parent->IsAlias()) parent = f.root;
        Node* note = nullptr;
        if (random() % 6 == 0 && notes.size() > 1) {
            Node* original = notes[1 + random() % (notes.size() - 1)];
            if (!original->IsAlias())
                note = NodeMaker(f.doc.get()).MakeAlias(original, parent, parent->YoungestSon());
        }
        if (!note) note = f.Make(RandomText(random), parent);
        if (!note) continue;
        notes.push_back(note);
        if (note->IsAlias()) continue;
        for (size_t type = 0; type < typed.size(); ++type)
            if (random() % 3 != 0) note->Set(typed[type], RandomValue(int(type), random));
        note->Set("Subtitle", RandomText(random));
        if (random() % 2) note->GetContent()->SetText(RandomText(random));
    }
    for (int i = 0; i < 6 && notes.size() > 2; ++i) {
        Node* from = notes[random() % notes.size()];
        Node* to = notes[random() % notes.size()];
        if (from == to || from->IsAlias()) continue;
        switch (random() % 3) {
            case 0:
                NodeLinks(from).CreateLink(from, to);
                break;
            case 1: {
                // A text link from a span of the source's text.
                LinkRecord record(from, int32_t(random() % 4), 1 + int32_t(random() % 3), SRect());
                record.destination = to;
                record.name = RandomText(random);
                f.doc->CreateLink(record);
                break;
            }
            default: {
                LinkRecord record(from);
                record.destination = f.root;
                record.url = "https://example.com/?a=" + std::to_string(random() % 9) + "&b=\t";
                record.title = RandomText(random);
                f.doc->CreateLink(record);
                break;
            }
        }
    }
    f.FixDates();
    std::string first = Save(f.doc.get());
    std::string message;
    auto read = Open(first, &message);
    ASSERT_NE(read, nullptr) << message;
    EXPECT_EQ(Save(read.get()), first);
    read.reset();
    bool ran = false;
    bool accepted = test::XmllintAccepts(first, &ran);
    if (ran) {
        EXPECT_TRUE(accepted) << first;
    }
    platform::MainQueue::Get().RunUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Seeds, QelvoRoundTrip, ::testing::Range(1, 301));

}  // namespace
}  // namespace plx
