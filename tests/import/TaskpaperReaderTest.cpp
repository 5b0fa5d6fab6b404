/*
 * Checks how TaskpaperReader turns a Taskpaper list into notes: nesting, project and task
 * prototypes, tags, and what a done task receives. The fixture's Read tries both line ends and
 * parses only text that CanRead accepts. Of the two tables, one parses a single line and looks at
 * the resulting note, while the other asks IsProject and IsTask about a string and makes no note.
 * The last test calls the helpers that find a tag and take it apart, with positions counted from
 * zero.
 */
#include "import/TaskpaperReader.h"

#include <gtest/gtest.h>

#include <string>

#include "attributes/BuiltInPrototypes.h"
#include "foundation/STime.h"
#include "import/ImportTestSupport.h"
#include "model/NodeText.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

std::string const kErrands =
    "Errands:\n\t- Buy milk @done(2014-03-05) @home\n\t\tSemi-skimmed";

class TaskpaperReaderTest : public ::testing::Test {
protected:
    // Reads the text as the importer does: line feeds first, then carriage returns.
    bool Read(std::string const& text) {
        // One reader serves both attempts, so the line end set for the second is still in force
        // when Parse runs.
        TaskpaperReader reader(doc.target, nullptr);
        if (!reader.CanRead(text)) {
            reader.LineEnding('\r');
            if (!reader.CanRead(text)) return false;
        }
        reader.Parse(text);
        return true;
    }
    // GoogleTest builds a new fixture object for each test, so the target starts out fresh every
    // time.
    test::ReaderDocument doc;
};

// Departure for the text written with carriage returns: the line-feed reading does not take it
// as one line (any one line passes the Taskpaper test), so the carriage-return reading follows.
TEST_F(TaskpaperReaderTest, TheErrandsList) {
    for (std::string const& text : {kErrands, std::string("Errands:\r\t- Buy milk @done(2014-03-05) "
                                                          "@home\r\t\tSemi-skimmed")}) {
        // A document for each spelling, so that the first child found below is this round's
        // project and not one left by the round before.
        test::ReaderDocument fresh;
        TaskpaperReader reader(fresh.target, nullptr);
        if (!reader.CanRead(text)) reader.LineEnding('\r');
        ASSERT_TRUE(reader.CanRead(text));
        reader.Parse(text);
        Node* project = fresh.target->Son();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->Name(), "Errands:");
        BuiltInPrototypes prototypes(fresh.document.get());
        // Compared by pointer: the reader must have set the very node that BuiltInPrototypes hands
        // out for this document.
        EXPECT_EQ(project->GetPrototype(), prototypes.ForTaskpaperProject());
        Node* task = project->Son();
        ASSERT_NE(task, nullptr);
        // The leading dash and space are taken off, but the tags stay in the name and in the text.
        EXPECT_EQ(task->Name(), "Buy milk @done(2014-03-05) @home");
        EXPECT_EQ(NodeText(task).GetText(), "Buy milk @done(2014-03-05) @home");
        EXPECT_EQ(task->GetPrototype(), prototypes.ForTaskpaperTask());
        // Tags lists the names alone, in the order of the line; the value of @done shows up in the
        // two dates instead.
        EXPECT_EQ(task->GetString("Tags"), "done;home");
        EXPECT_TRUE(task->GetBoolean("Checked"));
        EXPECT_TRUE(task->GetBoolean("NameStrike"));
        EXPECT_EQ(task->GetDate("StartDate").AsExportString("y-M0-D"), "2014-03-05");
        EXPECT_EQ(task->GetDate("EndDate").AsExportString("y-M0-D"), "2014-03-05");
        Node* plain = task->Son();
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->Name(), "Semi-skimmed");
        // Tags and the check mark belong to the line that carries them, so the child of a done
        // task gets neither.
        EXPECT_EQ(plain->GetString("Tags"), "");
        EXPECT_FALSE(plain->GetBoolean("Checked"));
    }
}

