/*
 * Reads a property list dictionary describing a book and writes it into a note. The bytes become a
 * libplist tree held by a local owner, a fixed table pairs dictionary keys with attribute names,
 * and the helpers turn each value found into text or raw bytes. Attributes are set first, then the
 * prototype, then the cover is added to the text. Both entry points check size and root type
 * before anything else, so a rejected record leaves the note untouched.
 */
#include "import/DeliciousMonsterValet.h"

#include <plist/plist.h>

#include <charconv>
#include <memory>
#include <optional>

#include "attributes/BuiltInPrototypes.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "platform/core/Image.h"

namespace plx {

namespace {

// The holder is a unique_ptr to void because plist_t is itself a void pointer. Freeing the root
// frees every item below it, so items fetched from the dictionary are borrowed and must not be
// freed or outlive the holder.
struct BookPlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};

std::optional<std::string> BookString(plist_t dict, char const* key) {
    plist_t item = plist_dict_get_item(dict, key);
    if (!item) return std::nullopt;
    char buffer[32];
    switch (plist_get_node_type(item)) {
        case PLIST_STRING: {
            uint64_t length = 0;
            char const* text = plist_get_string_ptr(item, &length);
            return std::string(text, length);
        }
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(item, &value);
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(item, &value);
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        }
        default: return std::nullopt;
    }
}

std::optional<std::string> BookData(plist_t dict, char const* key) {
    plist_t item = plist_dict_get_item(dict, key);
    if (!item || plist_get_node_type(item) != PLIST_DATA) return std::nullopt;
    char* bytes = nullptr;
    uint64_t length = 0;
    // libplist hands over an allocated copy here, which is why it is freed once the string has its
    // own.
    plist_get_data_val(item, &bytes, &length);
    if (!bytes) return std::nullopt;
    std::string result(bytes, length);
    free(bytes);
    return result;
}

}  // namespace

bool DeliciousMonsterValet::IsRecord(std::string const& record) {
    // The parser takes a 32-bit length; without this bound the cast below would wrap and parse
    // only part of the bytes.
    if (record.empty() || record.size() > UINT32_MAX) return false;
    plist_t parsed = nullptr;
    plist_from_memory(record.data(), uint32_t(record.size()), &parsed);
    std::unique_ptr<void, BookPlistFree> const holder(parsed);
    return parsed && plist_get_node_type(parsed) == PLIST_DICT;
}

bool DeliciousMonsterValet::Import(std::string const& record, Node* note) const {
    if (record.empty() || !note || record.size() > UINT32_MAX) return false;
    plist_t parsed = nullptr;
    plist_from_memory(record.data(), uint32_t(record.size()), &parsed);
    std::unique_ptr<void, BookPlistFree> const holder(parsed);
    if (!parsed || plist_get_node_type(parsed) != PLIST_DICT) return false;

    NodeFacade facade(note);
    struct Field {
        char const* key;
        char const* attribute;
    };
    static constexpr Field kFields[] = {
        {"isbn", "ISBN"},         {"creatorsCompositeString", "Authors"},
        {"title", "BookTitle"},   {"title", "Name"},
        {"publishersCompositeString", "Publisher"},
        {"pages", "Pages"},       {"type", "RefType"},
        {"uuidString", "UUID"},
    };
    // "title" stands in the table twice, so one value fills both BookTitle and Name. A key the
    // record lacks leaves its attribute as it was.
    for (Field const& field : kFields)
        if (std::optional<std::string> value = BookString(parsed, field.key))
            facade.Set(field.attribute, *value);

    if (Hypertext* document = note->GetHypertext())
        if (Node* reference = BuiltInPrototypes(document).HasReferencePrototype())
            facade.SetPrototype(reference, true);

    if (std::optional<std::string> cover = BookData(parsed, "coverImageTinyImageData")) {
        platform::Image const picture = platform::Image::FromData(*cover);
        // Bytes that are no picture are left out rather than attached as a broken one.
        if (!picture.IsEmpty()) {
            bool const jpeg = picture.GetFormat() == platform::Image::Format::kJPEG;
            NodeText text(note);
            // The note's present text is fetched, the picture appended and the whole set back, so
            // what was already written stays in front of the cover.
            platform::AttributedString styled = text.CreateAttributedString();
            styled.Append(platform::AttributedString::WithAttachment(
                {jpeg ? "cover.jpg" : "cover.png", picture.Data()}));
            text.SetRTFD(&styled);
        }
    }
    return true;
}

}  // namespace plx
