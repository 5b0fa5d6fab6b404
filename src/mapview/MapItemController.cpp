#include "mapview/MapItemController.h"

#include "drawing/layout/LayoutInfo.h"
#include "editing/UndoableSelection.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "model/NodeVector.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "widgets/PlxTextField.h"

namespace plx {

MapItemController::MapItemController() : view_(std::make_unique<MapItemView>()) {
    platform::AssertMainThread();
    view_->SetFrame(QRectF(0, 0, kViewWidth, kViewHeight));
    view_->SetController(this);
}

MapItemController::~MapItemController() {
    if (view_) view_->SetController(nullptr);
}

void MapItemController::SetInfo(LayoutInfo* info) {
    info_ = info == LayoutInfo::NullObject() ? nullptr : info;
}

void MapItemController::WillInstallIn(PlxMap* map, LayoutInfo* info) {
    SetInfo(info);
    map_ = map ? map->WeakRef() : platform::Responder::Weak();
    view_->WillInstall(info);
}

void MapItemController::WillBeRecycled() {
    view_->WillBeRecycled();
    info_ = nullptr;
    map_ = platform::Responder::Weak();
}

void MapItemController::WillClose() { view_->WillClose(); }

PlxMap* MapItemController::Map() const { return static_cast<PlxMap*>(map_.Get()); }

PlxMapView* MapItemController::MapView() { return Map(); }

void MapItemController::AdjustView() { view_->Adjust(); }

void MapItemController::BeginEditingName() {
    if (!info_ || !view_->NameField()) return;
    platform::Responder::MakeFirstResponder(view_->window(), view_->NameField());
}

void MapItemController::FinishedEditing() {
    if (view_->window()) platform::Responder::MakeFirstResponder(view_->window(), view_.get());
}

void MapItemController::WillChangeSelection() {
    if (PlxMap* map = Map()) map->WillChangeSelection();
}

void MapItemController::Select(LayoutInfo* info, ShiftHeld shift, CommandHeld command) {
    PlxMap* map = Map();
    if (!info || !map) return;
    WillChangeSelection();
    if (shift == ShiftHeld::kYes && command == CommandHeld::kNo) {
        map->RangeSelect(info);
    } else if (shift == ShiftHeld::kNo && command == CommandHeld::kYes) {
        info->ToggleSelection();
    } else {
        map->Select(info->GetNode());
    }
    ChangedSelection();
}

void MapItemController::ChangedSelection() {
    PlxMap* map = Map();
    if (!map) return;
    map->InvalidateCursorRects();
    map->DidChangeSelection();
}

void MapItemController::SelectByClick(ShiftHeld shift, CommandHeld command) {
    PlxMap* map = Map();
    if (!info_ || !map || !info_->IsValid()) return;
    if (info_->IsSelected() && command == CommandHeld::kNo) return;
    UndoableSelection::UndoFor(map->SelectedNotes(), NodeVector(info_->GetNode()), map->UndoManager(),
                               platform::Localized("Select"));
    Select(info_, shift, command);
}

}  // namespace plx
