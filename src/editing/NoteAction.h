#pragma once

// Notes from text (footnotes): a new note made from a range of a note's text, tied to it by a
// "note" link from the range and a "note+" link back to it. Ranges count UTF-16 code units, like
// every anchor. The note is named by the range's text, or "Note for " and the source's name.
//
// NoteAction files the note in the "Notes" container beside the source, making the container
// when the source's parent has none; QelvoNoteAction puts it after the source (or, in the second
// form, inside it after an elder), to the right of it.
//
// The first Redo makes the note and the links; later steps only hide and show the note (and the
// container the action made), the links staying. Every copy of an action shares what was made,
// so no copy makes a second note or a second pair of links.

#include <cstdint>
#include <memory>
#include <string>

#include "editing/HeldLink.h"
#include "editing/LAction.h"

namespace plx {

// What the first Redo of a footnote made, shared by the copies of its action.
struct FootnoteMade {
    Node* note = nullptr;
    HeldLink forward;
    HeldLink back;
};

// The common part of the two footnote actions: the source and its range, where the note goes,
// and the naming and the pair of links of the first Redo.
class FootnoteAction : public NodeAction {
public:
    Node* Created() const { return made_->note; }

protected:
    FootnoteAction(Node* source, int start, int length);

    // The range's text, or "Note for " and the source's name.
    std::string NoteName() const;
    // The note was made: the "note" link from the range to it and the "note+" link back.
    void Made(Node* note);

    Node* source_ = nullptr;
    int32_t start_ = -1;
    int32_t length_ = 0;
    double x_ = 0;
    double y_ = 0;
    Node* parent_ = nullptr;
    std::shared_ptr<FootnoteMade> made_ = std::make_shared<FootnoteMade>();
};

class NoteAction : public FootnoteAction {
public:
    static constexpr char const* NoteContainerName = "Notes";

    NoteAction(Node* source, int start, int length);
    NoteAction(NoteAction const&) = default;
    NoteAction& operator=(NoteAction const&) = delete;
    // The last copy of an action that never made its note hides the "Notes" container it made;
    // once the note exists, only Undo and Redo hide and show.
    ~NoteAction() override;

    std::unique_ptr<LAction> Clone() const override;

    Node* NotesContainer() const { return notesContainer_; }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    Node* noteElder_ = nullptr;
    Node* notesContainer_ = nullptr;
    bool containerCreated_ = false;
    Node* containerElder_ = nullptr;
    double containerX_ = 0;
    double containerY_ = 0;
};

class QelvoNoteAction : public FootnoteAction {
public:
    // The note becomes the source's next sibling.
    QelvoNoteAction(Node* source, int start, int length);
    // The note becomes a child of the source after `elder`, right of it.
    QelvoNoteAction(Node* source, Node* elder, int start, int length);

    std::unique_ptr<LAction> Clone() const override;

    // Selects the new note, when there is one.
    virtual void OpenNote();

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    Node* elder_ = nullptr;
};

}  // namespace plx
