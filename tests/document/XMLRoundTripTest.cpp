// What the writer makes, the reader takes back: values come back as written (bad UTF-8
// repaired, impossible characters dropped) and writing the tree read gives the same bytes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

extern char** environ;

namespace plx {
namespace {

using test::operator<<;

struct TripCase {
    const char* name;
    std::string value;  // written as an attribute and as element text
    std::string read;   // what comes back
};

std::unique_ptr<XMLItem> MakeTree(const std::string& value) {
    auto root = std::make_unique<XMLItem>("doc", nullptr);
    root->AddAttribute("version", "2");
    auto* note = new XMLItem("note", root.get());
    note->AddAttribute("name", value);
    note->AddAttribute("id", "7");
    auto* text = new XMLItem("text", note);
    text->AddText(value);
    new XMLItem("empty", note);
    auto* deep = new XMLItem("attribute", new XMLItem("group", root.get()));
    deep->AddAttribute("name", "x");
    deep->AddText(value + value);
    return root;
}

std::string Write(const XMLItem& root) {
    XMLWriter writer;
    writer.XMLHeader();
    writer.Write(root);
    return writer.Result();
}

// Runs xmllint on the text; answers false when it is not installed.
bool XmllintAccepts(const std::string& text, bool* ran) {
    test::TempFolder folder("plx-lint");
    std::string path = folder.Make("written.xml", text);
    char* argv[] = {const_cast<char*>("xmllint"), const_cast<char*>("--noout"), path.data(),
                    nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "xmllint", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    *ran = spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) != 127;
    return *ran && WEXITSTATUS(status) == 0;
}

class XMLRoundTripTest : public ::testing::TestWithParam<TripCase> {};

TEST_P(XMLRoundTripTest, ReadsBackWhatWasWritten) {
    const TripCase& c = GetParam();
    std::unique_ptr<XMLItem> tree = MakeTree(c.value);
    std::string first = Write(*tree);

    XMLReader reader;
    ASSERT_TRUE(reader.Parse(first)) << reader.ErrorMessage() << "\n" << first;
    const XMLItem* note = reader.GetRoot()->First("note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Get("name"), c.read);
    EXPECT_EQ(note->First("text")->Text(), c.read);
    EXPECT_EQ(reader.GetRoot()->First("group")->Son()->Text(), c.read + c.read);
    EXPECT_EQ(note->First("empty")->ChildCount(), 0u);

    EXPECT_EQ(Write(*reader.GetRoot()), first);

    bool ran = false;
    bool accepted = XmllintAccepts(first, &ran);
    if (ran) {
        EXPECT_TRUE(accepted) << first;
    }
}

TEST(XMLRoundTripLintTest, LintRefusesBrokenText) {
    bool ran = false;
    bool accepted = XmllintAccepts("<a><b></a>", &ran);
    if (!ran) GTEST_SKIP() << "xmllint is not installed";
    EXPECT_FALSE(accepted);
}

const std::string kFFFD = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Cases, XMLRoundTripTest,
    ::testing::Values(TripCase{"Plain", "hello", "hello"},
                      TripCase{"Entities", "<a href=\"x\">&amp; 'y'</a> ]]>",
                               "<a href=\"x\">&amp; 'y'</a> ]]>"},
                      TripCase{"CarriageReturns", "one\rtwo\r\nthree\n", "one\rtwo\r\nthree\n"},
                      TripCase{"TabsAndBlanks", "\t lead and trail \t", "\t lead and trail \t"},
                      TripCase{"OnlyBlanks", " \n ", " \n "},
                      TripCase{"NonASCII", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\x85",
                               "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\x85"},
                      TripCase{"Controls", std::string("a\0b\x01\x1B\x7F", 6), "ab\x7F"},
                      TripCase{"BadUTF8", "x\xFF\xFEy\xC3", "x" + kFFFD + kFFFD + "y" + kFFFD},
                      TripCase{"NotCharacters", "\xEF\xBF\xBE\xEF\xBF\xBF!", "!"},
                      TripCase{"OnlyControls", "\x01\x02", ""}, TripCase{"EmptyValue", "", ""}));

}  // namespace
}  // namespace plx
