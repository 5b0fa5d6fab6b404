/*
 * Sets up one result row as either a heading or a note, with ForNode choosing the look and SetText
 * the words. ForNode leaves the old text in place, so a row given another note needs both calls.
 */
#include "app/PlxFindViewCell.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/FindGradient.h"
#include "drawing/paint/PlatformFont.h"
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
    // Replaces the 12 passed to Make, which here serves only to pick the family and the italic.
    font.setPointSizeF(isGroup_ ? kGroupPoints : kNotePoints);
    textField_->setFont(font);
    setToolTip(note ? QString::fromStdString(NodeFacade(note).GetString("Path")) : QString());
    update();
}

void PlxFindViewCell::SetText(std::string const& text) {
    textField_->setText(QString::fromStdString(text));
}

// Qt paints child widgets after their parent, so the label's text lands on top of the gradient.
void PlxFindViewCell::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!isGroup_) return;
    FillFindGradient(*this, PColor::Gray(1), PColor::Gray(4));
}

}  // namespace plx
