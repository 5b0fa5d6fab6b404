#pragma once

// The question the trust gate asks about a document made elsewhere that wants to reach outside
// the program: a dialog over the document's window, modal to that window, naming the file. Only
// Allow allows; closing the dialog or any other answer refuses.
//
// Made with an answerer (a test's), it hands the dialog to it once it is up, to press one of its
// buttons (AllowButton, RefuseButton) as the user would; made without one, the user answers.
//
// Main thread only.

#include <functional>
#include <string>

#include "action/TrustGate.h"

class QAbstractButton;
class QMessageBox;

namespace plx {

class TrustQuestion {
public:
    using Answerer = std::function<void(QMessageBox& dialog)>;
    explicit TrustQuestion(Answerer answerer = {});

    // Asks about the document of the file.
    TrustGate::Decision Ask(std::string const& path) const;
    // The trust gate's question: this one, asked with a copy of its answerer (the gate may
    // outlive whoever made it).
    TrustGate::Question AsGateQuestion() const;

    // The dialog's two answers.
    static QAbstractButton* AllowButton(QMessageBox& dialog);
    static QAbstractButton* RefuseButton(QMessageBox& dialog);

private:
    Answerer answerer_;
};

}  // namespace plx
