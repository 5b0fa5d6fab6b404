#pragma once

// What a paste or a drop offers the import manager: a pasteboard of items, each holding data
// under named types, and whether pictures may become adornments (the destination is a map).
// The map's paste and drop holders implement it; the manager only reads through it.
//
// Types are the pasteboard's own names (PasteboardItem's constants and the "public.…" names
// below). Strings are UTF-8; a type the pasteboard does not offer gives nothing.
//
// Main thread only, like the pasteboards it reads.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/Pasteboard.h"

namespace plx {

class Importable;

// The pasteboard types the import reads besides plain text and RTF.
namespace pasteboardtype {
inline constexpr char const* kURL = platform::PasteboardItem::kURLType;
inline constexpr char const* kURLName = platform::PasteboardItem::kURLNameType;
inline constexpr char const* kFileURL = platform::PasteboardItem::kFileURLType;
inline constexpr char const* kVCard = platform::PasteboardItem::kVCardType;
inline constexpr char const* kImage = platform::PasteboardItem::kImageType;
inline constexpr char const* kDevonThinkPro2Record = "DevonThinkPro2RecordPboardType";
inline constexpr char const* kDevonThink2Record = "DevonThink2RecordPboardType";
inline constexpr char const* kDeliciousLibrary =
    "com.delicious-monster.library3.attribute-dictionary";
inline constexpr char const* kFilesPromise = "NSFilesPromisePboardType";
inline constexpr char const* kCalendarEvent = "com.apple.iCal.pasteboard.event";
}  // namespace pasteboardtype

class ImportSource {
public:
    ImportSource() = default;
    ImportSource(ImportSource const&) = delete;
    ImportSource& operator=(ImportSource const&) = delete;
    virtual ~ImportSource() = default;

    // The pasteboard read; null when there is none.
    virtual platform::Pasteboard const* GetPasteboard() const = 0;
    // Its items in pasteboard order; none without a pasteboard.
    virtual std::vector<platform::PasteboardItem> const& PasteboardItems() const;
    // Some item offers the type.
    virtual bool Has(std::string const& type) const;
    // Pictures may become adornments.
    virtual bool AllowAdornments() const { return allowAdornments_; }
    virtual void SetAllowAdornments(bool allow) { allowAdornments_ = allow; }
    // A new item for the item's string of the type (Importable::Create); null when none fits.
    virtual std::unique_ptr<Importable> ImportableForItem(platform::PasteboardItem const& item,
                                                          std::string const& type) const;
    virtual std::optional<std::string> StringForItem(platform::PasteboardItem const& item,
                                                     std::string const& type) const;
    virtual std::optional<std::string> DataForItem(platform::PasteboardItem const& item,
                                                   std::string const& type) const;
    // A picture of the pasteboard's first image data; "no image" when none reads.
    virtual platform::Image GetImage() const;
    // The first item's string of the type; nothing when no item offers it.
    virtual std::optional<std::string> StringForType(std::string const& type) const;
    // A diagnostic hook: what the source offers, logged by sources that care.
    virtual void Examine() const {}

private:
    bool allowAdornments_ = false;
};

}  // namespace plx
