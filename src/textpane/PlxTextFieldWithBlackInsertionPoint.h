#pragma once

// A one-line text field whose caret is black once it has the keyboard focus, whatever colours
// the window's style gives its text (the title field sits on the pane's light background).
//
// Main thread only.

#include <QLineEdit>

namespace plx {

class PlxTextFieldWithBlackInsertionPoint : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // The colour the caret is drawn in while the field has the focus.
    QColor InsertionPointColor() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace plx
