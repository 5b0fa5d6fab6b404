/*
 * Shows a note's name in a line edit sized to fit, and writes a changed name back to the note.
 * Update fills the field and Fit picks its size, again on each resize while a note is shown.
 * Rename runs when editing finishes and relies on the modified flag, which setText clears, to tell
 * typing from a name that Update put there.
 */
#include "textpane/TextPaneTitle.h"

#include <QFontMetricsF>

#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"

namespace plx {

TextPaneTitle::TextPaneTitle(QWidget* parent) : PlxTextFieldWithBlackInsertionPoint(parent) {
    setObjectName(QStringLiteral("noteTitle"));
    setFrame(false);
    connect(this, &QLineEdit::editingFinished, this, [this] { Rename(); });
}

void TextPaneTitle::Update(Node* note) {
    note_ = note && NodeFacade(note).Valid() ? note : nullptr;
    if (!note_) {
        clear();
        setHidden(true);
        return;
    }
    setHidden(false);
    bool const alias = NodeFacade(note_).IsAlias();
    setText(QString::fromStdString(NodeFacade(note_).DisplayName()));
    setToolTip(alias ? tr("An alias of “%1”").arg(text()) : QString());
    QFont shown = font();
    shown.setItalic(alias);
    setFont(shown);
    setCursorPosition(0);
    Fit();
}

double TextPaneTitle::FittingSize() const {
    // With a width of 208 the room is 200: a name 10 wide per point needs 240 at 24 and fits first
    // at 20. Sizes 24 to 13 are measured; 12 is the answer when none fits.
    double const room = std::max(1, width() - 8);
    QFont probe = font();
    for (double size = kLargest; size > kSmallest; size -= 1.0) {
        probe.setPointSizeF(size);
        if (QFontMetricsF(probe).horizontalAdvance(text()) <= room) return size;
    }
    return kSmallest;
}

void TextPaneTitle::Fit() {
    QFont shown = font();
    shown.setPointSizeF(FittingSize());
    setFont(shown);
    // The field is as tall as its largest name, so the text below does not move as it shrinks.
    QFont largest = shown;
    largest.setPointSizeF(kLargest);
    setFixedHeight(int(QFontMetricsF(largest).height()) + 8);
}

void TextPaneTitle::resizeEvent(QResizeEvent* event) {
    PlxTextFieldWithBlackInsertionPoint::resizeEvent(event);
    if (note_) Fit();
}

void TextPaneTitle::Rename() {
    if (!note_ || !isModified()) return;
    // Return and a later loss of focus both end editing, so the flag is dropped to keep one change
    // from being handled twice.
    setModified(false);
    std::string const name = text().toStdString();
    if (name.empty() || name == NodeFacade(note_).DisplayName()) return;
    NodeText(note_).SetName(name);
    NodeFacade(note_).DocumentHasChanged();
}

}  // namespace plx
