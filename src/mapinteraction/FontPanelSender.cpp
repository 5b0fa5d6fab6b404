/*
 * Converts fonts through the shared font panel but reads traits from the given font itself,
 * reporting bold alone; the one sender is made on first use.
 */
#include "mapinteraction/FontPanelSender.h"

#include "platform/core/MainQueue.h"
#include "platform/qt/FontPanel.h"

namespace plx {

FontPanelSender& FontPanelSender::Shared() {
    platform::AssertMainThread();
    // Never destroyed, like the panel it speaks for.
    static auto* sender = new FontPanelSender;
    return *sender;
}

QFont FontPanelSender::ConvertFont(QFont const& font) const {
    return platform::FontPanel::Shared().ConvertFont(font);
}

int FontPanelSender::TraitsOfFont(QFont const& font) const { return font.bold() ? kBoldTrait : 0; }

}  // namespace plx
