/*
 * Relays progress from the exporting code to a bar known only through a weak pointer in
 * mutex-guarded state. The calls lock that state just long enough to copy the pointer and talk to
 * the bar with the mutex released. Close posts work that captures the shared state, so it needs no
 * live indicator.
 */
#include "foundation/ExportProgressIndicator.h"

#include "platform/core/MainQueue.h"

namespace plx {

ExportProgressIndicator::ExportProgressIndicator(std::shared_ptr<ProgressBarView> const& view)
    : state_(std::make_shared<State>()) {
    state_->view = view;
}

ExportProgressIndicator::~ExportProgressIndicator() = default;

std::shared_ptr<ProgressBarView> ExportProgressIndicator::View() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->view.lock();
}

void ExportProgressIndicator::Use(std::shared_ptr<ProgressBarView> const& view) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->view = view;
}

void ExportProgressIndicator::Initialize(std::string const& /*label*/, double /*first*/,
                                         double max) {
    // Sync runs at once on the main thread and waits from any other.
    platform::MainQueue::Get().Sync([this, max] {
        SetMax(max);
        Show();
    });
}

void ExportProgressIndicator::Update(std::string const& label, double value) {
    // The strong pointer keeps the bar alive until the call returns, even if its other owners let
    // go meanwhile.
    if (auto view = View()) view->Update(label, value);
}

void ExportProgressIndicator::Close() {
    std::weak_ptr<ProgressBarView> closing;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        closing = state_->view;
    }
    platform::MainQueue::Get().Async([state = state_, closing] {
        if (auto view = closing.lock()) view->Hide();
        std::lock_guard<std::mutex> lock(state->mutex);
        // A bar put to use after Close stays in use.
        bool same = !closing.owner_before(state->view) && !state->view.owner_before(closing);
        // Comparing ownership tells bars apart even after they have expired, when lock() would
        // give null for both.
        if (same) state->view.reset();
    });
}

void ExportProgressIndicator::SetMax(double max) {
    if (auto view = View()) view->SetMax(max);
}

void ExportProgressIndicator::Show() {
    if (auto view = View()) view->Show();
}

void ExportProgressIndicator::Hide() {
    if (auto view = View()) view->Hide();
}

}  // namespace plx
