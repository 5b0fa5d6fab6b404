/*
 * Checks how a document controller picks a file's type, opens and keeps documents, and remembers
 * recent files. The fixture builds its controller from a factory of stub documents and registers
 * two types, and the tests then go through that controller with small files made on disk. Results
 * come back through completion callbacks, which the tests read right after the call without
 * running a queue, so they rely on completion before OpenDocument returns. The order of
 * registration and of opening matters, since both decide what comes first.
 */
#include "platform/core/DocumentController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Document.h"
#include "support/AppFoldersTest.h"
#include "support/CaseName.h"

namespace plx::platform {
namespace {

// Reads any bytes but "bad"; writes nothing.
class ControllerTestDocument : public Document {
protected:
    // Nothing is stored on success, since the tests look at names, paths and order, not at
    // contents. `error` may be null, so it is checked before it is written.
    bool ReadFromData(std::string const& bytes, std::string const&, std::string* error) override {
        if (bytes != "bad") return true;
        if (error) *error = "unreadable";
        return false;
    }
    bool DataOfType(std::string const&, std::string&, std::string*) override { return false; }
};

class DocumentControllerTest : public test::AppFoldersTest {
protected:
    void SetUp() override {
        AppFoldersTest::SetUp();
        // Added first because NewDocument is expected to take the first type. Searching backwards
        // from position 0 can match only at the start, so "<notes version" passes and " <notes"
        // does not.
        controller.AddType({"Notes", {"plx"}, [](std::string const& head) {
                                return head.rfind("<notes", 0) == 0;
                            }});
        // The upper-case extension lets "b.outline" show that case is ignored on the registered
        // side too. The empty content function must be skipped, as calling an empty std::function
        // throws.
        controller.AddType({"Outline", {"opml", "OUTLINE"}, {}});
    }
    // Built with the fixture, before SetUp runs; the types are added afterwards.
    DocumentController controller{[] { return std::make_shared<ControllerTestDocument>(); }};
};

struct TypeCase {
    std::string name;
    std::string file;
    std::string contents;
    std::string type;
};

class DocumentControllerTypeTest : public DocumentControllerTest,
                                   public ::testing::WithParamInterface<TypeCase> {};

TEST_P(DocumentControllerTypeTest, FindsTheTypeByExtensionThenByContent) {
    EXPECT_EQ(controller.TypeForPath(Make(GetParam().file, GetParam().contents)), GetParam().type);
}

// "anything" fails the Notes content check, so in those rows only the extension can give the
// answer. An empty type means that neither the extension nor the content matched.
INSTANTIATE_TEST_SUITE_P(
    Files, DocumentControllerTypeTest,
    ::testing::Values(TypeCase{"Extension", "a.plx", "anything", "Notes"},
                      TypeCase{"ExtensionInAnyCase", "a.PLX", "anything", "Notes"},
                      TypeCase{"SecondExtension", "b.outline", "x", "Outline"},
                      TypeCase{"ByContent", "no-extension", "<notes version=\"2\">", "Notes"},
                      TypeCase{"UnknownExtensionByContent", "a.txt", "<notes>", "Notes"},
                      TypeCase{"Unknown", "a.txt", "plain text", ""},
                      TypeCase{"EmptyFile", "empty", "", ""}),
    test::CaseName());

TEST_F(DocumentControllerTest, OpensByPathWithACompletionAndKeepsDocumentsFrontToBack) {
    std::vector<std::string> completed;
    // A null document marks a failure, and only then is the error text recorded.
    auto record = [&](std::shared_ptr<Document> const& document, std::string const& error) {
        completed.push_back(document ? document->DisplayName() : "failed: " + error);
    };
    controller.OpenDocument(Make("one.plx", "1"), record);
    controller.OpenDocument(Make("two.plx", "2"), record);
    controller.OpenDocument(Make("bad.plx", "bad"), record);
    controller.OpenDocument(Make("what.xyz", "?"), record);
    ASSERT_EQ(completed.size(), 4u);
    EXPECT_EQ(completed[0], "one.plx");
    EXPECT_EQ(completed[1], "two.plx");
    EXPECT_EQ(completed[2], "failed: unreadable");
    // No type claims "xyz" or the content "?", so this message differs from the document's own
    // "unreadable".
    EXPECT_NE(completed[3].find("not one this program reads"), std::string::npos);
    // Four opens leave two documents: the failed ones are not kept, and the later success stands
    // first.
    ASSERT_EQ(controller.Documents().size(), 2u);
    EXPECT_EQ(controller.Documents()[0]->DisplayName(), "two.plx");

    // An open file is brought to the front, not read again.
    std::shared_ptr<Document> again;
    controller.OpenDocument(Path("one.plx"), [&](std::shared_ptr<Document> const& d,
                                                 std::string const&) { again = d; });
    EXPECT_EQ(controller.Documents().size(), 2u);
    EXPECT_EQ(controller.Documents()[0], again);
    // No folder "x" is made here, so the match must come from simplifying the path text, not from
    // walking it on disk.
    EXPECT_EQ(controller.DocumentForPath(Path("x/../one.plx")), again);

    // `again` still shares ownership, so the raw pointer stays valid throughout the call.
    controller.RemoveDocument(again.get());
    EXPECT_EQ(controller.Documents().size(), 1u);
}

TEST_F(DocumentControllerTest, NewDocumentsTakeTheFirstTypeAndAreUntitled) {
    auto document = controller.NewDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->FileType(), "Notes");
    EXPECT_TRUE(document->IsUntitled());
    EXPECT_EQ(document->DisplayName(), "Untitled");
    EXPECT_EQ(controller.Documents().front(), document);
}

}  // namespace
}  // namespace plx::platform

