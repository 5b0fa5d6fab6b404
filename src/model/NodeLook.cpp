/*
 * Turns a note's attributes into the values painters draw with, mostly by reading them through the
 * NodeFacade getters and applying the rules for special words such as "automatic" and for
 * percentages. The smaller answers feed the larger ones: fonts, colours and line spacing end up in
 * the PStyle objects. Reading has one side effect: BevelType asks BorderBevel, and when that meets
 * a stored "inherited" it works out the substitute at once and posts the attribute's removal to
 * the main queue. The posted block takes the model lock before it looks at the note again.
 */
#include "model/NodeLook.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "attributes/Attribute.h"
#include "document/Prefs.h"
#include "model/Change.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/Ascii.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

constexpr char const* kInherited = "inherited";
// Prototype chains are short; this only stops a chain that loops.
constexpr int kLongestPrototypeChain = 64;

// A percentage attribute as a factor; a factor too small to see counts as 100 %.
double PercentFactor(Node const* note, char const* name) {
    // The attribute is a whole percentage, so 150 gives 1.5 and 1 gives 0.01, which is still kept.
    // Zero and negative values fall below the limit and give 1.0, so an unset size does not make
    // the text vanish.
    double const factor = static_cast<double>(note->GetLong(name)) / 100.0;
    return factor < 0.01 ? 1.0 : factor;
}

// What the note answers for "BorderBevel" once an own "inherited" is gone: its prototype's answer,
// else the declaration's default.
std::string BevelWithoutInherited(Node const* note) {
    Attribute const* attribute = note->GetAttribute("BorderBevel");
    // Each pass asks the note, then its prototype, and climbs one step when both say "inherited".
    // The walk ends at the first other value, at a note without a prototype, or after 64 steps,
    // and the last two cases fall through to the default.
    for (int depth = 0; note && depth < kLongestPrototypeChain; ++depth) {
        std::string const s = note->GetString(attribute);
        if (s != kInherited) return s;
        Node const* prototype = note->GetPrototype();
        if (!prototype) break;
        std::string const inherited = prototype->GetString(attribute);
        if (inherited != kInherited) return inherited;
        note = prototype;
    }
    // By now `note` may be a prototype further up, so the default is asked for the note where the
    // walk stopped.
    return attribute ? attribute->GetDefaultValueAsString(note) : std::string();
}

// The removal the answer assumed, done on the main queue once the note is found again by its ID.
void PostInheritedRemoval(Node const* note) {
    Hypertext* document = note->GetHypertext();
    if (!document) return;
    // Held weakly so that a waiting block does not keep the dispatcher alive. The block also
    // carries the note's ID instead of its pointer, because the note may be deleted before the
    // block runs.
    std::weak_ptr<Change> change = document->Changes();
    uint32_t const id = note->GetQuarnewellID();
    platform::MainQueue::Get().Async([change, document, id] {
        // The dispatcher goes with its document and stops before the notes go.
        std::shared_ptr<Change> live = change.lock();
        // This test must come before the first use of `document`, a plain pointer that is good
        // only while the dispatcher lives.
        if (!live || live->IsClosing()) return;
        ModelHold hold(document->Lock());
        Node* found = document->FindNode(id);
        // The value is checked again under the lock, since it may have been changed or removed
        // after the block was posted. A value other than "inherited" must not be lost here.
        if (found && found->GetString("BorderBevel") == kInherited) found->Remove("BorderBevel");
    });
}

}  // namespace

// Falls back to the note itself when it has no original, so callers need not ask first whether it
// is an alias. A null note gives a facet over null.
NodeLook NodeLook::FromOriginal(Node const* note) {
    Node const* original = note ? note->GetOriginal() : nullptr;
    return NodeLook(original ? original : note);
}

PColor NodeLook::TranslateColor(std::string const& name) const {
    return HypertextFacade(GetHypertext()).TranslateColor(name);
}

PColor NodeLook::TrackingColor() const { return PColor::BrightRed(); }
PColor NodeLook::GuideColor() const { return PColor(0, 65535, 65535); }
PColor NodeLook::TextLinkColor() const { return NodeSettings(note_).TextLinkColor(); }
PColor NodeLook::TextColor() const { return GetColor("TextColor"); }

