#pragma once

// The Open… panel: a file dialog over the active window that chooses one document file. Made with
// an answerer (a test's, or a later caller that drives the dialog itself), it hands the dialog to
// it once it is up, to answer as the user would: it picks a file and accepts, or rejects. Made
// without one, the user answers.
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
    explicit OpenPanel(Answerer answerer = {});

    // The file chosen; empty when the dialog was cancelled.
    std::string ChooseFile(QWidget* parent) const;

private:
    Answerer answerer_;
};

}  // namespace plx
