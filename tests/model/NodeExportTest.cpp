/*
 * Checks how a note turns into an exported file: its name and extension, whether it is exported at
 * all, its paragraph markup, its section number and path, and the folder it goes to. The cases set
 * attributes on notes of a built document and read the result through NodeExport. The name tables
 * share one rule: whatever the title, spacer, extension or chosen name holds, the result neither
 * starts at the file system's root nor climbs out of the export folder, though it may name a
 * subfolder.
 */
#include "model/NodeExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "attributes/BuiltDocument.h"
#include "model/HTPath.h"
#include "model/NodeMaker.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "support/CaseName.h"
#include "support/Environment.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using test::operator<<;

class NodeExportTest : public test::BuiltDocument {
protected:
    void SetUp() override {
        BuiltDocument::SetUp();
        note = Make("Note", root);
    }
    Node* note = nullptr;
};

struct NodeExportExtensionCase {
    std::string name;
    std::string extension;
    std::string expected;
};

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NodeExportExtensionTest : public NodeExportTest,
                                public ::testing::WithParamInterface<NodeExportExtensionCase> {};

TEST_P(NodeExportExtensionTest, ExtensionGetsItsDot) {
    note->Set("HTMLExportExtension", GetParam().extension);
    EXPECT_EQ(NodeExport(note).GetHTMLExtension(), GetParam().expected);
    EXPECT_EQ(NodeExport(note).FileName(), "Note" + GetParam().expected);
}

// Slashes and backslashes turn into underscores one for one, and a dot goes in front unless the
// text starts with one. So /../../x becomes _.._.._x and then ._.._.._x: the dots may stay,
// because without slashes they are no longer steps of a path.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeExportExtensionTest,
    ::testing::Values(NodeExportExtensionCase{"Bare", "html", ".html"},
                      NodeExportExtensionCase{"Dotted", ".htm", ".htm"},
                      NodeExportExtensionCase{"Empty", "", ""},
                      // An extension names no folder: its slashes are kept out (a departure).
                      NodeExportExtensionCase{"Slash", "/x", "._x"},
                      NodeExportExtensionCase{"ClimbingSlash", "/../../x", "._.._.._x"},
                      NodeExportExtensionCase{"Backslash", "a\\b", ".a_b"}),
    test::CaseName());

struct NodeExportNameCase {
    std::string label;
    std::string name;
    // Replaces a whole run of characters that are not kept, not each one. It can be longer than
    // one character and can itself contain slashes or dots.
    std::string spacer;
    bool lowerCase;
    // Limits of 5 and 0 both leave eight characters, so a small limit does not shorten a name
    // further.
    long maxLength;
    std::string expected;
};

class NodeExportNameTest : public NodeExportTest,
                           public ::testing::WithParamInterface<NodeExportNameCase> {};

// The name is built twice, from the note's attributes and from plain arguments, and the two ways
// must agree.
TEST_P(NodeExportNameTest, NameBecomesFileName) {
    note->SetName(GetParam().name);
    note->Set("HTMLExportFileNameSpacer", GetParam().spacer);
    note->Set("HTMLFileNameLowerCase", GetParam().lowerCase ? "true" : "false");
    note->Set("HTMLFileNameMaxLength", std::to_string(GetParam().maxLength));
    EXPECT_EQ(NodeExport(note).DefaultFileName(), GetParam().expected);
    EXPECT_EQ(NodeExport::MakeFileName(GetParam().name, GetParam().spacer, GetParam().lowerCase,
                                       GetParam().maxLength),
              GetParam().expected);
}

// Longer than the limit of 24 in one case and within the 1000 of the other.
std::string const kLongName(300, 'a');

