/*
 * Keeps Qt's keyboard focus and the responder chain's first responder in step; each side checks
 * the other's state first, so the two do not call each other endlessly.
 */
#include "textpane/ReadOnlyTextResponder.h"

#include "platform/core/MainQueue.h"

namespace plx {

void ReadOnlyTextResponder::TookFocus() {
    platform::AssertMainThread();
    QWidget* window = text_.window();
    // A next responder set earlier is kept; otherwise unanswered commands go to the top-level
    // window, if it is a responder.
    if (!NextResponder()) SetNextResponder(dynamic_cast<platform::Responder*>(window));
    if (platform::Responder::FirstResponder(window) != this)
        platform::Responder::MakeFirstResponder(window, this);
}

bool ReadOnlyTextResponder::BecomeFirstResponder() {
    if (!text_.hasFocus()) text_.setFocus(Qt::OtherFocusReason);
    return true;
}

platform::Responder::ActionHandler ReadOnlyTextResponder::ActionFor(std::string_view name) const {
    QTextEdit* text = &text_;
    if (name == "copy:") return [text](QObject*) { text->copy(); };
    if (name == "selectAll:") return [text](QObject*) { text->selectAll(); };
    return platform::Responder::ActionFor(name);
}

}  // namespace plx
