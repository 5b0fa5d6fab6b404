#pragma once

// Binds three controls to one colour value: a pop-up of the document's named colours, a pop-up
// of colour modifiers and a colour well. It turns a colour string into the state of the three
// controls (Set) and the two pop-ups back into a string (Get). Every pane that edits a colour
// keeps one per colour and offers the same choices in the same order.
//
// Colour strings: a name of the document's colour table, optionally after a modifier word and a
// blank ("light red"), "#" and six hexadecimal digits, "transparent", "automatic" (also written
// "auto"), or "normal" (the inherited value). A value that is a modifier word alone ("light")
// shows that modifier and no colour name, and reads back as the word.
//
// The colour pop-up, once filled from the colour table: "normal", "custom", a separator, then
// the table's colours that are not hidden, in name order with their swatches. "automatic" may be
// inserted before the separator, "transparent" just after it, and "normal" removed. The modifier
// pop-up holds the ten modifier words with, at index 3, the item that stands for no modifier
// (BuildModifierMenu fills one so).
//
// The controls are models (platform/core/SMenu.h, platform/core/ColorWellModel.h) that the pane
// shows through pop-up buttons and a well; none is owned here. Main thread only.

#include <string>

#include "graphics/PColor.h"

namespace plx {

namespace platform {
class ColorWellModel;
}

class Hypertext;
class SMenu;

class ColorMenus {
public:
    // The modifier pop-up's place of "no modifier".
    static constexpr int kNoModifier = 3;

    // Any control may be null; the document may come later (ReInitialize).
    ColorMenus(Hypertext* document, SMenu* colorMenu, SMenu* modMenu,
               platform::ColorWellModel* well);
    virtual ~ColorMenus();
    ColorMenus(ColorMenus const&) = delete;
    ColorMenus& operator=(ColorMenus const&) = delete;

    // Fills a modifier pop-up: the ten words with the blank item at kNoModifier.
    static void BuildModifierMenu(SMenu& menu);

    // ReInitialize unless the colour pop-up has been filled.
    virtual void Initialize();
    // Refills the colour pop-up from the document's colour table (inserted items are gone).
    virtual void ReInitialize();
    virtual void ReInitialize(Hypertext* document);
    // Sets the document without refilling.
    virtual void ForHypertext(Hypertext* document) { document_ = document; }
    virtual void CanBeTransparent();
    virtual void CannotBeTransparent();
    virtual void CanBeAutomatic();
    virtual void CannotBeAutomatic();
    virtual void CannotBeNormal();
    // Shows the value in the three controls.
    virtual void Set(std::string const& value);
    // The value the two pop-ups show; "custom" while the colour pop-up shows it (the caller
    // then takes the colour from the well).
    virtual std::string Get() const;
    virtual void Enable(bool flag);
    SMenu* GetColorMenu() const { return colorMenu_; }
    SMenu* GetModMenu() const { return modMenu_; }
    platform::ColorWellModel* GetColorSwatch() const { return well_; }
    // The modifier pop-up follows the value.
    virtual void Update();
    // Set of the colour as "#rrggbb".
    virtual void Pick(PColor const& color);
    // The value stands for a colour outside the table: it holds "custom" or begins with "#".
    virtual bool IsCustomColor(std::string const& value) const;

    // The well's colour.
    PColor WellColor() const;
    // The user changed the well: the colour pop-up shows "custom", the modifier none.
    void ShowCustom();

private:
    void ShowInWell(PColor const& color, std::string const& toolTip);

    Hypertext* document_;
    SMenu* colorMenu_;
    SMenu* modMenu_;
    platform::ColorWellModel* well_;
    bool initialized_ = false;
};

}  // namespace plx
