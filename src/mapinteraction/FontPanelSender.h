#pragma once

// The application's font panel as the sender of "changeFont:": the font command converts each
// selected note's font by the user's last choice in the panel and reads the converted font's
// traits through it.
//
// Main thread only.

#include <QObject>

#include "mapinteraction/FontConverter.h"

namespace plx {

class FontPanelSender : public QObject, public FontConverter {
public:
    // The one sender, over the shared panel.
    static FontPanelSender& Shared();

    QFont ConvertFont(QFont const& font) const override;
    int TraitsOfFont(QFont const& font) const override;
};

}  // namespace plx
