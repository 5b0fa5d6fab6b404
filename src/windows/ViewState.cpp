#include "windows/ViewState.h"

#include <algorithm>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutPolicy.h"

namespace plx {

std::array<ViewState::PolicyMaker, 6>& ViewState::PolicyMakers() {
    static std::array<PolicyMaker, 6> makers;
    return makers;
}

ViewState::PolicyMaker& ViewState::NullPolicies() {
    static PolicyMaker maker;
    return maker;
}

ViewState::ViewState() {
    if (!NullPolicies()) return;
    Policies policies = NullPolicies()();
    drawing_ = std::move(policies.drawing);
    layout_ = std::move(policies.layout);
}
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
    copy->splitRatio_ = splitRatio_;
    copy->showColumns_ = showColumns_;
    copy->expanded_ = expanded_;
    copy->treemapColorStart_ = treemapColorStart_;
    copy->treemapColorEnd_ = treemapColorEnd_;
    copy->borderExpression_ = borderExpression_;
    copy->texts_ = texts_;
    copy->sortDirection_ = sortDirection_;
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

bool ViewState::HasAdornments() const { return drawing_ && drawing_->IsMap(); }
bool ViewState::CanZoom() const { return drawing_ && drawing_->CanZoom(); }
bool ViewState::DrawingLinks() const { return drawing_ && drawing_->DrawingLinks(); }
bool ViewState::HasShadow() const { return drawing_ && drawing_->HasShadow(); }
bool ViewState::HasColumns() const { return layout_ && layout_->HasColumns(); }

std::string ViewState::ColumnAttribute(int column) const {
    return drawing_ ? drawing_->ColumnAttribute(column) : std::string();
}

SRect ViewState::ColumnRectFor(LayoutInfo const* info, SRect const& body, int column) const {
    return drawing_ ? drawing_->ColumnRect(info, body, column) : SRect();
}

std::shared_ptr<PlatformFont const> ViewState::FontFor(LayoutInfo const* info) const {
    return drawing_ ? drawing_->GetFont(info) : nullptr;
}

void ViewState::WillDraw(SRect const* bounds) {
    if (drawing_ && bounds) drawing_->WillDraw(*bounds);
}

void ViewState::SetDC(DC* dc) {
    if (drawing_) drawing_->SetDC(dc);
}

bool ViewState::IsExpanded(Node const* note) const {
    return std::find(expanded_.begin(), expanded_.end(), note) != expanded_.end();
}

}  // namespace plx
