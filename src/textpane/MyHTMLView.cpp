/*
 * Shows text in a read-only editor, built up piece by piece, each piece in its own colour.
 * PrepareTextPane sets font and margins, Clear empties the pane, and Render appends, so pieces
 * must arrive in reading order.
 */
#include "textpane/MyHTMLView.h"

#include <QFocusEvent>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include "platform/core/MainQueue.h"

namespace plx {

MyHTMLView::MyHTMLView(QWidget* parent)
    : QTextEdit(parent), ReadOnlyTextResponder(static_cast<QTextEdit&>(*this)) {
    setObjectName(QStringLiteral("MyHTMLView"));
    setReadOnly(true);
    setAcceptRichText(false);
    // Must follow setReadOnly, which sets interaction flags of its own; this adds selection by
    // keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void MyHTMLView::PrepareTextPane() {
    QFont font(QStringLiteral("Andale Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFamilies({QStringLiteral("Andale Mono"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono")});
    font.setPointSizeF(11);
    setFont(font);
    document()->setDefaultFont(font);
    setViewportMargins(20, 10, 20, 10);
}

void MyHTMLView::Clear() { clear(); }

void MyHTMLView::Render(RenderedHTMLElement const& piece) {
    platform::AssertMainThread();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block = cursor.blockFormat();
    block.setBottomMargin(kParagraphSpacing);
    block.setLineHeight(100 * kLineSpacing, QTextBlockFormat::ProportionalHeight);
    // Formats the last block before inserting; blocks that newlines in the text create take over
    // the same spacing.
    cursor.setBlockFormat(block);
    QTextCharFormat colour;
    colour.setForeground(
        QColor::fromRgba64(piece.colour.Red(), piece.colour.Green(), piece.colour.Blue()));
    // Inserted as plain text, so markup shows literally instead of being interpreted.
    cursor.insertText(QString::fromStdString(piece.text), colour);
}

void MyHTMLView::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    TookFocus();
}

}  // namespace plx
