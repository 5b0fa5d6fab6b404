#pragma once

// Paste, promote and demote.
//
// NodePasteAction puts the notes of a clipping (UTF-8 text of the document format) into a
// container. It pastes when it is built and starts done, so the undo bridge records it without
// performing it again. In a row, the notes stand after the elder 0.5 map units apart; at a point,
// the first lands on the point and the others keep their offsets from it. Either way every note
// the clipping made, those inside the pasted notes too, takes the prototype the clipping names.
// Each pasted note's elder and position after the paste are remembered, and redo puts every note
// back exactly there. A clipping that makes nothing leaves the action not done and empty.
// A clipping whose code is refused (it came from another program or from a document that is not
// allowed to run code) sets no value that holds an action or a command on the notes it makes,
// and one document error, tied to the first pasted note, names what it left out.
//
// NodePromoteAction lifts a note's children to stand after it; NodeDemoteAction makes the
// siblings that follow a note its last children. Both take their notes when built, and undo puts
// each back after its old elder at its old position.

#include <memory>
#include <string>
#include <vector>

#include "graphics/SPoint.h"
#include "editing/LAction.h"
#include "editing/PrototypeMarks.h"
#include "model/NodeVector.h"

namespace plx {

// Whether the clipping's values that hold code are set on the notes it makes.
enum class ClippingCode { kKept, kRefused };

class NodePasteAction : public NodeAction {
public:
    // In a row after the elder. The code a clipping carries is kept unless the caller, who knows
    // where the clipping came from, says otherwise.
    NodePasteAction(std::string const& scrap, Node* parent, Node* elder,
                    ClippingCode code = ClippingCode::kKept);
    // At the point; exactly (0, 0) counts as no point.
    NodePasteAction(std::string const& scrap, Node* parent, Node* elder, SPoint const& point,
                    ClippingCode code = ClippingCode::kKept);

    std::unique_ptr<LAction> Clone() const override;

    // The note's text up to and with its first full stop, question or exclamation mark or line
    // end, trimmed; when that comes after byte 256, up to the first space from byte 256 on, or
    // the first 256 bytes (never cutting a character in two).
    virtual std::string ChooseName(Node const* note) const;

    NodeVector const& Pasted() const { return pasted_; }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    enum class Placement { kRow, kAtPoint };
    void Paste(Placement placement);
    // Where the first note goes when no point was given.
    void ChoosePlace();
    // The note and the notes inside it take the prototypes the clipping names for them.
    void GiveRequestedPrototypes(Node* note);

    Node* parent_ = nullptr;
    Node* elder_ = nullptr;
    double x_ = 0;
    double y_ = 0;
    std::string scrap_;
    ClippingCode code_ = ClippingCode::kKept;
    NodeVector pasted_;
    // Per pasted note: its elder and position after the paste.
    std::vector<Node*> elders_;
    std::vector<SPoint> places_;
    // The prototypes that giving pasted notes their prototypes marked as prototypes.
    PrototypeMarks marks_;
};

// The common part of promote and demote: the notes that move, taken when the action is built,
// with the elder and position each had then.
class NodeShiftAction : public NodeAction {
protected:
    NodeShiftAction(Node* note, std::vector<Node*> moved);

    // Every moved note goes back into the container after its old elder at its old position.
    void PutBack(Node* container) const;

    Node* note_ = nullptr;
    std::vector<Node*> moved_;
    std::vector<Node*> oldElders_;
    std::vector<SPoint> positions_;
};

class NodePromoteAction : public NodeShiftAction {
public:
    explicit NodePromoteAction(Node* note);

    std::unique_ptr<LAction> Clone() const override;

protected:
    void RedoSelf() override;
    void UndoSelf() override;
};

class NodeDemoteAction : public NodeShiftAction {
public:
    explicit NodeDemoteAction(Node* note);

    std::unique_ptr<LAction> Clone() const override;

protected:
    void RedoSelf() override;
    void UndoSelf() override;
};

}  // namespace plx
