#pragma once

// Makes a link from a link record (the text pane, the parking space, the link tracker). The link
// is held by its serial: undo deletes only the link this action made, and a redo after an undo
// gives the new link the old serial back, so later entries that name it find it, and its old
// place in the document's link order. Undoing a prototype link also gives the source back the
// "IsPrototype" it had before the link marked it, and the destination its former prototype link.

#include <string>

#include "graphics/SRect.h"
#include "editing/HeldLink.h"
#include "editing/LAction.h"
#include "editing/WebLinkCreator.h"
#include "model/LinkStyle.h"

namespace plx {

class LinkRecord;

class CreateLinkAction : public NodeAction {
public:
    CreateLinkAction(LinkRecord const& record, WebLinkCreatorRef creator);

    std::unique_ptr<LAction> Clone() const override;

    virtual void CanSelect(bool can) { canSelect_ = can; }
    // A destination note, a link made, selecting allowed, no web link, and the destination's
    // document asks for it (AfterLinkingSelect 2).
    virtual bool ShouldSelectDestination() const;
    // The link made by the last Redo; null before, after Undo, or when it has gone.
    Link* GetLink() const { return link_.Get(source_); }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::string name_;
    std::string guard_;
    std::string url_;
    std::string target_;
    std::string title_;
    std::string cssClass_;
    Node* source_ = nullptr;
    Node* destination_ = nullptr;
    int32_t sourceStart_ = -1;
    int32_t sourceLength_ = 0;
    int32_t destStart_ = -1;
    int32_t destLength_ = 0;
    SRect rect_;
    LinkStyle style_;
    bool canSelect_ = true;
    // In effect between a Redo and the next Undo; the serial is kept across them.
    bool made_ = false;
    HeldLink link_;
    // The link's 1-based place in the link order when the last Undo took it away; 0 before.
    uint32_t priority_ = 0;
    WebLinkCreatorRef creator_;
};

}  // namespace plx
