#pragma once

// A document's table of named colours. Wherever a colour may be given as text, a name from this
// table may stand, optionally preceded by modifier words ("dark red", "lighter dark red"); the
// table turns such text into a colour, fills colour menus with swatches, offers its colours to
// the interface's colour picker and is saved as the "colors" element of the document file:
//
//   <colors >
//   <color name="red" color="#ff0000" hidden="0"  />
//   </colors>
//
// A colour whose opacity is below 1 also carries opacity="..." (older readers ignore it).
//
// Names are UTF-8, ordered byte-wise and compared exactly. A hidden colour stays usable by name
// but is left out of ordinary colour menus.
//
// The modifier words are those of PColor; the table applies them with arithmetic of its own
// ("dark" lowers only the value, "light" halves the distance to white and the saturation), and
// every modified colour is opaque.
//
// Thread safety: colour texts are translated on any thread (agents and rules evaluate colours on
// the agent queue) while the inspector changes the table on the main thread; every operation but
// begin and end takes the table's lock. Iterate with begin and end on the main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "document/Colorful.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "platform/core/SMenu.h"
#include "platform/core/SharedMutex.h"

namespace plx {

class XMLItem;
class XMLWriter;

// One entry: a colour with its opacity, and whether menus leave it out.
struct ColorRecord {
    PColor color;
    int8_t hidden = 0;
};

// A colour menu item's image: a 16 by 16 point picture in which the circle inscribed in Circle()
// is filled with the colour (unless it is not filled, as for "transparent") and then outlined in
// black, one point wide. The interface paints it.
class ColorSwatchIcon : public MenuIcon {
public:
    static constexpr double kSize = 16;
    static constexpr SRect Circle() { return SRect(3, 3, 13, 13); }

    ColorSwatchIcon(PColor const& color, bool filled) : color_(color), filled_(filled) {}

    PColor const& Color() const { return color_; }
    bool Filled() const { return filled_; }

private:
    PColor color_;
    bool filled_;
};

class Colors : public Colorful {
public:
    using Table = std::map<std::string, ColorRecord, std::less<>>;
    using const_iterator = Table::const_iterator;
    using NamedColors = std::vector<std::pair<std::string, PColor>>;
    // Where Updated offers the table's colours: the interface's colour picker.
    using ColorListSink = std::function<void(std::string const& listName, NamedColors const&)>;

    Colors();
    Colors(Colors const&) = delete;
    Colors& operator=(Colors const&) = delete;
    ~Colors() override;

    // The shared empty table that stands in where no document is at hand; it never changes.
    static Colors* NoColors();

    // The table itself.
    Colors* GetColorTable() const override;
    // The colour a text stands for: an entry's colour, a literal colour ("#rrggbb",
    // "transparent", "rgb(...)", "hsv(...)"), or modifier words before either; anything else
    // is PColor::BadColor.
    PColor TranslateColor(std::string const& name) const override;

    // Adds the colour a "color" element describes (attributes name, color, hidden and, when
    // written by this program, opacity), replacing an entry of that name.
    virtual void Add(XMLItem const* item);
    // Sets the entry of that name, replacing an existing one whole.
    virtual void Add(std::string const& name, PColor const& color, bool hidden);
    // The same as TranslateColor.
    PColor Get(std::string const& name) const { return TranslateColor(name); }
    // The entry's flag; true for a name that is not in the table.
    bool IsHidden(std::string const& name) const;
    // Sets the flag of an existing entry; another name changes nothing.
    void SetIsHidden(std::string const& name, bool hidden);
    // Offers every entry but "normal", hidden ones included, to the colour picker as the list
    // "Plenthorn". The document is not needed here; colour-file readers pass theirs.
    void Updated(Hypertext* document) const;
    bool Has(std::string const& name) const;
    // Removes the entry; true when there was one.
    virtual bool Delete(std::string const& name);
    size_t size() const;

    // Clears the menu, adds "normal", "custom" and a separator, then the colours that are not
    // hidden.
    void BuildMenu(SMenu* menu) const;
    // Appends every colour, hidden ones included.
    void BuildMenuOfAllColors(SMenu* menu) const { BuildMenuOnlyColors(menu, true); }
    // Appends an item with its swatch for every entry but "normal", in name order; hidden
    // entries only when asked for.
    void BuildMenuOnlyColors(SMenu* menu, bool includeHidden) const;
    // The modifier word the text begins with, or "".
    std::string GetColorModifier(std::string const& name) const { return PColor::Modifier(name); }
    // A new swatch of the colour the name stands for.
    std::shared_ptr<ColorSwatchIcon const> ColorSwatch(std::string const& name) const;

    // Writes the "colors" element.
    void ToXML(XMLWriter& writer) const;

    // Main thread only: the main thread is the table's only writer, so its reads need no lock.
    const_iterator begin() const PLX_NO_THREAD_SAFETY_ANALYSIS;
    const_iterator end() const PLX_NO_THREAD_SAFETY_ANALYSIS;

    // The entries but "normal", in name order, as Updated offers them.
    NamedColors ColorList() const;
    // Installs where Updated offers colours (the interface does this once); answers the sink in
    // place before. Without a sink Updated does nothing.
    static ColorListSink SetColorListSink(ColorListSink sink);

    // Applies one modifier word with the table's arithmetic; other words leave the colour as it
    // is.
    static PColor Modify(PColor const& base, std::string_view word);

private:
    PColor Translate(std::string_view text) const PLX_REQUIRES_SHARED(mutex_);
    ColorRecord const* Find(std::string_view name) const PLX_REQUIRES_SHARED(mutex_);
    // Forgets every translation kept, as any change of the table must.
    void ForgetTranslations() PLX_REQUIRES(mutex_);

    // A text is translated once while the table stays the same: the attributes' own defaults
    // ("warm gray dark") are texts of several words, and each note drawn asks for a few of them.
    static constexpr size_t kMostTranslationsKept = 512;
    static constexpr size_t kLongestTextKept = 64;

    mutable platform::SharedMutex mutex_{platform::LockRank::kLeaf, "Colors"};
    Table table_ PLX_GUARDED_BY(mutex_);
    mutable std::unordered_map<std::string, PColor> translated_ PLX_GUARDED_BY(mutex_);
};

// The null table: adding does nothing and deleting finds nothing; otherwise an empty table.
class NoColors : public Colors {
public:
    void Add(XMLItem const* item) override;
    void Add(std::string const& name, PColor const& color, bool hidden) override;
    bool Delete(std::string const& name) override;
};

}  // namespace plx
