/*
 * Turns what is on the pasteboard into notes by one of two routes, tried in a fixed order: a
 * clipping in the program's own scrap type, then content the importer reads. CanPaste and Import
 * test for the clipping in the same way, so validation and the command agree on that route. In
 * Import each route builds an action for the receiving container; the clipping's is filed for undo
 * here, while the importer's is handed on to ImportInto.
 */
#include "mapinteraction/PlxMapPaste.h"

#include <optional>

#include "editing/NodeCreateAction.h"
#include "editing/NodePasteAction.h"
#include "editing/UndoableLAction.h"
#include "import/ImportManager.h"
#include "mapinteraction/Actionable.h"
#include "mapview/PlxMap.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Pasteboard.h"

namespace plx {

namespace {

// A null controller, or one without a view, counts as not showing a map.
bool ShowsMap(Actionable const* controller) {
    PlxMap* map = controller ? controller->MapView() : nullptr;
    return map && map->IsMap();
}

}  // namespace

PlxMapPaste::PlxMapPaste(platform::Pasteboard const* pasteboard, Hypertext* hypertext)
    : pasteboard_(pasteboard), hypertext_(hypertext) {}

std::string PlxMapPaste::ScrapType() const {
    return hypertext_ ? Hypertext::ScrapType() : std::string();
}

ClippingCode PlxMapPaste::ClippingCodeFor(Hypertext const* target) const {
    // Only this program puts a clipping's source on the pasteboard: another program's clipping
    // has none, and its code is refused.
    std::string const source =
        StringForType(platform::PasteboardItem::kScrapSourceType).value_or(std::string());
    return DocumentTrust::AllowsClipping(source, target) ? ClippingCode::kKept
                                                         : ClippingCode::kRefused;
}

bool PlxMapPaste::CanPaste() const {
    std::string const scrap = ScrapType();
    if (!scrap.empty() && Has(scrap)) return true;
    return ImportManager(this, nullptr, nullptr).CanPaste();
}

bool PlxMapPaste::Import(Actionable* controller, Node* father, Node* elder) {
    platform::AssertMainThread();
    // Must come before ScrapType below: without a document that type is empty, and a clipping
    // would be passed over.
    if (controller) hypertext_ = controller->GetHypertext();
    if (!father) return false;
    bool const onMap = ShowsMap(controller);
    std::optional<SPoint> const at =
        onMap && controller ? controller->MenuPos() : std::optional<SPoint>();
    platform::UndoManager* undo = controller ? controller->UndoManager() : nullptr;

    std::string const scrap = ScrapType();
    // A clipping settles the matter: when it yields no notes the answer is false, and the importer
    // is not tried.
    if (!scrap.empty() && Has(scrap)) {
        std::string const clipping = StringForType(scrap).value_or(std::string());
        // Trust is judged against the receiving container's document, not against hypertext_.
        ClippingCode const code = ClippingCodeFor(father->GetHypertext());
        auto action = onMap ? std::make_unique<NodePasteAction>(clipping, father, elder,
                                                                at.value_or(SPoint()), code)
                            : std::make_unique<NodePasteAction>(clipping, father, elder, code);
        // A clipping that made nothing has nothing to undo.
        if (action->Pasted().empty()) return false;
        UndoableLAction::UndoFor(std::move(action), undo, "Paste");
        return true;
    }

    if (!OffersImportable()) return false;
    // Pictures become adornments only on a map.
    SetAllowAdornments(onMap);
    PlxActorRef actor = controller ? controller->Actor() : PlxActorRef();
    // The position is empty off a map and also on a map without a menu position; both use the form
    // without coordinates. The clipping route instead falls back to a default SPoint on a map.
    auto action =
        at ? std::make_unique<NodeCreateAction>("untitled", father, elder, at->x, at->y, actor)
           : std::make_unique<NodeCreateAction>("untitled", father, elder, actor);
    return ImportInto(controller, std::move(action), father);
}

}  // namespace plx
