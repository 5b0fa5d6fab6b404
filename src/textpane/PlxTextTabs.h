#pragma once

// The text tabs of one document window, as its coordinator sees them: selections, text
// refreshes and focus reach the text pane through them. Only the text pane is built; the HTML
// view and preview tabs are not, and choosing them keeps the text pane.
//
// Main thread only.

#include <memory>

#include "mapview/IMapWindowParts.h"
#include "textpane/TextPaneController.h"

namespace plx {

class PlxTextTabs : public ITextTabs {
public:
    PlxTextTabs(PlxMap* map, platform::UndoManager* undo);
    ~PlxTextTabs() override;

    TextPaneController& Pane() { return *pane_; }

    void UpdateFor(NodeVector const& notes) override { pane_->UpdateFor(notes); }
    void WillChangeSelection() override { pane_->WillChangeSelection(); }
    void UpdateText() override { pane_->UpdateText(); }
    void WillClose() override { pane_->WillClose(); }
    void Clear() override { pane_->Clear(); }
    void SwitchToTextPane() override { pane_->SwitchToTextPane(); }
    void SplitViewDidResize() override { pane_->SplitViewDidResize(); }
    bool RulerIsVisible() const override { return pane_->RulerIsVisible(); }
    void ToggleRuler() override { pane_->ToggleRuler(); }
    void FlagsChanged(platform::PEvent const& event) override { pane_->FlagsChanged(event); }
    void HighlightText(std::string const& text) override;
    // An edit not stored yet goes into its note now.
    void CommitEditing() { pane_->CommitEditing(); }

private:
    std::unique_ptr<TextPaneController> pane_;
};

}  // namespace plx
