#include "textpane/PlxTextTabs.h"

namespace plx {

PlxTextTabs::PlxTextTabs(PlxMap* map, platform::UndoManager* undo)
    : pane_(std::make_unique<TextPaneController>(map, undo)) {}

PlxTextTabs::~PlxTextTabs() { pane_->WillClose(); }

void PlxTextTabs::HighlightText(std::string const& text) {
    if (PlxTextView* view = pane_->TextView()) view->HighlightText(text);
}

}  // namespace plx