TEST_F(TaskpaperReaderTest, AFlatTwoLineListIsAccepted) {
    // No colon, dash, tab or tag is needed for the text to be accepted.
    ASSERT_TRUE(Read("one\ntwo"));
    EXPECT_EQ(test::Outline(doc.target), "one\ntwo\n");
}

struct TagCase {
    std::string name;
    std::string line;
    // Names joined by semicolons in the order of their first appearance, each once; empty when the
    // line has no tag.
    std::string tags;
    bool checked;
};

class TaskpaperTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(TaskpaperTagTest, TagsGatherInTags) {
    TagCase const& c = GetParam();
    test::ReaderDocument doc;
    TaskpaperReader(doc.target, nullptr).Parse(c.line);
    Node* note = doc.target->Son();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetString("Tags"), c.tags);
    EXPECT_EQ(note->GetBoolean("Checked"), c.checked);
}

// A closed bracket hides what is in it, so the @done inside @note(...) neither counts as a tag nor
// checks the note. A bracket that is not closed hides nothing: in "x @due(never @later" both due
// and later are found.
INSTANTIATE_TEST_SUITE_P(
    Lines, TaskpaperTagTest,
    ::testing::Values(TagCase{"AtInsideAWordIsNoTag", "mail me@example.com", "", false},
                      TagCase{"AtStartOfLine", "@home first", "home", false},
                      TagCase{"RepeatedOnce", "x @a @b @a", "a;b", false},
                      TagCase{"ValueWithSpaces", "x @due(next friday) @y", "due;y", false},
                      TagCase{"DoneWithoutValue", "- task @done", "done", true},
                      TagCase{"UnclosedValueThenMore", "x @due(never @later", "due;later", false},
                      TagCase{"DoneInAValueIsNotATag", "x @note(see @done)", "note", false}),
    test::CaseName());

struct KindCase {
    std::string name;
    std::string line;
    // Independent of task: "- list:" begins with a dash and ends in a colon, so it is both.
    bool project;
    bool task;
};

class TaskpaperKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(TaskpaperKindTest, ProjectsAndTasks) {
    KindCase const& c = GetParam();
    // Null pointers will do, because the two questions are answered from the string passed in.
    TaskpaperReader reader(nullptr, nullptr);
    EXPECT_EQ(reader.IsProject(c.line), c.project);
    EXPECT_EQ(reader.IsTask(c.line), c.task);
}

INSTANTIATE_TEST_SUITE_P(Lines, TaskpaperKindTest,
                         ::testing::Values(KindCase{"Project", "Home:", true, false},
                                           KindCase{"SpaceAfterColon", "Home: ", false, false},
                                           KindCase{"Task", "- milk", false, true},
                                           KindCase{"TabbedTask", "\t- milk", false, true},
                                           KindCase{"TaskEndingInColon", "- list:", true, true},
                                           KindCase{"Plain", "milk", false, false}),
                         test::CaseName());

TEST(TaskpaperTagPartsTest, NameAndArguments) {
    TaskpaperReader reader(nullptr, nullptr);
    EXPECT_EQ(reader.Tag("due(today)"), "due");
    // With nothing before the bracket there is no name to cut out, and the whole text comes back.
    EXPECT_EQ(reader.Tag("(x)"), "(x)");
    // The value runs to the outer closing bracket, so the inner pair survives.
    EXPECT_EQ(reader.Arguments("due(a (b))"), "a (b)");
    // The closing bracket stands before the opening one, so they enclose nothing.
    EXPECT_EQ(reader.Arguments("due)("), "");
    // Position 2 is the at sign. The space inside the brackets does not end the tag, and the at
    // sign is left out of the result.
    EXPECT_EQ(reader.ExtractTag("a @due(next friday) b", 2), "due(next friday)");
    // The at sign at 1 follows a letter and is passed over; the one at 4 follows a space and
    // counts.
    EXPECT_EQ(reader.NextTag("a@b @c", 0), 4u);
    EXPECT_EQ(reader.NextTag("none", 0), TaskpaperReader::kNoTag);
}

}  // namespace
}  // namespace plx
