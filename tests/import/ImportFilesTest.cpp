// The choice of item by file, text files and their readers, the manager without a source, and
// folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "action/PlxError.h"
#include "import/ImportFilesFixture.h"
#include "import/ImportTestSupport.h"
#include "import/ImportTextReaders.h"
#include "import/ImportableColorSchemeFile.h"
#include "import/ImportableDocFile.h"
#include "import/ImportableDocxFile.h"
#include "import/ImportableFolder.h"
#include "import/ImportableFreemindFile.h"
#include "import/ImportableGlassboardFile.h"
#include "import/ImportableHTMLFile.h"
#include "import/ImportableImageFile.h"
#include "import/ImportableOPMLFile.h"
#include "import/ImportablePDFFile.h"
#include "import/ImportableRTFDFile.h"
#include "import/ImportableRTFFile.h"
#include "import/ImportableTaskpaper.h"
#include "import/ImportableTaskpaperFile.h"
#include "import/ImportableText.h"
#include "import/ImportableTextFile.h"
#include "import/ImportableWebArchiveFile.h"
#include "platform/core/Image.h"
#include "support/CaseName.h"
#include "support/SpecialFiles.h"

namespace plx {
namespace {

using test::ImportFilesFixture;

// A real picture of 4 by 4 pixels with four bytes each, 64 bytes in all, for the cases where the
// content and not the extension must show that a file is an image.
std::string TinyPNG() {
    return platform::Image::EncodePNG(std::string(4 * 4 * 4, '\x7F'), 4, 4);
}

// --- Choice by file ----------------------------------------------------------------------------

struct FileChoiceCase {
    char const* name;
    enum class Make { kFile, kFolder, kPNG } make;
    // A reference is enough, since the objects typeid yields last until the program ends.
    std::type_info const& expected;
};

class FileChoiceTest : public ImportFilesFixture,
                       public ::testing::WithParamInterface<FileChoiceCase> {};

TEST_P(FileChoiceTest, ExtensionsAreComparedExactlyThenFolderPictureOrPlain) {
    FileChoiceCase const& c = GetParam();
    // Plain files hold only "x", so nothing in their content can pass for a picture and the
    // extension alone decides. The PNG cases carry real image bytes under a name that does not say
    // so.
    std::string path = c.make == FileChoiceCase::Make::kFolder ? temp.MakeFolder(c.name)
                       : c.make == FileChoiceCase::Make::kPNG  ? temp.Make(c.name, TinyPNG())
                                                               : temp.Make(c.name, "x");
    std::unique_ptr<Importable> item = Importable::CreateForFile(std::make_unique<SFile>(path));
    ASSERT_TRUE(item);
    // Through a reference to a polymorphic class typeid gives the class actually made, not
    // Importable.
    Importable const& made = *item;
    EXPECT_EQ(typeid(made).name(), c.expected.name()) << c.name;
}

using Make = FileChoiceCase::Make;
// The extension is tried before the kind of file: a.rtfd is a folder and still gets the RTFD item,
// while folder.TXT matches no extension and is taken as a folder. After that picture.bin is known
// by its content, and other.xyz ends as a plain Importable. A new extension belongs here together
// with its upper-case form if that is to be accepted too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FileChoiceTest,
    ::testing::Values(
        FileChoiceCase{"a.rtf", Make::kFile, typeid(ImportableRTFFile)},
        FileChoiceCase{"a.RTF", Make::kFile, typeid(ImportableRTFFile)},
        FileChoiceCase{"a.rtfd", Make::kFolder, typeid(ImportableRTFDFile)},
        FileChoiceCase{"a.plc", Make::kFile, typeid(ImportableColorSchemeFile)},
        FileChoiceCase{"a.opml", Make::kFile, typeid(ImportableOPMLFile)},
        FileChoiceCase{"a.pdf", Make::kFile, typeid(ImportablePDFFile)},
        // An upper-case PDF that is a picture is a picture.
        FileChoiceCase{"a.PDF", Make::kPNG, typeid(ImportableImageFile)},
        FileChoiceCase{"a.glassboard", Make::kFile, typeid(ImportableGlassboardFile)},
        FileChoiceCase{"a.webarchive", Make::kFile, typeid(ImportableWebArchiveFile)},
        FileChoiceCase{"a.txt", Make::kFile, typeid(ImportableTextFile)},
        FileChoiceCase{"a.text", Make::kFile, typeid(ImportableTextFile)},
        FileChoiceCase{"a.htm", Make::kFile, typeid(ImportableHTMLFile)},
        FileChoiceCase{"a.mm", Make::kFile, typeid(ImportableFreemindFile)},
        FileChoiceCase{"a.csv", Make::kFile, typeid(ImportableTextFile)},
        FileChoiceCase{"a.markdown", Make::kFile, typeid(ImportableTextFile)},
        FileChoiceCase{"a.doc", Make::kFile, typeid(ImportableDocFile)},
        FileChoiceCase{"a.docx", Make::kFile, typeid(ImportableDocxFile)},
        FileChoiceCase{"a.taskpaper", Make::kFile, typeid(ImportableTaskpaperFile)},
        // Upper-case extensions other than RTF and RTFD fall through.
        FileChoiceCase{"a.TXT", Make::kFile, typeid(Importable)},
        FileChoiceCase{"folder", Make::kFolder, typeid(ImportableFolder)},
        FileChoiceCase{"folder.TXT", Make::kFolder, typeid(ImportableFolder)},
        FileChoiceCase{"picture.bin", Make::kPNG, typeid(ImportableImageFile)},
        FileChoiceCase{"other.xyz", Make::kFile, typeid(Importable)}));

// The content is not read into the note: "data" appears nowhere, and the text stays empty although
// the import counts as valid.
TEST_F(ImportFilesFixture, AFileOfNoKnownKindGetsItsNamePathAndDate) {
    std::string const path = temp.Make("notes.xyz", "data");
    auto manager = ImportPath(path);
    EXPECT_TRUE(manager->IsValid());
    EXPECT_FALSE(manager->DontCreate());
    EXPECT_EQ(Name(target), "notes.xyz");
    EXPECT_EQ(NodeFacade(target).GetString("File"), path);
    EXPECT_FALSE(NodeFacade(target).GetDate("LastFetched").IsNever());
    EXPECT_EQ(Text(target), "");
}

TEST_F(ImportFilesFixture, AVanishedFileImportsNothing) {
    std::string const path = temp.Make("gone.txt", "text");
    // The item is chosen while the file still exists, so its disappearance can only be noticed by
    // ImportIt. The placeholder then keeps even its name, unlike the device and pipe cases below,
    // which take the file's name.
    auto item = Importable::CreateForFile(std::make_unique<SFile>(path));
    std::filesystem::remove(path);
    ImportManager manager(target, root);
    manager.ImportIt(*item);
    EXPECT_FALSE(manager.IsValid());
    EXPECT_FALSE(manager.DontCreate());
    EXPECT_EQ(Name(target), "untitled");
}

// --- Text files --------------------------------------------------------------------------------

struct FileTextCase {
    char const* label;
    // A std::string and not a C string, because some cases contain zero bytes.
    std::string bytes;
    std::string text;
};

class FileTextTest : public ImportFilesFixture,
                     public ::testing::WithParamInterface<FileTextCase> {};

// Departure: bytes that are not UTF-8 are read as Windows-1252 (a byte-order mark honoured)
// instead of giving an empty note that reports itself imported.
TEST_P(FileTextTest, FileBytesBecomeThePlainText) {
    FileTextCase const& c = GetParam();
    auto manager = ImportPath(temp.Make("letter.txt", c.bytes));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_EQ(Text(target), c.text);
    EXPECT_EQ(Name(target), "letter.txt");
}

// The bytes with zeros inside give their length, since a bare literal would end at the first zero:
// the UTF-16 cases are a two-byte mark and three two-byte characters, 8 in all. Read as
// Windows-1252, E9 is an accented e, 93 and 94 are curly quotes and 80 is the euro sign.
// Byte-order marks never reach the text, and a zero byte ends it, so "before\0after" keeps only
// "before".
INSTANTIATE_TEST_SUITE_P(
    Encodings, FileTextTest,
    ::testing::Values(
        FileTextCase{"utf8", "caf\xC3\xA9 na\xC3\xAFve", "caf\xC3\xA9 na\xC3\xAFve"},
        FileTextCase{"windows1252", "caf\xE9 \x93quoted\x94 \x80", 
                     "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC"},
        FileTextCase{"utf16le", std::string("\xFF\xFEh\0i\0\xE9\0", 8), "hi\xC3\xA9"},
        FileTextCase{"utf16be", std::string("\xFE\xFF\0h\0i\0\xE9", 8), "hi\xC3\xA9"},
        FileTextCase{"utf8mark", "\xEF\xBB\xBFmarked", "marked"},
        FileTextCase{"nul", std::string("before\0after", 12), "before"}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(ImportFilesFixture, AnUnreadableTextFileIsNotReportedImported) {
    // A folder named like a text file: the text item cannot read it.
    auto manager = ImportPath(temp.MakeFolder("folder.txt"));
    // Builds a second item for the same path only to prove that the extension won over the folder.
    // Had the folder item been chosen, the checks below would be about the wrong class.
    std::unique_ptr<Importable> const item =
        Importable::CreateForFile(std::make_unique<SFile>(temp.Path("folder.txt")));
    ASSERT_TRUE(item);
    Importable const& made = *item;
    ASSERT_EQ(typeid(made).name(), typeid(ImportableTextFile).name());
    EXPECT_FALSE(manager->IsValid());
    EXPECT_EQ(Text(target), "");
}

// Names that lead to no file: a device would read for ever, a named pipe would hold the import
// in its opening until a writer came. None is read, whatever its name says; the note tells why.
struct SpecialFileCase {
    std::string name;
    std::string file;
    // Creates the special file at the given path and returns the path to import.
    std::string (*make)(std::string const& path);
};

std::string LinkToDevZero(std::string const& path) { return test::MakeLink(path, "/dev/zero"); }
std::string LinkToDevNull(std::string const& path) { return test::MakeLink(path, "/dev/null"); }

class SpecialFileImportTest : public ImportFilesFixture,
                              public ::testing::WithParamInterface<SpecialFileCase> {};

TEST_P(SpecialFileImportTest, IsNotReadAndTheNoteSaysWhy) {
    SpecialFileCase const& c = GetParam();
    std::string const path = c.make(temp.Path(c.file));
    test::FifoWriterStandIn standIn(path);
    auto manager = ImportPath(path);
    EXPECT_FALSE(manager->IsValid());
    // The name is set although the import failed, so the user can tell which file the explanation
    // in the text is about.
    EXPECT_EQ(Name(target), c.file);
    EXPECT_NE(Text(target).find("was not imported: it is a device, a pipe or a socket"),
              std::string::npos)
        << Text(target);
    EXPECT_EQ(standIn.Rescued(), 0) << "opening waited for a writer";
}

// The links to /dev/null matter beside those to /dev/zero: reading them would end at once and look
// like an empty file, so only the message shows that they were refused. The extensions lead to
// different items, and "pipe" has none at all, so the refusal has to hold for every one of these
// paths.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFileImportTest,
    ::testing::Values(SpecialFileCase{"FifoText", "pipe.txt", &test::MakeFifo},
                      SpecialFileCase{"FifoOpml", "pipe.opml", &test::MakeFifo},
                      SpecialFileCase{"FifoOfNoKnownKind", "pipe", &test::MakeFifo},
                      SpecialFileCase{"ZeroRtf", "zero.rtf", &LinkToDevZero},
                      SpecialFileCase{"ZeroText", "zero.txt", &LinkToDevZero},
                      SpecialFileCase{"NullRtf", "null.rtf", &LinkToDevNull},
                      SpecialFileCase{"NullText", "null.txt", &LinkToDevNull},
                      SpecialFileCase{"SocketFreemind", "s.mm", &test::MakeSocket}),
    test::CaseName());

// --- The structured readers, in their order ----------------------------------------------------

class ReaderSeamTest : public ImportFilesFixture {
protected:
    // Puts recording fakes in place of the installed readers. Each notes its call in calls and
    // takes the text only if taker names it, so a test sees both the order of the tries and where
    // they end.
    void SetUp() override {
        ImportFilesFixture::SetUp();
        ImportTextReaders::Readers readers;
        readers.ris = [this](std::string const&, Node*, std::function<void()> const& before) {
            calls.push_back("ris");
            if (taker != "ris") return false;
            // The callback runs only when the text is taken; a refusal must return without having
            // run it.
            before();
            return true;
        };
        readers.spreadsheet = [this](std::string const&, bool commas, Node*) {
            // The separator goes into the record, so a case can tell a comma-separated try from a
            // tab-separated one.
            calls.push_back(commas ? "spreadsheet," : "spreadsheet\t");
            return taker == "spreadsheet";
        };
        readers.vcard = [this](std::string const&, Node*) {
            calls.push_back("vcard");
            return taker == "vcard";
        };
        readers.opml = [this](std::string const&, Node*) {
            calls.push_back("opml");
            ImportTextReaders::OutlineResult result;
            // "opml" gives the root of a real outline, "notopml" that of some other XML. With any
            // other taker the result stays untouched, which counts as not taken: in
            // pastedNoneTakes the tabbed reader is asked next.
            if (taker == "opml" || taker == "notopml") result.root = taker == "opml" ? "opml" : "html";
            return result;
        };
        // Makes one fake for each outline reader. The inner function outlives SetUp, so it copies
        // the name pointer, which refers to a literal. The line end is recorded as a backslash and
        // a letter: "tabbed" called with a carriage return becomes tabbed\r, and taker must be
        // spelled the same way to match.
        auto outline = [this](char const* name) {
            return [this, name](std::string const&, char end, Node*) {
                calls.push_back(std::string(name) + (end == '\r' ? "\\r" : "\\n"));
                return taker == std::string(name) + (end == '\r' ? "\\r" : "\\n");
            };
        };
        readers.tabbedText = outline("tabbed");
        readers.taskpaper = outline("taskpaper");
        // Install hands back the set it replaces, which TearDown needs.
        saved = ImportTextReaders::Install(std::move(readers));
    }
    // The fakes capture this fixture, so the former readers must be back in place before it is
    // destroyed; a later import would otherwise call into a dead object.
    void TearDown() override {
        ImportTextReaders::Install(std::move(saved));
        ImportFilesFixture::TearDown();
    }

    // The one reader that accepts, spelled as in calls for the outline readers, line end included.
    // Empty means that none does.
    std::string taker;
    std::vector<std::string> calls;
    ImportTextReaders::Readers saved;
};

struct SeamCase {
    char const* label;
    char const* file;  // empty: pasted text
    char const* taker;
    // Compared as a whole, so a reader asked too early, twice or after the taker fails the case.
    std::vector<std::string> calls;
    char const* name;
    bool valid;
};

class ReaderOrderTest : public ReaderSeamTest, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(ReaderOrderTest, TheFirstReaderThatTakesTheTextEndsTheTries) {
    SeamCase const& c = GetParam();
    taker = c.taker;
    ImportManager manager(target, root);
    std::unique_ptr<Importable> item;
    // Both branches import the same characters, so a difference in the calls comes from the kind
    // of item and not from the text.
    if (*c.file) {
        item = Importable::CreateForFile(std::make_unique<SFile>(temp.Make(c.file, "a\tb")));
    } else {
        item = std::make_unique<ImportableText>(std::string("a\tb"));
    }
    manager.ImportIt(*item);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Name(target), c.name);
    EXPECT_EQ(manager.IsValid(), c.valid);
}

// The outline reader is tried with line feeds before carriage returns; in carriageReturns the
// first try is refused and the second takes. An .htm file asks no reader at all. When nobody takes
// it, a text file is still valid as plain text, as txtSkipsOpml shows, but a .taskpaper file is
// not. Pasted text has no file name to put over the result, so there the name left by the reader's
// branch is seen: "Imported OPML", or "untitled" when none took it.
INSTANTIATE_TEST_SUITE_P(
    Order, ReaderOrderTest,
    ::testing::Values(
        SeamCase{"pastedNoneTakes", "", "",
                 {"ris", "spreadsheet\t", "vcard", "opml", "tabbed\\n", "tabbed\\r"}, "untitled",
                 true},
        SeamCase{"risFirst", "", "ris", {"ris"}, "", true},
        // The file's name comes after the readers' names.
        SeamCase{"csvIsCommaSeparated", "t.csv", "spreadsheet", {"ris", "spreadsheet,"}, "t.csv",
                 true},
        SeamCase{"vcard", "t.txt", "vcard", {"ris", "spreadsheet\t", "vcard"}, "t.txt", true},
        // A text file is no OPML: the OPML reader is asked only of pasted text and ".opml".
        SeamCase{"txtSkipsOpml", "t.txt", "opml",
                 {"ris", "spreadsheet\t", "vcard", "tabbed\\n", "tabbed\\r"}, "t.txt", true},
        SeamCase{"pastedOpml", "", "opml", {"ris", "spreadsheet\t", "vcard", "opml"},
                 "Imported OPML", true},
        SeamCase{"htmlSkipsOutline", "t.htm", "", {}, "t.htm", true},
        SeamCase{"carriageReturns", "t.md", "tabbed\\r",
                 {"ris", "spreadsheet\t", "vcard", "tabbed\\n", "tabbed\\r"}, "t.md", true},
        SeamCase{"taskpaperAlone", "t.taskpaper", "taskpaper\\n", {"taskpaper\\n"}, "t.taskpaper",
                 true},
        SeamCase{"taskpaperUnread", "t.taskpaper", "",
                 {"taskpaper\\n", "taskpaper\\r"}, "t.taskpaper", false}),
    [](auto const& info) { return std::string(info.param.label); });

// The fake writes nothing to the note, so the name, the text and the size checked here all come
// from the import around the reader.
TEST_F(ReaderSeamTest, AnOutlineKeepsTheTextAndIsFiveByFive) {
    taker = "tabbed\\n";
    ImportManager manager(target, root);
    ImportableText item(std::string("A\n\tB"));
    manager.ImportIt(item);
    EXPECT_EQ(Name(target), "imported outline");
    EXPECT_EQ(Text(target), "A\n\tB");
    EXPECT_EQ(NodeFacade(target).GetDouble("Width"), 5.0);
    EXPECT_EQ(NodeFacade(target).GetDouble("Height"), 5.0);
}

TEST_F(ReaderSeamTest, PastedXMLThatIsNoOPMLLeavesTheMessage) {
    taker = "notopml";
    ImportManager manager(target, root);
    ImportableText item(std::string("<html/>"));
    manager.ImportIt(item);
    EXPECT_TRUE(manager.IsValid());
    // Pasted text counts as imported even though it was not OPML; the file in the next test does
    // not. rfind with position 0 matches only at the start, so more text may follow the message.
    EXPECT_EQ(Name(target), "Imported OPML");
    EXPECT_EQ(Text(target).rfind("Plenthorn was unable to parse this OPML file. Is it valid OPML?", 0),
              0u);
}

TEST_F(ReaderSeamTest, AMalformedOPMLFileCarriesTheMessageAndTheParserText) {
    // Starts from a copy of the fakes and replaces only the OPML one. The set returned by this
    // Install can be dropped, because saved still holds the readers from before SetUp and TearDown
    // restores those.
    ImportTextReaders::Readers readers = ImportTextReaders::Get();
    readers.opml = [](std::string const&, Node*) {
        ImportTextReaders::OutlineResult result;
        // The parser's text comes from this fake and not from the file, so the check does not
        // depend on how a real parser words its errors.
        result.error = "XML error: mismatched tag at line:3";
        return result;
    };
    ImportTextReaders::Install(std::move(readers));
    auto manager = ImportPath(temp.Make("broken.opml", "<opml><body></opml>"));
    EXPECT_FALSE(manager->IsValid());
    EXPECT_EQ(Name(target), "broken.opml");
    EXPECT_EQ(Text(target),
              "Plenthorn was unable to parse this OPML file. Is it valid? If so, please contact "
              "Plenthorn Support.\n\nXML error: mismatched tag at line:3");
}

// --- The program's own readers behind the seam -------------------------------------------------

struct OwnReaderCase {
    std::string name;
    std::string file;
    std::string text;
    // The names of the direct children only; deeper notes are not listed.
    std::vector<std::string> children;
};

class OwnReaderTest : public ImportFilesFixture, public ::testing::WithParamInterface<OwnReaderCase> {};

// Uses the plain fixture without the fakes, so the readers installed in the program do the work.
TEST_P(OwnReaderTest, FilesReachTheStructuredReaders) {
    OwnReaderCase const& c = GetParam();
    auto manager = ImportPath(temp.Make(c.file, c.text));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_EQ(ChildNames(target), c.children);
}

// In the table the first row names the columns and gives no note, so three lines make two
// children. In the tabbed outline B lies under A and is therefore missing from the list. The
// Taskpaper project keeps its colon in the name, and its task, a tab deeper, is not a direct
// child.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OwnReaderTest,
    ::testing::Values(
        OwnReaderCase{"Opml", "places.opml",
                      "<?xml version=\"1.0\"?><opml version=\"2.0\"><head/><body>"
                      "<outline text=\"Rome\"/><outline text=\"Oslo\"/></body></opml>",
                      {"Rome", "Oslo"}},
        OwnReaderCase{"Csv", "table.csv", "Name,Age\nAnn,31\nBob,42\n", {"Ann", "Bob"}},
        OwnReaderCase{"TabbedOutline", "outline.txt", "A\n\tB\nC\n", {"A", "C"}},
        OwnReaderCase{"Taskpaper", "list.taskpaper", "Errands:\n\t- Buy milk\n", {"Errands:"}}),
    [](auto const& info) { return info.param.name; });

