#include "platform/qt/FontPanel.h"

#include "platform/core/MainQueue.h"

namespace plx::platform {

FontPanel& FontPanel::Shared() {
    AssertMainThread();
    // Never destroyed: windows may still tell it their selection while statics go.
    static auto* panel = new FontPanel;
    return *panel;
}

void FontPanel::SetSelectedFont(QFont const& font, MultipleFonts multiple) {
    selected_ = font;
    multiple_ = multiple;
    if (observer_) observer_();
}

QFont FontPanel::ConvertFont(QFont const& font) const {
    QFont converted = font;
    if (!family_.isEmpty()) converted.setFamily(family_);
    if (size_ > 0) converted.setPointSizeF(size_);
    return converted;
}

void FontPanel::ClearChoice() {
    family_.clear();
    size_ = 0;
}

}  // namespace plx::platform
