#pragma once

// The HTML pane's source text: read-only, in a fixed-pitch font, each piece of the exported page
// in its element's colour. Focused, it is its window's first responder: Copy and Select All
// act on the source, other commands go on to the window (ReadOnlyTextResponder).
//
// Main thread only.

#include <QTextEdit>

#include "export/ExportedHTML.h"
#include "textpane/ReadOnlyTextResponder.h"

namespace plx {

class MyHTMLView : public QTextEdit, public HTMLRenderTarget, public ReadOnlyTextResponder {
public:
    static constexpr double kParagraphSpacing = 6;
    static constexpr double kLineSpacing = 1;

    explicit MyHTMLView(QWidget* parent = nullptr);

    // Font "Andale Mono" (or its stand-in) at 11 points, the text 20 points in and 10 down.
    void PrepareTextPane();
    void Clear();
    // Appends the piece at the end in its colour.
    void Render(RenderedHTMLElement const& piece) override;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace plx