// Records written by bibutils' xml2ris from tests/fixtures/import/mods-refs.xml (two records,
// MODS written here): "xml2ris mods-refs.xml" (UTF-8 with a byte-order mark) and "xml2ris -nb
// -o cp1252 mods-refs.xml". Saved as a text file they are read as RIS; only the first record is
// taken, and the whole text is kept.
class XmlToRisTest : public ImportFilesFixture, public ::testing::WithParamInterface<char const*> {};

// Runs for both encodings against the same expected values, so the accented author name must come
// out as the same UTF-8 text from either file.
TEST_P(XmlToRisTest, TheFirstRecordFillsTheReference) {
    std::string const ris = test::ImportFixture(GetParam());
    auto manager = ImportPath(temp.Make("refs.txt", ris));
    EXPECT_TRUE(manager->IsValid());
    NodeFacade const note(target);
    EXPECT_EQ(note.GetString("RefType"), "JOUR");
    EXPECT_EQ(note.GetString("Authors"), "Hartley, Ann;\u00d8stergaard, Bruno K.");
    EXPECT_EQ(note.GetString("ArticleTitle"), "Tidal mixing in shallow estuaries: a field study");
    EXPECT_EQ(note.GetString("PublicationYear"), "2019");
    EXPECT_EQ(note.GetString("RefKeywords"), "estuaries;mixing");
    EXPECT_EQ(note.GetString("Volume"), "12");
    EXPECT_EQ(note.GetString("Issue"), "3");
    EXPECT_EQ(note.GetString("Pages"), "101");
    EXPECT_EQ(note.GetString("DOI"), "10.1234/jcw.2019.0042");
    EXPECT_EQ(note.GetString("ReferenceURL"), "https://doi.org/10.1234/jcw.2019.0042");
    // The journal's name comes as JO; only JA is read as the journal.
    EXPECT_EQ(note.GetString("Journal"), "");
    // The second record (a book) is not read.
    EXPECT_EQ(note.GetString("Publisher"), "");
    EXPECT_EQ(note.GetString("ISBN"), "");
    // An assertion that ends the test, because the next line follows the pointer.
    ASSERT_TRUE(note.GetPrototype());
    EXPECT_EQ(note.GetPrototype()->Name(), "Reference");
    std::string const kept = note.GetString("ReferenceRIS");
    // The kept text begins with the record itself: the byte-order mark of the UTF-8 file must not
    // be in front of it.
    EXPECT_EQ(kept.rfind("TY  - JOUR\n", 0), 0u) << kept;
    EXPECT_NE(kept.find("TY  - BOOK"), std::string::npos);
    EXPECT_EQ(Name(target), "refs.txt");
}

