#include "app/PlxFindViewCell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"
#include "graphics/PColor.h"
#include "model/NodeFacade.h"

namespace plx {

PlxFindViewCell::PlxFindViewCell(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    textField_ = new QLabel(this);
    textField_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textField_->setForegroundRole(QPalette::WindowText);
    row->addWidget(textField_);
}

void PlxFindViewCell::ForNode(Node* note) {
    node_ = note;
    isGroup_ = note == nullptr;
    bool const alias = note && NodeFacade(note).IsAlias();
    QFont font = PlatformFont::Make("HelveticaNeue", 12, false, alias)->font;
    font.setPointSizeF(isGroup_ ? kGroupPoints : kNotePoints);
    textField_->setFont(font);
    setToolTip(note ? QString::fromStdString(NodeFacade(note).GetString("Path")) : QString());
    update();
}

void PlxFindViewCell::SetText(std::string const& text) {
    textField_->setText(QString::fromStdString(text));
}

void PlxFindViewCell::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!isGroup_) return;
    QPainter painter(this);
    QRectF const bounds = rect();
    QLinearGradient gradient(QPointF(bounds.center().x(), bounds.top()),
                             QPointF(bounds.center().x(), bounds.bottom()));
    gradient.setColorAt(0, ToQColor(PColor::Gray(1), 1.0));
    gradient.setColorAt(1, ToQColor(PColor::Gray(4), 1.0));
    painter.fillRect(bounds, gradient);
}

}  // namespace plx