// Letters, digits and hyphens stay, and each run of anything else becomes one spacer: the colon
// and space in My Note: Part 2 give a single underscore, as do the accented letter and space after
// Caf. The check for climbing has to follow the cut. In the last case abcde fg becomes abcde/..fg,
// the cut to eight leaves abcde/.., and only then does the final part read as a step up and turn
// into an underscore. Checked before the cut, ..fg would have passed as an ordinary name.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeExportNameTest,
    ::testing::Values(
        NodeExportNameCase{"LowerCase", "My Note: Part 2", "_", true, 24, "my_note_part_2"},
        NodeExportNameCase{"HyphensAreCopied", "A -- B", "_", false, 24, "A_--_B"},
        NodeExportNameCase{"AccentIsOneSpacer", "Caf\xC3\xA9 au lait", "_", false, 24,
                           "Caf_au_lait"},
        NodeExportNameCase{"AllNonAscii", "\xE6\x97\xA5\xE6\x9C\xAC", "_", false, 24, "_"},
        NodeExportNameCase{"EmptySpacer", "New York", "", false, 24, "NewYork"},
        NodeExportNameCase{"LongerSpacer", "New York", "--", false, 24, "New--York"},
        NodeExportNameCase{"NotTrimmed", " lead, trail.", "_", false, 24, "_lead_trail_"},
        NodeExportNameCase{"MaxFiveIsEight", "Abcdefghijk", "_", false, 5, "Abcdefgh"},
        NodeExportNameCase{"MaxZeroIsEight", "Abcdefghijk", "_", false, 0, "Abcdefgh"},
        NodeExportNameCase{"VeryLongIsCut", kLongName, "_", false, 24, std::string(24, 'a')},
        NodeExportNameCase{"VeryLongAllowed", kLongName, "_", false, 1000, kLongName},
        NodeExportNameCase{"Empty", "", "_", false, 24, ""},
        NodeExportNameCase{"ClimbingNameIsOneSpacer", "../../x", "_", false, 24, "_x"},
        NodeExportNameCase{"AbsoluteNameIsOneSpacer", "/etc/passwd", "_", false, 24, "_etc_passwd"},
        NodeExportNameCase{"DotsAlone", "..", "_", false, 24, "_"},
        // Spacers that would make a name climb or leave its folder are kept in.
        NodeExportNameCase{"SlashSpacerMakesASubfolder", "New York", "/", false, 24, "New/York"},
        NodeExportNameCase{"SlashSpacerNeverAbsolute", " x", "/", false, 24, "_x"},
        NodeExportNameCase{"BackslashSpacer", "a b", "\\", false, 24, "a_b"},
        NodeExportNameCase{"DotDotSpacerAlone", "?", "..", false, 24, "_"},
        NodeExportNameCase{"DotDotSpacerInside", "a b", "..", false, 24, "a..b"},
        NodeExportNameCase{"DotSpacerAlone", "!", ".", false, 24, "_"},
        NodeExportNameCase{"ClimbingSpacer", "a b", "/../", false, 24, "a/_/b"},
        NodeExportNameCase{"CutLeavesNoClimb", "abcde fg", "/..", false, 0, "abcde/_"}),
    test::CaseName());

struct NodeExportOwnNameCase {
    std::string label;
    std::string own;
    std::string expected;
};

class NodeExportOwnNameTest : public NodeExportTest,
                              public ::testing::WithParamInterface<NodeExportOwnNameCase> {};

TEST_P(NodeExportOwnNameTest, OwnNameStaysInsideTheFolder) {
    note->Set("HTMLExportFileName", GetParam().own);
    note->Set("HTMLExportExtension", "html");
    EXPECT_EQ(NodeExport(note).ExportFileName(), GetParam().expected);
    EXPECT_EQ(NodeExport(note).FileName(), GetParam().expected + ".html");
}

