#include "textpane/TextPaneShader.h"

namespace plx {

TextPaneShader::TextPaneShader(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("textPaneShader"));
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(236, 236, 236));
    colors.setColor(QPalette::WindowText, QColor(110, 110, 110));
    setPalette(colors);
    QFont shown = font();
    shown.setPointSizeF(15);
    setFont(shown);
    setHidden(true);
}

QString TextPaneShader::Message(int count) {
    if (count <= 0) return tr("No selected note");
    return tr("%1 selected notes").arg(count);
}

void TextPaneShader::Shade(QWidget* over, int count) {
    setText(Message(count));
    if (over) setGeometry(over->geometry());
    setHidden(false);
    raise();
}

void TextPaneShader::Hide() { setHidden(true); }

}  // namespace plx