// A colour set by the user wins. "automatic" takes the note's own colour, and with a "plain" bevel
// that colour is mixed with black or white so that the border stands out from the fill.
PColor NodeLook::GetBorderColor() const {
    if (GetString("BorderColor") != "automatic") return GetColor("BorderColor");
    PColor const colour = GetColor("Color");
    if (GetString("BorderBevel") != "plain") return colour;
    double h = 0, s = 0, v = 0;
    colour.ToHSV(h, s, v);
    // Bright colours are mixed with black and dark ones with white: a v of 80 picks black, while
    // exactly 50 still picks white.
    return colour.Mix(v > 50 ? PColor::Black() : PColor::White(), 0.75);
}

PColor NodeLook::GetOutlineColor() const {
    PColor const colour = GetColor("Color");
    return NodeSettings(note_).DarkenOutlineColors() ? colour.Darken() : colour;
}

PColor NodeLook::GetOutlineBackgroundColor() const {
    if (GetString("OutlineBackgroundColor") == "automatic") return PColor::ClearColor();
    return GetColor("OutlineBackgroundColor");
}

PColor NodeLook::GetOutlineTextColor() const {
    // Without the black-text setting the text follows the outline colour, including any darkening
    // GetOutlineColor applied.
    return NodeSettings(note_).BlackOutlineText() ? PColor::Black() : GetOutlineColor();
}

PColor NodeLook::MapBackgroundColor() const {
    return NodeFacade(Father()).GetColor("MapBackgroundColor");
}

bool NodeLook::CanHaveSummaryTable() const {
    if (Invalid()) return false;
    Node const* original = GetOriginal();
    // An alias answers as its original does, and a note without an original answers for itself.
    return (original ? original : note_)->CanHaveSummaryTable();
}

std::string NodeLook::GetShape() const {
    // Agents are tested first, so an agent that has children is still "agent" and not "container".
    if (IsAgent()) return "agent";
    Node const* original = GetOriginal();
    if (original && original->Son()) return "container";
    return GetString("Shape");
}

bool NodeLook::IsTransparent(std::string const& attribute) const {
    return GetString(attribute) == "transparent";
}

bool NodeLook::IsTransparent() const { return IsTransparent("Color"); }

double NodeLook::Opacity() const { return static_cast<double>(GetLong("Opacity")) / 100.0; }

bool NodeLook::UsingGuides() const {
    // Without a note there are no preferences to read, so guides count as on.
    if (Invalid()) return true;
    return GetPreferences()->fUsingGuides != 0;
}

int NodeLook::GetNameAlignment() const {
    // Lower-cased first, so "Left" and "left" mean the same. An unknown word ends as 0, the normal
    // alignment.
    std::string const alignment = ascii::ToLower(GetString("NameAlignment"));
    if (alignment == "left") return -2;
    if (alignment == "right") return -1;
    if (alignment == "center") return 1;
    return 0;
}

std::string NodeLook::NameFont() const {
    std::string name = GetString("NameFont");
    return name.empty() ? PStyle::kDefaultFontName : name;
}

SFont NodeLook::GetNameFont(double size) const {
    SFont font(NameFont(), static_cast<float>(size));
    if (GetBoolean("NameBold")) font.Bold();
    return font;
}

SFont NodeLook::GetNameFont() const { return GetNameFont(13.0); }

std::string NodeLook::KeyAttributeFont() const {
    std::string name = GetString("KeyAttributeFont");
    return name.empty() ? GetString("NameFont") : name;
}

// The attribute is a percentage of single spacing: 140 gives 0.4 and 80 gives -0.2.
// CreateBodyTextStyle multiplies this by the text size, so 140 at size 12 adds 4.8.
double NodeLook::LineSpacing() const { return GetDouble("LineSpacing") / 100.0 - 1.0; }

double NodeLook::MapBodyFontSize(double scale) const {
    double const d = GetDouble("MapBodyTextSize");
    // A negative size and exactly 1 both give 0. Other positive sizes are used as they stand,
    // without regard to the scale, which leaves 0 as the value that asks for a computed size.
    if (d < 0 || d == 1.0) return 0;
    if (d > 0) return d;
    // The computed size lies halfway between the body text size and 9, and grows by one for each 6
    // of scale above 32. Body text of 15 gives 12, and at a scale of 44 it gives 14.
    double size = static_cast<double>((NodeText(note_).TextFontSize() + 9) / 2);
    if (scale > 32.0) size += (scale - 32.0) / 6.0;
    return size;
}

