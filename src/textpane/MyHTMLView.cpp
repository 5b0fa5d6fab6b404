#include "textpane/MyHTMLView.h"

#include <QFocusEvent>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include "platform/core/MainQueue.h"

namespace plx {

MyHTMLView::MyHTMLView(QWidget* parent) : QTextEdit(parent) {
    setObjectName(QStringLiteral("MyHTMLView"));
    setReadOnly(true);
    setAcceptRichText(false);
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
    cursor.setBlockFormat(block);
    QTextCharFormat colour;
    colour.setForeground(
        QColor::fromRgba64(piece.colour.Red(), piece.colour.Green(), piece.colour.Blue()));
    cursor.insertText(QString::fromStdString(piece.text), colour);
}

void MyHTMLView::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    // What the source does not answer goes to its window (Save, the map's commands' keys).
    if (!NextResponder()) SetNextResponder(dynamic_cast<platform::Responder*>(window()));
    if (platform::Responder::FirstResponder(window()) != this)
        platform::Responder::MakeFirstResponder(window(), this);
}

bool MyHTMLView::BecomeFirstResponder() {
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    return true;
}

platform::Responder::ActionHandler MyHTMLView::ActionFor(std::string_view name) const {
    auto* self = const_cast<MyHTMLView*>(this);
    if (name == "copy:") return [self](QObject*) { self->copy(); };
    if (name == "selectAll:") return [self](QObject*) { self->selectAll(); };
    return platform::Responder::ActionFor(name);
}

}  // namespace plx