// A name set by hand keeps its subfolders and its non-ASCII letters, unlike one derived from the
// title. Only a part that is exactly . or .. is replaced, along with each leading slash and each
// backslash: ../../x gives _/_/x and //x gives __x, while a..b stays. The backslash in ..\x
// becomes an underscore, which leaves .._x, a single harmless part.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeExportOwnNameTest,
    ::testing::Values(NodeExportOwnNameCase{"Plain", "index", "index"},
                      NodeExportOwnNameCase{"SubfolderKept", "a/b", "a/b"},
                      NodeExportOwnNameCase{"Climbing", "../../x", "_/_/x"},
                      NodeExportOwnNameCase{"ClimbingInside", "a/../../b", "a/_/_/b"},
                      NodeExportOwnNameCase{"Absolute", "/etc/x", "_etc/x"},
                      NodeExportOwnNameCase{"DoubleAbsolute", "//x", "__x"},
                      NodeExportOwnNameCase{"Backslash", "..\\x", ".._x"},
                      NodeExportOwnNameCase{"DotDot", "..", "_"},
                      NodeExportOwnNameCase{"Dot", ".", "_"},
                      NodeExportOwnNameCase{"DotsInAName", "a..b", "a..b"},
                      NodeExportOwnNameCase{"NonAscii", "caf\xC3\xA9", "caf\xC3\xA9"}),
    test::CaseName());

// The spacer also stands in for a replaced part, as the hyphen shows. A slash cannot serve there,
// since it would put a separator back at the front of the name.
TEST_F(NodeExportTest, AnUnsafeSpacerGivesWayToUnderscore) {
    note->Set("HTMLExportFileNameSpacer", "/");
    note->Set("HTMLExportFileName", "../x");
    EXPECT_EQ(NodeExport(note).ExportFileName(), "_/x");
    note->Set("HTMLExportFileNameSpacer", "-");
    EXPECT_EQ(NodeExport(note).ExportFileName(), "-/x");
}

TEST_F(NodeExportTest, EmptyExtensionGivesTheBareName) {
    note->Set("HTMLExportExtension", "");
    EXPECT_EQ(NodeExport(note).FileName(), "Note");
}

// An untitled separator is not exported even when it has text. The title is added on top of that
// text, so the case shows the two together to be enough, not the title alone.
TEST_F(NodeExportTest, WhatIsExportable) {
    Node* separator = Make("", root);
    separator->Set("Separator", "true");
    EXPECT_FALSE(NodeExport(separator).IsExportable());
    NodeText(separator).SetText("words");
    EXPECT_FALSE(NodeExport(separator).IsExportable());  // still untitled
    separator->SetName("Part");
    EXPECT_TRUE(NodeExport(separator).IsExportable());

    // A child makes even an untitled separator exportable.
    Node* parent = Make("", root);
    parent->Set("Separator", "true");
    Make("Child", parent);
    EXPECT_TRUE(NodeExport(parent).IsExportable());

    Node* adornment = NodeMaker(doc.get()).MakeAdornment("Band", root, root->YoungestSon());
    EXPECT_FALSE(NodeExport(adornment).IsExportable());
    EXPECT_TRUE(NodeExport(note).IsExportable());
    Node* agent = NodeMaker(doc.get()).MakeAgent("Agent", root, root->YoungestSon());
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(NodeExport(agent).IsExportable());

    // CanBeExported turns down the root and heeds HTMLDontExport on the note itself.
    EXPECT_FALSE(NodeExport(root).CanBeExported());
    EXPECT_TRUE(NodeExport(note).CanBeExported());
    note->Set("HTMLDontExport", "true");
    EXPECT_FALSE(NodeExport(note).CanBeExported());
}

// The whole chain of ancestors counts: the parent's own true does not outweigh the grandparent's
// false. The attribute governs only what lies below a note, so the grandparent is still exported.
TEST_F(NodeExportTest, AGrandparentThatKeepsItsChildrenKeepsTheGrandchildren) {
    Node* grandparent = Make("G", root);
    Node* parent = Make("P", grandparent);
    Node* child = Make("C", parent);
    EXPECT_TRUE(NodeExport(child).WillBeExported());
    grandparent->Set("HTMLExportChildren", "false");
    parent->Set("HTMLExportChildren", "true");
    EXPECT_FALSE(NodeExport(child).WillBeExported());
    EXPECT_TRUE(NodeExport(grandparent).WillBeExported());
}

