#include "textpane/LinkViewCell.h"

#include <QGridLayout>
#include <QLabel>

#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

LinkViewCell::LinkViewCell(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(0);
    badge_ = new QLabel(this);
    badge_->setFixedSize(16, 16);
    name_ = new QLabel(this);
    anchorText_ = new QLabel(this);
    linkType_ = new QLabel(this);
    linkType_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont small = anchorText_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    anchorText_->setFont(small);
    linkType_->setFont(small);
    grid->addWidget(badge_, 0, 0, 2, 1);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(linkType_, 0, 2);
    grid->addWidget(anchorText_, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    SetSelectedStyle(false);
}

Node* LinkViewCell::GetNode(Link* link) const {
    if (!link) return nullptr;
    return inbound_ ? link->SourceNode() : link->DestNode();
}

void LinkViewCell::ForLink(Link* link) {
    if (!link) {
        name_->clear();
        return;
    }
    Node* other = GetNode(link);
    NodeFacade const facade(other);
    QFont font = name_->font();
    if (!inbound_ && link->IsWebLink()) {
        name_->setText(tr("(web link)"));
        name_->setToolTip(QString::fromStdString(NodeFacade(link->SourceNode()).GetString("URL")));
    } else {
        name_->setText(QString::fromStdString(facade.DisplayName()));
        name_->setToolTip(QString::fromStdString(facade.GetString("Path")));
        font.setItalic(facade.IsAlias());
        name_->setFont(font);
    }
    anchorText_->setText(QString::fromStdString(link->AnchorText()));
    linkType_->setText(QString::fromStdString(link->Name()));
    // The badge's picture is drawn by the map; the row names it.
    std::string const badge = facade.Valid() ? facade.GetString("Badge") : std::string();
    badge_->setToolTip(QString::fromStdString(badge));
}

void LinkViewCell::SetSelectedStyle(bool selected) {
    QPalette palette = name_->palette();
    QColor const ink = selected ? QColor(255, 255, 255) : QColor::fromRgbF(0.4f, 0.4f, 0.4f);
    palette.setColor(QPalette::WindowText, ink);
    name_->setPalette(palette);
    anchorText_->setPalette(palette);
}

}  // namespace plx
