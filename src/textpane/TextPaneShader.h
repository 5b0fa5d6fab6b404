#pragma once

// The overlay over the text pane when it has no single note to show: "No selected note", or the
// count of the selected notes.
//
// Main thread only.

#include <QLabel>

namespace plx {

class TextPaneShader : public QLabel {
public:
    explicit TextPaneShader(QWidget* parent = nullptr);
    // Covers `over` and says how many notes are selected.
    void Shade(QWidget* over, int count);
    void Hide();
    static QString Message(int count);
};

}  // namespace plx