double NodeLook::MapTextSize(double base) const {
    // Adornments start from twice the base before the percentage applies: a base of 12 at 150 %
    // becomes 36 for an adornment and 18 for another note.
    if (IsAdornment()) base *= 2;
    return PercentFactor(note_, "MapTextSize") * base;
}

double NodeLook::MapTextSize() const { return MapTextSize(NodeSettings(note_).GetMapLabelSize()); }

std::string NodeLook::BorderBevel() const {
    std::string const s = GetString("BorderBevel");
    if (s != kInherited || Invalid()) return s;
    // This can run on a painting thread, where the note must not be changed. The removal is
    // therefore queued, and the answer is worked out separately without waiting for it.
    PostInheritedRemoval(note_);
    return BevelWithoutInherited(note_);
}

int NodeLook::BevelType() const {
    std::string const s = BorderBevel();
    // These two words leave the choice to the kind of note: adornments, containers and agents get
    // a plain border, other notes a raised one. Below, an empty value counts as "none", and an
    // unknown word falls through to plain.
    if (s == "normal" || s == "automatic") {
        if (IsAdornment() || IsContainer() || IsAgent()) return kBevelPlain;
        return kBevelRaised;
    }
    if (s == "none" || s.empty()) return kBevelNone;
    if (s == "raised") return kBevelRaised;
    return kBevelPlain;
}

std::string NodeLook::GetFormattedString(std::string const& attribute,
                                         std::string const& format) const {
    if (Invalid()) return std::string();
    return note_->GetFormattedString(attribute, format);
}

double NodeLook::OutlineTextSize(double base) const {
    // The size never drops below 6: a base of 12 at 25 % would be 3 and is raised to 6.
    return std::max(6.0, PercentFactor(note_, "OutlineTextSize") * base);
}

std::unique_ptr<PStyle> NodeLook::CreateOutlineStyle(std::string const& font, double size,
                                                     PColor const& colour, int alignment,
                                                     double spacing) const {
    TextTraits traits;
    traits.bold = GetBoolean("NameBold");
    // Italic marks an alias. The facet's own note is asked, so a facet made with FromOriginal
    // tests the original and not the alias it came from.
    traits.italic = IsAlias();
    traits.strike = GetBoolean("NameStrike");
    return PStyle::CreateStyleFor(font, size, colour, traits, AlignmentFromNumber(alignment),
                                  spacing);
}

std::unique_ptr<PStyle> NodeLook::CreateOutlineStyle(double size, double spacing) const {
    return CreateOutlineStyle(NameFont(), size, GetOutlineTextColor(), 0, spacing);
}

std::unique_ptr<PStyle> NodeLook::CreateBodyTextStyle(NodeText const& text, double size,
                                                      PColor const& colour) const {
    return PStyle::CreateStyleFor(text.TextFont(), size, colour, TextTraits{},
                                  AlignmentFromNumber(text.Justification()), LineSpacing() * size);
}

std::optional<NodeLook::GridLabel> NodeLook::GridLabelFor(SRect const& cell, double scale) const {
    // The factor is 1/32, so the attribute is the label's size at a scale of 32. A size of 24 is
    // drawn at 24 there and at 12 when the scale is 16.
    double const size = GetDouble("GridLabelSize") * scale * 0.03125;
    // Written as a negated comparison so that a size that is not a number is turned away too. With
    // a size of 24, a scale of 4 gives 3 and no label.
    if (!(size >= 4.0)) return std::nullopt;
    GridLabel label;
    label.style = PStyle::CreateStyleFor(GetString("GridLabelFont"), size, GridColor(),
                                         TextTraits{}, Alignment::Center, 0);
    label.strip = cell;
    // The strip starts 1.3 times the text size above the cell's bottom, which is 26 for a size of
    // 20.
    label.strip.SetTop(cell.Bottom() - 1.3 * size);
    return label;
}

PColor NodeLook::GridColor() const {
    PColor colour = GetColor("GridColor");
    // "GridOpacity" is a percentage and sets the alpha of the colour: 50 gives 0.5.
    colour.SetAlpha(static_cast<double>(GetLong("GridOpacity")) / 100.0);
    return colour;
}

}  // namespace plx
