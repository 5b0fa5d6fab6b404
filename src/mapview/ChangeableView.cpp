/*
 * Passes each call on to the target if there is one. The three refreshes hold a StNoQuestions
 * while the target works; the questions and the notices of deletion and change go through without
 * it, so an implementation must not count on that guard there.
 */
#include "mapview/ChangeableView.h"

#include "platform/core/Questions.h"

namespace plx {

std::string ChangeableView::Kind() const { return target_ ? target_->Kind() : std::string(); }

// Told of changes, the view lays out and redraws: nothing it evaluates meanwhile asks the user.
void ChangeableView::RefreshText() {
    platform::StNoQuestions layingOut;
    if (target_) target_->RedrawText();
}

void ChangeableView::RefreshLayout() {
    platform::StNoQuestions layingOut;
    if (!target_) return;
    // The geometry is brought up to date first, so that the redraw that follows uses the new
    // layout.
    target_->UpdateGeometry();
    target_->Redraw();
}

void ChangeableView::Update() {
    platform::StNoQuestions layingOut;
    if (target_) target_->Redraw();
}

void ChangeableView::WillDelete(Node const* note) {
    if (target_) target_->WillDelete(note);
}

void ChangeableView::DocumentHasChanged() {
    if (target_) target_->DocumentHasChanged();
}

bool ChangeableView::IsUpdateNeeded(Node const* note, ChangeFacet facets) {
    return target_ && target_->IsUpdateNeededFor(note, facets);
}

bool ChangeableView::IsLayoutNeeded(Node const* note, ChangeFacet facets) {
    return target_ && target_->IsLayoutNeededFor(note, facets);
}

bool ChangeableView::IsTextUpdateNeeded(Node const* note, ChangeFacet facets) {
    return target_ && target_->IsTextUpdateNeededFor(note, facets);
}

}  // namespace plx
