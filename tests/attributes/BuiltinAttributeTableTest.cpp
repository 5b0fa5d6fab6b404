/*
 * Tests the built-in attribute table from two sides: the compiled rows are checked for order,
 * counts, links between rows and single values, and the parser is run on short texts written here.
 * The compiled rows are reached through a few helpers, and two of these turn a row's default and
 * class into one string that the case tables can state. The parser tests rely on its contract of a
 * success flag, a row list and a message; a refused text must leave the list empty and name the
 * line at fault.
 */
#include "attributes/BuiltinAttributeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>

#include "model/ChangeFacet.h"
#include "platform/core/NumberText.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

// Hands out a reference to the table's own rows. The pointers from Find and Attributes point into
// that vector and stay good only as long as it is not changed.
const std::vector<BuiltinAttributeRow>& Rows() { return BuiltinAttributeTable::Rows(); }

// Answers the first row of that name, category or attribute, or null. The test NamesAreUnique
// makes the first match the only one.
const BuiltinAttributeRow* Find(std::string_view name) {
    for (const auto& row : Rows()) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

// Keeps the order of the table, which the test of the invisible attributes relies on when it
// checks positions.
std::vector<const BuiltinAttributeRow*> Attributes() {
    std::vector<const BuiltinAttributeRow*> result;
    for (const auto& row : Rows()) {
        if (!row.IsCategory()) result.push_back(&row);
    }
    return result;
}

// The default in one readable word, so a table of cases can say what it expects.
std::string DescribeDefault(const BuiltinAttributeRow& row) {
    // The prefix keeps kinds apart that would read alike: a text 1.0 gives "text:1.0", a double
    // 0.5 gives "double:0.5". A case therefore fixes both the kind and the value. With no default
    // branch, a compiler can warn when a new kind is not handled.
    switch (row.defaultKind) {
        case BuiltinDefaultKind::None:
            return "none";
        case BuiltinDefaultKind::Text:
            return "text:" + row.defaultText;
        case BuiltinDefaultKind::Integer:
            return "int:" + number_text::FormatInt(row.defaultInteger);
        case BuiltinDefaultKind::Unsigned:
            return "unsigned:" + number_text::FormatUnsigned(row.defaultUnsigned);
        case BuiltinDefaultKind::Double:
            return "double:" + number_text::FormatDouble(row.defaultDouble);
        case BuiltinDefaultKind::Boolean:
            // Needs no prefix, since a text default "true" would come out as "text:true".
            return row.defaultBoolean ? "true" : "false";
        case BuiltinDefaultKind::Never:
            return "never";
        case BuiltinDefaultKind::Color:
            return "color:" + number_text::FormatInt(row.defaultColor[0]) + "," +
                   number_text::FormatInt(row.defaultColor[1]) + "," +
                   number_text::FormatInt(row.defaultColor[2]);
        case BuiltinDefaultKind::Preference:
            return "preference:" + number_text::FormatInt(row.preferenceKind);
    }
    // Reached only by a value outside the listed kinds; the "?" then fails the comparison with any
    // expected word.
    return "?";
}

// Two classes carry a second name that belongs to the expectation: a renamed row adds its
// replacement and a computed row its class, as in "renamed:Direction".
std::string DescribeClass(const BuiltinAttributeRow& row) {
    switch (row.rowClass) {
        case BuiltinRowClass::Category:
            return "category";
        case BuiltinRowClass::Basic:
            return "basic";
        case BuiltinRowClass::Preference:
            return "preference";
        case BuiltinRowClass::Name:
            return "name";
        case BuiltinRowClass::Text:
            return "text";
        case BuiltinRowClass::Prototype:
            return "prototype";
        case BuiltinRowClass::Parent:
            return "parent";
        case BuiltinRowClass::Shadow:
            return "shadow";
        case BuiltinRowClass::RenamedAndDeprecated:
            return "renamed:" + row.replacement;
        case BuiltinRowClass::Computed:
            return "computed:" + row.computedClass;
    }
    return "?";
}

TEST(BuiltinAttributeTableTest, CompiledTableReadsWithoutFault) {
    // The compiled text is parsed once more into a list of its own, because Rows() gives no
    // message. A fault in the table then shows up with its line and reason.
    std::vector<BuiltinAttributeRow> rows;
    std::string message;
    EXPECT_TRUE(BuiltinAttributeTable::Parse(BuiltinAttributeTable::Text(), &rows, &message))
        << message;
    EXPECT_EQ(message, "");
    // The shared rows and a direct parse must agree in number, and both come to 330 + 21 + 2 =
    // 353.
    EXPECT_EQ(rows.size(), Rows().size());
    // 330 attributes, 21 categories, "System" and "User".
    EXPECT_EQ(Rows().size(), 353u);
}

// The order of the rows is part of the contract: each category must stand before the attributes
// that name it, and the parser refuses a category that comes later.
TEST(BuiltinAttributeTableTest, CategoryRowsInMakingOrder) {
    std::vector<std::string> names;
    for (const auto& row : Rows()) {
        if (row.IsCategory()) names.push_back(row.name);
    }
    const std::vector<std::string> expected = {
        "System",     "Internal",   "Agent",   "General",    "Textual",    "Appearance",
        "Iris",       "Map",        "Outline", "Net",        "TextFormat", "Sorting",
        "HTML",       "Events",     "People",  "References", "Sandbox",    "Scrivener",
        "Simplenote", "Quarnewell", "Weblog",  "Grid",       "User"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(Rows().front().name, "System");
    EXPECT_EQ(Rows().back().name, "User");

    for (const auto& row : Rows()) {
        if (!row.IsCategory()) continue;
        SCOPED_TRACE(row.name);
        // "System" and "User" hang directly under the root and so have an empty category; the
        // other 21 hang under "System".
        bool topLevel = row.name == "System" || row.name == "User";
        EXPECT_EQ(row.category, topLevel ? "" : "System");
        // 4 is the Boolean code and 0 the string code; "Agent" is the single category declared as
        // Boolean.
        EXPECT_EQ(row.type, row.name == "Agent" ? 4 : 0);
        EXPECT_EQ(row.invisible, row.name == "Internal");
        EXPECT_FALSE(row.editable);
        EXPECT_FALSE(row.cannotInherit);
        EXPECT_EQ(row.facets, kNoChange);
        EXPECT_EQ(row.defaultKind, BuiltinDefaultKind::None);
    }
}

TEST(BuiltinAttributeTableTest, AttributeCountsPerCategory) {
    std::map<std::string, int> counts;
    // operator[] starts a missing count at 0, so a category that is not expected adds a key of its
    // own and makes the map comparison fail.
    for (const auto* row : Attributes()) ++counts[row->category];
    const std::map<std::string, int> expected = {
        {"Internal", 4},    {"Agent", 4},       {"General", 42},    {"Textual", 7},
        {"Appearance", 22}, {"Iris", 2},        {"Map", 44},        {"Outline", 5},
        {"Net", 10},        {"TextFormat", 23}, {"Sorting", 6},     {"HTML", 49},
        {"Events", 18},     {"People", 16},     {"References", 26}, {"Sandbox", 8},
        {"Scrivener", 20},  {"Simplenote", 5},  {"Quarnewell", 7},  {"Weblog", 5},
        {"Grid", 7}};
    EXPECT_EQ(counts, expected);
    // The per-category counts must also add up to the total, so a new attribute changes the map
    // above, this number and the 353 rows.
    EXPECT_EQ(Attributes().size(), 330u);
}

// The operation has no column in the text; the parser fills it in. It equals the category for
// every attribute but "Shape", which is made with the Map group and shown under Appearance. A
// change that derived one from the other would lose that case.
TEST(BuiltinAttributeTableTest, EveryAttributeBelongsToItsMakingOperationButShape) {
    for (const auto* row : Attributes()) {
        SCOPED_TRACE(row->name);
        if (row->name == "Shape") {
            EXPECT_EQ(row->operation, "Map");
            EXPECT_EQ(row->category, "Appearance");
        } else {
            EXPECT_EQ(row->operation, row->category);
        }
    }
    // The two top-level rows belong to no operation. Find is dereferenced directly, so both names
    // have to be in the table.
    EXPECT_EQ(Find("System")->operation, "");
    EXPECT_EQ(Find("User")->operation, "");
}

TEST(BuiltinAttributeTableTest, KindsOfRowsAddUp) {
    int preference = 0, renamed = 0, computed = 0;
    std::set<int> kinds;
    std::map<std::string, int> computedClasses;
    for (const auto* row : Attributes()) {
        if (row->rowClass == BuiltinRowClass::Preference) {
            ++preference;
            // insert reports false for a kind already seen, so no two rows may read the same
            // preference. The set alone would hide such a repeat.
            EXPECT_TRUE(kinds.insert(row->preferenceKind).second) << row->name;
        }
        if (row->rowClass == BuiltinRowClass::RenamedAndDeprecated) ++renamed;
        if (row->rowClass == BuiltinRowClass::Computed) {
            ++computed;
            ++computedClasses[row->computedClass];
        }
    }
    EXPECT_EQ(preference, 23);
    EXPECT_EQ(renamed, 4);
    EXPECT_EQ(computed, 22);
    // The kinds are not consecutive: 6, 15, 16 and 23 do not occur between 1 and 27, which leaves
    // the 23 counted above. New code must not treat the kind as a running index.
    EXPECT_EQ(kinds, (std::set<int>{1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 12, 13,
                                    14, 17, 18, 19, 20, 21, 22, 24, 25, 26, 27}));
    // Two separate objects of one class: the old spelling and the new.
    EXPECT_EQ(computedClasses["WordCountAttribute"], 2);
    // One less than the 22 computed rows, because WordCountAttribute serves two of them.
    EXPECT_EQ(computedClasses.size(), 21u);
}

// An old name is tied to its attribute by position as well as by name: it stands in the very next
// row. Inserting a row between the two breaks this test.
TEST(BuiltinAttributeTableTest, OldNamesFollowTheAttributeTheyStandFor) {
    const auto& rows = Rows();
    std::map<std::string, std::string> found;
    // Starts at 1 because each step looks at the row before it. Row 0 is "System", so nothing is
    // missed.
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].rowClass != BuiltinRowClass::RenamedAndDeprecated) continue;
        found[rows[i].name] = rows[i].replacement;
        EXPECT_EQ(rows[i - 1].name, rows[i].replacement);
        // Old and new name share one type; the default is left to the attribute itself, so the old
        // row has none.
        EXPECT_EQ(rows[i - 1].type, rows[i].type);
        EXPECT_EQ(rows[i].defaultKind, BuiltinDefaultKind::None);
    }
    EXPECT_EQ(found, (std::map<std::string, std::string>{{"LeafBase", "Base"},
                                                         {"LeafTip", "Tip"},
                                                         {"LeafBend", "Bend"},
                                                         {"LeafDirection", "Direction"}}));
}

