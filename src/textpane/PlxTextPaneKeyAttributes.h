#pragma once

// The text pane's key attributes: the viewed note's `KeyAttributes`, one row each, edited in the
// widgets' attribute table (KeyAttributesView), hidden while the note has none.
//
// Main thread only.

#include <QPointer>

#include "widgets/AttributeView.h"

namespace plx {

class TextPaneController;

class KeyAttributesView : public AttributeView {
public:
    using AttributeView::AttributeView;
    // The rows a table shows at most; the rest scroll.
    static constexpr int kMostRowsShown = 15;
    // The height that shows every row, up to kMostRowsShown of them.
    int WantedHeight();
};

class PlxTextPaneKeyAttributes : public AttributeViewHolder {
public:
    PlxTextPaneKeyAttributes(TextPaneController& controller, KeyAttributesView* table);

    Node* Viewing() const override;
    ArgList Attributes() const override;
    bool HasKeyAttributes() const override { return true; }
    // The viewed note changed, or its values.
    void Update();

private:
    TextPaneController& controller_;
    QPointer<KeyAttributesView> table_;
};

}  // namespace plx
