/*
 * Replaces a clicked range of a text view with the text of the note that a path names. ForView
 * finds the note, takes its text with the codes substituted, records the visit and then edits the
 * view; if either of the first two steps fails, the text stays as it was. The model lock is held
 * for each of those two steps separately and is released before the edit.
 */
#include "textpane/StretchTextLink.h"

#include <QTextCursor>

#include "export/QNWTextSubstitution.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/Localized.h"
#include "platform/qt/TextDocumentBridge.h"
#include "textpane/PlxTextView.h"

namespace plx {

StretchTextLink::StretchTextLink(std::string path, Substitution substitution)
    : path_(std::move(path)), substitution_(std::move(substitution)) {}

StretchTextLink StretchTextLink::For(std::string path) {
    // Runs under the document's lock (ReplacementTextFor), which the codes' values need.
    return StretchTextLink(std::move(path), [](platform::AttributedString const& text, Node* note) {
        return QNWTextSubstitution(text).Transform(text, note);
    });
}

Node* StretchTextLink::DestinationFor(PlxTextView const& view) const {
    Node* viewing = view.Viewing();
    Hypertext* document = viewing ? viewing->GetHypertext() : nullptr;
    // An empty path never reaches the lookup.
    if (!document || path_.empty()) return nullptr;
    ModelHold hold(document->Lock());
    return HTPath::GetPlain(document->GetRoot(), path_);
}

bool StretchTextLink::ReplacementTextFor(Node* note, platform::AttributedString& text) const {
    if (!note || !NodeFacade(note).Valid()) return false;
    Hypertext* document = note->GetHypertext();
    if (!document) return false;
    ModelHold hold(document->Lock());
    text = NodeText(note).CreateAttributedString();
    if (substitution_) text = substitution_(text, note);
    return true;
}

bool StretchTextLink::ForView(PlxTextView& view, platform::TextRange range) const {
    Node* destination = DestinationFor(view);
    if (!destination) return false;
    // Lives until the function returns, so it spans both the visit and the edit.
    StIgnoreChanges quiet(destination);
    platform::AttributedString replacement;
    if (!ReplacementTextFor(destination, replacement)) return false;
    // The text was taken before this, so whatever the visit changes in the note does not show in
    // what is put in.
    NodeActions(destination).OnVisit();
    view.EditAsUser(
        [&] {
            QTextCursor cursor(view.document());
            // Anchor first, then the end with the anchor kept: a range at 5 of length 4 selects 5
            // to 9 for the insertion to replace.
            cursor.setPosition(int(range.location));
            cursor.setPosition(int(range.End()), QTextCursor::KeepAnchor);
            platform::TextDocumentBridge::Insert(replacement, cursor);
        },
        PlxTextView::Run::kCommand, platform::Localized("Stretch Text"));
    return true;
}

}  // namespace plx
