/*
 * Turns the text selection into a link record, opens the link popover on it and carries out what
 * the popover sends back. RecordForSelection also keeps in edited_ the serial of the link it
 * found; CreateWebLink later looks that serial up through EditedLink to choose between changing
 * that link and making a new one. So edited_ joins the two halves: RecordForSelection sets it
 * afresh, and CreateWebLink clears it once the action is built.
 */
#include "textpane/TextPaneLinks.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "editing/CreateLinkAction.h"
#include "editing/LinkEditAction.h"
#include "editing/UndoableLAction.h"
#include "mapview/IMapCoordinator.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/LinkRecord.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/TextSpan.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "textpane/PlxTextView.h"
#include "textpane/TextPaneController.h"
#include "textpane/WebLinkController.h"

namespace plx {

namespace {

// The selection as a link anchor (32-bit, as links store it).
TextSpan SelectionSpan(PlxTextView const& view) {
    platform::TextRange const selection = view.SelectionRange();
    constexpr size_t kWidest = std::numeric_limits<int32_t>::max();
    // Start and length are each cut to 2147483647 before the casts, so a larger value cannot wrap
    // to a negative start.
    return TextSpan(int32_t(std::min(selection.location, kWidest)),
                    uint32_t(std::min(selection.length, kWidest)), false);
}

}  // namespace

LinkRecord TextPaneLinks::RecordForSelection() {
    // Cleared before the early return, so a failed call leaves no link from an earlier popover to
    // be edited.
    edited_ = LinkManager::kNoSerial;
    Node* note = Viewing();
    PlxTextView* view = TextView();
    if (!note || !view) return LinkRecord();
    TextSpan const selection = SelectionSpan(*view);
    LinkRecord record(note, selection.Start(), int(selection.Length()), SRect());
    Hypertext* document = note->GetHypertext();
    std::unique_ptr<ModelHold> hold;
    // Held while the links are walked and until the returned record has been built from the link.
    if (document) hold = std::make_unique<ModelHold>(document->Lock());
    NodeLinks const links(note);
    for (Link* link : links.OutboundLinks().ListWebLinksFrom(note, false)) {
        // A negative stored length counts as 0; cast directly, -1 would become an anchor of
        // 4294967295 characters.
        TextSpan const anchor(link->GetSourceStart(),
                              uint32_t(std::max(0, link->GetSourceLength())), false);
        if (!anchor.Overlaps(selection)) continue;
        LinkManager* manager = links.Links();
        edited_ = manager ? manager->SerialOf(link) : LinkManager::kNoSerial;
        return LinkRecord(link);
    }
    return record;
}

Link* TextPaneLinks::EditedLink() const {
    Node* note = Viewing();
    LinkManager* manager = note ? NodeLinks(note).Links() : nullptr;
    if (!manager || edited_ == LinkManager::kNoSerial) return nullptr;
    Link* link = manager->FindLink(edited_);
    // A link of another note (or one that stopped being a web link) is not this pane's to edit.
    return link && link->SourceNode() == note && link->IsWebLink() ? link : nullptr;
}

WebLinkController* TextPaneLinks::WebLink() {
    platform::AssertMainThread();
    if (!Viewing() || !TextView()) return nullptr;
    LinkRecord const record = RecordForSelection();
    // The pane must be owned by a shared_ptr: otherwise weak_from_this is empty and Open answers
    // null.
    return WebLinkController::Open(weak_from_this(), record, UndoManager(), true);
}

void TextPaneLinks::CreateWebLink(LinkRecord const* record) {
    platform::AssertMainThread();
    // A pane closed while its popover was open makes nothing.
    if (!record || record->url.empty() || !Controller()) return;
    // Looked up before edited_ is cleared below; a link deleted while the popover was open gives
    // null, and the record then makes a new link.
    Link* edited = EditedLink();
    std::unique_ptr<LAction> action;
    if (edited)
        action = std::make_unique<LinkEditAction>(edited, *record, weak_from_this());
    else
        action = std::make_unique<CreateLinkAction>(*record, weak_from_this());
    edited_ = LinkManager::kNoSerial;
    UndoableLAction::UndoFor(std::move(action), UndoManager(), platform::Localized("Create Link"));
    // Comes after the action, and asks for the view and the note again, since either may have
    // changed while the popover was open.
    if (PlxTextView* view = TextView(); view && Viewing()) view->AddLinksFor(Viewing());
}

void TextPaneLinks::Park(LinkRecord const* record) {
    if (!record) return;
    PlxMap* map = MapView();
    IMapViewController* controller = map ? map->ViewController() : nullptr;
    if (IMapCoordinator* coordinator = controller ? controller->Coordinator() : nullptr)
        coordinator->Park(record);
}

void TextPaneLinks::ToParkingSpace() {
    Node* note = Viewing();
    PlxTextView* view = TextView();
    if (!note || !view) return;
    TextSpan const selection = SelectionSpan(*view);
    LinkRecord record(note, selection.Start(), int(selection.Length()), SRect());
    // A parked record carries no address, the same rule the popover's own Park follows.
    record.url.clear();
    Park(&record);
}

void TextPaneLinks::Select(Node* note) {
    if (PlxMap* map = MapView()) map->Selector().Select(note);
}

}  // namespace plx
