/*
 * Answers what a pasteboard holds, item by item or as a whole. The other methods reach the items
 * through PasteboardItems or are handed one, so the null pasteboard is dealt with in that one
 * place. Strings pass through AsUTF8 on their way out, while DataForItem and GetImage use the
 * bytes as they stand. ImportableForItem joins the two halves: it takes the repaired string and
 * lets Importable::Create choose the item for its type.
 */
#include "import/ImportSource.h"

#include "foundation/Utf8.h"
#include "import/Importable.h"

namespace plx {

namespace {

// Text from another program may hold bytes that are not UTF-8: each such byte reads as U+FFFD,
// so every string the import sees is UTF-8.
std::string AsUTF8(std::string text) {
    if (utf8::IsValid(text)) return text;
    std::string out;
    out.reserve(text.size());
    std::string_view const bytes(text);
    // A sequence is copied only when it is whole and valid; otherwise one byte is replaced and
    // reading resumes at the next. So 41 E2 82 42 gives "A", two U+FFFD and "B": E2 asks for three
    // bytes, which do not fit together, and 82 cannot lead.
    for (size_t i = 0; i < bytes.size();) {
        auto const lead = static_cast<unsigned char>(bytes[i]);
        size_t const length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length && i + length <= bytes.size() && utf8::IsValid(bytes.substr(i, length))) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            utf8::Append(out, utf8::kReplacementCharacter);
            ++i;
        }
    }
    return out;
}

}  // namespace

std::vector<platform::PasteboardItem> const& ImportSource::PasteboardItems() const {
    // The method returns a reference, so the empty list must outlive the call.
    static std::vector<platform::PasteboardItem> const none;
    platform::Pasteboard const* pasteboard = GetPasteboard();
    return pasteboard ? pasteboard->Items() : none;
}

bool ImportSource::Has(std::string const& type) const {
    for (platform::PasteboardItem const& item : PasteboardItems())
        if (item.HasType(type)) return true;
    return false;
}

std::unique_ptr<Importable> ImportSource::ImportableForItem(platform::PasteboardItem const& item,
                                                            std::string const& type) const {
    std::optional<std::string> text = StringForItem(item, type);
    return text ? Importable::Create(*text, type) : nullptr;
}

std::optional<std::string> ImportSource::StringForItem(platform::PasteboardItem const& item,
                                                       std::string const& type) const {
    if (!item.HasType(type)) return std::nullopt;
    return AsUTF8(item.StringForType(type));
}

std::optional<std::string> ImportSource::DataForItem(platform::PasteboardItem const& item,
                                                     std::string const& type) const {
    if (!item.HasType(type)) return std::nullopt;
    return item.DataForType(type);
}

platform::Image ImportSource::GetImage() const {
    for (platform::PasteboardItem const& item : PasteboardItems()) {
        if (!item.HasType(pasteboardtype::kImage)) continue;
        platform::Image image = platform::Image::FromData(item.DataForType(pasteboardtype::kImage));
        // Data that does not decode is passed over, and a later item may still give the picture.
        if (!image.IsEmpty()) return image;
    }
    return {};
}

std::optional<std::string> ImportSource::StringForType(std::string const& type) const {
    for (platform::PasteboardItem const& item : PasteboardItems())
        if (item.HasType(type)) return AsUTF8(item.StringForType(type));
    return std::nullopt;
}

}  // namespace plx
