#pragma once

// The text tabs of one document window, as its coordinator sees them: selections, text
// refreshes and focus reach the text pane through them. Three tabs: the text pane, the selected
// note's HTML source (HTMLViewController) and its preview (HTMLPreviewController); the two HTML
// tabs are told of the selection only while they are shown, and once more when chosen. The tab
// the user chooses is kept in the map's view state; a tab the view state asks for is chosen
// without being written back.
//
// The tabs are no narrower or wider at the window's divider than the text pane alone: their
// bar gives way (it scrolls) rather than widen the pane, so a narrow text share stays as narrow
// as the pane allows instead of collapsing.
//
// Main thread only.

#include <QPointer>
#include <QTabWidget>

#include <memory>

#include "mapview/IMapWindowParts.h"
#include "textpane/HTMLPreviewController.h"
#include "textpane/HTMLViewController.h"
#include "textpane/TextPaneController.h"

namespace plx {

class PlxTextTabs : public ITextTabs {
public:
    PlxTextTabs(PlxMap* map, platform::UndoManager* undo);
    ~PlxTextTabs() override;

    TextPaneController& Pane() { return *pane_; }
    HTMLViewController* HTMLView() const { return html_.data(); }
    HTMLPreviewController* Preview() const { return preview_.data(); }
    enum class Tab : int { kText = 0, kHTML = 1, kPreview = 2 };
    // The tabs' widget, which the window places; it holds the text pane's view.
    QTabWidget* View() const { return tabs_.data(); }
    Tab CurrentTab() const;

    void UpdateFor(NodeVector const& notes) override;
    void WillChangeSelection() override { pane_->WillChangeSelection(); }
    void UpdateText() override { pane_->UpdateText(); }
    void WillClose() override;
    void Clear() override { pane_->Clear(); }
    void SwitchToTextPane() override;
    // Out of range: the text tab.
    void SelectTextTab(int index) override;
    void SplitViewDidResize() override { pane_->SplitViewDidResize(); }
    bool RulerIsVisible() const override { return pane_->RulerIsVisible(); }
    void ToggleRuler() override { pane_->ToggleRuler(); }
    void FlagsChanged(platform::PEvent const& event) override { pane_->FlagsChanged(event); }
    void HighlightText(std::string const& text) override;
    // An edit not stored yet goes into its note now.
    void CommitEditing() { pane_->CommitEditing(); }

private:
    // Tells the shown HTML tab of the notes.
    void UpdateShownTab(HTMLPreviewController::Update why);

    PlxMap* map_;
    std::unique_ptr<TextPaneController> pane_;
    // Owned by their parent once placed (the tabs by the window); deleted here otherwise.
    QPointer<QTabWidget> tabs_;
    QPointer<HTMLViewController> html_;
    QPointer<HTMLPreviewController> preview_;
    NodeVector notes_;
    // Choosing a tab for the view state, not for the user.
    bool selecting_ = false;
};

}  // namespace plx
