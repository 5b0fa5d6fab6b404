/*
 * Checks a FileList, which keeps files and folders as two separate ordered lists: adding, moving,
 * limiting, looking up, filtering, building a menu, and writing and reading the "files" element.
 * Documents are created on disk first, because adding a path looks there and refuses what is
 * missing. Order is part of the behaviour, so the tests compare whole lists through FilePaths and
 * FolderPaths. Limits, refused names, filters and XML texts are table driven.
 */
#include "foundation/FileList.h"

#include "foundation/FileListPaths.h"
#include "platform/core/Log.h"
#include "platform/core/SMenu.h"
#include "support/AppFoldersTest.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace plx {
namespace {

using test::operator<<;

namespace fs = std::filesystem;
using platform::Log;
using test::FilePaths;
using test::FolderPaths;

class FileListTest : public test::AppFoldersTest {
protected:
    // Makes "docs/<name>" and answers its path.
    std::string Doc(std::string const& name) { return Make("docs/" + name); }
    // Makes n documents d0 … d(n-1).
    std::vector<std::string> Docs(int n) {
        std::vector<std::string> paths;
        // The position in the vector matches the number in the name, which lets the capacity table
        // name documents by index.
        for (int i = 0; i < n; ++i) paths.push_back(Doc("d" + std::to_string(i) + ".plx"));
        return paths;
    }
};

// ---- adding ----------------------------------------------------------------------------------

struct CapacityCase {
    char const* name;
    // Zero or less means no limit.
    int capacity;
    int added;
    // True adds at the end, false at the front.
    bool append;
    std::vector<int> expected;  // indexes of the documents in the order of the list
};

class FileListCapacityTest : public FileListTest,
                             public ::testing::WithParamInterface<CapacityCase> {};

// The end that loses an entry is the one opposite the addition, so the file just added is kept.
TEST_P(FileListCapacityTest, DropsFromTheEndAwayFromTheNewcomer) {
    CapacityCase const& c = GetParam();
    std::vector<std::string> docs = Docs(c.added);
    FileList list;
    // Rows with the default capacity leave the setter alone and so test the limit a new list
    // starts with.
    if (c.capacity != FileList::kDefaultCapacity) list.SetCapacity(c.capacity);
    for (std::string const& doc : docs) list.Add(doc, c.append);
    std::vector<std::string> expected;
    for (int i : c.expected) expected.push_back(docs[size_t(i)]);
    EXPECT_EQ(FilePaths(list), expected);
}

// With a limit of two and four documents appended, the list goes d0 d1, then d1 d2, then d2 d3.
// Inserting at the front turns the order around, which is why the second row counts down from 12
// to 1 and has lost document 0.
INSTANTIATE_TEST_SUITE_P(
    FileList, FileListCapacityTest,
    ::testing::Values(
        CapacityCase{"AppendingAThirteenthDropsTheFirst",
                     12,
                     13,
                     true,
                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        CapacityCase{"InsertingAThirteenthDropsTheLast",
                     12,
                     13,
                     false,
                     {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        CapacityCase{"ZeroIsNoLimit", 0, 14, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        CapacityCase{"NegativeIsNoLimit", -1, 3, false, {2, 1, 0}},
        CapacityCase{"LimitOfTwo", 2, 4, true, {2, 3}}),
    test::CaseName());

TEST_F(FileListTest, ANewLimitTrimsOnlyAtTheNextAddition) {
    std::vector<std::string> docs = Docs(4);
    FileList list;
    for (int i = 0; i < 3; ++i) list.Add(docs[size_t(i)], true);
    list.SetCapacity(2);
    EXPECT_EQ(list.GetCapacity(), 2);
    // Lowering the limit removes nothing by itself.
    EXPECT_EQ(list.GetCount(), 3);
    // This makes four entries against a limit of two, so a single addition has to drop two of
    // them, d0 and d1.
    list.Add(docs[3], true);
    EXPECT_EQ(FilePaths(list), (std::vector<std::string>{docs[2], docs[3]}));
}

TEST_F(FileListTest, AddingAListedPathMovesIt) {
    std::vector<std::string> d = Docs(3);
    FileList list;
    for (std::string const& doc : d) list.Add(doc, true);
    // The path is already last; it moves to the front instead of appearing twice, and the others
    // keep their order.
    list.Insert(d[2]);
    EXPECT_EQ(FilePaths(list), (std::vector<std::string>{d[2], d[0], d[1]}));
    list.Add(d[2], true);
    EXPECT_EQ(FilePaths(list), (std::vector<std::string>{d[0], d[1], d[2]}));
    // Adding by SFile follows the same rule as adding by path.
    list.Add(SFile(d[0]), true);
    EXPECT_EQ(FilePaths(list), (std::vector<std::string>{d[1], d[2], d[0]}));
}

TEST_F(FileListTest, APathThatNoLongerExistsLosesItsEntryAndIsNotAdded) {
    std::vector<std::string> d = Docs(2);
    FileList list;
    list.Add(d[0], true);
    list.Add(d[1], true);
    fs::remove(d[0]);
    // The file is still listed but gone from disk. Adding it again removes the old entry and puts
    // none in its place.
    list.Insert(d[0]);
    EXPECT_EQ(FilePaths(list), std::vector<std::string>{d[1]});
    // An empty path, a path that was never there and an empty SFile are all passed over without
    // disturbing d1.
    list.Add("", true);
    list.Add(Path("never"), true);
    list.Add(SFile(), true);
    EXPECT_EQ(FilePaths(list), std::vector<std::string>{d[1]});
}

TEST_F(FileListTest, FoldersAreKeptApartOnceEachAndWithoutLimit) {
    FileList list;
    // The limit concerns files only: three folders fit next to one document.
    list.SetCapacity(1);
    std::string a = MakeFolder("a"), b = MakeFolder("b"), c = MakeFolder("c");
    std::string doc = Doc("x.plx");
    list.Add(a, true);
    list.Add(b, true);
    list.Insert(c);
    list.Add(doc, true);
    // After the insertion the folders are c, a, b; adding a again takes it to the end, giving c,
    // b, a.
    list.Add(a, true);  // moves, does not repeat
    EXPECT_EQ(FolderPaths(list), (std::vector<std::string>{c, b, a}));
    EXPECT_EQ(FilePaths(list), std::vector<std::string>{doc});
    EXPECT_EQ(list.GetDirectory(0), SFile(c));
    EXPECT_EQ(list.DirectoryName(2), "a");
    fs::remove(a);
    // As with files, a folder that is gone loses its entry when it is added again.
    list.Add(a, true);
    EXPECT_EQ(FolderPaths(list), (std::vector<std::string>{c, b}));
}

TEST_F(FileListTest, ANameInAFolderIsAddedWithoutLookingAndMayRepeat) {
    SFile folder(MakeFolder("templates"));
    FileList list;
    // Given as a folder and a name, an entry is neither looked up on disk nor merged with an equal
    // one, unlike one given as a full path.
    list.Add(folder, "missing.html", true);
    list.Insert(folder, "sub/first.html");
    list.Add(folder, "missing.html", true);
    EXPECT_EQ(FilePaths(list), (std::vector<std::string>{Path("templates/sub/first.html"),
                                                         Path("templates/missing.html"),
                                                         Path("templates/missing.html")}));
}

struct RefusedName {
    char const* what;
    std::string name;
    // False passes an empty SFile as the folder, so there is nothing the name could be placed in.
    bool validFolder;
    // Lets a failed case print its short label instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, RefusedName const& c) {
        return out << c.what;
    }
};

class FileListRefusedNameTest : public FileListTest,
                                public ::testing::WithParamInterface<RefusedName> {};

TEST_P(FileListRefusedNameTest, NeverLeavesTheFolder) {
    RefusedName const& c = GetParam();
    // The file that the "../" names lead to does exist, so an empty list can't be put down to a
    // missing file.
    Make("secret.txt");
    SFile folder = c.validFolder ? SFile(MakeFolder("templates")) : SFile();
    FileList list;
    Log::Capture log;
    list.Add(folder, c.name, true);
    list.Insert(folder, c.name);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Contains("FileList: refused"));
}

// "a/../../secret.txt" goes one step down and two up, ending beside the folder, so it isn't enough
// to look at how a name begins. An absolute name is refused even though the folder is valid.
INSTANTIATE_TEST_SUITE_P(FileList, FileListRefusedNameTest,
                         ::testing::Values(RefusedName{"Parent", "../secret.txt", true},
                                           RefusedName{"ParentOnly", "..", true},
                                           RefusedName{"ParentInside", "a/../../secret.txt", true},
                                           RefusedName{"Absolute", "/etc/passwd", true},
                                           RefusedName{"NoFolder", "etc/passwd", false}),
                         [](auto const& info) { return std::string(info.param.what); });

TEST_F(FileListTest, AnotherListsNewFilesComeInAtTheFrontInReverse) {
    std::vector<std::string> d = Docs(4);
    FileList mine, theirs;
    mine.Add(d[0], true);
    mine.Add(d[1], true);
    theirs.Add(d[2], true);
    theirs.Add(d[1], true);
    theirs.Add(d[3], true);
    // theirs holds d2, d1, d3, and each file not yet held goes to the front in turn: d2 gives d2
    // d0 d1, d1 is already there and keeps its place, and d3 gives d3 d2 d0 d1.
    mine.Add(theirs);
    EXPECT_EQ(FilePaths(mine), (std::vector<std::string>{d[3], d[2], d[0], d[1]}));
}

// ---- reading ---------------------------------------------------------------------------------

TEST_F(FileListTest, NamesOfEachEntry) {
    FileList list;
    list.Add(Doc("notes.plx.bak"), true);
    list.Add(Doc("plain"), true);
    EXPECT_EQ(list.FileName(0), "notes.plx.bak");
    // Only the last extension is split off, so "notes.plx.bak" keeps its ".plx" here.
    EXPECT_EQ(list.ShortName(0), "notes.plx");
    EXPECT_EQ(list.Extension(0), "bak");
    EXPECT_EQ(list.ShortName(1), "plain");
    EXPECT_EQ(list.Extension(1), "");
    EXPECT_EQ(list.GetFile(1), SFile(Path("docs/plain")));
    EXPECT_TRUE(list.HasShortName("notes.plx"));
    // The short name has to match as a whole; its beginning is not enough.
    EXPECT_FALSE(list.HasShortName("notes"));
}

TEST_F(FileListTest, OutsideTheListAnswersNothing) {
    FileList list;
    list.Add(Doc("a.plx"), true);
    // With one file listed, 1 is the first index past the end. No folder is listed, so for folders
    // these are outside as well.
    for (int i : {-1, 1, 100}) {
        EXPECT_EQ(list.Get(i), "") << i;
        EXPECT_EQ(list.GetDirectoryPath(i), "") << i;
        EXPECT_EQ(list.FileName(i), "") << i;
        EXPECT_EQ(list.GetDirectory(i), SFile::NoFile()) << i;
    }
}

TEST_F(FileListTest, HasAPathComparesOnlyTheNameButHasAFileTheWholePlace) {
    FileList list;
    list.Add(Doc("a.png"), true);
    // The other folder need not exist, because only the last part of the path is compared.
    EXPECT_TRUE(list.Has(Path("elsewhere/a.png")));
    EXPECT_TRUE(list.Has(std::string("a.png")));
    EXPECT_FALSE(list.Has(std::string("b.png")));
    EXPECT_FALSE(list.Has(SFile(Path("elsewhere/a.png"))));
    // "docs/./a.png" is another spelling of the same place, so it matches.
    EXPECT_TRUE(list.Has(SFile(Path("docs/./a.png"))));
}

struct OnlyWithCase {
    char const* extension;
    // File names inside "docs", in the order they are added.
    std::vector<std::string> kept;
    friend std::ostream& operator<<(std::ostream& out, OnlyWithCase const& c) {
        return out << '"' << c.extension << '"';
    }
};

class FileListOnlyWithTest : public FileListTest,
                             public ::testing::WithParamInterface<OnlyWithCase> {};

// ".png" keeps "a.png.txt", because the text may stand anywhere in the name, and drops "c.PNG",
// because case counts.
TEST_P(FileListOnlyWithTest, KeepsPathsThatContainTheText) {
    FileList list;
    for (char const* name : {"a.png", "a.png.txt", "b.jpg", "c.PNG"}) list.Add(Doc(name), true);
    // The folder has to survive the filter, even when no file does.
    std::string folder = MakeFolder("pictures");
    list.Add(folder, true);
    list.OnlyWith(GetParam().extension);
    std::vector<std::string> expected;
    for (std::string const& name : GetParam().kept) expected.push_back(Path("docs/" + name));
    EXPECT_EQ(FilePaths(list), expected);
    EXPECT_EQ(FolderPaths(list), std::vector<std::string>{folder});
}

// The empty text is contained in each name and so removes nothing; ".gif" is in none and empties
// the list of files.
INSTANTIATE_TEST_SUITE_P(FileList, FileListOnlyWithTest,
                         ::testing::Values(OnlyWithCase{".png", {"a.png", "a.png.txt"}},
                                           OnlyWithCase{"",
                                                        {"a.png", "a.png.txt", "b.jpg", "c.PNG"}},
                                           OnlyWithCase{".gif", {}}));

TEST_F(FileListTest, ReverseTurnsTheFilesAround) {
    std::vector<std::string> d = Docs(3);
    FileList list;
    for (std::string const& doc : d) list.Add(doc, true);
    // Must not disturb the order: the copy taken next still reads d0, d1, d2.
    list.Update(0);
    // Taken before the reversal to show that a copy keeps its own order.
    FileList copy = list;
    list.Reverse();
    EXPECT_EQ(FilePaths(list), (std::vector<std::string>{d[2], d[1], d[0]}));
    EXPECT_EQ(FilePaths(copy), d);
}

// ---- the menu --------------------------------------------------------------------------------

TEST_F(FileListTest, MenuShowsShortNamesWithoutDocumentExtensions) {
    FileList list;
    // The last extension goes first, then ".plx" and ".vosk" endings: "a.plx.vosk.x" becomes
    // "a.plx.vosk" and finally "a".
    for (char const* name : {"notes.plx.bak", "plan.vosk.old", "a.plx.vosk.x", "plain.txt"})
        list.Add(Doc(name), true);
    SMenu menu;
    list.BuildMenu(&menu, "ignored");
    ASSERT_EQ(menu.GetCount(), 4);
    EXPECT_EQ(menu.GetString(0), "notes");
    EXPECT_EQ(menu.GetString(1), "plan");
    EXPECT_EQ(menu.GetString(2), "a");
    EXPECT_EQ(menu.GetString(3), "plain");
    EXPECT_EQ(menu.GetTag(0), -1);
    // The name passed as the current one marks nothing here, so no item is current.
    EXPECT_EQ(menu.GetCurrentItem(), -1);
    list.BuildMenu(nullptr, "");
}

// ---- the "files" element ---------------------------------------------------------------------

TEST_F(FileListTest, FilesElementIsWrittenInListOrderWithEscapes) {
    FileList list;
    std::string odd = Doc("R&D <draft>.plx");
    std::string plain = Doc("b.plx");
    list.Add(odd, true);
    list.Add(plain, true);
    list.Add(MakeFolder("folder"), true);
    // Compares the exact text, including the blank after each tag name. "&", "<" and ">" in a path
    // are escaped, and the folder added above is not written.
    EXPECT_EQ(list.ToXML(), "<files >\n<file >" + Path("docs/R&amp;D &lt;draft&gt;.plx") +
                                "</file>\n<file >" + plain + "</file>\n</files>\n");
    EXPECT_EQ(FileList().ToXML(), "<files >\n</files>\n");
}

TEST_F(FileListTest, FilesElementReadsBackWhatStillExists) {
    std::vector<std::string> d = Docs(3);
    // Its "&", quotes and angle brackets have to come through writing and reading unchanged.
    d.push_back(Doc("R&D \"q\" <x>.plx"));
    FileList list;
    for (std::string const& doc : d) list.Add(doc, true);
    std::string xml = list.ToXML();
    // Removed after the text was written, so the path is in the XML but has to be passed over on
    // reading.
    fs::remove(d[1]);

    FileList read;
    std::string folder = MakeFolder("kept");
    read.Add(folder, true);
    read.Add(Doc("replaced.plx"), true);
    // Replaces the files, so replaced.plx goes, but leaves the folders as they were.
    read.FromXML(xml);
    EXPECT_EQ(FilePaths(read), (std::vector<std::string>{d[0], d[2], d[3]}));
    EXPECT_EQ(FolderPaths(read), std::vector<std::string>{folder});
}

struct FromXMLCase {
    char const* name;
    std::string xml;  // "$" stands for the docs folder
    std::vector<std::string> files;
};

class FileListFromXMLTest : public FileListTest,
                            public ::testing::WithParamInterface<FromXMLCase> {};

TEST_P(FileListFromXMLTest, ReadsWhatItCanAndNeverMore) {
    FromXMLCase const& c = GetParam();
    for (char const* name : {"a.plx", "b.plx", "c.plx"}) Doc(name);
    std::string xml = c.xml;
    // The search resumes at the start of the text just put in, so the docs path itself must not
    // contain a "$".
    for (size_t at = xml.find('$'); at != std::string::npos; at = xml.find('$', at))
        xml.replace(at, 1, Path("docs"));
    FileList list;
    // Expected in none of the rows: the old files go even when the text holds nothing that can be
    // read.
    list.Add(Doc("old.plx"), true);
    list.FromXML(xml);
    std::vector<std::string> expected;
    for (std::string const& name : c.files) expected.push_back(Path("docs/" + name));
    EXPECT_EQ(FilePaths(list), expected);
}

// Any direct child counts, whatever its name, and its own text is the path; the file nested inside
// a group is not followed. "$/./a.plx" is the same place as "$/a.plx" and gives one entry. A text
// cut short keeps the complete entries before the cut, while a refused entity ends the reading, so
// c.plx after it is not listed either.
INSTANTIATE_TEST_SUITE_P(
    FileList, FileListFromXMLTest,
    ::testing::Values(
        FromXMLCase{"EmptyText", "", {}}, FromXMLCase{"NotXML", "recent: $/a.plx", {}},
        FromXMLCase{
            "AnyChildName", "<files><doc>$/a.plx</doc><x>$/b.plx</x></files>", {"a.plx", "b.plx"}},
        FromXMLCase{"RepeatsReadOnce",
                    "<files><file>$/a.plx</file><file>$/./a.plx</file></files>",
                    {"a.plx"}},
        FromXMLCase{"EmptyAndMissingSkipped",
                    "<files><file></file><file>$/gone.plx</file><file>$/c.plx</file></files>",
                    {"c.plx"}},
        FromXMLCase{"CutShortKeepsWhatCameBefore",
                    "<files><file>$/a.plx</file><file>$/b.plx</file><file>$/c.p",
                    {"a.plx", "b.plx"}},
        FromXMLCase{"NestedChildrenNotFollowed",
                    "<files><group>$/a.plx<file>$/b.plx</file></group></files>",
                    {"a.plx"}},
        FromXMLCase{"ExternalEntityRefused",
                    "<!DOCTYPE files [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                    "<files><file>&e;</file><file>$/c.plx</file></files>",
                    {}}),
    test::CaseName());

TEST_F(FileListTest, ReadingBackKeepsTheLimit) {
    std::vector<std::string> d = Docs(3);
    FileList all;
    all.SetCapacity(0);
    for (std::string const& doc : d) all.Add(doc, true);
    FileList small;
    small.SetCapacity(2);
    // Reading appends in the written order under this list's own limit, so the third file pushes
    // out d0 and leaves d1 and d2.
    small.FromXML(all.ToXML());
    EXPECT_EQ(FilePaths(small), (std::vector<std::string>{d[1], d[2]}));
}

}  // namespace
}  // namespace plx
