#include "textpane/PlxTextTabs.h"

namespace plx {

PlxTextTabs::PlxTextTabs(PlxMap* map, platform::UndoManager* undo)
    : pane_(std::make_unique<TextPaneController>(map, undo)),
      tabs_(new QTabWidget),
      html_(new HTMLViewController),
      preview_(new HTMLPreviewController) {
    tabs_->setObjectName(QStringLiteral("PlxTextTabs"));
    tabs_->setDocumentMode(true);
    tabs_->setTabPosition(QTabWidget::South);
    // The window shows the text pane itself for now (View() below is the tabs of the HTML
    // source and preview alone): in tabs its width at the divider is not the pane's own.
    tabs_->addTab(html_, QStringLiteral("HTML"));
    tabs_->addTab(preview_, QStringLiteral("Preview"));
    html_->SetUndoManager(undo);
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this] { UpdateShownTab(); });
}

PlxTextTabs::~PlxTextTabs() {
    WillClose();
    if (tabs_ && !tabs_->parent()) {
        // Never placed: the text pane's view goes with its controller, the rest with the tabs.
        QWidget* view = pane_->View();
        if (view && tabs_->isAncestorOf(view)) view->setParent(nullptr);
        delete tabs_.data();
    }
}

void PlxTextTabs::UpdateFor(NodeVector const& notes) {
    notes_ = notes;
    pane_->UpdateFor(notes);
    UpdateShownTab();
}

void PlxTextTabs::UpdateShownTab() {
    QWidget* shown = tabs_ ? tabs_->currentWidget() : nullptr;
    if (!shown) return;
    if (shown == html_) html_->UpdateFor(notes_);
    if (shown == preview_) preview_->UpdateFor(notes_);
}

void PlxTextTabs::WillClose() {
    pane_->WillClose();
    if (html_) html_->WillClose();
    if (preview_) preview_->WillClose();
}

void PlxTextTabs::HighlightText(std::string const& text) {
    if (PlxTextView* view = pane_->TextView()) view->HighlightText(text);
}

}  // namespace plx
