/*
 * Decides what a typed quote or hyphen turns into, and when the text view may make the change.
 * Substitute keeps no state and works from the text before the caret alone; Update switches the
 * view's substitution on or off from the viewed note. The menu command flips the note's value and
 * then calls Update, so the view follows at once.
 */
#include "textpane/PlxTextPaneSmartQuotes.h"

#include <QAction>

#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/qt/Responder.h"
#include "textpane/PlxTextView.h"

namespace plx {

namespace {

bool Viewable(Node* note) { return note && NodeFacade(note).Valid(); }

// A quote after these opens; after anything else it closes.
bool Opens(std::u16string_view before) {
    if (before.empty()) return true;
    switch (before.back()) {
        case u' ':
        case u'\t':
        case u'\n':
        case u'\r':
        case u'\u00A0':
        case u'\u2028':
        case u'\u2029':
        case u'(':
        case u'[':
        case u'{':
        case u'<':
        case u'\u201C':
        case u'\u2018':
        case u'\u2014':
        case u'\u2013':
        case u'-':
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<PlxTextPaneSmartQuotes::Substitution> PlxTextPaneSmartQuotes::Substitute(
    std::u16string_view before, char16_t typed, bool quotes, bool dashes) {
    // A double quote typed after "say " opens and after "say" closes; the apostrophe in "it's"
    // follows a letter and so takes the closing form.
    if (quotes && typed == u'"') return Substitution{0, {Opens(before) ? u'\u201C' : u'\u201D'}};
    if (quotes && typed == u'\'') return Substitution{0, {Opens(before) ? u'\u2018' : u'\u2019'}};
    // A hyphen typed after "a-" replaces one character and gives "a—"; a further hyphen then
    // follows a dash, not a hyphen, and goes in as typed.
    if (dashes && typed == u'-' && !before.empty() && before.back() == u'-')
        return Substitution{1, u"\u2014"};
    return std::nullopt;
}

void PlxTextPaneSmartQuotes::Update() {
    PlxTextView* view = TextView();
    if (!view) return;
    Node* note = Viewing();
    // The one value drives both quotes and dashes.
    bool const on = Viewable(note) && !NodeFacade(note).IsTemplate() &&
                    NodeFacade(note).GetBoolean("SmartQuotes");
    view->SetAutomaticSubstitution(on, on);
}

void PlxTextPaneSmartQuotes::SmartQuotes() {
    Node* note = Viewing();
    if (!Viewable(note)) return;
    NodeFacade(note).ToggleBoolean("SmartQuotes");
    Update();
}

bool PlxTextPaneSmartQuotes::ValidateMenuItem(QAction& item) const {
    if (platform::Responder::ActionName(item) != "smartQuotes:") return false;
    Node* note = Viewing();
    bool const on = Viewable(note) && NodeFacade(note).GetBoolean("SmartQuotes");
    item.setCheckable(true);
    item.setChecked(on);
    return note != nullptr;
}

}  // namespace plx
