#include "textpane/PlxTextTabs.h"

#include <QTabBar>

#include "mapview/PlxMap.h"

namespace plx {

namespace {

// As wide as the text pane at the divider: the pane's own narrowest and natural widths, the bar's
// height below them.
class TextTabsView : public QTabWidget {
public:
    QSize minimumSizeHint() const override { return Fitted(QTabWidget::minimumSizeHint(), true); }
    QSize sizeHint() const override { return Fitted(QTabWidget::sizeHint(), false); }

private:
    QSize Fitted(QSize own, bool minimum) const {
        QWidget const* text = widget(0);
        if (!text) return own;
        QSize const pane = minimum ? text->minimumSizeHint() : text->sizeHint();
        int const bar = tabBar()->isVisibleTo(this) ? tabBar()->sizeHint().height() : 0;
        return QSize(pane.width(), std::max(own.height(), pane.height() + bar));
    }
};

}  // namespace

PlxTextTabs::PlxTextTabs(PlxMap* map, platform::UndoManager* undo)
    : map_(map),
      pane_(std::make_unique<TextPaneController>(map, undo)),
      tabs_(new TextTabsView),
      html_(new HTMLViewController),
      preview_(new HTMLPreviewController) {
    tabs_->setObjectName(QStringLiteral("PlxTextTabs"));
    tabs_->setDocumentMode(true);
    tabs_->setTabPosition(QTabWidget::South);
    // A bar wider than the pane scrolls: the pane's width is the text's, not the bar's.
    tabs_->tabBar()->setUsesScrollButtons(true);
    tabs_->tabBar()->setElideMode(Qt::ElideRight);
    tabs_->tabBar()->setExpanding(false);
    tabs_->addTab(pane_->View(), QStringLiteral("Text"));
    tabs_->addTab(html_, QStringLiteral("HTML"));
    tabs_->addTab(preview_, QStringLiteral("Preview"));
    html_->SetUndoManager(undo);
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int index) {
        if (!selecting_ && map_) map_->WillSetTextTabPane(index);
        UpdateShownTab(HTMLPreviewController::Update::kShown);
    });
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

PlxTextTabs::Tab PlxTextTabs::CurrentTab() const {
    return tabs_ ? Tab(std::max(0, tabs_->currentIndex())) : Tab::kText;
}

void PlxTextTabs::SelectTextTab(int index) {
    if (!tabs_) return;
    if (index < 0 || index >= tabs_->count()) index = static_cast<int>(Tab::kText);
    bool const was = selecting_;
    selecting_ = true;
    tabs_->setCurrentIndex(index);
    selecting_ = was;
}

void PlxTextTabs::SwitchToTextPane() {
    // As if the user chose it: the view state keeps the text tab.
    if (tabs_) tabs_->setCurrentIndex(static_cast<int>(Tab::kText));
    pane_->SwitchToTextPane();
}

void PlxTextTabs::UpdateFor(NodeVector const& notes) {
    notes_ = notes;
    pane_->UpdateFor(notes);
    UpdateShownTab(HTMLPreviewController::Update::kSelection);
}

void PlxTextTabs::UpdateShownTab(HTMLPreviewController::Update why) {
    QWidget* shown = tabs_ ? tabs_->currentWidget() : nullptr;
    if (!shown) return;
    if (shown == html_) html_->UpdateFor(notes_);
    if (shown == preview_) preview_->UpdateFor(notes_, why);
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
