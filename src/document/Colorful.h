#pragma once

// The base of everything that can turn colour names into colours: a document (which holds a
// colour table and preferences) and a stand-alone colour table. Colour-file readers work on a
// Colorful, so the same reader fills a document or a bare table.
//
// Every operation has a neutral answer here; the document and the table override what they hold.

#include <string>

#include "graphics/PColor.h"

namespace plx {

class Colors;
class Hypertext;
class Prefs;

class Colorful {
public:
    virtual ~Colorful();

    // The colour table; none here.
    virtual Colors* GetColorTable() const;
    // The preferences that colour schemes may set; none here.
    virtual Prefs* GetPreferences() const;
    // The object as a document; none unless it is one.
    virtual Hypertext* AsHypertext() const;
    // Black here.
    virtual PColor TranslateColor(std::string const& name) const;
    // Makes the value the default of the named attribute in the document. Nothing happens
    // here: only a document has attributes, and it sets the default through its registry.
    virtual void SetDefaultValue(std::string const& attribute, std::string const& value);
};

}  // namespace plx
