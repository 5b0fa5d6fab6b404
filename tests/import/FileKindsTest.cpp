// The file importers by kind, on small files made here: RTF, an RTFD package, HTML, web
// archives, Word documents (docx by our reader, doc through antiword), PDF and pictures.

#include <gtest/gtest.h>

#include <plist/plist.h>
#include <tiffio.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "document/Base64.h"
#include "import/DocxText.h"
#include "import/ImportFilesFixture.h"
#include "import/ImportTestSupport.h"
#include "model/NodePosition.h"
#include "platform/core/AttributedString.h"
#include "platform/core/Image.h"
#include "platform/core/Process.h"

namespace plx {
namespace {

using test::ImportFilesFixture;

// Digits are taken from the right and put in front: 207 gives 7, then 07, then 207. The loop body
// runs once even for zero, which gives "0" and not an empty string.
std::string Decimal(std::size_t n) {
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + n % 10));
        n /= 10;
    } while (n);
    return digits;
}

// A PDF written by hand, one page per content stream, with a correct cross-reference table.
std::string HandWrittenPDFOf(std::vector<std::string> const& streams) {
    std::vector<std::string> objects;
    std::string kids;
    // Object numbers follow from the order of the push_back calls below: 1 catalog, 2 page tree, 3
    // font, then a page and its content for each stream. Page i is object 4 + 2i and its content 5
    // + 2i, so two streams give pages 4 and 6 with contents 5 and 7. An object added before the
    // pages shifts all of these.
    for (std::size_t i = 0; i < streams.size(); ++i) kids += Decimal(4 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + Decimal(streams.size()) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (std::size_t i = 0; i < streams.size(); ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font "
                          "<< /F1 3 0 R >> >> /Contents " + Decimal(5 + 2 * i) + " 0 R >>");
        // The length counts the stream's own bytes, without the line breaks that part it from the
        // keywords around it.
        objects.push_back("<< /Length " + Decimal(streams[i].size()) + " >>\nstream\n" + streams[i] +
                          "\nendstream");
    }
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t k = 0; k < objects.size(); ++k) {
        // Taken before the object is appended, since the table must give the byte where "N 0 obj"
        // begins.
        offsets.push_back(pdf.size());
        pdf += Decimal(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
    }
    std::size_t const xref = pdf.size();
    // The count includes entry 0, the head of the free list: two pages make seven objects and a
    // count of 8. The trailer's Size must be the same number.
    pdf += "xref\n0 " + Decimal(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        // Each entry must be exactly 20 bytes long, the blank before the line break included,
        // because readers find entries by multiplying. The first object follows the nine bytes of
        // the header line and gets 0000000009.
        std::string const digits = Decimal(offset);
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + Decimal(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           Decimal(xref) + "\n%%EOF\n";
    return pdf;
}

// The same, each page one line of text.
std::string HandWrittenPDF(std::vector<std::string> const& pages) {
    std::vector<std::string> streams;
    // The text goes unescaped into a PDF string, so a page must hold no backslash and no unpaired
    // parenthesis.
    for (std::string const& page : pages) streams.push_back("BT /F1 12 Tf 20 100 Td (" + page + ") Tj ET");
    return HandWrittenPDFOf(streams);
}

// A zip archive of the entries, made in memory with libzip.
std::string ZipOf(std::vector<std::pair<std::string, std::string>> const& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The archive takes over one reference to the buffer and drops it in zip_close. This second
    // reference keeps the bytes alive for reading afterwards; zip_source_free below gives it back.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (auto const& [name, contents] : entries) {
        // The last argument 0 tells libzip not to free the data. It does not copy it either, so
        // the contents must live until zip_close; they do, as the loop binds references into the
        // caller's vector.
        zip_source_t* entry = zip_source_buffer(archive, contents.data(), contents.size(), 0);
        zip_file_add(archive, name.c_str(), entry, ZIP_FL_OVERWRITE);
    }
    // Only here are the entries compressed and written to the buffer; read any earlier, it would
    // hold no archive.
    zip_close(archive);
    std::string bytes;
    zip_source_open(buffer);
    char chunk[4096];
    // Zero ends the loop at the end of the data, a negative result on an error.
    for (zip_int64_t got; (got = zip_source_read(buffer, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, std::size_t(got));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

// Declares the "w" prefix that the body's elements use. The body is pasted in as it is, so it must
// be well-formed unless the test wants it broken.
std::string WordXML(std::string const& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
           "<w:body>" + body + "</w:body></w:document>";
}

// The dictionaries take ownership of what is set into them, so freeing the root frees the whole
// tree. The page goes in as raw bytes, where the XML form below needs Base64.
std::string BinaryWebArchive(std::string const& url, std::string const& html) {
    plist_t root = plist_new_dict();
    plist_t main = plist_new_dict();
    plist_dict_set_item(main, "WebResourceURL", plist_new_string(url.c_str()));
    plist_dict_set_item(main, "WebResourceData", plist_new_data(html.data(), html.size()));
    plist_dict_set_item(main, "WebResourceTextEncodingName", plist_new_string("UTF-8"));
    plist_dict_set_item(root, "WebMainResource", main);
    char* out = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &out, &length);
    // Copied out before plist_to_bin_free releases the library's buffer.
    std::string bytes(out, length);
    plist_to_bin_free(out);
    plist_free(root);
    return bytes;
}

// Gives one entry for each run that carries an attachment, in text order, so a test can check both
// how many there are and which comes first.
std::vector<std::shared_ptr<const platform::TextAttachment>> Attachments(
    platform::AttributedString const& text) {
    std::vector<std::shared_ptr<const platform::TextAttachment>> files;
    for (auto const& run : text.Runs())
        if (run.attributes.attachment) files.push_back(run.attributes.attachment);
    return files;
}

// --- RTF, RTFD, HTML ---------------------------------------------------------------------------

TEST_F(ImportFilesFixture, AnRTFFileBecomesTheNotesRTF) {
    auto manager = ImportPath(temp.Make("memo.rtf", "{\\rtf1\\ansi Hello {\\b bold}}"));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_TRUE(NodeText(target).HasRTF());
    EXPECT_EQ(NodeText(target).CreateAttributedString().String(), "Hello bold");
    EXPECT_EQ(Name(target), "memo.rtf");
}

TEST_F(ImportFilesFixture, AnRTFDPackageTakesItsPicturesByPlainNameOnly) {
    std::string const png = platform::Image::EncodePNG(std::string(2 * 2 * 4, '\x10'), 2, 2);
    // A real picture at the place the second graphic points to. A reader that followed the path
    // would find it, so its absence from the text shows that the name was refused and not that the
    // file was missing.
    temp.Make("outside.png", png);
    temp.Make("note.rtfd/pic.png", png);
    temp.Make("note.rtfd/TXT.rtf",
              "{\\rtf1\\ansi Before {{\\NeXTGraphic pic.png \\width40 \\height40}\\'ac} middle "
              "{{\\NeXTGraphic ../outside.png \\width40 \\height40}\\'ac} after}");
    auto manager = ImportPath(temp.Path("note.rtfd"));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_EQ(Name(target), "note.rtfd");
    platform::AttributedString const text = NodeText(target).CreateAttributedString();
    auto const files = Attachments(text);
    // Stops the test here on a wrong count, because files[0] is read next.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]->fileName, "pic.png");
    EXPECT_EQ(files[0]->contents, png);
    // The three bytes are U+FFFC, the character that stands in the text for an attachment. The
    // refused graphic leaves no such character, only the blanks on both sides of it, hence two in
    // a row.
    EXPECT_EQ(text.String(), "Before \xEF\xBF\xBC middle  after");
}

TEST_F(ImportFilesFixture, AnRTFDPackageWithoutItsTextChangesNothing) {
    // The package has a picture but no TXT.rtf. Unlike a damaged Word or PDF file, it does not
    // even give the note its name.
    temp.Make("bare.rtfd/pic.png", "x");
    auto manager = ImportPath(temp.Path("bare.rtfd"));
    EXPECT_FALSE(manager->IsValid());
    EXPECT_EQ(Name(target), "untitled");
}

TEST_F(ImportFilesFixture, AnHTMLFileIsReadAsAPageWithoutItsScripts) {
    auto manager = ImportPath(temp.Make(
        "page.html", "<html><body><p><b>Bold</b> words</p><script>alert(1)</script></body></html>"));
    EXPECT_TRUE(manager->IsValid());
    platform::AttributedString const text = NodeText(target).CreateAttributedString();
    EXPECT_EQ(text.String().find("alert"), std::string::npos);
    // Compares only the start of the text, so whatever the HTML reader puts after the paragraph
    // does not matter.
    EXPECT_EQ(text.String().rfind("Bold words", 0), 0u);
    EXPECT_TRUE(text.AttributesAt(0).bold);
    EXPECT_EQ(Name(target), "page.html");
}

// --- Web archives ------------------------------------------------------------------------------

struct ArchiveCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    char const* label;
    std::string bytes;
};

class WebArchiveTest : public ImportFilesFixture,
                       public ::testing::WithParamInterface<ArchiveCase> {};

// Shared by both archive forms and by the entity test; without its tags it begins "Archived page",
// which is what the test below looks for.
std::string const kArchivePage = "<html><body><p>Archived <i>page</i></p></body></html>";

// Runs once for each form. The binary archive names its text encoding and the XML one leaves it
// out; the note must come out the same.
TEST_P(WebArchiveTest, TheMainResourceGivesURLTextAndKeyAttributes) {
    auto manager = ImportPath(temp.Make("saved.webarchive", GetParam().bytes));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_FALSE(manager->DontCreate());
    EXPECT_EQ(NodeFacade(target).GetString("URL"), "https://example.com/page");
    EXPECT_EQ(NodeFacade(target).GetString("KeyAttributes"), "URL");
    EXPECT_TRUE(NodeText(target).HasRTFD());
    EXPECT_EQ(NodeText(target).CreateAttributedString().String().rfind("Archived page", 0), 0u);
    EXPECT_EQ(Name(target), "saved.webarchive");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, WebArchiveTest,
    ::testing::Values(
        ArchiveCase{"binary", BinaryWebArchive("https://example.com/page", kArchivePage)},
        ArchiveCase{"xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>WebMainResource</key><dict>"
                    "<key>WebResourceData</key><data>" + Base64::Encode(kArchivePage) + "</data>"
                    "<key>WebResourceURL</key><string>https://example.com/page</string>"
                    "</dict></dict></plist>"}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(ImportFilesFixture, AnUnreadableWebArchiveAsksForNoCreation) {
    // Begins with the signature of a binary property list, but no list follows. The file's name is
    // still taken over, while the manager asks for no creation.
    auto manager = ImportPath(temp.Make("broken.webarchive", "bplist00 not really"));
    EXPECT_FALSE(manager->IsValid());
    EXPECT_TRUE(manager->DontCreate());
    EXPECT_EQ(Name(target), "broken.webarchive");
    EXPECT_EQ(NodeFacade(target).GetString("URL"), "");
}

TEST_F(ImportFilesFixture, AnXMLWebArchiveReadsNoExternalEntity) {
    // The file exists and the entity names it, so a parser that expanded external entities would
    // put its words into the URL. Validity is not checked: refusing the archive and leaving the
    // entity empty both pass.
    std::string const secret = temp.Make("secret.txt", "TOPSECRET");
    auto manager = ImportPath(temp.Make(
        "entity.webarchive",
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY e SYSTEM \"file://" + secret + "\">]>"
        "<plist><dict><key>WebMainResource</key><dict><key>WebResourceURL</key><string>&e;"
        "</string><key>WebResourceData</key><data>" + Base64::Encode(kArchivePage) +
        "</data></dict></dict></plist>"));
    EXPECT_EQ(NodeFacade(target).GetString("URL").find("TOPSECRET"), std::string::npos);
}

// --- Word documents ----------------------------------------------------------------------------

TEST_F(ImportFilesFixture, ADocxGivesParagraphsTabsBreaksAndRunStyles) {
    // The first paragraph has a tab, a text whose trailing blank xml:space keeps, and a run whose
    // w:b has the value 0, which means not bold. Then come a line break inside a run, an empty
    // paragraph, and a tracked deletion whose text must not appear.
    std::string const xml = WordXML(
        "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Bold</w:t></w:r>"
        "<w:r><w:tab/><w:t xml:space=\"preserve\">plain </w:t></w:r>"
        "<w:r><w:rPr><w:i/><w:b w:val=\"0\"/></w:rPr><w:t>italic</w:t></w:r></w:p>"
        "<w:p><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t>under</w:t><w:br/>"
        "<w:t>line</w:t></w:r><w:r><w:rPr><w:strike/></w:rPr><w:t>gone</w:t></w:r></w:p>"
        "<w:p/>"
        "<w:p><w:del><w:r><w:delText>deleted</w:delText></w:r></w:del><w:r><w:t>end</w:t></w:r></w:p>");
    auto manager = ImportPath(temp.Make("letter.docx", ZipOf({{"[Content_Types].xml", "<Types/>"},
                                                             {"word/document.xml", xml}})));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_EQ(Name(target), "letter.docx");
    platform::AttributedString const text = NodeText(target).CreateAttributedString();
    // A break and the end of a paragraph both give a newline, and the empty paragraph adds one
    // more, hence the two before "end".
    EXPECT_EQ(text.String(), "Bold\tplain italic\nunder\nlinegone\n\nend");
    // Offsets into the string above: "Bold" starts at 0, the tab is at 4, "plain " starts at 5,
    // "italic" at 11, "under" at 18 after the newline at 17, and "gone" at 28.
    EXPECT_TRUE(text.AttributesAt(0).bold);
    EXPECT_FALSE(text.AttributesAt(5).bold);
    EXPECT_TRUE(text.AttributesAt(11).italic);
    EXPECT_FALSE(text.AttributesAt(11).bold);
    EXPECT_EQ(text.AttributesAt(18).underline, platform::UnderlineStyle::Single);
    EXPECT_TRUE(text.AttributesAt(28).strikethrough);
}

struct BadDocxCase {
    char const* label;
    std::string bytes;
};

class BadDocxTest : public ImportFilesFixture, public ::testing::WithParamInterface<BadDocxCase> {};

// Covers bytes that are no zip, a zip without word/document.xml, and a document that is not
// well-formed. In each case the import counts as valid and the note gets the file's name but no
// text.
TEST_P(BadDocxTest, IsImportedWithFileInformationOnly) {
    auto manager = ImportPath(temp.Make("bad.docx", GetParam().bytes));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_EQ(Name(target), "bad.docx");
    EXPECT_FALSE(NodeText(target).HasRTFD());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BadDocxTest,
    ::testing::Values(BadDocxCase{"notZip", "PK\x03\x04 broken"},
                      BadDocxCase{"noDocument", ZipOf({{"word/other.xml", "<a/>"}})},
                      BadDocxCase{"notXML", ZipOf({{"word/document.xml", "<w:document"}})}),
    [](auto const& info) { return std::string(info.param.label); });

TEST(DocxTextTest, UnpacksNoMoreThanItsLimit) {
    // The archive is a few hundred bytes; its document unpacks past the limit.
    DocxText::Limits limits;
    limits.documentBytes = 64 * 1024;
    // The text alone is as long as the limit, so the markup around it takes the document over.
    std::string const xml = WordXML("<w:p><w:r><w:t>" + std::string(limits.documentBytes, 'a') +
                                    "</w:t></w:r></w:p>");
    EXPECT_FALSE(DocxText::Read(ZipOf({{"word/document.xml", xml}}), limits));
    // Exactly the document's size: the limit itself is still allowed.
    limits.documentBytes = xml.size();
    EXPECT_TRUE(DocxText::Read(ZipOf({{"word/document.xml", xml}}), limits));
}

TEST(DocxTextTest, RefusesMoreElementsThanItsLimit) {
    DocxText::Limits limits;
    limits.elements = 5;
    // document, body and three paragraphs: five.
    EXPECT_TRUE(DocxText::FromDocumentXml(WordXML("<w:p/><w:p/><w:p/>"), limits));
    // A fourth paragraph makes six elements, one over the limit.
    EXPECT_FALSE(DocxText::FromDocumentXml(WordXML("<w:p/><w:p/><w:p/><w:p/>"), limits));
}

TEST(DocxTextTest, ReadsNoExternalEntity) {
    test::TempFolder temp("plx-docx");
    std::string const secret = temp.Make("secret.txt", "TOPSECRET");
    auto text = DocxText::FromDocumentXml(
        "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY e SYSTEM \"file://" + secret +
        "\">]><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:p><w:r><w:t>&e;</w:t></w:r></w:p></w:body></w:document>");
    // Both outcomes are right: no text at all, or a text without the file's words.
    EXPECT_TRUE(!text || text->String().find("TOPSECRET") == std::string::npos);
}

// Puts a recording runner in place of the real one, so no program is started. Each request is kept
// for the test to look at and is answered with the result the test has put in "answer".
class DocFileTest : public ImportFilesFixture {
protected:
    void SetUp() override {
        ImportFilesFixture::SetUp();
        // Install hands back the runner it replaces, which TearDown needs. The lambda reads
        // "answer" through this at each call, so a test sets it before it imports.
        saved = platform::Process::Install([this](platform::ProcessRequest const& request) {
            requests.push_back(request);
            return answer;
        });
    }
    void TearDown() override {
        // The lambda points into this fixture, so it must be taken out before the fixture is
        // destroyed.
        platform::Process::Install(std::move(saved));
        ImportFilesFixture::TearDown();
    }
    platform::Process::Runner saved;
    std::vector<platform::ProcessRequest> requests;
    platform::ProcessResult answer;
};

TEST_F(DocFileTest, AntiwordIsRunWithArgumentsAndNoShell) {
    answer.ending = platform::ProcessResult::Ending::kExited;
    answer.output = "Old document text\n\n";
    // A shell would split this name at the blanks and the semicolon. The path must arrive whole,
    // as the last argument.
    std::string const path = temp.Make("-old; rm -rf x.doc", "\xD0\xCF\x11\xE0");
    auto manager = ImportPath(path);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].program, "/usr/bin/antiword");
    EXPECT_EQ(requests[0].arguments.back(), path);
    // There must be a time limit, so that a program that hangs cannot hold up the import for good.
    EXPECT_GT(requests[0].timeOutSeconds, 0.0);
    EXPECT_TRUE(manager->IsValid());
    // The newlines at the end of the program's output are cut off.
    EXPECT_EQ(NodeText(target).CreateAttributedString().String(), "Old document text");
    EXPECT_EQ(Name(target), "-old; rm -rf x.doc");
}

TEST_F(DocFileTest, WithoutAntiwordOnlyTheFileInformationIsImported) {
    // Stands for a machine on which the program cannot be started. The import still succeeds and
    // names the note, but sets no text.
    answer.ending = platform::ProcessResult::Ending::kNotStarted;
    auto manager = ImportPath(temp.Make("old.doc", "\xD0\xCF\x11\xE0"));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_FALSE(NodeText(target).HasRTFD());
    EXPECT_EQ(Name(target), "old.doc");
}

// --- PDF ---------------------------------------------------------------------------------------

// The expected texts are what pdftotext (poppler-utils) prints for the same files, its form
// feeds left out: pages apart by a blank line, each read in reading order.
struct PDFTextCase {
    char const* label;
    std::string pdf;
    char const* text;
};

class PDFTextTest : public ImportFilesFixture, public ::testing::WithParamInterface<PDFTextCase> {};

TEST_P(PDFTextTest, EveryPageIsReadInReadingOrder) {
    auto manager = ImportPath(temp.Make("paper.pdf", GetParam().pdf));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_EQ(Text(target), GetParam().text);
    EXPECT_EQ(Name(target), "paper.pdf");
    // The attribute holds the full path, while the name is only its last part.
    EXPECT_EQ(NodeFacade(target).GetString("File"), temp.Path("paper.pdf"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PDFTextTest,
    ::testing::Values(
        PDFTextCase{"Pages", HandWrittenPDF({"First page", "Second page"}), "First page\n\nSecond page"},
        // Drawn right column first; laid out by position, the columns would interleave.
        PDFTextCase{"Columns",
                    HandWrittenPDFOf({"BT /F1 10 Tf 160 150 Td (Right one) Tj 0 -14 Td (Right two) Tj ET "
                                      "BT /F1 10 Tf 20 150 Td (Left one) Tj 0 -14 Td (Left two) Tj ET",
                                      "BT /F1 12 Tf 20 100 Td (Page two) Tj ET"}),
                    "Left one\nLeft two\n\nRight one\nRight two\n\nPage two"},
        // Written by Qt's QPdfWriter: compressed streams, a subset font with its Unicode map, a
        // ligature drawn for "fi".
        PDFTextCase{"QPdfWriter", test::ImportFixture("qpdfwriter.pdf"),
                    "Tide tables\nR\u00e9sum\u00e9: caf\u00e9, na\u00efve \u2014 42 %\n\n"
                    "Second page, \ufb01rst line \u03b1\u03b2\u03b3"}),
    [](::testing::TestParamInfo<PDFTextCase> const& info) { return std::string(info.param.label); });

TEST_F(ImportFilesFixture, ADamagedPDFIsImportedEmpty) {
    // Breaks off inside the first object, with no page, cross-reference table or trailer to read.
    auto manager = ImportPath(temp.Make("bad.pdf", "%PDF-1.4\n1 0 obj << /Type"));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_EQ(Text(target), "");
    EXPECT_EQ(Name(target), "bad.pdf");
}

// --- Pictures ----------------------------------------------------------------------------------

class PictureImportTest : public ImportFilesFixture {
protected:
    // A plain picture of 400 by 200 pixels at four bytes each; the tests below rely on its two to
    // one shape and its exact size.
    std::string Picture() {
        return temp.Make("wide.png", platform::Image::EncodePNG(
                                         std::string(400 * 200 * 4, '\x40'), 400, 200));
    }
};

TEST_F(PictureImportTest, OnAMapAPictureReplacesThePlaceholderWithAnAdornment) {
    // The second argument chooses the map; the outline test passes false for the same picture.
    auto manager = ImportPath(Picture(), true);
    Node* adornment = manager->Target();
    ASSERT_NE(adornment, target);
    EXPECT_TRUE(NodeFacade(adornment).IsAdornment());
    // Height 5 and width 10 keep the picture's two to one shape.
    EXPECT_EQ(NodeFacade(adornment).GetDouble("Height"), 5.0);
    EXPECT_EQ(NodeFacade(adornment).GetDouble("Width"), 10.0);
    double x = 0, y = 0;
    NodePosition(adornment).GetPosition(x, y);
    EXPECT_EQ(x, 4.0);
    EXPECT_EQ(y, 6.0);
    // The placeholder is hidden, not removed. It keeps the file's name, while the adornment has
    // none and is the only target reported.
    EXPECT_TRUE(NodeFacade(target).IsHidden());
    NodeVector const targets = manager->Targets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], adornment);
    EXPECT_EQ(Name(adornment), "");
    EXPECT_EQ(Name(target), "wide.png");
    EXPECT_TRUE(manager->IsValid());
}

TEST_F(PictureImportTest, InAnOutlineAPictureIsTheTextAsAnLZWTIFF) {
    auto manager = ImportPath(Picture(), false);
    EXPECT_EQ(manager->Target(), target);
    auto const files = Attachments(NodeText(target).CreateAttributedString());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]->fileName, "theImage.tiff");
    // TIFFOpen reads from a path, so the attachment's bytes are written out first.
    std::string const tiffPath = temp.Make("check.tiff", files[0]->contents);
    TIFF* tiff = TIFFOpen(tiffPath.c_str(), "r");
    // An assertion and not an expectation, since the calls below cannot work on a null handle.
    ASSERT_TRUE(tiff);
    uint32_t width = 0, height = 0;
    // TIFFGetField writes through untyped pointers, so each variable must have its tag's width: 32
    // bits for the two sizes, 16 for the compression.
    uint16_t compression = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(tiff);
    EXPECT_EQ(width, 400u);
    EXPECT_EQ(height, 200u);
    EXPECT_EQ(compression, COMPRESSION_LZW);
}

}  // namespace
}  // namespace plx
