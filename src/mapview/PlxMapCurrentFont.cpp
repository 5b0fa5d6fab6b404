/*
 * Shows the selected note's font in the shared font panel, going from the selection to its layout
 * record and on to the drawing policy's font; if one of these is missing or the record is invalid,
 * the panel is left as it was.
 */
#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/PlatformFont.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "platform/qt/FontPanel.h"

namespace plx {

void PlxMap::UpdateCurrentFont() {
    DrawingPolicy* policy = GetDrawingPolicy();
    Node* selected = selector_->SelectedNote();
    LayoutInfo* info = policy && selected ? InfoFor(selected) : nullptr;
    if (!info || !info->IsValid()) return;
    std::shared_ptr<PlatformFont const> font = policy->GetFont(info);
    if (font)
        platform::FontPanel::Shared().SetSelectedFont(font->font, platform::MultipleFonts::kNo);
}

}  // namespace plx