TEST(BuiltinAttributeTableTest, NamesAreUnique) {
    std::set<std::string> names;
    // Categories and attributes share one set of names, so an attribute may not take the name of a
    // category either.
    for (const auto& row : Rows()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
}

// ---- spot checks of single rows ----

struct SpotCase {
    // The text fields are C strings, but they are compared with std::string members of the row, so
    // the contents are compared and not the pointers.
    const char* name;
    const char* category;
    int type;
    const char* defaultValue;  // as DescribeDefault writes it
    bool editable;
    const char* rowClass;  // as DescribeClass writes it
    bool invisible;
    bool cannotInherit;
    // Compared as a whole: a missing facet fails the case, and so does an extra one.
    ChangeFacet facets;
};

class BuiltinAttributeSpotTest : public testing::TestWithParam<SpotCase> {};

TEST_P(BuiltinAttributeSpotTest, RowAsGiven) {
    const SpotCase& c = GetParam();
    const BuiltinAttributeRow* row = Find(c.name);
    // Stops a case whose name is not in the table before the row is dereferenced.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->category, c.category);
    EXPECT_EQ(row->type, c.type);
    // Kind and value are checked in one comparison. "Height" has the number type but the default
    // "text:1.86", so storing 1.86 as a double would fail here.
    EXPECT_EQ(DescribeDefault(*row), c.defaultValue);
    EXPECT_EQ(row->editable, c.editable);
    EXPECT_EQ(DescribeClass(*row), c.rowClass);
    EXPECT_EQ(row->invisible, c.invisible);
    EXPECT_EQ(row->cannotInherit, c.cannotInherit);
    EXPECT_EQ(row->facets, c.facets);
}

// Type codes: 0 string, 1 color, 2 number, 3 file, 4 Boolean, 5 date, 6 unsigned, 7 action,
// 8 set, 9 URL, 10 list, 11 font, 12 interval.
constexpr bool Y = true;
constexpr bool N = false;
// After the default come editable, the class, invisible and cannotInherit. "Alias", with N,
// "basic", Y, N, is not editable, of the basic class, invisible and open to inheritance. The cases
// are samples from every category, not the whole table, so a changed default may need no change
// here.
const SpotCase kSpotCases[] = {
    {"WindowPlace", "Internal", 100, "preference:21", N, "preference", Y, Y, kNoChange},
    {"Alias", "Internal", 6, "unsigned:0", N, "basic", Y, N, kNoChange},
    {"AgentPriority", "Agent", 2, "int:1", Y, "basic", N, Y, kChangedNode},
    {"AgentCaseSensitive", "Agent", 4, "true", Y, "basic", N, N, kNoChange},
    {"Creator", "General", 0, "preference:1", N, "preference", N, Y, kNoChange},
    {"Name", "General", 0, "text:untitled", Y, "name", N, Y, kChangedInspectable | kChangedNode},
    {"HoverOpacity", "General", 2, "double:0.5", Y, "basic", N, N,
     kChangedInspectable | kChangedNode},
    {"Created", "General", 5, "never", N, "basic", N, Y, kNoChange},
    {"OutlineOrder", "General", 2, "int:0", N, "computed:OutlineOrderAttribute", N, Y, kNoChange},
    {"Prototype", "General", 0, "text:", Y, "prototype", N, N,
     kChangedInspectable | kChangedShape | kChangedContent | kChangedNode},
    {"Container", "General", 0, "text:", Y, "parent", N, Y, kNoChange},
    {"File", "General", 3, "text:", Y, "basic", N, N, kNoChange},
    {"Text", "Textual", 0, "text:", Y, "text", N, N, kNoChange},
    {"TextExportTemplate", "Textual", 0, "preference:10", Y, "preference", N, N, kNoChange},
    {"Wordcount", "Textual", 2, "int:0", N, "computed:WordCountAttribute", Y, N, kNoChange},
    {"WordCount", "Textual", 2, "int:0", N, "computed:WordCountAttribute", N, N, kNoChange},
    {"Border", "Appearance", 2, "int:2", Y, "basic", N, N, kChangedNode},
    {"Shadow", "Appearance", 4, "true", Y, "shadow", N, N, kChangedInspectable | kChangedNode},
    {"CaptionFont", "Appearance", 11, "text:ZavozoziraSquare", Y, "basic", N, N,
     kChangedInspectable | kChangedNode},
    {"Color", "Appearance", 1, "text:warm gray dark", Y, "basic", N, N,
     kChangedInspectable | kChangedNode},
    {"Shape", "Appearance", 0, "text:", Y, "basic", N, N, kChangedInspectable | kChangedNode},
    {"IrisRadius", "Iris", 2, "text:1.0", Y, "basic", N, N, kChangedNode},
    {"IrisAngle", "Iris", 2, "text:0.0", Y, "basic", N, N, kChangedNode},
    {"Height", "Map", 2, "text:1.86", Y, "basic", N, Y, kChangedShape | kChangedNode},
    {"Xpos", "Map", 2, "int:0", Y, "basic", N, Y, kMoved | kChangedNode},
    {"MapBackgroundColor", "Map", 1, "preference:3", Y, "preference", N, N,
     kChangedInspectable | kChangedPrefs | kChangedNode},
    {"MapBackgroundFillOpacity", "Map", 2, "text:0.1", Y, "basic", N, N,
     kChangedInspectable | kChangedPrefs | kChangedNode},
    {"InteriorScale", "Map", 2, "preference:20", Y, "preference", N, N, kNoChange},
    {"FillOpacity", "Map", 2, "double:0.75", Y, "basic", N, N, kChangedInspectable | kChangedNode},
    {"LeafDirection", "Map", 4, "none", Y, "renamed:Direction", N, N, kNoChange},
    {"PlotColorList", "Map", 10, "text:2;7;3;8;4;9;0;5;1;6", Y, "basic", N, N, kChangedNode},
    {"OutlineTextSize", "Outline", 2, "int:100", Y, "basic", N, N,
     kChangedInspectable | kChangedShape | kChangedNode},
    {"PrototypeHighlightColor", "Outline", 1, "preference:13", Y, "preference", N, N,
     kChangedInspectable | kChangedNode},
    {"URL", "Net", 9, "text:", Y, "basic", N, N, kNoChange},
    {"NoteURL", "Net", 0, "text:", N, "computed:NoteURLAttribute", N, N, kNoChange},
    {"LastFetched", "Net", 5, "never", N, "basic", N, Y, kNoChange},
    {"TextPaneWidth", "TextFormat", 2, "int:-1", Y, "basic", N, N, kNoChange},
    {"TextAlign", "TextFormat", 0, "preference:22", Y, "preference", N, N,
     kChangedInspectable | kChangedNode},
    {"KeyAttributes", "TextFormat", 8, "text:", Y, "basic", N, N,
     kChangedInspectable | kChangedContent | kChangedNode},
    {"Tabs", "TextFormat", 0, "text:0.25;0.25;0.25;0.25;", Y, "basic", N, N, kNoChange},
    {"NoSpelling", "TextFormat", 4, "preference:27", Y, "preference", N, N,
     kChangedInspectable | kChangedContent | kChangedNode},
    {"SortAlsoTransform", "Sorting", 0, "text:case-sensitive", Y, "basic", N, N,
     kChangedInspectable | kChangedNode},
    {"HTMLCloud1Start", "HTML", 0, "text:<span style=\"font-size: 0.75em\" >", Y, "basic", N, N,
     kNoChange},
    {"HTMLCloud5Start", "HTML", 0, "text:<span style=\"font-size: 2.8em\" >", Y, "basic", N, N,
     kNoChange},
    {"HTMLExportExtension", "HTML", 0, "preference:9", Y, "preference", N, N, kNoChange},
    {"HTMLExportPath", "HTML", 0, "text:", N, "computed:HTMLExportPathAttribute", N, N, kNoChange},
    {"HTMLQuoteHTML", "HTML", 4, "false", Y, "basic", N, N, kChangedContent},
    {"TimelineGridColor", "Events", 1, "text:#009090", Y, "basic", N, N, kNoChange},
    {"TimelineScaleColor2", "Events", 1, "text:", Y, "computed:TimelineScaleColor2Attribute", N, N,
     kChangedNode},
    {"TimelineBand", "Events", 2, "int:0", Y, "basic", N, Y, kChangedNode},
    {"Latitude", "People", 2, "int:0", Y, "basic", N, N, kNoChange},
    {"GeocodedAddress", "People", 0, "text:", Y, "basic", N, N, kNoChange},
    {"PublicationYear", "References", 0, "text:", Y, "basic", N, N, kNoChange},
    {"ReferenceURL", "References", 9, "text:", Y, "basic", N, N, kNoChange},
    {"MyInterval", "Sandbox", 12, "text:", Y, "basic", N, N, kNoChange},
    {"MyDate", "Sandbox", 5, "never", Y, "basic", N, N, kNoChange},
    {"ScrivenerIndexCardFileExension", "Scrivener", 0, "text:", Y, "basic", Y, N, kNoChange},
    {"ScrivenerNote", "Scrivener", 0, "text:", Y, "basic", N, N, kNoChange},
    {"SimplenoteModified", "Simplenote", 5, "never", Y, "basic", N, N, kNoChange},
    {"Requirements", "Quarnewell", 7, "text:", Y, "basic", N, N, kNoChange},
    {"mt_allow_pings", "Weblog", 2, "int:1", Y, "basic", N, N, kNoChange},
    {"GridColor", "Grid", 1, "color:65535,65535,65535", Y, "basic", N, N,
     kChangedInspectable | kChangedNode},
    {"GridLabelFont", "Grid", 11, "text:HelveticaNeue", Y, "basic", N, N,
     kChangedInspectable | kChangedNode},
};

INSTANTIATE_TEST_SUITE_P(Rows, BuiltinAttributeSpotTest, testing::ValuesIn(kSpotCases),
                         test::CaseName());

// Walks the attributes only, so the invisible category "Internal" is not counted itself.
TEST(BuiltinAttributeTableTest, InvisibleAttributesAreTheInternalOnesWordcountAndLateScrivener) {
    std::vector<std::string> invisible;
    for (const auto* row : Attributes()) {
        if (row->invisible) invisible.push_back(row->name);
    }
    // Four from Internal, one from Textual and twelve from Scrivener give 17.
    EXPECT_EQ(invisible.size(), 4u + 1u + 12u);
    EXPECT_EQ(invisible.front(), "EntryScript");
    // The list keeps table order, so the four Internal attributes fill places 0 to 3, "Wordcount"
    // takes 4 and the Scrivener ones run from 5 to 16.
    EXPECT_EQ(invisible[4], "Wordcount");
    EXPECT_EQ(invisible[5], "ScrivenerPageBreakBefore");
    EXPECT_EQ(invisible.back(), "ScrivenerNoteRTF");
}

// ---- the reader on texts of its own ----

TEST(BuiltinAttributeTableParseTest, ReadsEveryFormOfDefault) {
    // Besides the forms of default, the text mixes in a comment, an empty line, both kinds of line
    // end and a last line without any. None of these may produce a row or spoil one, so 13 rows
    // are expected.
    const std::string text =
        "# comment\r\n"
        "\n"
        "System  -      string  no  category  -  0  -\r\n"
        "Cat     System Boolean no  category  invisible  0  -\n"
        "A  Cat  string    yes BasicAttribute  -  0  \"say \\\"hi\\\" \\\\ \"\n"
        "B  Cat  number    no  BasicAttribute  noinherit,invisible  4097  -12\n"
        "C  Cat  number    yes BasicAttribute  -  513  0.25\n"
        "D  Cat  Boolean   yes BasicAttribute  -  0  false\n"
        "E  Cat  date      yes BasicAttribute  -  0  never\n"
        "F  Cat  unsigned  yes BasicAttribute  -  0  unsigned:4000000000\n"
        "G  Cat  color     yes BasicAttribute  -  0  color:0,36864,65535\n"
        "H  Cat  100       yes PreferenceAttribute  -  0  preference:21\n"
        "I  Cat  number    yes RenamedAndDeprecatedAttribute:C  -  0  -\n"
        "J  Cat  string    no  computed:PathAttribute  -  0  \"\"\n"
        "User    -      string  no  category  -  0  -";
    std::vector<BuiltinAttributeRow> rows;
    std::string message;
    ASSERT_TRUE(BuiltinAttributeTable::Parse(text, &rows, &message)) << message;
    ASSERT_EQ(rows.size(), 13u);
    std::vector<std::string> described;
    for (const auto& row : rows) described.push_back(DescribeDefault(row));
    // B and C are both of type number, yet -12 is read as an integer and 0.25 as a double: the
    // spelling of the default decides, not the type column. In A the escapes are resolved and the
    // blank before the closing quote is kept.
    EXPECT_EQ(described, (std::vector<std::string>{"none", "none", "text:say \"hi\" \\ ", "int:-12",
                                                   "double:0.25", "false", "never",
                                                   "unsigned:4000000000", "color:0,36864,65535",
                                                   "preference:21", "none", "text:", "none"}));
    EXPECT_EQ(rows[1].type, 4);
    EXPECT_TRUE(rows[1].invisible);
    // B lists its flags as "noinherit,invisible"; each word of the comma-separated list has to
    // take effect.
    EXPECT_TRUE(rows[3].cannotInherit && rows[3].invisible);
    // The facets column is a sum of bits: 4097 is 4096 + 1, which gives the two facets expected
    // here.
    EXPECT_EQ(rows[3].facets, kChangedInspectable | kChangedNode);
    EXPECT_EQ(rows[3].line, 6);
    // F is not a preference row, so its kind stays 0. The parser refuses preference:0 in a text,
    // which keeps 0 free to mean no preference.
    EXPECT_EQ(rows[7].preferenceKind, 0);
    // H gives its type as the number 100 where the others use a word, and that number is taken
    // over as it stands.
    EXPECT_EQ(rows[9].type, 100);
    EXPECT_EQ(DescribeClass(rows[10]), "renamed:C");
    EXPECT_EQ(DescribeClass(rows[11]), "computed:PathAttribute");
    // An attribute takes over its category as its operation, while the top-level row after it has
    // an empty one.
    EXPECT_EQ(rows[11].operation, "Cat");
    EXPECT_EQ(rows[12].operation, "");
}

// One faulty line, put between valid ones, and the part of the message that tells its fault from
// the others.
struct MalformedCase {
    const char* label;
    const char* line;   // the third line, after a valid System and Cat
    const char* fault;  // part of the message
};

class BuiltinAttributeTableMalformedTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(BuiltinAttributeTableMalformedTest, RefusedWithLineAndReason) {
    const MalformedCase& c = GetParam();
    std::string text = "System - string no category - 0 -\nCat System string no category - 0 -\n";
    text += c.line;
    // A valid line follows, so the parser meets good input after the fault and must still refuse
    // the whole text.
    text += "\nAfter Cat string yes BasicAttribute - 0 \"\"\n";
    // Starts with one row, so that the check for an empty list shows that a failed parse clears
    // what the caller passed in.
    std::vector<BuiltinAttributeRow> rows(1);
    std::string message;
    EXPECT_FALSE(BuiltinAttributeTable::Parse(text, &rows, &message));
    EXPECT_TRUE(rows.empty());
    // rfind with position 0 looks only at the start of the message, so the result is 0 exactly
    // when the message begins with this prefix.
    EXPECT_EQ(message.rfind("line 3: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.fault), std::string::npos) << message;
}

// Several cases sit right at a limit. 3000000000 is above the largest 32-bit signed integer,
// 2147483647, and 65536 is one above the largest colour channel. "invisible," splits into a flag
// and an empty word, which is refused as unknown. "Textual" is a category of the compiled table
// but not of this text, so names are judged by the text in hand alone. A new case should differ
// from a valid line in one point, or another fault may be reported first.
const MalformedCase kMalformedCases[] = {
    {"TooFewColumns", "A Cat string yes BasicAttribute - 0", "expected 8 columns"},
    {"TooManyColumns", "A Cat string yes BasicAttribute - 0 \"\" extra", "found 9"},
    {"UnknownType", "A Cat strin yes BasicAttribute - 0 \"\"", "unknown type \"strin\""},
    {"EditableWord", "A Cat string true BasicAttribute - 0 \"\"", "yes or no"},
    {"UnknownClass", "A Cat string yes Basic - 0 \"\"", "unknown class \"Basic\""},
    {"ComputedWithoutClass", "A Cat string no computed: - 0 \"\"", "unknown class"},
    {"UnknownFlag", "A Cat string yes BasicAttribute hidden 0 \"\"", "unknown flag \"hidden\""},
    {"FlagTwice", "A Cat string yes BasicAttribute invisible,invisible 0 \"\"", "given twice"},
    {"TrailingComma", "A Cat string yes BasicAttribute invisible, 0 \"\"", "unknown flag \"\""},
    {"FacetsNotANumber", "A Cat string yes BasicAttribute - 4k 0", "facets"},
    {"NegativeFacets", "A Cat string yes BasicAttribute - -1 0", "facets"},
    {"UnknownDefault", "A Cat string yes BasicAttribute - 0 untitled", "unknown default"},
    {"IntegerOutOfRange", "A Cat number yes BasicAttribute - 0 3000000000", "unknown default"},
    {"BadColour", "A Cat color yes BasicAttribute - 0 color:1,2", "bad colour"},
    {"ColourChannelTooLarge", "A Cat color yes BasicAttribute - 0 color:1,2,65536", "bad colour"},
    {"NegativeUnsigned", "A Cat unsigned yes BasicAttribute - 0 unsigned:-1", "bad unsigned"},
    {"PreferenceKindZero", "A Cat string yes PreferenceAttribute - 0 preference:0",
     "bad preference kind"},
    {"PreferenceWithoutKind", "A Cat string yes PreferenceAttribute - 0 \"\"",
     "needs the default preference:N"},
    {"KindOnBasicRow", "A Cat string yes BasicAttribute - 0 preference:3",
     "only a PreferenceAttribute"},
    {"UnclosedQuote", "A Cat string yes BasicAttribute - 0 \"abc", "not closed"},
    {"UnknownEscape", "A Cat string yes BasicAttribute - 0 \"a\\nb\"", "unknown escape"},
    {"TextAfterQuote", "A Cat string yes BasicAttribute - 0 \"a\"b", "followed by a blank"},
    {"StrayQuote", "A Cat string yes BasicAttribute - 0 a\"b\"", "stray double quote"},
    {"QuotedName", "\"A\" Cat string yes BasicAttribute - 0 \"\"", "only the default"},
    {"NameWithDash", "Due-Date Cat string yes BasicAttribute - 0 \"\"", "ASCII letters"},
    {"DuplicateName", "Cat Cat string yes BasicAttribute - 0 \"\"", "declared twice"},
    {"UnknownCategory", "A Textual string yes BasicAttribute - 0 \"\"",
     "\"Textual\" is not an earlier category"},
    {"AttributeUnderRoot", "A - string yes BasicAttribute - 0 \"\"", "directly under the root"},
    {"EditableCategory", "B System string yes category - 0 -", "never editable"},
    {"OldNameOfNothing", "A Cat number yes RenamedAndDeprecatedAttribute:Base - 0 -",
     "not an earlier attribute"},
};

INSTANTIATE_TEST_SUITE_P(Lines, BuiltinAttributeTableMalformedTest,
                         testing::ValuesIn(kMalformedCases), test::CaseName());

TEST(BuiltinAttributeTableParseTest, EmptyTextGivesNoRows) {
    // Both outputs start with old contents, two rows and a message. An empty text counts as
    // success, and success must clear them just as a failure clears the rows.
    std::vector<BuiltinAttributeRow> rows(2);
    std::string message = "old";
    EXPECT_TRUE(BuiltinAttributeTable::Parse("", &rows, &message));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(message, "");
}

}  // namespace
}  // namespace plx
