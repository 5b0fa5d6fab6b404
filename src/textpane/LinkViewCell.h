#pragma once

// One row of the link browser and of the map's roadmap lists: the note at the link's other end
// (its name, in the italic alias font for an alias; "(web link)" for a web link, whose tool tip
// is the address), that note's badge and icon, the link's anchor text and its type. Unselected
// rows draw the name and anchor text in grey on white; selected rows in white on the selection.
//
// Main thread only.

#include <QFont>
#include <QWidget>

#include "mapview/ILinkRow.h"

class QLabel;

namespace plx {

class Link;
class Node;
class PlxIconView;

class LinkViewCell : public QWidget, public ILinkRow {
public:
    // Its icon draws with `icons` (empty: none).
    explicit LinkViewCell(QWidget* parent = nullptr, IconPolicyMaker const& icons = {});

    // Shows the link; `inbound` rows name its source, the others its destination.
    void ForLink(Link* link);
    Node* GetNode(Link* link) const;
    void SetInbound(bool inbound) { inbound_ = inbound; }
    bool Inbound() const { return inbound_; }
    // Selected rows are dark: their texts turn white.
    void SetSelectedStyle(bool selected) override;
    bool SelectedStyle() const { return selected_; }

    // --- ILinkRow ---
    QWidget& Widget() override { return *this; }
    void ShowLink(Link* link, bool inbound) override;
    // The maker of the roadmap's rows.
    static std::unique_ptr<ILinkRow> MakeRow(IconPolicyMaker const& icons);

    QLabel* NameField() const { return name_; }
    QLabel* AnchorText() const { return anchorText_; }
    QLabel* LinkType() const { return linkType_; }
    // The other end's badge picture; empty without a badge.
    QLabel* Badge() const { return badge_; }
    PlxIconView* IconView() const { return iconView_; }
    QFont const& NormalFont() const { return normalFont_; }
    QFont const& AliasFont() const { return aliasFont_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* name_ = nullptr;
    QLabel* anchorText_ = nullptr;
    QLabel* linkType_ = nullptr;
    QLabel* badge_ = nullptr;
    PlxIconView* iconView_ = nullptr;
    QFont normalFont_;
    QFont aliasFont_;
    bool inbound_ = false;
    bool selected_ = false;
};

}  // namespace plx
