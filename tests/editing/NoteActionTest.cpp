// Notes from text: the "Notes" container made, reused, hidden and shown; names; the two links;
// nothing made twice; the copies the undo bridge makes and drops.

#include "editing/NoteAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editing/EditingFixture.h"
#include "model/NodeName.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"

namespace plx::test {
namespace {

// A container "box" holding the source S, whose text has a surrogate pair (two UTF-16 units).
class FootnoteTest : public EditingFixture {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        box = Note("box", 0, 0, 20, 10);
        s = Note("S", 1, 1, 3, 1, box);
        t = Note("T", 6, 1, 2, 1, box);
        NodeText(s).SetText("Hello \xF0\x9F\x98\x80 world");
    }
    Node* NotesIn(Node* parent) const { return NodeName(parent).FindChildNamed("Notes"); }
    // The links of a note as "name start+length start+length", in order.
    static std::string LinksOf(Node* note) {
        std::string text;
        for (Link* link : NodeLinks(note).OutboundLinks())
            text += " " + link->Name() + "->" + (link->DestNode() ? link->DestNode()->Name() : "") +
                    " " + std::to_string(link->GetSourceStart()) + "+" +
                    std::to_string(link->GetSourceLength()) + " " +
                    std::to_string(link->GetDestStart()) + "+" +
                    std::to_string(link->GetDestLength());
        return text;
    }

    Node* box = nullptr;
    Node* s = nullptr;
    Node* t = nullptr;
};

TEST_F(FootnoteTest, TheNotesContainerIsMadeHiddenAndShownWithTheNote) {
    std::string const before = Text();
    // "world" starts at UTF-16 unit 9: the emoji counts two.
    auto action = std::make_unique<NoteAction>(s, 9, 5);
    NoteAction* footnote = action.get();
    Node* notes = footnote->NotesContainer();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->ElderBrother(), t);  // after the parent's last child
    Register(std::move(action), "Footnote");
    std::string const after = Text();
    Node* note = notes->Son();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Name(), "world");
    EXPECT_EQ(Selected(), " world");
    EXPECT_EQ(LinksOf(s), " note->world 9+5 -1+0");
    EXPECT_EQ(LinksOf(note), " note+->S -1+0 9+5");
    manager.Undo();
    EXPECT_TRUE(notes->IsHidden());
    EXPECT_TRUE(note->IsHidden());
    EXPECT_EQ(Selected(), " S");
    manager.Redo();
    ExpectUndoRedo(before, after, "Footnote");
    // Undo, redo, undo, redo: still one note and one pair of links.
    EXPECT_EQ(note->Brother(), nullptr);
    EXPECT_EQ(LinksOf(s), " note->world 9+5 -1+0");
    EXPECT_FALSE(notes->IsHidden());
    EXPECT_FALSE(note->IsHidden());
}

TEST_F(FootnoteTest, ASecondFootnoteReusesTheContainerAfterItsLastChild) {
    Register(std::make_unique<NoteAction>(s, 0, 5), "Footnote");
    Node* notes = NotesIn(box);
    Node* first = notes->Son();
    std::string const before = Text();
    Register(std::make_unique<NoteAction>(s, 9, 5), "Footnote");
    std::string const after = Text();
    EXPECT_EQ(NotesIn(box), notes);
    EXPECT_EQ(first->Name(), "Hello");
    ASSERT_NE(first->Brother(), nullptr);
    EXPECT_EQ(first->Brother()->Name(), "world");
    ExpectUndoRedo(before, after, "Footnote");
    EXPECT_FALSE(notes->IsHidden());  // undoing the second footnote keeps the container
}

TEST_F(FootnoteTest, WithoutARangeTheNoteIsNamedForItsSource) {
    Register(std::make_unique<NoteAction>(s, 3, 0), "Footnote");
    EXPECT_EQ(NotesIn(box)->Son()->Name(), "Note for S");
    Register(std::make_unique<NoteAction>(s, -1, 4), "Footnote");
    EXPECT_EQ(NotesIn(box)->Son()->Brother()->Name(), "Note for S");
}

// The bridge drops a trial copy before performing and the undoing copy right after the redoing
// one showed the note: neither hides anything.
TEST_F(FootnoteTest, DoUndoRedoThroughTheBridgeLeavesBothShown) {
    Register(std::make_unique<NoteAction>(s, 0, 5), "Footnote");
    Node* notes = NotesIn(box);
    Node* note = notes->Son();
    EXPECT_FALSE(notes->IsHidden());
    manager.Undo();
    manager.Redo();
    EXPECT_FALSE(notes->IsHidden());
    EXPECT_FALSE(note->IsHidden());
    manager.RemoveAllActions();  // every copy goes
    EXPECT_FALSE(notes->IsHidden());
    EXPECT_FALSE(note->IsHidden());
}

TEST_F(FootnoteTest, AnActionNeverPerformedHidesTheContainerItMade) {
    std::string const before = Text();
    {
        NoteAction unused(s, 0, 5);
        EXPECT_FALSE(unused.NotesContainer()->IsHidden());
    }
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(NotesIn(box), nullptr);
}

TEST_F(FootnoteTest, TheSiblingFormPutsTheNoteRightOfTheSource) {
    std::string const before = Text();
    auto action = std::make_unique<QelvoNoteAction>(s, 0, 5);
    QelvoNoteAction* footnote = action.get();
    Register(std::move(action), "Footnote");
    std::string const after = Text();
    Node* note = footnote->Created();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(s->Brother(), note);
    EXPECT_EQ(NodePosition(note).GetPosition(), SPoint(4.5, 1));  // 0.5 right of S's edge
    EXPECT_EQ(Selected(), " Hello");
    EXPECT_EQ(LinksOf(s), " note->Hello 0+5 -1+0");
    ExpectUndoRedo(before, after, "Footnote");
    EXPECT_EQ(LinksOf(s), " note->Hello 0+5 -1+0");
}

TEST_F(FootnoteTest, TheChildFormPutsTheNoteInsideTheSourceAfterTheElder) {
    Node* inner = Note("inner", 2, 2, 2, 1, s);
    Register(std::make_unique<QelvoNoteAction>(s, inner, 0, 5), "Footnote");
    ASSERT_NE(inner->Brother(), nullptr);
    EXPECT_EQ(inner->Brother()->Name(), "Hello");
    EXPECT_EQ(NodePosition(inner->Brother()).GetPosition(), SPoint(4.5, 2));
}

}  // namespace
}  // namespace plx::test
