/*
 * Converts notes to an XML property list and, in the other direction, finds an item link in a
 * pasted one. Each note becomes a dictionary, the dictionaries are gathered in one array, and that
 * array is serialised in a single step. Ownership moves upward as the tree is built: an item added
 * to a dictionary or array belongs to it, so freeing the outer array releases everything.
 */
#include "import/DevonThinkValet.h"

#include <plist/plist.h>

#include <memory>

#include "action/AAEncoders.h"
#include "attributes/NoteServices.h"
#include "foundation/ArgList.h"
#include "foundation/STime.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "platform/core/Log.h"

namespace plx {

namespace {

// libplist counts dates from 2001-01-01, as property lists do.
constexpr double kPlistEpochSince1970 = 978307200.0;

struct RecordPlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using RecordPlist = std::unique_ptr<void, RecordPlistFree>;

// The value passes as a C string and so ends at its first zero byte; RecordData passes the length
// instead, which binary content needs.
void RecordString(plist_t dict, char const* key, std::string const& value) {
    plist_dict_set_item(dict, key, plist_new_string(value.c_str()));
}

void RecordData(plist_t dict, char const* key, std::string const& value) {
    plist_dict_set_item(dict, key, plist_new_data(value.data(), value.size()));
}

}  // namespace

plist_t DevonThinkValet::PropertiesOf(Node const* note) const {
    plist_t dict = plist_new_dict();
    NodeText const text(note);
    RecordString(dict, "Name", text.DisplayName());
    plist_t tags = plist_new_array();
    // Empty parts are dropped, so "a;;b" gives two tags. A note without tags still gets an empty
    // array.
    for (std::string const& tag : ArgList(note->GetString("Tags"), ';'))
        if (!tag.empty()) plist_array_append_item(tags, plist_new_string(tag.c_str()));
    plist_dict_set_item(dict, "Tags", tags);
    // The date is split into whole seconds and microseconds: 978307201.5 since 1970 becomes 1.5,
    // stored as 1 and 500000.
    double const created = note->GetDate("Created").SecondsSince1970() - kPlistEpochSince1970;
    auto const seconds = int32_t(created);
    plist_dict_set_item(dict, "Created",
                        plist_new_date(seconds, int32_t((created - seconds) * 1e6)));
    RecordString(dict, "Text", note->GetString("Text"));
    if (text.HasRTF())
        if (std::optional<std::string> rtf = text.GetRTFAsNSData()) RecordData(dict, "RTF", *rtf);
    if (text.HasRTFD()) {
        std::string const rtfd = text.GetRTFD();
        if (!rtfd.empty()) RecordData(dict, "RTFD", rtfd);
    }
    RecordString(dict, "URL", NoteServices::NoteURL(note));
    return dict;
}

std::optional<std::string> DevonThinkValet::PropertyList() const {
    RecordPlist array(plist_new_array());
    for (Node* note : notes_) plist_array_append_item(array.get(), PropertiesOf(note));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(array.get(), &xml, &length);
    if (!xml) {
        platform::Log::Write(platform::Log::Level::Error, kErrorLine);
        return std::nullopt;
    }
    std::string result(xml, length);
    // The XML buffer was allocated by libplist and goes back to it once copied.
    plist_to_xml_free(xml);
    return result;
}

std::optional<std::string> DevonThinkValet::ItemURL(std::string const& record) {
    if (record.empty() || record.size() > UINT32_MAX) return std::nullopt;
    plist_t parsed = nullptr;
    plist_from_memory(record.data(), uint32_t(record.size()), &parsed);
    RecordPlist holder(parsed);
    if (!parsed || plist_get_node_type(parsed) != PLIST_ARRAY) return std::nullopt;
    // Entries of other types are passed over and the first string ends the search, so later
    // strings have no effect. An array without a string falls through to the empty result.
    for (uint32_t i = 0; i < plist_array_get_size(parsed); ++i) {
        plist_t item = plist_array_get_item(parsed, i);
        if (plist_get_node_type(item) != PLIST_STRING) continue;
        uint64_t length = 0;
        char const* text = plist_get_string_ptr(item, &length);
        // Encoded as it is: the identifier is data, never evaluated.
        return std::string(kItemScheme) + AAURLEncode::Encode(std::string_view(text, length));
    }
    return std::nullopt;
}

}  // namespace plx
