/*
 * Translates between one colour string and the state of two pop-ups and a well. Set splits the
 * string into modifier and name, selects both, colours the well and ends in Update, which decides
 * whether the modifier pop-up is usable; Get joins the pop-ups' current items again. The colour
 * pop-up has to be filled before items are inserted, removed or selected, so Set and the CanBe and
 * CannotBe methods call Initialize first.
 */
#include "widgets/ColorMenus.h"

#include <algorithm>

#include "document/Colors.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "platform/core/ColorWellModel.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"

namespace plx {

namespace {

constexpr char const* kNormal = "normal";
constexpr char const* kCustom = "custom";
constexpr char const* kAutomatic = "automatic";
constexpr char const* kTransparent = "transparent";

// The grey a well shows for "normal".
constexpr uint16_t kNormalGrey = 0xC000;

}  // namespace

ColorMenus::ColorMenus(Hypertext* document, SMenu* colorMenu, SMenu* modMenu,
                       platform::ColorWellModel* well)
    : document_(document), colorMenu_(colorMenu), modMenu_(modMenu), well_(well) {
    platform::AssertMainThread();
    Initialize();
}

ColorMenus::~ColorMenus() = default;

void ColorMenus::BuildModifierMenu(SMenu& menu) {
    menu.Clear();
    // The blank is the fourth word, which puts it at index kNoModifier; moving it means changing
    // that constant too.
    for (char const* word : {"lightest", "lighter", "light", " ", "dark", "darker", "darkest",
                             "muted", "warmer", "cooler", "pale"})
        menu.Add(word);
    menu.SetCurrentItem(kNoModifier);
}

void ColorMenus::Initialize() {
    if (!initialized_) ReInitialize();
}

void ColorMenus::ReInitialize() {
    // Without a document initialized_ stays false, so Initialize tries again once ForHypertext has
    // supplied one.
    if (!document_) return;
    initialized_ = true;
    Colors const* table = document_->GetColorTable();
    if (table && colorMenu_) table->BuildMenu(colorMenu_);
}

void ColorMenus::ReInitialize(Hypertext* document) {
    ForHypertext(document);
    ReInitialize();
}

void ColorMenus::CanBeTransparent() {
    Initialize();
    Colors const* table = document_ ? document_->GetColorTable() : nullptr;
    if (!table || !colorMenu_ || colorMenu_->Has(kTransparent)) return;
    // In a freshly filled menu "normal", "custom" and the separator take 0 to 2, so 3 is just
    // after the separator; a shorter menu gets the item at its end.
    int const at = std::min(3, colorMenu_->GetCount());
    colorMenu_->Insert(kTransparent, at);
    colorMenu_->SetIcon(at, table->ColorSwatch(kTransparent));
}

void ColorMenus::CannotBeTransparent() {
    Initialize();
    if (colorMenu_) colorMenu_->Remove(colorMenu_->IndexOf(kTransparent));
}

void ColorMenus::CanBeAutomatic() {
    Initialize();
    if (colorMenu_ && !colorMenu_->Has(kAutomatic))
        colorMenu_->Insert(kAutomatic, std::min(2, colorMenu_->GetCount()));
}

void ColorMenus::CannotBeAutomatic() {
    Initialize();
    if (colorMenu_) colorMenu_->Remove(colorMenu_->IndexOf(kAutomatic));
}

void ColorMenus::CannotBeNormal() {
    Initialize();
    // Tests the item instead of removing index 0 outright, so a second call does not take
    // "custom".
    if (colorMenu_ && colorMenu_->GetString(0) == kNormal) colorMenu_->Remove(0);
}

void ColorMenus::Set(std::string const& value) {
    Initialize();
    Colors const* table = document_ ? document_->GetColorTable() : nullptr;
    if (!table) return;
    std::string const modifier = table->GetColorModifier(value);
    if (modMenu_) {
        if (!modifier.empty() && modMenu_->Has(modifier))
            modMenu_->Select(modifier);
        else
            modMenu_->SetCurrentItem(kNoModifier);
    }
    // The name follows the modifier and its blank; a modifier alone leaves no name.
    std::string name = value;
    // In "light red" the modifier has 5 letters, so the name starts at 6: "red". For "light" alone
    // the start is capped at 5, the string's end, which gives an empty name; substr would throw
    // for 6.
    if (!modifier.empty()) name = value.substr(std::min(value.size(), modifier.size() + 1));
    if (name == "auto") name = kAutomatic;
    if (colorMenu_) {
        if (name.empty())
            colorMenu_->SetCurrentItem(-1);
        else if (name == kNormal)
            colorMenu_->Select(kNormal);
        else if (IsCustomColor(name))
            colorMenu_->Select(kCustom);
        else
            colorMenu_->Select(name);
    }
    // "normal", "automatic" and "custom" get fixed colours; other names are translated from the
    // whole value, so the modifier counts too.
    PColor shown;
    if (name == kNormal)
        shown = PColor(kNormalGrey, kNormalGrey, kNormalGrey);
    else if (name == kAutomatic || name == kCustom)
        shown = PColor::White();
    else
        shown = HypertextFacade(document_).TranslateColor(value);
    // Wholly transparent: the well shows what lies beneath.
    if (name == kTransparent) shown = PColor(65535, 65535, 65535, 0.0);
    ShowInWell(shown, value);
    Update();
}

// "light" and "red" give "light red". A custom colour drops the modifier, and after Set("#ff0000")
// the pop-up's word "custom" comes back, so the colour itself must be taken from WellColor.
std::string ColorMenus::Get() const {
    std::string const color = colorMenu_ ? colorMenu_->Current() : std::string();
    std::string const modifier = modMenu_ ? modMenu_->Current() : std::string();
    bool const hasModifier = !modifier.empty() && modifier != " ";
    if (color.empty()) return hasModifier ? modifier : std::string();
    if (!IsCustomColor(color) && hasModifier) return modifier + " " + color;
    return color;
}

void ColorMenus::Enable(bool flag) {
    if (colorMenu_) colorMenu_->EnableControl(flag);
    if (modMenu_) modMenu_->EnableControl(flag);
    if (well_) well_->SetEnabled(flag);
}

// Works from Get, so the pop-ups must be selected first. The words are searched for, not compared,
// because a leftover modifier can precede them: "light normal" resets the modifier, after which
// Get returns "normal".
void ColorMenus::Update() {
    if (!modMenu_) return;
    std::string const value = Get();
    if (IsCustomColor(value)) {
        // The selected modifier may stay, since Get ignores it for a custom colour.
        modMenu_->EnableControl(false);
    } else if (value.find(kNormal) != std::string::npos ||
               value.find(kTransparent) != std::string::npos ||
               value.find(kAutomatic) != std::string::npos) {
        modMenu_->SetCurrentItem(kNoModifier);
        modMenu_->EnableControl(false);
    } else {
        modMenu_->EnableControl(true);
    }
}

void ColorMenus::Pick(PColor const& color) { Set(color.AsString()); }

bool ColorMenus::IsCustomColor(std::string const& value) const {
    return value.find(kCustom) != std::string::npos || (!value.empty() && value.front() == '#');
}

PColor ColorMenus::WellColor() const {
    if (!well_) return PColor::White();
    platform::WellColor const& c = well_->Color();
    return PColor(c.red, c.green, c.blue, c.alpha);
}

// Leaves the well alone, unlike Set, so the colour the user picked there stays.
void ColorMenus::ShowCustom() {
    if (colorMenu_) colorMenu_->Select(kCustom);
    if (modMenu_) modMenu_->SetCurrentItem(kNoModifier);
    Update();
}

void ColorMenus::ShowInWell(PColor const& color, std::string const& toolTip) {
    if (!well_) return;
    well_->SetColor(platform::WellColor{color.Red(), color.Green(), color.Blue(), color.Alpha()});
    well_->SetToolTip(toolTip);
}

}  // namespace plx
