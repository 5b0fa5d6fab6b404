#pragma once

// The Open… panel: a file dialog over the active window that chooses one document file. A test
// (or a later caller that drives the dialog itself) installs an answerer, which is handed the
// dialog once it is up and answers it as the user would: it picks a file and accepts, or
// rejects.
//
// Main thread only.

#include <functional>
#include <string>

class QFileDialog;
class QWidget;

namespace plx {

class OpenPanel {
public:
    using Answerer = std::function<void(QFileDialog& dialog)>;
    // Replaces the answerer; an empty one leaves the dialog to the user.
    static void SetAnswerer(Answerer answerer);

    // The file chosen; empty when the dialog was cancelled.
    static std::string ChooseFile(QWidget* parent);
};

}  // namespace plx