namespace plx::platform {
namespace {

// Opening files fills the recent list newest first, each file once, at most ten; a file that
// cannot be read, and a name that would break the list's lines, are not kept; the list outlives
// the controller.
TEST_F(DocumentControllerTest, OpenedFilesBecomeRecentDocumentsNewestFirst) {
    auto open = [this](std::string const& path) {
        bool opened = false;
        controller.OpenDocument(path, [&](std::shared_ptr<Document> const& document,
                                          std::string const&) { opened = document != nullptr; });
        return opened;
    };
    EXPECT_TRUE(controller.RecentDocuments().empty());
    std::vector<std::string> paths;
    // Twelve files against a limit of ten push out n0 and n1, leaving n11 at the front and n2,
    // `paths[2]`, at the back. A different limit would need a different index below.
    for (int i = 0; i < 12; ++i) paths.push_back(Make("n" + std::to_string(i) + ".plx", "x"));
    for (std::string const& path : paths) ASSERT_TRUE(open(path));
    std::vector<std::string> recent = controller.RecentDocuments();
    ASSERT_EQ(recent.size(), DocumentController::kRecentLimit);
    EXPECT_EQ(recent.front(), controller.Documents().front()->FilePath());
    EXPECT_EQ(recent.back(), controller.DocumentForPath(paths[2])->FilePath());

    // Opened again, an open file comes to the front of the list too.
    ASSERT_TRUE(open(paths[5]));
    EXPECT_EQ(controller.RecentDocuments().front(),
              controller.DocumentForPath(paths[5])->FilePath());
    EXPECT_FALSE(open(Make("bad.plx", "bad")));
    // Noted directly, since no such file is opened here; the line break is what must keep it out.
    controller.NoteRecentDocument("/tmp/two\nlines.plx");
    recent = controller.RecentDocuments();
    // Still full: reopening n5 moved its entry instead of adding one, and neither refused name
    // pushed another out.
    EXPECT_EQ(recent.size(), DocumentController::kRecentLimit);
    for (std::string const& path : recent) {
        EXPECT_EQ(path.find("bad.plx"), std::string::npos);
        EXPECT_EQ(path.find('\n'), std::string::npos);
    }

    // Both controllers are alive at once, so clearing through one must show in the other: the
    // first cannot go on answering from a list of its own.
    DocumentController other{[] { return std::make_shared<ControllerTestDocument>(); }};
    EXPECT_EQ(other.RecentDocuments(), recent);
    other.ClearRecentDocuments();
    EXPECT_TRUE(controller.RecentDocuments().empty());
}

}  // namespace
}  // namespace plx::platform
