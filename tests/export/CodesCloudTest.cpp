/*
 * Checks the export codes that write word clouds and lists of similar notes. Cloud tests put
 * chosen word counts straight into the indexes of a note, its child and the document, then export
 * a short code and compare the markup. Tests of similar notes run a whole export into a temporary
 * site folder and read one page back, because links and the leaving out of notes depend on what is
 * exported. Configuration comes from a temporary folder, so a stop list applies only where a test
 * writes one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ExportTestSupport.h"
#include "export/HTMLExporter.h"
#include "export/MarkupCloud.h"
#include "model/HypertextFacade.h"
#include "model/Lynx.h"
#include "model/NodeSettings.h"
#include "support/CaseName.h"
#include "support/Environment.h"
#include "support/TempFolder.h"

namespace plx::test::codesd {
namespace {

using Words = std::vector<std::pair<std::string, int>>;

// The index becomes that of a text holding each word as often as given.
void SetWords(Lynx* index, Words const& words) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_NE(index, nullptr);
    // {"ant", 2} becomes "ant, ant, ", so the counts arise from scanning text, as a note's own
    // would.
    std::string text;
    for (auto const& [word, count] : words)
        for (int i = 0; i < count; ++i) text += word + ", ";
    index->Scan(text);
}

// The default markup of the five size classes.
#define C1 "<span style=\"font-size: 0.75em\" >"
// The rows below expect classes 1, 4 and 5 only. These are macros so that the compiler can join
// them to the string literals beside them.
#define C4 "<span style=\"font-size: 2em\" >"
#define C5 "<span style=\"font-size: 2.8em\" >"
#define END "</span>"

// A document whose configuration and resource folders are fresh and empty.
class CloudDocument : public ExportDocument {
protected:
    // The base runs first because gtest calls only the most derived SetUp. The variables must be
    // set before a test exports, or stop lists would be looked for outside the temporary folder.
    void SetUp() override {
        ExportDocument::SetUp();
        environment.Set("PLENTHORN_SUPPORT_DIR", folder.Path("support").c_str());
        environment.Set("PLENTHORN_RESOURCES_DIR", folder.Path("resources").c_str());
    }
    void WriteStopList(std::string const& words) {
        folder.Make("support/config/stoplist.txt", words);
    }

    // Declared before the environment, so it is destroyed after it.
    TempFolder folder{"plx-cloud"};
    Environment environment;
};

struct CloudCase {
    char const* label;
    char const* code;
    Words noteWords;
    Words childWords;  // of a note inside the exported one
    Words documentWords;
    // Matching ignores case, for accented letters too: the file's capital forms stop the
    // lower-case words in the row stop_file_and_stop_note. One file covers the clouds of note,
    // section and document alike.
    char const* stopFile = nullptr;  // the stop-list file's text; none when null
    // Counts only beside a stop file: with the file, Dog stops dog, but without it a note saying
    // "the" leaves "the" in the cloud.
    char const* stopNote = nullptr;  // the "stoplist" note's text; none when null
    // A cloud with words starts and ends with a space; one without words writes nothing at all,
    // not even a space.
    char const* expected = "";
};

using test::operator<<;

class CodesCloud : public CloudDocument, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(CodesCloud, Writes) {
    CloudCase const& row = GetParam();
    Node* note = Make("N");
    Node* child = Make("child", note);
    SetWords(note->GetLynx(), row.noteWords);
    SetWords(child->GetLynx(), row.childWords);
    // Set apart from the notes' indexes: the row document_cloud gives the note "ant" and expects
    // only yak and zebra.
    SetWords(doc->GetLynx(), row.documentWords);
    if (row.stopFile) WriteStopList(row.stopFile);
    if (row.stopNote) Make("stoplist", nullptr, row.stopNote);
    EXPECT_EQ(Export(row.code, note), row.expected);
}

// A word's class depends on its count against the least frequent word shown. Counts 1 and 2 give
// classes 1 and 4, counts 1 and 3 give 1 and 5, and equal counts are all class 1. The limit acts
// before that: of 1, 3 and 2 the row with two words keeps 3 and 2, so bee is class 4 and not 5.
// Neighbours of one class share a span. Note and document clouds run by letter, a section cloud by
// falling count with ties by letter, adding up the note and its child (bee 2 + 3).
CloudCase const kClouds[] = {
    {"equal_counts_are_all_class_1",
     "^cloud^",
     {{"bee", 2}, {"ant", 2}, {"cat", 2}},
     {},
     {},
     nullptr,
     nullptr,
     " " C1 " ant bee cat " END " "},
    {"below_the_threshold_no_class_5",
     "^cloud^",
     {{"ant", 1}, {"bee", 2}},
     {},
     {},
     nullptr,
     nullptr,
     " " C1 " ant " END " " C4 " bee " END " "},
    {"at_the_threshold_class_5",
     "^notecloud^",
     {{"ant", 1}, {"bee", 3}},
     {},
     {},
     nullptr,
     nullptr,
     " " C1 " ant " END " " C5 " bee " END " "},
    {"alphabetical_reopens_a_class",
     "^cloud^",
     {{"cat", 1}, {"bee", 9}, {"ant", 1}},
     {},
     {},
     nullptr,
     nullptr,
     " " C1 " ant " END " " C5 " bee " END " " C1 " cat " END " "},
    {"most_words_keeps_the_most_frequent",
     "^cloud(this,2)^",
     {{"ant", 1}, {"bee", 3}, {"cat", 2}},
     {},
     {},
     nullptr,
     nullptr,
     " " C4 " bee " END " " C1 " cat " END " "},
    {"most_words_without_a_number_keeps_none",
     "^cloud(this,x)^",
     {{"ant", 1}},
     {},
     {},
     nullptr,
     nullptr,
     ""},
    {"no_words_no_cloud", "^cloud^", {}, {}, {}, nullptr, nullptr, ""},
    {"section_by_falling_count",
     "^sectioncloud^",
     {{"ant", 1}, {"bee", 2}},
     {{"bee", 3}, {"cat", 1}},
     {},
     nullptr,
     nullptr,
     " " C5 " bee " END " " C1 " ant cat " END " "},
    {"note_cloud_leaves_out_children",
     "^cloud^",
     {{"ant", 1}},
     {{"bee", 3}},
     {},
     nullptr,
     nullptr,
     " " C1 " ant " END " "},
    {"document_cloud",
     "^documentcloud^",
     {{"ant", 1}},
     {},
     {{"zebra", 1}, {"yak", 1}},
     nullptr,
     nullptr,
     " " C1 " yak zebra " END " "},
    {"document_cloud_most_words",
     "^documentcloud(1)^",
     {},
     {},
     {{"zebra", 2}, {"yak", 1}},
     nullptr,
     nullptr,
     " " C1 " zebra " END " "},
    {"stop_file_and_stop_note",
     "^cloud^",
     {{"the", 5}, {"and", 4}, {"cat", 1}, {"dog", 1}, {"\xC3\xA9t\xC3\xA9", 1}},
     {},
     {},
     "The\n and \xC3\x89T\xC3\x89",
     "Dog",
     " " C1 " cat " END " "},
    {"stop_note_alone_is_not_read",
     "^cloud^",
     {{"the", 1}, {"cat", 1}},
     {},
     {},
     nullptr,
     "the",
     " " C1 " cat the " END " "},
    {"stop_file_applies_to_every_cloud",
     "^sectioncloud^|^documentcloud^",
     {{"the", 1}},
     {{"cat", 1}},
     {{"the", 2}, {"dog", 2}},
     "the",
     nullptr,
     " " C1 " cat " END " | " C1 " dog " END " "},
};

INSTANTIATE_TEST_SUITE_P(Rows, CodesCloud, ::testing::ValuesIn(kClouds), test::CaseName());

TEST_F(CloudDocument, TheMarkupOfAClassIsTheSourceNotes) {
    Node* note = Make("N");
    // Counts 1 and 3 reach classes 1 and 5, so markup for those two is enough.
    SetWords(note->GetLynx(), {{"ant", 1}, {"bee", 3}});
    note->Set("HTMLCloud1Start", std::string("<small>"));
    note->Set("HTMLCloud1End", std::string("</small>"));
    note->Set("HTMLCloud5Start", std::string("<b>"));
    note->Set("HTMLCloud5End", std::string("</b>"));
    Node* other = Make("M");
    // The code is exported from M but names N: the words and the markup must both come from N, as
    // M sets neither.
    EXPECT_EQ(Export("^cloud(/N)^", other), " <small> ant </small> <b> bee </b> ");
}

// Similar notes through a whole export, so that the links are the pages' real addresses.
class CodesCloudSimilar : public CloudDocument {
protected:
    void SetUp() override {
        CloudDocument::SetUp();
        Node* templates = Make("Templates");
        // Keeps the template note from becoming a page of the site and from being listed as a
        // similar note.
        templates->SetBoolean("HTMLDontExport", true);
        templates->SetBoolean("HTMLExportChildren", false);
        page = Make("page", templates);
        page->SetBoolean("IsTemplate", true);
        // The notes made below set no template of their own, so their pages are made from this
        // one.
        root->Set("HTMLExportTemplate", std::string("/Templates/page"));
        NodeSettings(doc.get()).SetExportFolder(SFile(folder.Path("site")));
        std::filesystem::create_directories(folder.Path("site"));
        source = Make("S");
        SetWords(source->GetLynx(), {{"apple", 1}, {"pear", 1}, {"plum", 1}});
        // Shares all three of its three words, two of three, one of four, none.
        SetWords(Make("A")->GetLynx(), {{"apple", 1}, {"pear", 1}, {"plum", 1}});
        // The name also tests the link: the file becomes D_E.html, while the text shows the
        // ampersand escaped.
        SetWords(Make("D & E")->GetLynx(), {{"apple", 1}, {"pear", 1}, {"fig", 1}});
        SetWords(Make("B")->GetLynx(), {{"apple", 1}, {"wasp", 1}, {"xeno", 1}, {"yeti", 1}});
        // Shares no word with S, so it must stay out even when places are left.
        SetWords(Make("C")->GetLynx(), {{"kiwi", 1}});
        // As similar as A, but kept from the export one way or another.
        Node* hidden = Make("Hidden");
        SetWords(hidden->GetLynx(), {{"apple", 1}, {"pear", 1}, {"plum", 1}});
        hidden->SetBoolean("HTMLDontExport", true);
        Node* closed = Make("Closed");
        closed->SetBoolean("HTMLExportChildren", false);
        SetWords(Make("Inside", closed)->GetLynx(), {{"apple", 1}, {"pear", 1}, {"plum", 1}});
    }
    // Runs a full export with the code as the template's entire text, and returns the page of S
    // byte for byte. The text has to be set before LoadTemplate, and the template loaded before
    // DoExport. If no page was written, the result is an empty string.
    std::string PageOfS(std::string const& code) {
        NodeText(page).SetText(code);
        HTMLExporter exporter(doc.get());
        exporter.LoadTemplate();
        exporter.DoExport();
        std::ifstream in(folder.Path("site/S.html"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    Node* page = nullptr;
    Node* source = nullptr;
};

// Nine places are offered and three are filled. C shares no word, and S does not list itself,
// although it would match best.
TEST_F(CodesCloudSimilar, ListsTheMostSimilarExportedNotesInOrder) {
    // Hidden and the closed container's child score as A does, but neither is exported.
    EXPECT_EQ(PageOfS("^similarto(this,9)^"),
              "<ul><li><a href=\"A.html\" >A</a></li><li><a href=\"D_E.html\" >D &amp; E</a></li>"
              "<li><a href=\"B.html\" >B</a></li></ul>");
}

// The arguments are the source, the number of notes, the start of the list, the start and end of
// an item, and the end of the list. Double quotes, single quotes or none are accepted around them,
// and are not written out.
TEST_F(CodesCloudSimilar, OneNoteByDefaultAndTheFramingGiven) {
    // The closed container's child is as similar as A, but its container keeps it from export, so
    // it takes none of the three places.
    EXPECT_EQ(PageOfS("^similarto^|^similarto(S,3,\"<ol>\",'[',']',</ol>)^"),
              "<ul><li><a href=\"A.html\" >A</a></li></ul>|"
              "<ol>[<a href=\"A.html\" >A</a>][<a href=\"D_E.html\" >D &amp; E</a>]"
              "[<a href=\"B.html\" >B</a>]</ol>");
}

// A departure: the address of a similar note is written as every other link's is, so a file name
// from the document cannot end the attribute or open a tag.
struct SimilarAddressCase {
    char const* label;
    char const* fileName;  // the listed note's HTMLExportFileName
    char const* expected;
};

class CodesCloudSimilarAddress : public CodesCloudSimilar,
                                 public ::testing::WithParamInterface<SimilarAddressCase> {};

TEST_P(CodesCloudSimilarAddress, IsAnEncodedAttribute) {
    Node* listed = HypertextFacade(doc.get()).HTPath("/A");
    ASSERT_NE(listed, nullptr);
    listed->Set("HTMLExportFileName", std::string(GetParam().fileName));
    // Empty framing arguments write nothing instead of falling back to the list tags, so the page
    // is the bare link.
    EXPECT_EQ(PageOfS("^similarto(S,1,,,,)^"), GetParam().expected);
}

// A given file name keeps its characters and is only encoded, whereas the address made from a
// note's name replaces them, as D_E.html shows. The ending .html is added after the name: <b>&x is
// written as &lt;b&gt;&amp;x.html.
SimilarAddressCase const kSimilarAddressCases[] = {
    {"PlainName", "Apple", "<a href=\"Apple.html\" >A</a>"},
    {"QuoteCannotEndTheAttribute", "q\" onmouseover=\"alert(2)",
     "<a href=\"q&quot; onmouseover=&quot;alert(2).html\" >A</a>"},
    {"MarkupAndAmpersand", "<b>&x", "<a href=\"&lt;b&gt;&amp;x.html\" >A</a>"},
};
INSTANTIATE_TEST_SUITE_P(Rows, CodesCloudSimilarAddress, ::testing::ValuesIn(kSimilarAddressCases),
                         test::CaseName());

TEST_F(CodesCloudSimilar, NothingSimilarWritesTheFramingAndIsFalse) {
    // Replaces the three words from SetUp with one that no other note has.
    source->GetLynx()->Scan("durian");
    // The code still writes its empty list, yet counts as false in a condition: truth follows from
    // whether a note was found, not from whether text was written.
    EXPECT_EQ(PageOfS("^similarto^|^if(^similarto^)^yes^else^no^endif^"), "<ul></ul>|no");
}

}  // namespace
}  // namespace plx::test::codesd
