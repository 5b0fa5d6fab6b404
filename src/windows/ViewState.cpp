#include "windows/ViewState.h"

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutPolicy.h"

namespace plx {

std::array<ViewState::PolicyMaker, 6>& ViewState::PolicyMakers() {
    static std::array<PolicyMaker, 6> makers;
    return makers;
}

ViewState::ViewState() = default;
ViewState::~ViewState() = default;

std::shared_ptr<IViewState> ViewState::Copy() const {
    auto copy = std::make_shared<ViewState>();
    copy->viewType_ = viewType_;
    copy->drawing_ = drawing_ ? drawing_->Clone() : nullptr;
    copy->layout_ = layout_ ? layout_->Clone() : nullptr;
    copy->scale_ = scale_;
    copy->scrollPos_ = scrollPos_;
    copy->textTab_ = textTab_;
    copy->parent_ = parent_;
    copy->selection_ = selection_;
    copy->checkbox_ = checkbox_;
    return copy;
}

void ViewState::Become(ViewType type) {
    Policies policies;
    auto const index = static_cast<std::size_t>(type);
    if (index < PolicyMakers().size() && PolicyMakers()[index]) policies = PolicyMakers()[index]();
    drawing_ = std::move(policies.drawing);
    layout_ = std::move(policies.layout);
    viewType_ = type;
    if (type == ViewType::kOutline || type == ViewType::kChart) {
        if (drawing_) drawing_->UseCheckbox(checkbox_);
        if (layout_) layout_->UseCheckbox(checkbox_);
    }
}

void ViewState::SetPolicies() {
    if (drawing_ && !drawing_->IsNoDrawingPolicy()) return;
    if (viewType_ == ViewType::kNone) return;
    Become(viewType_);
}

void ViewState::Activate() {
    if (drawing_) drawing_->UseCheckbox(checkbox_);
}

double ViewState::ViewMargin() const { return layout_ ? layout_->ViewMargin() : 0.0; }

bool ViewState::UsesBackdrop() const { return layout_ && layout_->UsesBackdrop(); }

int ViewState::ColumnCount() const { return layout_ ? layout_->ColumnCount() : 0; }

void ViewState::UpdateScale(double scale, Hypertext const* document) {
    if (!drawing_) return;
    double const size = drawing_->BaseTextSize(document) * scale * 0.03125;
    drawing_->SetTextSize(size);
    if (layout_) layout_->SetTextSize(size);
}

}  // namespace plx
