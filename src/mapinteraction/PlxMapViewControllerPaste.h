#pragma once

// The paste command ("paste:"): the general pasteboard's notes or content go into the container
// the view shows: on a map at the last clicked point, elsewhere after the selected note in its
// container. A clipping of copied notes is undone as "Paste", anything imported as "Create
// note"; a pasteboard with nothing importable changes nothing. With the root selected, the notes
// go into the root.
//
// Main thread only.

#include <string_view>

#include "mapinteraction/PlxMapViewControllerAction.h"

namespace plx {

namespace platform {
class Pasteboard;
}

class PlxMapViewControllerPaste : public PlxMapViewControllerAction {
public:
    static constexpr std::string_view kSelector = "paste:";
    using PlxMapViewControllerAction::PlxMapViewControllerAction;

    std::string_view SelectorString() const override { return kSelector; }
    // Enabled when there is a destination and the pasteboard holds a clipping or anything the
    // importer reads.
    bool ValidateMenuItem(QAction* item) override;
    void Do(QObject* sender) override;

    // The view's container; outside a map the selected note's container, when that lies inside
    // the view's container. Null without a container shown.
    Node* DestinationContainer() const;
    // The pasteboard read instead of the general one (tests); null goes back to the general one.
    void SetPasteboard(platform::Pasteboard const* pasteboard) { pasteboard_ = pasteboard; }

private:
    platform::Pasteboard const* Pasteboard() const;

    platform::Pasteboard const* pasteboard_ = nullptr;
};

}  // namespace plx
