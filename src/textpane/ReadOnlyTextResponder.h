#pragma once

// A read-only text view's part in the responder chain: focused, it is its window's first
// responder, answers Copy and Select All on its own text, and passes every other command on to
// the window (Save, the map's commands' keys). Without it the window's first responder stays
// where it was, so Ctrl+A and Ctrl+C there would act on the map's notes. The HTML tab's source
// and the preview tab's page share it.
//
// Main thread only.

#include <QTextEdit>

#include "platform/qt/Responder.h"

namespace plx {

class ReadOnlyTextResponder : public platform::Responder {
public:
    // The view this responder stands for; it outlives the responder (it is usually the same
    // object).
    explicit ReadOnlyTextResponder(QTextEdit& text) : text_(text) {}
    ReadOnlyTextResponder(ReadOnlyTextResponder const&) = delete;
    ReadOnlyTextResponder& operator=(ReadOnlyTextResponder const&) = delete;

    bool AcceptsFirstResponder() const override { return true; }
    bool BecomeFirstResponder() override;
    QWidget* ResponderWidget() override { return &text_; }
    ActionHandler ActionFor(std::string_view name) const override;

protected:
    // From the view's focusInEvent, after Qt's own handling.
    void TookFocus();

private:
    QTextEdit& text_;
};

}  // namespace plx
