#pragma once

// One row of the link browser (and of the map's roadmap lists): the note at the link's other
// end (its name, in italics for an alias; "(web link)" for a web link), its badge, the link's
// anchor text and its type. Selected rows draw their texts in white on the selection.
//
// Main thread only.

#include <QWidget>

class QLabel;

namespace plx {

class Link;
class Node;

class LinkViewCell : public QWidget {
public:
    explicit LinkViewCell(QWidget* parent = nullptr);

    // Shows the link; `inbound` rows name its source, the others its destination.
    void ForLink(Link* link);
    Node* GetNode(Link* link) const;
    void SetInbound(bool inbound) { inbound_ = inbound; }
    bool Inbound() const { return inbound_; }
    // Selected rows are dark: their texts turn white.
    void SetSelectedStyle(bool selected);

    QLabel* NameField() const { return name_; }
    QLabel* AnchorText() const { return anchorText_; }
    QLabel* LinkType() const { return linkType_; }
    QLabel* Badge() const { return badge_; }

private:
    QLabel* name_ = nullptr;
    QLabel* anchorText_ = nullptr;
    QLabel* linkType_ = nullptr;
    QLabel* badge_ = nullptr;
    bool inbound_ = false;
};

}  // namespace plx
