#pragma once

// What the shared font panel offers the "changeFont:" command that it sends: the font the user
// made of a given one, and that font's traits. The panel object that sends the action implements
// it; a sender that does not is no font panel, and the command does nothing.
//
// Main thread only.

#include <QFont>

namespace plx {

class FontConverter {
public:
    // The trait bit of a bold face.
    static constexpr int kBoldTrait = 2;

    virtual ~FontConverter() = default;
    // The font the panel's choice makes of `font`.
    virtual QFont ConvertFont(QFont const& font) const = 0;
    // The trait bits of `font` (kBoldTrait and others).
    virtual int TraitsOfFont(QFont const& font) const = 0;
};

}  // namespace plx