INSTANTIATE_TEST_SUITE_P(Encodings, XmlToRisTest,
                         ::testing::Values("xml2ris-utf8.ris", "xml2ris-cp1252.ris"));

// --- The manager -------------------------------------------------------------------------------

TEST_F(ImportFilesFixture, StructuredTextLeavesStyledTextAlone) {
    NodeText(target).SetRTF("{\\rtf1\\ansi Styled}");
    ImportManager manager(target, root);
    manager.ImportStructuredText("plain");
    EXPECT_TRUE(manager.IsValid());
    EXPECT_TRUE(NodeText(target).HasRTF());
    EXPECT_EQ(Text(target).find("plain"), std::string::npos);

    // The counterpart: a note without styled text does take the plain text, so the first half
    // cannot pass merely because the call does nothing. It has a manager of its own, as each one
    // is made for one target.
    Node* other = NodeMaker(doc.get()).Make("other", root, target);
    ImportManager second(other, root);
    second.ImportStructuredText("plain");
    EXPECT_EQ(Text(other), "plain");
}

TEST_F(ImportFilesFixture, ReplacingTheTargetExchangesOnlyItsEntry) {
    ImportManager manager(target, root);
    Node* first = NodeMaker(doc.get()).MakeAdornment("", root, target);
    manager.ReplaceTargetWith(first);
    // The new note takes the old one's place in the list and is not added after it, so there is
    // still one entry and Target agrees with it.
    EXPECT_EQ(manager.Target(), first);
    ASSERT_EQ(manager.Targets().size(), 1u);
    EXPECT_EQ(manager.Targets()[0], first);
}

