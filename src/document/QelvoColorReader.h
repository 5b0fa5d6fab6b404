#pragma once

// Reads a colour file: a colour scheme (".plc"), the default scheme a new document starts with,
// or the fallback "colors.xml". The root element may have any name; its children are read in
// order:
//
//   color                 name, color ("#rrggbb" or another literal), hidden: into the table
//   mapfont, textfont     a font name: the preferences "MapFont" and "TextFont"
//   mapfontsize, textsize, paragraphspacing
//                         a whole number of points: the map label size, text size and paragraph
//                         spacing preferences
//   mapbackgroundcolor, mapbackgroundcolor2
//                         a colour text: the map background colour preferences
//   mapbackgroundpattern  a pattern name: the preference "MapBackgroundPattern"
//   mapbackgroundfill     a fill name: the default of the attribute MapBackgroundFill
//   default               attribute="Name" and a value: the default of that attribute
//
// Anything else (a scheme's "description", say) is ignored. Texts are trimmed of blanks and line
// ends; a number that is no number reads as 0.
//
// A colour scheme comes from outside and is about looks, so it may set the default only of
// colour, font and appearance attributes: a "default" for anything else (actions, rules, edicts,
// queries, commands, fetching, user attributes) is refused and logged, and the rest of the file
// still applies. File names it gives (fills, badges) must be plain names inside their folder.
//
// Made for a document (its colour table, preferences and attribute defaults are filled) or for a
// bare colour table (only colours are read). Nothing is applied unless the whole file parses.

#include <string>
#include <string_view>

#include "document/XMLReader.h"

namespace plx {

class Colorful;
class Colors;
class Prefs;

class QelvoColorReader : public XMLReader {
public:
    // For a document: any Colorful that holds a table; the document itself in the program.
    explicit QelvoColorReader(Colorful* document);
    explicit QelvoColorReader(Colors* colors);
    ~QelvoColorReader() override;

    // Applies the file; false when it had no root element or the reader has nothing to fill.
    bool Finish() override;
    // Applies one settings element; nothing without preferences.
    virtual void DoPreferences(XMLItem const* item, Prefs* preferences);

    // Whether a colour scheme may set the default of the attribute: a built-in attribute of
    // colour or font type, or of the Appearance category, and never one that holds an action.
    static bool MaySetDefault(std::string_view attribute);
    // Whether a name from a file stays inside the folder it is looked up in: no "/" or "\",
    // not "." or "..". The empty name (none) passes.
    static bool IsPlainFileName(std::string_view name);

private:
    // Makes the value the attribute's default in the document, when the rules above allow it.
    void SetDefault(std::string const& attribute, std::string const& value);

    Colorful* document_ = nullptr;
    Colors* colors_ = nullptr;
};

}  // namespace plx