// The arguments are the paragraph's index and its first character, where a tab asks for a
// quotation. The same object gives a new answer after Set, so the attribute is read at each call,
// and it affects index 0 only.
TEST_F(NodeExportTest, ParagraphMarkup) {
    NodeExport const e(note);
    EXPECT_EQ(e.OpenParagraphMarkup(0, 'A'), "<p>");
    EXPECT_EQ(e.OpenParagraphMarkup(0, '\t'), "<blockquote>");
    EXPECT_EQ(e.CloseParagraphMarkup(0, '\t'), "</blockquote>");
    note->Set("HTMLFirstParagraphStart", "<p class=\"first\">");
    EXPECT_EQ(e.OpenParagraphMarkup(0, 'A'), "<p class=\"first\">");
    EXPECT_EQ(e.OpenParagraphMarkup(1, 'A'), "<p>");
}

TEST_F(NodeExportTest, SectionNumbersAndPathNames) {
    Node* a = note;
    Make("Two", root);
    Make("Three", root);
    Node* four = Make("Four", root);
    Node* b1 = Make("B1", a);
    Make("B2", a);
    Node* b = Make("B", a);
    Make("C1", b);
    Node* c = Make("C", b);
    (void)b1;
    // Each figure is a place among siblings, counted from 1: Note is the root's first child, B is
    // third after B1 and B2, and C is second after C1. The root adds no figure.
    EXPECT_EQ(NodeExport(c).GetSectionNumber(), "1.3.2");
    EXPECT_EQ(NodeExport(four).GetSectionNumber(), "4");
    EXPECT_EQ(NodeExport(root).GetSectionNumber(), "");
    // PathName ends in a slash and NSPathName does not, which leaves nothing of the latter for the
    // root.
    EXPECT_EQ(NodeExport(c).PathName(), "/Note/B/C/");
    EXPECT_EQ(NodeExport(c).NSPathName(), "/Note/B/C");
    EXPECT_EQ(NodeExport(root).PathName(), "/");
    EXPECT_EQ(NodeExport(root).NSPathName(), "");
}

TEST_F(NodeExportTest, ExportFolderFallsBackToTheDesktop) {
    test::TempFolder folder("plx-export");
    test::Environment env;
    // Points the desktop into the temporary folder, so the expected path does not depend on the
    // user's own.
    env.Set("XDG_DESKTOP_DIR", folder.Path("desk").c_str());
    std::string const existing = folder.MakeFolder("out");
    NodeSettings(note).SetExportFolder(SFile(existing));
    EXPECT_EQ(NodeExport(note).ExportFolder().NSPath(), existing);
    // The setting still names the folder, yet the answer changes, so whether it exists must be
    // checked at each call.
    std::filesystem::remove(existing);
    EXPECT_EQ(NodeExport(note).ExportFolder().NSPath(), folder.Path("desk"));
    NodeSettings(note).SetExportFolder(SFile(""));
    EXPECT_EQ(NodeExport(note).ExportFolder().NSPath(), folder.Path("desk"));
}

TEST_F(NodeExportTest, ExportPathsPassOverNotesThatAreNotExported) {
    Node* first = Make("First", note);
    Node* hidden = Make("Skipped", note);
    Node* last = Make("Last", note);
    hidden->Set("HTMLDontExport", "true");
    // With no test installed by a caller, the exporting path still passes over a note marked
    // HTMLDontExport. The second argument decides this: with false, the marked note is returned as
    // the plain next sibling.
    HTPath::InstallExportTest(nullptr);
    EXPECT_EQ(HTPath("nextSibling", true).NextSibling(first), last);
    EXPECT_EQ(HTPath("nextSibling", false).NextSibling(first), hidden);
}

}  // namespace
}  // namespace plx
