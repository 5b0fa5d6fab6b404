// What saving the document object writes, and when: a write whose bytes are not all made fails
// with a message and leaves the old file; what the reader changed shows in the error list and
// reaches the file only through a save; only the main thread's changes, outside reading,
// restoring and writing, mark the document edited, and its windows show that one state.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "action/PlxError.h"
#include "document/PlxDocument.h"
#include "document/PlxDocumentTestSupport.h"
#include "model/Hypertext.h"
#include "model/NestingLimit.h"
#include "model/NodeMaker.h"
#include "platform/core/MainQueue.h"
#include "support/CaseName.h"
#include "support/PlxDocumentTestApi.h"

namespace plx {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ManyNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("note " + std::to_string(i));
    return names;
}

void AddNote(PlxDocument& document, std::string const& name) {
    Hypertext* hypertext = document.GetHypertext();
    std::lock_guard<Node::ModelLock> hold(hypertext->Lock());
    NodeMaker(hypertext).Make(name, hypertext->Root(), nullptr);
}

// A save whose document text stops short (memory ran out while it grew) is refused: the file on
// disk stays whole, the document stays edited, and the user reads why. Before, the part that had
// been made replaced the file and the save was reported done. Departure: making the document's
// bytes can fail, because a document cut short must never pass for a whole one.
struct CutShortCase {
    char const* name;
    platform::SaveKind kind;
};

class CutShortSaveTest : public test::PlxDocumentFixture,
                         public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(CutShortSaveTest, FailsWithAMessageAndLeavesTheOldFile) {
    std::string const path = Make("big.plx", test::DocumentText(ManyNames(200)));
    std::string const before = test::ReadWholeFile(path);
    auto document = Open(path);
    ASSERT_TRUE(document);
    AddNote(*document, "new");
    document->UpdateChangeCount(platform::ChangeKind::Done);
    test::PlxDocumentTestApi(*document).LimitData(4096);
    std::string const elsewhere = Path("elsewhere.plx");
    std::string error;
    auto save = [&] {
        switch (GetParam().kind) {
            case platform::SaveKind::Save:
                return document->Save(&error);
            case platform::SaveKind::SaveAs:
                return document->SaveAs(elsewhere, PlxDocument::kDocumentType, &error);
            case platform::SaveKind::Autosave:
                return document->Autosave(&error);
        }
        return false;
    };
    EXPECT_FALSE(save());
    EXPECT_NE(error.find("Only the first"), std::string::npos) << error;
    EXPECT_EQ(test::ReadWholeFile(path), before);
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_TRUE(platform::Document::RecoveryCopies().empty());
    EXPECT_TRUE(document->IsDocumentEdited());
    EXPECT_EQ(document->FilePath(), path);

    test::PlxDocumentTestApi(*document).LimitData(std::string::npos);
    ASSERT_TRUE(save()) << error;
}

INSTANTIATE_TEST_SUITE_P(Kinds, CutShortSaveTest,
                         ::testing::Values(CutShortCase{"Save", platform::SaveKind::Save},
                                           CutShortCase{"SaveAs", platform::SaveKind::SaveAs},
                                           CutShortCase{"Autosave", platform::SaveKind::Autosave}),
                         test::CaseName());

// A file nested deeper than the program keeps opens flattened: the window's error list says so,
// the document is not edited, and the file keeps its bytes until the user saves. Before, nothing
// was said and the next autosave wrote the flattened outline over the file.
using PlxDocumentReadChangesTest = test::PlxDocumentFixture;

TEST_F(PlxDocumentReadChangesTest, WhatTheReaderChangedShowsInTheErrorListAndOnlyASaveWritesIt) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\" >\n"
        "<item ID=\"1\" >\n";
    int const levels = NestingLimit::kDeepest + 3;
    for (int i = 0; i < levels; ++i)
        text += "<item ID=\"" + std::to_string(100 + i) + "\" ><attribute name=\"Name\" >n" +
                std::to_string(i) + "</attribute>\n";
    for (int i = 0; i < levels; ++i) text += "</item>\n";
    text += "</item>\n</plenthorn>\n";
    std::string const path = Make("deep.plx", text);
    auto document = Open(path);
    ASSERT_TRUE(document);
    std::vector<std::string> errors;
    PlxErrorList const& list = *document->GetHypertext()->ErrorList();
    for (int i = 0; i < list.Count(); ++i) errors.push_back(list.Message(i));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("nested more than 1000"), std::string::npos) << errors.front();
    EXPECT_FALSE(document->IsDocumentEdited());
    std::string error;
    ASSERT_TRUE(document->Autosave(&error)) << error;
    EXPECT_TRUE(platform::Document::RecoveryCopies().empty()) << "nothing to keep";
    EXPECT_EQ(test::ReadWholeFile(path), text);
    ASSERT_TRUE(document->Save(&error)) << error;
    EXPECT_NE(test::ReadWholeFile(path), text) << "the user's save writes what was read";
}

// The edited state is one: a change of the notes counts when the main thread makes it outside a
// read, a restoring of windows or a write; the worker's changes (agents, rules) count for
// nothing. The windows' edited marks show the same state. Before, every change of the notes
// marked the windows while only some counted for the close question. Departure: the hypertext's
// report of a change no longer sets the marks by itself, because marks that the close question
// does not share promise a question that never comes.
struct EditedCase {
    char const* name;
    enum class Where { kMainThread, kWhileRestoring, kOnTheWorker } where;
    bool edited;
};

class EditedStateTest : public test::PlxDocumentFixture,
                        public ::testing::WithParamInterface<EditedCase> {};

TEST_P(EditedStateTest, OnlyTheUsersChangesMarkTheDocumentAndItsWindows) {
    using Where = EditedCase::Where;
    auto document = Open(Make("e.plx", test::DocumentText({"a", "b"})));
    ASSERT_TRUE(document);
    class Marked : public DocumentWindow {
    public:
        explicit Marked(PlxDocument& document) : document_(document) {}
        void UpdateEditedMark() override { edited = document_.IsDocumentEdited(); }
        bool EditedMark() const override { return edited; }
        void SetEditedMark(bool flag) override { edited = flag; }
        bool edited = false;

    private:
        PlxDocument& document_;
    } window(*document);
    document->AddWindowController(&window);
    switch (GetParam().where) {
        case Where::kMainThread:
            document->SetModified(true);
            break;
        case Where::kWhileRestoring: {
            platform::Document::StUnchanged restoring(*document);
            document->SetModified(true);
            document->UpdateChangeCount(platform::ChangeKind::Done);
            break;
        }
        case Where::kOnTheWorker:
            std::thread([&] { document->SetModified(true); }).join();
            break;
    }
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(document->IsDocumentEdited(), GetParam().edited);
    EXPECT_EQ(window.edited, GetParam().edited);
    document->RemoveWindowController(&window);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EditedStateTest,
    ::testing::Values(EditedCase{"OnTheMainThread", EditedCase::Where::kMainThread, true},
                      EditedCase{"WhileRestoring", EditedCase::Where::kWhileRestoring, false},
                      EditedCase{"OnTheWorker", EditedCase::Where::kOnTheWorker, false}),
    test::CaseName());

}  // namespace
}  // namespace plx
