/*
 * Finds the colour schemes on disk and answers questions about one of them from its XML file. A
 * scheme starts as no more than a name and a path; the first query goes through root(), which
 * parses the file and keeps the tree for later ones. The colour lookups use white to mean "nothing
 * found", and findColor picks its fallback by that.
 */
#include "app/PlxColorScheme.h"

#include <QImageReader>

#include <charconv>
#include <cstdint>

#include "document/QelvoColorReader.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "foundation/DirectoryList.h"
#include "foundation/SFile.h"
#include "model/ChangeFacet.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/NodeFacade.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Appends to what `schemes` already holds and opens no scheme file, so a folder without one is
// listed too.
void AddSchemesIn(SFile const& folder, std::vector<std::unique_ptr<PlxColorScheme>>& schemes) {
    DirectoryList listing(folder.UnixPath());
    listing.Scan();
    for (int i = 0; i < listing.GetDirectoryCount(); ++i) {
        std::string const path = listing.GetDirectoryPath(i);
        std::string const name = SFile(path).Name();
        if (name.empty()) continue;
        schemes.push_back(std::make_unique<PlxColorScheme>(name, path));
    }
}

}  // namespace

// Trailing slashes go so that the later path_ + "/" + name_ joins with a single one: "/a/Dusk//"
// becomes "/a/Dusk". A lone "/" stays.
PlxColorScheme::PlxColorScheme(std::string name, std::string path)
    : name_(std::move(name)), path_(std::move(path)) {
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
}

PlxColorScheme::~PlxColorScheme() = default;

std::vector<std::unique_ptr<PlxColorScheme>> PlxColorScheme::colorSchemes() {
    std::vector<std::unique_ptr<PlxColorScheme>> schemes;
    AddSchemesIn(SFile::ColorSchemeFolder(), schemes);
    // Names are not compared, so a user's scheme named like a built-in one becomes a second entry.
    AddSchemesIn(SFile::UserColorSchemeFolder(), schemes);
    return schemes;
}

SFile PlxColorScheme::colorSchemeFile() const { return SFile(path_ + "/" + name_ + ".plc"); }

// The scheme owns the tree and does not replace one it has, so the pointer holds for the scheme's
// lifetime.
XMLItem const* PlxColorScheme::root() {
    if (!root_) {
        XMLReader reader;
        reader.Parse(colorSchemeFile());
        // What came before a break still answers; no tree at all is looked for again next time.
        root_.reset(reader.Release());
    }
    return root_.get();
}

XMLItem const* PlxColorScheme::First(std::string const& element) {
    XMLItem const* top = root();
    if (!top) return nullptr;
    for (XMLItem const* child : top->Children())
        if (child->Is(element)) return child;
    return nullptr;
}

std::string PlxColorScheme::description() { return findString("description"); }

PColor PlxColorScheme::DebugColor() { return PColor(65535, 0, 65535); }

PColor PlxColorScheme::colorNamed(std::string const& name) {
    XMLItem const* top = root();
    if (!top) return DebugColor();
    for (XMLItem const* child : top->Children()) {
        if (!child->Is("color") || child->Get("name") != name) continue;
        PColor color = PColor::White();
        PColor::FromString(child->Get("color"), color);
        return color;
    }
    return PColor::White();
}

PColor PlxColorScheme::findColor(std::string const& element, PColor const& fallback) {
    // An unreadable file gives white here, neither the fallback nor colorNamed's debug colour.
    if (!root()) return PColor::White();
    XMLItem const* item = First(element);
    if (!item) return fallback;
    std::string const text = item->TrimmedText();
    // The scheme's own colour names come first; the whole text is read as a colour value only when
    // that lookup gives white.
    PColor base = colorNamed(PColor::BaseColor(text));
    // A colour written out ("#203040") draws as it is applied.
    if (base == PColor::White() && PColor::FromString(text, base))
        return base == PColor::White() ? fallback : base;
    if (base == PColor::White()) return fallback;
    std::string const modifier = PColor::Modifier(text);
    return modifier.empty() ? base : base.Modify(modifier);
}

std::string PlxColorScheme::findString(std::string const& element) {
    XMLItem const* item = First(element);
    return item ? item->TrimmedText() : std::string();
}

// from_chars ignores the locale and stops at the first character that does not fit, so "14pt"
// gives 14. Empty text is an error to it and gives 0.
double PlxColorScheme::findNumber(std::string const& element) {
    std::string const text = findString(element);
    double number = 0;
    auto const [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    return problem == std::errc() ? number : 0;
}

void PlxColorScheme::eachColor(std::function<void(PColor const&)> const& block) {
    XMLItem const* top = root();
    if (!top) return;
    for (XMLItem const* child : top->Children()) {
        if (!child->Is("color")) continue;
        PColor color = PColor::White();
        PColor::FromString(child->Get("color"), color);
        block(color);
    }
}

// The .png is tried when the .jpg is missing, too large or fails to decode. At 4 bytes a pixel, 16
// MB is 4,194,304 pixels: 2048 by 2048 passes, 2048 by 2049 does not. The 64-bit cast keeps the
// product from overflowing int.
QImage PlxColorScheme::thumbnail() const {
    for (char const* extension : {".jpg", ".png"}) {
        QImageReader reader(QString::fromStdString(path_ + "/" + name_ + extension));
        QSize const size = reader.size();
        if (!size.isValid()) continue;
        // The header's own word on the size, before anything is decoded; Qt's allocation limit
        // stands behind it for a header that lies.
        if (int64_t(size.width()) * size.height() * 4 >
            int64_t(kThumbnailAllocationLimitMB) * 1024 * 1024) {
            platform::Log::Write("colour scheme preview too large: " + name_);
            continue;
        }
        QImage image = reader.read();
        if (!image.isNull()) return image;
    }
    return QImage();
}

// Parses the file afresh instead of using root(), so an edit made since the first query reaches
// the document while the query methods still give the old values.
void PlxColorScheme::applyTo(Hypertext* hypertext) {
    platform::AssertMainThread();
    if (!hypertext) return;
    QelvoColorReader reader(hypertext);
    // A missing or broken file applies nothing; the views are told all the same.
    reader.Parse(colorSchemeFile());
    if (Node* root = HypertextFacade(hypertext).Root()) NodeFacade(root).Changed(kChangedPrefs);
}

}  // namespace plx
