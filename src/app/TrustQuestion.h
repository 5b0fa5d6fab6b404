#pragma once

// The question the trust gate asks about a document made elsewhere that wants to reach outside
// the program: a dialog over the document's window, modal to that window, naming the file. Only
// Allow allows; closing the dialog or any other answer refuses.
//
// A test installs an answerer, handed the dialog once it is up, that presses one of its buttons
// (AllowButton, RefuseButton) as the user would.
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
    static void SetAnswerer(Answerer answerer);

    // Asks about the document of the file; the trust gate's question.
    static TrustGate::Decision Ask(std::string const& path);

    // The dialog's two answers.
    static QAbstractButton* AllowButton(QMessageBox& dialog);
    static QAbstractButton* RefuseButton(QMessageBox& dialog);
};

}  // namespace plx
