#pragma once

// What copying puts on the clipboard, and what a paste or a drop offers: items, each holding data
// under named types (the program's own "com.morlenby.plenthorn.…" types, plain and rich text,
// URLs, vCards, pictures), in the order they were put.
// The interface mirrors the general pasteboard to the desktop clipboard.
//
// A PasteboardItem is a plain value. The general pasteboard is main thread only.

#include <string>
#include <utility>
#include <vector>

namespace plx::platform {

class PasteboardItem {
public:
    // Plain text, UTF-8.
    static constexpr char const* kStringType = "text/plain";
    // Styled text as RTF.
    static constexpr char const* kRtfType = "text/rtf";
    // A web address (one per item), its title, and a file's URL (one per item).
    static constexpr char const* kURLType = "public.url";
    static constexpr char const* kURLNameType = "public.url-name";
    static constexpr char const* kFileURLType = "public.file-url";
    static constexpr char const* kVCardType = "public.vcard";
    // A picture's PNG or JPEG bytes.
    static constexpr char const* kImageType = "public.image";
    static constexpr char const* kPDFType = "com.adobe.pdf";
    // Notes copied by this program, as a clipping of the document format.
    static constexpr char const* kScrapType = "com.morlenby.plenthorn.scrap";
    // Where this program's clipping came from, for the trust it carries (DocumentTrust). It never
    // leaves the program: the desktop's clipboard does not get it, and what is read from there
    // never has it.
    static constexpr char const* kScrapSourceType = "com.morlenby.plenthorn.scrap-source";

    // Puts the data under the type; data put earlier under the same type is replaced in place.
    void SetData(std::string const& type, std::string data);
    // Text is kept as its UTF-8 bytes.
    void SetString(std::string const& type, std::string text) { SetData(type, std::move(text)); }
    bool HasType(std::string const& type) const;
    // The data under the type; empty when there is none.
    std::string DataForType(std::string const& type) const;
    std::string StringForType(std::string const& type) const { return DataForType(type); }
    // The types in the order they were first put.
    std::vector<std::string> Types() const;
    bool IsEmpty() const { return entries_.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

class Pasteboard {
public:
    // The one general pasteboard of the process.
    static Pasteboard& General();

    void ClearContents() { items_.clear(); }
    void WriteItems(std::vector<PasteboardItem> items);
    std::vector<PasteboardItem> const& Items() const { return items_; }
    // The first item's data of the type; empty when no item has it.
    std::string DataForType(std::string const& type) const;

private:
    std::vector<PasteboardItem> items_;
};

}  // namespace plx::platform
