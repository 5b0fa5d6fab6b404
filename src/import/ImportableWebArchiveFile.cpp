/*
 * Takes the main page out of a web archive, a property list in binary or XML form, and stores it
 * as the note's styled text together with its address. ReadMainResource picks the parser by the
 * leading bytes; both parsers follow the same path, WebMainResource and then WebResourceData, and
 * fill the same MainResource. The page data must be present and of the right type, while a missing
 * address or charset becomes an empty string. ImportWebArchive converts the page and fills the
 * note, and ImportSelf turns its answer into the item's flags.
 */
#include "import/ImportableWebArchiveFile.h"

#include <plist/plist.h>

#include <utility>

#include "document/Base64.h"
#include "document/XMLItem.h"
#include "import/BoundedXMLReader.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/core/HtmlReader.h"

namespace plx {

namespace {

// Lets a unique_ptr release the parsed list on every return path. plist_t is a void pointer, which
// is why the owner is a unique_ptr to void.
struct PlistFreer {
    void operator()(plist_t plist) const { plist_free(plist); }
};

std::string PlistString(plist_t dictionary, char const* key) {
    plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
    char* value = nullptr;
    // The library allocates this string for the caller, so it is copied and then freed here. free
    // accepts the null that is left when no string was given.
    plist_get_string_val(node, &value);
    std::string text = value ? value : "";
    free(value);
    return text;
}

std::optional<ImportableWebArchiveFile::MainResource> FromBinary(std::string_view bytes) {
    // Stays null when the bytes do not parse, which the check of root below catches.
    plist_t parsed = nullptr;
    plist_from_bin(bytes.data(), uint32_t(bytes.size()), &parsed);
    std::unique_ptr<void, PlistFreer> root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) return std::nullopt;
    // Items taken from a dictionary still belong to it and go when root is freed, so neither main
    // nor data may be freed separately.
    plist_t main = plist_dict_get_item(root.get(), "WebMainResource");
    if (!main || plist_get_node_type(main) != PLIST_DICT) return std::nullopt;
    plist_t data = plist_dict_get_item(main, "WebResourceData");
    if (!data || plist_get_node_type(data) != PLIST_DATA) return std::nullopt;
    ImportableWebArchiveFile::MainResource resource;
    char* bytesOut = nullptr;
    uint64_t length = 0;
    plist_get_data_val(data, &bytesOut, &length);
    // Assigned by length, because page data may contain zero bytes that would end a C string
    // early.
    if (bytesOut) resource.data.assign(bytesOut, std::size_t(length));
    free(bytesOut);
    resource.url = PlistString(main, "WebResourceURL");
    resource.charset = PlistString(main, "WebResourceTextEncodingName");
    return resource;
}

// The value element after the key of that name in an XML property list's dictionary.
XMLItem const* XMLValue(XMLItem const* dictionary, std::string_view key) {
    if (!dictionary) return nullptr;
    // The dictionary is a flat run of keys and values, so a value is the next sibling of its key:
    // in key, string, key, data, the second key yields the data element. A key that comes last has
    // no sibling and gives null, the same as a missing key.
    for (XMLItem const* item = dictionary->Son(); item; item = item->Brother()) {
        if (item->Is("key") && item->Text() == key) return item->Brother();
    }
    return nullptr;
}

std::string XMLString(XMLItem const* dictionary, std::string_view key) {
    XMLItem const* value = XMLValue(dictionary, key);
    // A value of another type counts as missing, just as PlistString treats it in the binary form.
    return value && value->Is("string") ? value->Text() : std::string();
}

// A web archive's property list is small beside its data; this many elements is plenty.
constexpr int64_t kMaxPlistElements = 100'000;

std::optional<ImportableWebArchiveFile::MainResource> FromXML(std::string_view bytes) {
    BoundedXMLReader reader(kMaxPlistElements);
    if (!reader.Parse(bytes.data(), bytes.size()) || !reader.GetRoot()) return std::nullopt;
    XMLItem const* root = reader.GetRoot();
    // A root that is not a plist gives null, which XMLValue passes through, so the single check of
    // main below covers that case too.
    XMLItem const* top = root->Is("plist") ? root->First("dict") : nullptr;
    XMLItem const* main = XMLValue(top, "WebMainResource");
    if (!main || !main->Is("dict")) return std::nullopt;
    XMLItem const* data = XMLValue(main, "WebResourceData");
    if (!data || !data->Is("data")) return std::nullopt;
    ImportableWebArchiveFile::MainResource resource;
    // The XML form carries the data as Base64 text, while the binary form holds the bytes
    // themselves.
    resource.data = Base64::Decode(data->Text());
    resource.url = XMLString(main, "WebResourceURL");
    resource.charset = XMLString(main, "WebResourceTextEncodingName");
    return resource;
}

}  // namespace

ImportableWebArchiveFile::ImportableWebArchiveFile(std::unique_ptr<SFile> file)
    : Importable(std::move(file)) {}

std::optional<ImportableWebArchiveFile::MainResource> ImportableWebArchiveFile::ReadMainResource(
    std::string_view archive) {
    // Repeats the limit for callers that bring their own bytes; ImportWebArchive checks the file's
    // size before reading it.
    if (archive.size() > std::size_t(kMaxArchiveBytes)) return std::nullopt;
    if (archive.substr(0, 6) == "bplist") return FromBinary(archive);
    return FromXML(archive);
}

bool ImportableWebArchiveFile::ImportWebArchive(Node* note) {
    if (!note || file_->FileSize() > kMaxArchiveBytes) return false;
    std::optional<std::string> bytes = file_->ReadData();
    std::optional<MainResource> resource = bytes ? ReadMainResource(*bytes) : std::nullopt;
    // The note is written only after this point, so an archive without a usable main resource
    // leaves its URL and text alone.
    if (!resource) return false;
    platform::AttributedString const page =
        platform::HtmlReader::Convert(resource->data, {resource->url, resource->charset});
    NodeFacade facade(note);
    facade.SetString("URL", resource->url);
    NodeText text(note);
    text.SetText(page.String());
    text.SetRTFD(&page);
    facade.Set("KeyAttributes", "URL");
    return true;
}

void ImportableWebArchiveFile::ImportSelf(ImportManager&) {
    valid_ = ImportWebArchive(target_);
    if (!valid_) dontCreate_ = true;
    ImportFileInfo();
}

}  // namespace plx
