#pragma once

// The text pane's web links: "webLink:" opens the link popover for the text selection (editing
// the first web link whose anchor the selection touches, else making a new one), and the pane is
// the popover's creator: a confirmed link is made or changed as one "Create Link" step, a parked
// one goes into the window's main parking space, and the undo entries hold the pane weakly, so a
// closed window's pane is never kept alive by them.
//
// Main thread only.

#include <memory>

#include "editing/WebLinkCreator.h"
#include "mapview/WebLinkPopover.h"
#include "model/LinkManager.h"
#include "textpane/PlxTextPaneHelper.h"

namespace plx {

class Link;
class LinkRecord;
class WebLinkController;

class TextPaneLinks : public PlxTextPaneHelper,
                      public WebLinkCreator,
                      public WebLinkAnchored,
                      public std::enable_shared_from_this<TextPaneLinks> {
public:
    using PlxTextPaneHelper::PlxTextPaneHelper;

    // Opens the popover for the selection; answers it (null without a viewed note).
    WebLinkController* WebLink();
    // The record the popover starts from: the first web link from the viewed note whose anchor
    // the selection overlaps, else a new link anchored on the selection.
    LinkRecord RecordForSelection();
    // The web link the open popover edits; null when it makes a new one or the link has gone.
    Link* EditedLink() const;
    // The selection's anchor parked in the window's main parking space.
    void ToParkingSpace();

    // --- WebLinkCreator ---
    // Nothing for null or a record without an address.
    void CreateWebLink(LinkRecord const* record) override;
    void Park(LinkRecord const* record) override;
    void Select(Node* note) override;
    void UpdateText() override { PlxTextPaneHelper::UpdateText(); }
    // --- WebLinkAnchored ---
    QWidget* PopoverAnchor() override { return NearbyView(); }

private:
    // The edited link, by serial: it is found again when the popover confirms.
    LinkManager::Serial edited_ = 0;
};

}  // namespace plx