TEST_F(ImportFilesFixture, AColourSchemeAsksForNoCreationAndKeepsTheName) {
    auto manager = ImportPath(
        temp.Make("scheme.plc", "<colors><color name=\"teal\" color=\"#008080\"/></colors>"));
    EXPECT_TRUE(manager->IsValid());
    // Valid and not to be created at once: the import succeeded, but the caller is told that no
    // note is wanted for it. The placeholder therefore is not renamed after the file, as it is for
    // other kinds.
    EXPECT_TRUE(manager->DontCreate());
    EXPECT_EQ(Name(target), "untitled");
}

// --- Folders -----------------------------------------------------------------------------------

TEST_F(ImportFilesFixture, AFolderBecomesNotesSortedByNameWithoutHiddenEntries) {
    // The files are made in the order b, a, so the expected order has to come from sorting. The
    // folder "sub" is sorted by name among the files and not put in a group of its own.
    std::string const top = temp.MakeFolder("top");
    temp.Make("top/b.txt", "bee");
    temp.Make("top/.hidden", "secret");
    temp.Make("top/a.txt", "ay");
    temp.MakeFolder("top/sub");
    temp.Make("top/sub/c.txt", "sea");
    // A link back to the enclosing folder: the walk must not enter it again.
    std::filesystem::create_directory_symlink("..", temp.Path("top/sub/up"));

    auto manager = ImportPath(top);
    EXPECT_TRUE(manager->IsValid());
    EXPECT_EQ(Name(target), "top");
    EXPECT_EQ(ChildNames(target), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
    EXPECT_EQ(Text(Children(target)[0]), "ay");
    Node* sub = Children(target)[2];
    // The link still becomes a note, only without children. Were it followed, its target "top"
    // would bring in "sub" and the link once more.
    EXPECT_EQ(ChildNames(sub), (std::vector<std::string>{"c.txt", "up"}));
    Node* up = Children(sub)[1];
    EXPECT_FALSE(NodeFacade(up).HasChildren());
    // The path stored is that of the link, not of the folder it leads to.
    EXPECT_EQ(NodeFacade(up).GetString("File"), temp.Path("top/sub/up"));
}

// Links can make a small folder fan out into a walk without end (each level two links to the
// next: 2 + 4 + ... entries): one import takes in a bounded number of entries and says so.
TEST_F(ImportFilesFixture, AFolderWhoseLinksFanOutStopsAtTheEntryLimit) {
    // With 12 levels a walk without limit would make 2 + 4 + ... + 4096 = 8190 notes, far more
    // than the 50 allowed, yet few enough that the test would still end if the limit failed.
    int const levels = 12;
    for (int i = 0; i < levels; ++i) {
        temp.MakeFolder("fan/" + std::to_string(i));
        // A relative link is resolved from the folder that holds it, so "../1" inside fan/0 means
        // fan/1. Both links of a level lead to the same next folder, which doubles the entries
        // each time.
        for (char const* link : {"a", "b"})
            test::MakeLink(temp.Path("fan/" + std::to_string(i) + "/" + link),
                           "../" + std::to_string(i + 1));
    }
    // The last folder has no links but must exist, or those of the level before would lead
    // nowhere.
    temp.MakeFolder("fan/" + std::to_string(levels));
    int const most = 50;
    ImportManager manager(target, root);
    std::unique_ptr<Importable> item =
        Importable::CreateForFile(std::make_unique<SFile>(temp.Path("fan/0")));
    // The factory returns the base class, while the limit is set on the folder item, and it has to
    // be set before ImportIt starts the walk.
    auto* folder = dynamic_cast<ImportableFolder*>(item.get());
    ASSERT_NE(folder, nullptr);
    folder->LimitEntries(most);
    manager.ImportIt(*item);
    // Reaching the limit does not make the import fail: the notes taken in so far stay, and the
    // single error tells of the cut.
    EXPECT_TRUE(manager.IsValid());
    int made = 0;
    // Next goes on into nested notes and the target's Sentinel marks the end, so this counts the
    // notes at every depth. The limit holds for the import as a whole and not for each folder.
    for (Node* n = NodeFacade(target).Son(); n && n != target->Sentinel(); n = n->Next()) ++made;
    EXPECT_EQ(made, most);
    PlxErrorList* errors = doc->ErrorList();
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->Error(0)->GetKind(), PlxError::Kind::kImportCut);
    EXPECT_EQ(errors->GetNode(0), target);
    EXPECT_NE(errors->Message(0).find("50 entries"), std::string::npos) << errors->Message(0);
}

// A folder with nothing in it is a success and takes its name, in contrast to a folder the text
// item fails to read.
TEST_F(ImportFilesFixture, AnEmptyFolderIsImportedWithoutChildren) {
    auto manager = ImportPath(temp.MakeFolder("empty"));
    EXPECT_TRUE(manager->IsValid());
    EXPECT_EQ(Name(target), "empty");
    EXPECT_FALSE(NodeFacade(target).HasChildren());
}

}  // namespace
}  // namespace plx
