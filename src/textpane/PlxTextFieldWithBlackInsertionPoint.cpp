#include "textpane/PlxTextFieldWithBlackInsertionPoint.h"

#include <QFocusEvent>

namespace plx {

QColor PlxTextFieldWithBlackInsertionPoint::InsertionPointColor() const {
    // A line edit draws its caret in the text colour of its palette.
    return palette().color(QPalette::Active, QPalette::Text);
}

void PlxTextFieldWithBlackInsertionPoint::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    QPalette colors = palette();
    if (colors.color(QPalette::Active, QPalette::Text) == Qt::black) return;
    colors.setColor(QPalette::Active, QPalette::Text, Qt::black);
    setPalette(colors);
}

}  // namespace plx
