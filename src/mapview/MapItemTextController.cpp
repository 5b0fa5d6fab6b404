/*
 * Compares the text of a note's field with the attribute it shows and writes back only a
 * difference, with the undo step registered before the new value is set. Edited is the entry point
 * and picks the commit by field. Each commit fetches the record and the view from the controller
 * again and does nothing unless the record is valid.
 */
#include "mapview/MapItemTextController.h"

#include <algorithm>
#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/PlatformFont.h"
#include "editing/UndoableAttributeBundle.h"
#include "foundation/Parser.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "model/NodeVector.h"
#include "platform/core/Localized.h"
#include "widgets/PlxTextField.h"

namespace plx {

namespace {

platform::UndoManager* UndoManagerOf(MapItemController const& controller) {
    PlxMap* map = controller.Map();
    return map ? map->UndoManager() : nullptr;
}

}  // namespace

// Fields are told apart by pointer, so one that is not among this view's three commits nothing.
// Subtitle and caption end editing even when their text is unchanged.
void MapItemTextController::Edited(PlxTextField const* field) {
    LayoutInfo* info = controller_.Info();
    MapItemView* view = controller_.MapItem();
    if (!info || !view || !field) return;
    info->ResetTitleCache();
    if (field == view->NameField()) {
        EditName();
    } else if (field == view->SubtitleField()) {
        EditSubtitle();
        EndEditing();
    } else if (field == view->CaptionField()) {
        EditCaption();
        EndEditing();
    }
}

std::string MapItemTextController::TrimmedNameValue() const {
    MapItemView* view = controller_.MapItem();
    return view && view->NameField() ? Parser::Trim(view->NameField()->Text()) : std::string();
}

void MapItemTextController::EditName() {
    LayoutInfo* info = controller_.Info();
    MapItemView* view = controller_.MapItem();
    if (!info || !view || !info->IsValid()) return;
    if (view->NameField()->Text() == info->GetString("Name")) return;
    // Must come before SetString, while the record still holds the old name.
    UndoableAttribute::UndoFor(NodeVector(info->GetNode()), UndoManagerOf(controller_), "Name",
                               platform::Localized("Rename"));
    info->SetString("Name", TrimmedNameValue());
    info->Renamed();
}

// Unlike the name, the subtitle is stored exactly as typed, outer white space included; an emptied
// field stores an empty string.
void MapItemTextController::EditSubtitle() {
    LayoutInfo* info = controller_.Info();
    MapItemView* view = controller_.MapItem();
    if (!info || !view || !info->IsValid()) return;
    std::string const typed = view->SubtitleField()->Text();
    if (typed == info->GetString("Subtitle")) return;
    UndoableAttribute::UndoFor(NodeVector(info->GetNode()), UndoManagerOf(controller_), "Subtitle",
                               platform::Localized("Change Subtitle"));
    info->SetString("Subtitle", typed);
}

void MapItemTextController::EditCaption() {
    LayoutInfo* info = controller_.Info();
    MapItemView* view = controller_.MapItem();
    if (!info || !view || !info->IsValid()) return;
    PlxTextField const* field = view->CaptionField();
    std::string const typed = field->Text();
    // Runs before the text is compared, so a change of font or size alone is still stored. An
    // empty caption leaves both as they were.
    if (!typed.empty() && field->Font()) {
        QFont const& font = field->Font()->font;
        std::string const family = font.family().toStdString();
        if (!family.empty()) info->SetString("CaptionFont", family);
        // A caption drawn at no size, or a size that is no number, gives no scale to go by.
        double const drawn = info->CaptionTextSize();
        // Scales the stored size by the new point size over the drawn one: 100 drawn at 12 points
        // and now set to 18 becomes 150; set to 4 it would be about 33 and is stored as 50.
        double const size = font.pointSizeF() * info->GetDouble("CaptionSize") / drawn;
        if (drawn > 0 && std::isfinite(size)) {
            info->SetDouble("CaptionSize", std::max(kSmallestCaptionSize, size));
        }
    }
    if (typed == info->GetString("Caption")) return;
    UndoableAttribute::UndoFor(NodeVector(info->GetNode()), UndoManagerOf(controller_), "Caption",
                               platform::Localized("Change Caption"));
    info->SetString("Caption", typed);
}

void MapItemTextController::EndEditing() { controller_.FinishedEditing(); }

}  // namespace plx
