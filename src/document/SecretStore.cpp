/*
 * Keeps secrets as a flat list of entries in one XML file, with no copy held in memory between
 * calls. Each public call loads the whole list, then looks up an entry by key and account
 * together. Set and Remove change that list and write all of it back, so entries they don't touch
 * must survive the round trip through the reading and writing helpers, which have to agree on
 * element and attribute names.
 */
#include "document/SecretStore.h"

#include <sys/stat.h>

#include <optional>
#include <vector>

#include "document/FileText.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"
#include "platform/core/Folders.h"

namespace plx {

namespace {

struct Entry {
    std::string key;
    std::string account;
    std::string secret;
};

// An unreadable, empty or unparsable file gives an empty list, so callers can't tell these cases
// from a store with no entries.
std::vector<Entry> ReadEntries(const std::string& path) {
    std::vector<Entry> entries;
    auto text = file_text::Read(path);
    if (!text || text->empty()) return entries;
    XMLReader reader;
    if (!reader.Parse(*text) || !reader.GetRoot()) return entries;
    reader.GetRoot()->ApplyToEach("secret", [&](const XMLItem* item) {
        entries.push_back({item->Get("key"), item->Get("account"), item->Text()});
    });
    return entries;
}

bool WriteEntries(const std::string& path, const std::vector<Entry>& entries, std::string* error) {
    XMLWriter writer;
    writer.XMLHeader();
    writer.Open("secrets");
    writer.EndTag(false);
    for (const Entry& entry : entries) {
        writer.Open("secret");
        writer.Put("key", entry.key);
        writer.Put("account", entry.account);
        writer.EndTag(true);
        // The secret is the element's text, not an attribute, matching the Text() call that reads
        // it back.
        writer.Put(XMLWriter::ToXML(entry.secret));
        writer.Close("secret");
    }
    writer.Close("secrets");
    return file_text::WriteAtomically(path, writer.Result(), S_IRUSR | S_IWUSR, error);
}

// Gives the index of the first entry where both parts match exactly, compared byte for byte.
std::optional<size_t> Find(const std::vector<Entry>& entries, std::string_view key,
                           std::string_view account) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].key == key && entries[i].account == account) return i;
    return std::nullopt;
}

}  // namespace

SecretStore SecretStore::User() {
    return SecretStore(platform::Folders::Configuration() + "/Plenthorn Secrets");
}

std::string SecretStore::Get(std::string_view key, std::string_view account) const {
    std::vector<Entry> entries = ReadEntries(path_);
    auto at = Find(entries, key, account);
    return at ? entries[*at].secret : std::string();
}

bool SecretStore::Set(std::string_view key, std::string_view account, std::string_view secret,
                      std::string* error) {
    std::vector<Entry> entries = ReadEntries(path_);
    // The test is for presence, not the index's value: a match at index 0 still replaces in place.
    if (auto at = Find(entries, key, account))
        entries[*at].secret = secret;
    else
        entries.push_back({std::string(key), std::string(account), std::string(secret)});
    return WriteEntries(path_, entries, error);
}

bool SecretStore::Remove(std::string_view key, std::string_view account, std::string* error) {
    std::vector<Entry> entries = ReadEntries(path_);
    auto at = Find(entries, key, account);
    // Nothing to remove means no write, and error is left untouched.
    if (!at) return true;
    entries.erase(entries.begin() + std::ptrdiff_t(*at));
    return WriteEntries(path_, entries, error);
}

}  // namespace plx
