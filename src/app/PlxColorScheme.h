#pragma once

// One colour scheme: a folder, named after the scheme, holding the scheme file (name.plc, XML)
// and perhaps a preview picture (name.jpg or name.png). Schemes come from the program's own
// "color schemes" folder first, then from the user's.
//
// The scheme reads its file on first use and keeps the tree; a file that cannot be parsed at all
// is read again next time, and one that breaks off part-way answers from what came before the
// break. Applying a scheme goes through the document's colour reader, which accepts only what a
// scheme may set (QelvoColorReader).
//
// Main thread only.

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/PColor.h"

namespace plx {

class Hypertext;
class SFile;
class XMLItem;

class PlxColorScheme {
public:
    // Preview pictures larger than this are not decoded.
    static constexpr int kThumbnailAllocationLimitMB = 16;

    PlxColorScheme(std::string name, std::string path);
    ~PlxColorScheme();
    PlxColorScheme(PlxColorScheme const&) = delete;
    PlxColorScheme& operator=(PlxColorScheme const&) = delete;

    // Every scheme: one per folder of the built-in folder, then one per folder of the user's,
    // each in the order the folder lists them (hidden ones skipped).
    static std::vector<std::unique_ptr<PlxColorScheme>> colorSchemes();

    std::string const& name() const { return name_; }
    std::string const& path() const { return path_; }
    SFile colorSchemeFile() const;
    // The scheme file's top element; none when it could not be parsed at all.
    XMLItem const* root();
    // The first "description"'s text, trimmed; empty without one.
    std::string description();
    // The colour of the first "color" of that name: white without one, and a debug colour when
    // the file could not be read at all.
    PColor colorNamed(std::string const& name);
    // The colour an element's text names (a scheme colour, perhaps after a modifier, or a colour
    // written out); the fallback without the element or when it names white or no colour.
    PColor findColor(std::string const& element, PColor const& fallback);
    // The first element's text, trimmed; empty without one.
    std::string findString(std::string const& element);
    // That text as a number; 0 without one.
    double findNumber(std::string const& element);
    // Each "color" in the file's order.
    void eachColor(std::function<void(PColor const&)> const& block);
    // The preview picture; a null image without one.
    QImage thumbnail() const;
    // Applies the scheme to the document and records a preferences change of its root.
    void applyTo(Hypertext* hypertext);

    // What colorNamed answers when the file could not be read.
    static PColor DebugColor();

private:
    XMLItem const* First(std::string const& element);

    std::string name_;
    std::string path_;
    std::unique_ptr<XMLItem> root_;
};

}  // namespace plx
