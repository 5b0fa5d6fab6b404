/*
 * Checks the codes that write file names, relative addresses, root paths, section numbers and
 * single links. The table rows run one template on one page with a fresh exporter, so nothing
 * carries over between them. The last test shares one exporter between two templates instead,
 * because the root path set by setroot is kept by the exporter and its lifetime cannot be seen
 * with a fresh one.
 */
#include <gtest/gtest.h>

#include <string>

#include "CodesPathFixture.h"
#include "document/Prefs.h"
#include "model/Hypertext.h"

namespace plx {
namespace {

using test::codesc::PageCase;

// A (A1 A2 A3), B (B1 B2 B3 (B3a)), and a note whose name holds quotes and an ampersand.
class CodesPathTest : public test::codesc::CodesDocument,
                      public ::testing::WithParamInterface<PageCase> {
protected:
    // The order of creation matters: the section numbers and the sibling addresses depend on it.
    // B3a is the first child of the third child of the second top-level note, hence 2.3.1.
    void SetUp() override {
        CodesDocument::SetUp();
        Node* a = Make("A");
        for (char const* name : {"A1", "A2", "A3"}) Make(name, a);
        Node* b = Make("B");
        Make("B1", b);
        Make("B2", b);
        Make("B3a", Make("B3", b));
        // As the sibling after B, this note lets a template obtain quotes and an ampersand through
        // title(nextsibling), without writing them in an argument.
        Make(R"(Tom "T" & Jerry)");
    }
};

TEST_P(CodesPathTest, WritesThePage) {
    PageCase const& row = GetParam();
    // The label takes part in the test: a row whose label starts with "Host" gets an export
    // address in the preferences, and the label HostEndingInSlash picks the form with a final
    // slash. Renaming such a row changes what it checks.
    if (std::string(row.label).starts_with("Host"))
        doc->GetPreferences()->fExportURL =
            std::string(row.label) == "HostEndingInSlash" ? "http://example.com/"
                                                          : "http://example.com";
    EXPECT_EQ(Page(row.templateText, At(row.page)), row.expected);
}

// The number of "../" steps in a root path is the page's depth below the top level: none for /A,
// one for /B/B3, two for /B/B3/B3a. An argument moves the measure to the named note, so /A can
// also give "../../". After setroot the given text replaces the path for the rest of the page,
// even when a note is named. An address of "#" stands for the page itself, as when the last child
// asks for its next sibling.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodesPathTest,
    ::testing::Values(
        PageCase{"FileName", "^file^", "/A/A1", "/A/A1.html"},
        PageCase{"Path", "^path^|^path(/B/B3/B3a)^", "/A/A1", "A/A1.html|B/B3/B3a.html"},
        PageCase{"DirectoryAtTheTop", "[^directory^]", "/A", "[]"},
        PageCase{"DirectoryOfASubfolder", "[^directory^]", "/A/A1", "[A/]"},
        PageCase{"URLOfAnotherPage", "^url(/B/B1)^", "/A/A1", "../B/B1.html"},
        PageCase{"AddressShortcuts", "^parenturl^|^nextsibling^|^prevsibling^|^childurl^",
                 "/A/A2", "../A.html|A3.html|A1.html|#"},
        PageCase{"ArgumentsOfAShortcutAreIgnored", "^parenturl(/B)^", "/A/A2", "../A.html"},
        PageCase{"NextSiblingOfTheLastChildIsTheOwnPage", "^nextsibling^", "/A/A3", "#"},
        PageCase{"RootAtTheTop", "[^root^]", "/A", "[]"},
        PageCase{"RootTwoLevelsDown", "[^root^]", "/B/B3", "[../]"},
        PageCase{"RootThreeLevelsDown", "[^root^]", "/B/B3/B3a", "[../../]"},
        PageCase{"RootMeasuredFromTheDesignatedNote", "[^root(/B/B3/B3a)^]", "/A", "[../../]"},
        PageCase{"SetRootServesTheRestOfThePage",
                 "[^root^]^setroot(http://example.com/site/)^[^root^][^root(/A)^]", "/B/B3/B3a",
                 "[../../][http://example.com/site/][http://example.com/site/]"},
        PageCase{"HostWithoutSlash", "^host^|^if(^host^)^set^endif^", "/A", "http://example.com/|set"},
        PageCase{"HostEndingInSlash", "^host^", "/A", "http://example.com/"},
        PageCase{"SectionNumber", "^sectionnumber(/B/B3)^|^sectionnumber^", "/B/B3/B3a",
                 "2.3|2.3.1"},
        PageCase{"LinkTo", "^linkto(/B/B1)^", "/A/A1", R"(<a href="../B/B1.html">B1</a>)"},
        PageCase{"LinkToWithoutArgumentsWritesNothing", "[^linkto^]", "/A/A1", "[]"},
        PageCase{"LinkToEmptyLabelIsTheName", "^linkto(/B/B1,)^", "/A/A1",
                 R"(<a href="../B/B1.html">B1</a>)"},
        PageCase{"LinkToLabelIsExpanded", "^linkto(/B/B1,from ^title^)^", "/A/A1",
                 R"(<a href="../B/B1.html">from A1</a>)"},
        PageCase{"LinkToClass", "^linkto(/B/B1,,menu)^", "/A/A1",
                 R"(<a href="../B/B1.html" class="menu">B1</a>)"},
        PageCase{"LinkToEmptyClassWritesNone", "^linkto(/B/B1,x,)^", "/A/A1",
                 R"(<a href="../B/B1.html">x</a>)"},
        // Departure: the class and the address are written as attribute values, so a quote
        // in them cannot end the attribute; the label stays text, its ampersand encoded.
        PageCase{"LinkToClassAndLabelWithQuotes",
                 "^linkto(/B/B1,^title(nextsibling)^,^title(nextsibling)^)^", "/B",
                 R"(<a href="B/B1.html" class="Tom &quot;T&quot; &amp; Jerry">)"
                 R"(Tom "T" &amp; Jerry</a>)"},
        PageCase{"LinkToAddressWithMarkupCharacters",
                 R"(^setroot(/a&amp;b&c<d>/)^^linkto(/B/B1)^)", "/A",
                 R"(<a href="/a&amp;b&amp;c&lt;d&gt;/B/B1.html">B1</a>)"}),
    test::codesc::PageCaseName);

using CodesPathRootPage = test::codesc::CodesDocument;

// The root path lasts for one page: the exporter clears it when it moves to the next note.
TEST_F(CodesPathRootPage, EndsWithThePage) {
    Node* a = Make("A");
    Node* a1 = Make("A1", a);
    HTMLExporter exporter(doc.get());
    // The templates are exported directly here, so the lock that Page() would take must be held by
    // the test.
    std::lock_guard<Node::ModelLock> hold(a->Lock());
    ExportTemplate const exportTemplate("^setroot(/x/)^[^root^]", &exporter, nullptr);
    ExportTemplate const later("[^root^]", &exporter, nullptr);
    std::ostringstream first;
    exporter.IsExporting(a1);
    exportTemplate.Export(first, a1, a1, nullptr);
    std::ostringstream second;
    // Announcing the same note again is enough to drop the root path: the second output is "../",
    // the depth of A1, and not "/x/".
    exporter.IsExporting(a1);
    later.Export(second, a1, a1, nullptr);
    exporter.IsExporting(nullptr);
    EXPECT_EQ(first.str() + second.str(), "[/x/][../]");
}

}  // namespace
}  // namespace plx
