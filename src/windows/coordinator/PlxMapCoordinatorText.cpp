/*
 * Passes requests for the text pane to the coordinator's text tabs and to the picker that chooses
 * among them. Both are looked up on each call, because they can be absent, and WillClose makes the
 * coordinator drop the tabs. Two pieces of work run later, notes sent from another thread and the
 * delayed hiding of the picker; each holds only a weak reference to the coordinator's life and
 * finds its target again when it runs. The sign of the picker's position tells whether it is
 * shown, and the document's root note stores the user's choice.
 */
#include "windows/coordinator/PlxMapCoordinatorText.h"

#include <chrono>
#include <memory>

#include "mapview/IMapWindowParts.h"
#include "mapview/PlxMap.h"
#include "model/NodeFinder.h"
#include "model/NodeSettings.h"
#include "platform/core/MainQueue.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx {

void PlxMapCoordinatorText::UpdateFor(NodeVector const& notes) {
    if (platform::IsMainThread()) {
        UpdateOnMainThread(notes);
        return;
    }
    // The helper lives on the main thread: the block finds it again through its coordinator, and
    // does nothing once that has gone.
    std::weak_ptr<PlxMapCoordinator*> const life = CoordinatorLife();
    // The block owns its copy of the list, since the caller's may be gone by the time it runs, and
    // the weak reference does not keep the coordinator alive.
    platform::MainQueue::Get().Async([life, copy = notes] {
        std::shared_ptr<PlxMapCoordinator*> const held = life.lock();
        // Two things are tested: that the life still exists, and that the pointer it holds has not
        // been set to null.
        if (!held || !*held) return;
        if (PlxMapCoordinatorText* text = (*held)->Text()) text->UpdateOnMainThread(copy);
    });
}

void PlxMapCoordinatorText::UpdateOnMainThread(NodeVector const& notes) {
    platform::AssertMainThread();
    ITextTabs* tabs = TextTabs();
    if (!tabs) return;
    Hypertext* hypertext = GetHypertext();
    NodeVector held;
    if (hypertext) {
        // The document is asked at the moment of delivery, as notes may have left it while the
        // block waited in the queue.
        NodeFinder const finder(hypertext);
        for (Node* note : notes)
            if (finder.HasNode(note)) held.push_back(note);
    }
    // An empty list is passed on too, both when no note is left and when there is no document.
    tabs->UpdateFor(held);
}

void PlxMapCoordinatorText::WillChangeSelection() {
    if (ITextTabs* tabs = TextTabs()) tabs->WillChangeSelection();
}

void PlxMapCoordinatorText::UpdateText() {
    if (ITextTabs* tabs = TextTabs()) tabs->UpdateText();
}

void PlxMapCoordinatorText::Highlight(std::string const& text) {
    if (ITextTabs* tabs = TextTabs()) tabs->HighlightText(text);
}

void PlxMapCoordinatorText::SplitViewDidResize() {
    if (ITextTabs* tabs = TextTabs()) tabs->SplitViewDidResize();
}

void PlxMapCoordinatorText::FlagsChanged(platform::PEvent const& event) {
    if (ITextTabs* tabs = TextTabs()) tabs->FlagsChanged(event);
}

bool PlxMapCoordinatorText::RulerIsVisible() const {
    ITextTabs* tabs = TextTabs();
    return tabs && tabs->RulerIsVisible();
}

void PlxMapCoordinatorText::ShowRuler() {
    ITextTabs* tabs = TextTabs();
    // The tabs offer only a toggle, so without this test a second call would hide the ruler again.
    if (tabs && !tabs->RulerIsVisible()) tabs->ToggleRuler();
}

void PlxMapCoordinatorText::WillClose() {
    PlxMapCoordinator* coordinator = Coordinator();
    if (!coordinator) return;
    if (ITextTabs* tabs = coordinator->TextTabs()) tabs->WillClose();
    // The tabs are told to close while the coordinator still has them; only then are they dropped.
    coordinator->UseTextTabs(nullptr);
}

}  // namespace plx

namespace plx {

ITextPanePicker* PlxMapCoordinatorText::TextPanePicker() const {
    PlxMapCoordinator* coordinator = Coordinator();
    return coordinator ? coordinator->TextPanePicker() : nullptr;
}

bool PlxMapCoordinatorText::TextPaneSelectorIsHidden() const {
    ITextPanePicker* picker = TextPanePicker();
    return picker && picker->Position() < 0;
}

void PlxMapCoordinatorText::HideOrShowTextPaneSelector() {
    Node* root = Root();
    // Without a root note there is no stored choice, and the picker is shown.
    bool const hide = root && NodeSettings(root).TextPaneSelectorHidden() != 0;
    if (!hide) {
        if (ITextPanePicker* picker = TextPanePicker()) picker->AnimatePosition(kPickerShown);
        return;
    }
    std::weak_ptr<PlxMapCoordinator*> const life = CoordinatorLife();
    // The delay is in fractional seconds and has to be converted to the clock's own interval. The
    // block captures the coordinator's life rather than this helper, and looks the picker up again
    // when the timer fires.
    pickerTimer_.Start(std::chrono::duration_cast<platform::Clock::Interval>(
                           std::chrono::duration<double>(kHideDelay)),
                       [life] {
                           std::shared_ptr<PlxMapCoordinator*> const held = life.lock();
                           ITextPanePicker* picker =
                               held && *held ? (*held)->TextPanePicker() : nullptr;
                           if (picker) picker->AnimatePosition(kPickerHidden);
                       });
}

void PlxMapCoordinatorText::ToggleTextPaneSelectorVisibility() {
    ITextPanePicker* picker = TextPanePicker();
    if (!picker) return;
    // Read once before the animation starts, because the animation changes the very position this
    // is judged by. A hidden picker moves to 20 and stores 0; a shown one moves to -20 and stores
    // 1.
    bool const hidden = TextPaneSelectorIsHidden();
    picker->AnimatePosition(hidden ? kPickerShown : kPickerHidden);
    if (Node* root = Root()) NodeSettings(root).TextPaneSelectorHidden(hidden ? 0 : 1);
}

void PlxMapCoordinatorText::SelectTextTab() {
    ITextPanePicker* picker = TextPanePicker();
    ITextTabs* tabs = TextTabs();
    // The segment's index is used directly as the tab's index, so both have to keep the same
    // order.
    if (picker && tabs) tabs->SelectTextTab(picker->SelectedSegment());
}

void PlxMapCoordinatorText::DidSelectTextTabAtIndex(int index) {
    if (ITextPanePicker* picker = TextPanePicker()) picker->SetSelectedSegment(index);
}

}  // namespace plx
