/*
 * Lays out one row for a link and fills it from the note at the link's other end. The child
 * widgets are made once, and ForLink replaces their contents each time, so a row can be used again
 * for another link. The direction must be set before the link is shown, because GetNode picks the
 * end by it. SetSelectedStyle sets the inks and the flag by which paintEvent leaves the background
 * out.
 */
#include "textpane/LinkViewCell.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "drawing/paint/PNGImage.h"
#include "drawing/paint/PlatformFont.h"
#include "mapdraw/PlxIconView.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

namespace {

constexpr int kBadgeSize = 16;
constexpr double kNameSize = 13.0;

QFont CellFont(bool italic, double size) {
    // The pixel size replaces whatever size the font was made with, so the text is measured in
    // whole pixels; a fraction is cut off.
    QFont font = PlatformFont::Make("HelveticaNeue", size, false, italic)->font;
    font.setPixelSize(int(size));
    return font;
}

}  // namespace

LinkViewCell::LinkViewCell(QWidget* parent, IconPolicyMaker const& icons)
    : QWidget(parent),
      normalFont_(CellFont(false, kNameSize)),
      aliasFont_(CellFont(true, kNameSize)) {
    setObjectName(QStringLiteral("LinkView"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    iconView_ = new PlxIconView(QRectF(0, 0, kBadgeSize, kBadgeSize), this, icons);
    iconView_->setFixedSize(kBadgeSize, kBadgeSize);
    badge_ = new QLabel(this);
    badge_->setFixedSize(kBadgeSize, kBadgeSize);
    name_ = new QLabel(this);
    name_->setFont(normalFont_);
    anchorText_ = new QLabel(this);
    linkType_ = new QLabel(this);
    linkType_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont const small = CellFont(false, 11.0);
    anchorText_->setFont(small);
    linkType_->setFont(small);
    grid->addWidget(iconView_, 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(badge_, 0, 2);
    grid->addWidget(linkType_, 0, 3);
    // The anchor text runs under the name, the badge and the type, beside the icon's column.
    grid->addWidget(anchorText_, 1, 1, 1, 3);
    // Spare width goes to the name, which pushes the badge and the type to the right.
    grid->setColumnStretch(1, 1);
    SetSelectedStyle(false);
}

std::unique_ptr<ILinkRow> LinkViewCell::MakeRow(IconPolicyMaker const& icons) {
    // Made without a parent, so the returned pointer is the row's only owner until someone hands
    // it on.
    return std::make_unique<LinkViewCell>(nullptr, icons);
}

Node* LinkViewCell::GetNode(Link* link) const {
    if (!link) return nullptr;
    return inbound_ ? link->SourceNode() : link->DestNode();
}

void LinkViewCell::ShowLink(Link* link, bool inbound) {
    // Must come first: ForLink reads the direction to choose which end to name.
    SetInbound(inbound);
    ForLink(link);
}

void LinkViewCell::ForLink(Link* link) {
    if (!link) {
        name_->clear();
        anchorText_->clear();
        linkType_->clear();
        badge_->clear();
        iconView_->SetNode(nullptr);
        return;
    }
    // Only an outbound web link lacks a note to name. Seen from the other end it names its source
    // note like other links.
    if (!inbound_ && link->IsWebLink()) {
        name_->setText(tr("(web link)"));
        name_->setToolTip(QString::fromStdString(NodeFacade(link->SourceNode()).GetString("URL")));
    } else {
        NodeFacade const end(GetNode(link));
        name_->setText(QString::fromStdString(end.DisplayName()));
        name_->setToolTip(QString::fromStdString(end.GetString("Path")));
        name_->setFont(end.IsAlias() ? aliasFont_ : normalFont_);
    }
    anchorText_->setText(QString::fromStdString(link->AnchorText()));
    linkType_->setText(QString::fromStdString(link->Name()));
    Node* other = GetNode(link);
    NodeFacade const facade(other);
    // A missing or invalid note gives an empty badge name, so the picture is left out.
    std::string const badge = other && facade.Valid() ? facade.GetString("Badge") : std::string();
    // Cleared before the lookup, so that a row used again does not keep the former picture when
    // the badge is empty, unknown or without a thumbnail.
    badge_->clear();
    badge_->setToolTip(QString::fromStdString(badge));
    if (!badge.empty()) {
        if (PNGBadge* image = PNGBadge::Get(badge)) {
            if (std::unique_ptr<QImage> thumbnail = image->CreateThumbnail())
                badge_->setPixmap(QPixmap::fromImage(*thumbnail));
        }
    }
    iconView_->SetNode(other);
    iconView_->update();
}

void LinkViewCell::SetSelectedStyle(bool selected) {
    selected_ = selected;
    // The palette is a copy, so it has to be set back on the labels. Only the name and the anchor
    // text take the ink.
    QPalette palette = name_->palette();
    QColor const ink = selected ? QColor(255, 255, 255) : QColor::fromRgbF(0.4f, 0.4f, 0.4f);
    palette.setColor(QPalette::WindowText, ink);
    name_->setPalette(palette);
    anchorText_->setPalette(palette);
    update();
}

void LinkViewCell::paintEvent(QPaintEvent*) {
    // An unselected row is white; a selected one lets the table's selection show through.
    if (selected_) return;
    QPainter(this).fillRect(rect(), Qt::white);
}

}  // namespace plx
