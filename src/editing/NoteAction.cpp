#include "editing/NoteAction.h"

#include <algorithm>

#include "foundation/UnicodeString.h"
#include "model/ChangeFacet.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/NodeMaker.h"
#include "model/NodeName.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"
#include "model/StChanges.h"

namespace plx {

namespace {

constexpr char const* kForwardLinkName = "note";
constexpr char const* kBackLinkName = "note+";

// A note the action made takes its place again: an entry, not a move (the container's actions
// ran when it was made).
void PutNoteBack(Node* note, Node* parent, Node* elder, double x, double y) {
    NodePosition(note).Enter(parent, elder, x, y);
    note->Hide(false);
}

// The "note" link runs from the range to the note, the "note+" link from the note back to the
// range. A negative length would wrap round in the anchor's span: it is taken as 0.
LinkRecord FootnoteLink(char const* name, Node* from, Node* to, int32_t start, int32_t length,
                        bool rangeAtSource) {
    LinkRecord record;
    record.name = name;
    record.source = from;
    record.destination = to;
    (rangeAtSource ? record.sourceStart : record.destStart) = start;
    (rangeAtSource ? record.sourceLength : record.destLength) = std::max<int32_t>(length, 0);
    return record;
}

// Where a note goes after the elder in the container; (0, 0) stays without an elder.
void PlaceAfter(Node const* source, Node const* container, Node const* elder, double& x,
                double& y) {
    if (!elder) return;
    SPoint point(0, 0);
    NodePosition(source).CalculateMapPosition(container, elder, nullptr, point);
    x = point.x;
    y = point.y;
}

}  // namespace

FootnoteAction::FootnoteAction(Node* source, int start, int length)
    : NodeAction(nullptr, false), source_(source), start_(start), length_(length) {}

std::string FootnoteAction::NoteName() const {
    if (start_ >= 0 && length_ > 0)
        return NodeText(source_).GetUnicodeText().substr(start_, length_).UTF8();
    return "Note for " + source_->Name();
}

void FootnoteAction::Made(Node* note) {
    made_->note = note;
    if (!note) return;
    NodeLinks links(source_);
    made_->forward.Made(source_, links.CreateLink(FootnoteLink(kForwardLinkName, source_, note,
                                                               start_, length_, true)));
    made_->back.Made(source_, links.CreateLink(FootnoteLink(kBackLinkName, note, source_, start_,
                                                            length_, false)));
}

NoteAction::NoteAction(Node* source, int start, int length)
    : FootnoteAction(source, start, length) {
    if (!source) return;
    parent_ = source->Father();
    if (!parent_) return;
    notesContainer_ = NodeName(parent_).FindChildNamed(NoteContainerName);
    if (!notesContainer_) {
        containerElder_ = parent_->YoungestSon();
        PlaceAfter(source, parent_, containerElder_, containerX_, containerY_);
        notesContainer_ = NodeMaker(parent_).Make(NoteContainerName, parent_, containerElder_,
                                                  containerX_, containerY_);
        containerCreated_ = notesContainer_ != nullptr;
    }
    if (!notesContainer_) return;
    noteElder_ = notesContainer_->YoungestSon();
    PlaceAfter(source, notesContainer_, noteElder_, x_, y_);
}

NoteAction::~NoteAction() {
    // Only the last copy speaks for the action: copies made before the first Redo (the bridge
    // makes one to check that it can) must not hide what the original is about to show.
    if (made_.use_count() != 1 || made_->note || !containerCreated_ || !notesContainer_) return;
    notesContainer_->Hide(true);
}

std::unique_ptr<LAction> NoteAction::Clone() const { return std::make_unique<NoteAction>(*this); }

void NoteAction::RedoSelf() {
    if (!source_ || !notesContainer_) return;
    StChanges batch(parent_);
    if (!made_->note) Made(NodeMaker(source_).Make(NoteName(), notesContainer_, noteElder_, 0, 0));
    if (containerCreated_)
        PutNoteBack(notesContainer_, parent_, containerElder_, containerX_, containerY_);
    if (Node* note = made_->note) {
        PutNoteBack(note, notesContainer_, noteElder_, x_, y_);
        note->Select();
    }
}

void NoteAction::UndoSelf() {
    if (!source_) return;
    StChanges batch(parent_);
    if (Node* note = made_->note) {
        source_->Select();
        note->Hide(true);
    }
    if (containerCreated_ && notesContainer_) notesContainer_->Hide(true);
}

QelvoNoteAction::QelvoNoteAction(Node* source, int start, int length)
    : FootnoteAction(source, start, length) {
    if (!source) return;
    parent_ = source->Father();
    elder_ = source;
    NodePosition(elder_).ChoosePositionNear(x_, y_);
}

QelvoNoteAction::QelvoNoteAction(Node* source, Node* elder, int start, int length)
    : FootnoteAction(source, start, length) {
    if (!source) return;
    parent_ = source;
    elder_ = elder;
    if (elder_) NodePosition(elder_).ChoosePositionNear(x_, y_);
}

std::unique_ptr<LAction> QelvoNoteAction::Clone() const {
    return std::make_unique<QelvoNoteAction>(*this);
}

void QelvoNoteAction::OpenNote() {
    if (made_->note) made_->note->Select();
}

void QelvoNoteAction::RedoSelf() {
    if (!source_ || !parent_) return;
    if (!made_->note) {
        Node* note = nullptr;
        {
            StChanges batch(parent_);
            note = NodeMaker(source_).Make(NoteName(), parent_, elder_, x_, y_);
            parent_->Changed(kChangedChildren);
        }
        Made(note);
    } else {
        StChanges batch(made_->note);
        PutNoteBack(made_->note, parent_, elder_, x_, y_);
    }
    OpenNote();
}

void QelvoNoteAction::UndoSelf() {
    if (Node* note = made_->note) {
        source_->Select();
        note->Hide(true);
    }
}

}  // namespace plx
