// What another program puts on the desktop's clipboard, pasted through the paste command from
// the general pasteboard (a clipping of notes too, which comes without its code). Run by
// tests/e2e/xclip_paste.sh on a virtual X display after xclip has taken the clipboard;
// PLX_XCLIP_CASE names what it put there. Skipped otherwise.

#include <gtest/gtest.h>

#include <QAction>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "action/PlxError.h"
#include "mapinteraction/Actionable.h"
#include "mapinteraction/PlxMapViewControllerPaste.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PasteboardMirror.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

// A view's controller without the view: the container shown and the undo manager.
class ClipboardOwner : public Actionable {
public:
    explicit ClipboardOwner(Node* shown) : shown_(shown) {}
    Hypertext* GetHypertext() const override { return shown_->GetHypertext(); }
    Node* SelectedNote() const override { return nullptr; }
    NodeVector SelectedNotes() const override { return {}; }
    std::optional<SPoint> MenuPos() const override { return std::nullopt; }
    void SetMenuPos(std::optional<SPoint> const&) override {}
    bool UsingContextualMenu() const override { return false; }
    Node* Parent() const override { return shown_; }
    platform::UndoManager* UndoManager() override { return &undo; }

    platform::UndoManager undo;

private:
    Node* shown_;
};

class XclipPaste : public test::DocumentFixture {
protected:
    void SetUp() override {
        char const* name = std::getenv("PLX_XCLIP_CASE");
        if (!name) GTEST_SKIP() << "run by tests/e2e/xclip_paste.sh";
        which = name;
        test::WidgetApplication();
        DocumentFixture::SetUp();
        shown = Make("shown");
        owner = std::make_unique<ClipboardOwner>(shown);
        command = std::make_unique<PlxMapViewControllerPaste>(owner.get());
    }
    void TearDown() override {
        if (owner) owner->undo.RemoveAllActions();
        command.reset();
        owner.reset();
        if (doc) DocumentFixture::TearDown();
    }
    std::vector<Node*> Notes() const {
        std::vector<Node*> notes;
        for (Node* c = shown->Son(); c; c = c->Brother()) notes.push_back(c);
        return notes;
    }

    std::string which;
    Node* shown = nullptr;
    std::unique_ptr<ClipboardOwner> owner;
    std::unique_ptr<PlxMapViewControllerPaste> command;
};

TEST_F(XclipPaste, PastesWhatAnotherProgramPutOnTheClipboard) {
    QAction item;
    // File URLs alone do not enable Paste (a drop takes them); the command still imports them
    // when it runs.
    EXPECT_EQ(command->ValidateMenuItem(&item), which != "files") << which;
    command->Do(nullptr);
    owner->undo.CloseGroup();
    std::vector<Node*> const notes = Notes();
    // Another program's clipping of notes comes back as notes, without what it held as code.
    EXPECT_EQ(owner->undo.UndoActionName(), which == "scrap" ? "Paste" : "Create note");
    if (which == "scrap") {
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(NodeText(notes[0]).Name(), "From elsewhere");
        EXPECT_EQ(NodeFacade(notes[0]).GetString("Color"), "red");
        EXPECT_EQ(NodeFacade(notes[0]).GetString("Rule"), "");
        PlxErrorList* errors = doc->ErrorList();
        ASSERT_EQ(errors->Count(), 1);
        EXPECT_EQ(errors->Error(0)->GetKind(), PlxError::Kind::kPasteRefused);
    } else if (which == "text") {
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(NodeText(notes[0]).Name(), "A sentence from another program");
        EXPECT_EQ(NodeText(notes[0]).GetText(),
                  "A sentence from another program. And a second one.\n");
    } else if (which == "files") {
        // Two files: two notes, each named by its file and pointing at it.
        char const* first = std::getenv("PLX_XCLIP_FIRST");
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(notes.size(), 2u);
        std::vector<std::string> names{NodeText(notes[0]).Name(), NodeText(notes[1]).Name()};
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"first note.txt", "second.csv"}));
        bool found = false;
        for (Node* note : notes) found = found || NodeFacade(note).GetString("File") == first;
        EXPECT_TRUE(found) << first;
    } else if (which == "rtf") {
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_TRUE(NodeText(notes[0]).HasRTF());
        EXPECT_NE(NodeText(notes[0]).GetText().find("today only"), std::string::npos)
            << NodeText(notes[0]).GetText();
        // Only RTF was offered: no plain text named the note.
        EXPECT_EQ(NodeText(notes[0]).Name(), "untitled");
    } else {
        FAIL() << "no case " << which;
    }
    owner->undo.Undo();
    EXPECT_TRUE(Notes().empty());
}

}  // namespace
}  // namespace plx
