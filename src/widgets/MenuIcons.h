#pragma once

// The images menu items carry (platform/core/SMenu.h's MenuIcon) and how the interface draws
// them: a colour swatch (document/Colors.h's ColorSwatchIcon) and a picture (a badge's
// thumbnail). The menu mirrors and pop-up buttons are given Paint as their icon painter.
//
// Main thread only.

#include <QIcon>
#include <QImage>

#include "platform/core/SMenu.h"

namespace plx {

// A picture shown as it is.
class ImageMenuIcon : public MenuIcon {
public:
    explicit ImageMenuIcon(QImage image) : image_(std::move(image)) {}
    QImage const& Image() const { return image_; }

private:
    QImage image_;
};

class MenuIcons {
public:
    // The icon of a swatch or a picture; an empty icon for any other kind.
    static QIcon Paint(MenuIcon const& icon);
    // The swatch at its own size (16 by 16 points) as a picture.
    static QImage SwatchImage(MenuIcon const& icon);
};

}  // namespace plx
