// Byte-chosen book records through the readers of pasted records: the book library's attribute
// dictionary (DeliciousMonsterValet) and the record application's item list (DevonThinkValet).
// The first byte chooses the form: the bytes as they are, or a dictionary whose keys, kinds and
// values the bytes choose, written as an XML or a binary property list. Beyond not crashing: a
// record is imported exactly when it reads as one, bytes that are no record leave the note as it
// was, and an item link always starts with the item scheme.

#include <plist/plist.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzBytes.h"
#include "FuzzNote.h"
#include "import/DeliciousMonsterValet.h"
#include "import/DevonThinkValet.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"

namespace {

struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};

// Keys the reader looks for, and a few it does not.
constexpr char const* kKeys[] = {
    "isbn",       "creatorsCompositeString",
    "title",      "publishersCompositeString",
    "pages",      "type",
    "uuidString", "coverImageTinyImageData",
    "asin",       "",
};

std::string Text(plx::fuzz::FuzzBytes& bytes) {
    std::string text;
    for (uint8_t length = bytes.Byte() % 40; length > 0 && !bytes.Empty(); --length)
        text += char(bytes.Byte());
    return text;
}

plist_t Value(plx::fuzz::FuzzBytes& bytes, int depth) {
    switch (bytes.Byte() % 8) {
        case 0:
            return plist_new_uint(uint64_t(bytes.Byte()) << (bytes.Byte() % 57));
        case 1:
            return plist_new_real(bytes.Number(0.5));
        case 2: {
            std::string const data = Text(bytes);
            return plist_new_data(data.data(), data.size());
        }
        case 3:
            return plist_new_bool(bytes.Byte() & 1);
        case 4: {
            plist_t array = plist_new_array();
            if (depth < 3)
                for (uint8_t n = bytes.Byte() % 4; n > 0; --n)
                    plist_array_append_item(array, Value(bytes, depth + 1));
            return array;
        }
        default: {
            std::string const text = Text(bytes);
            return plist_new_string(text.c_str());
        }
    }
}

// The record the bytes choose.
std::string Record(uint8_t const* data, size_t size) {
    plx::fuzz::FuzzBytes bytes(data + 1, size - 1);
    uint8_t const form = data[0] % 4;
    if (form == 0) return std::string(reinterpret_cast<char const*>(data + 1), size - 1);
    std::unique_ptr<void, PlistFree> root(form == 3 ? plist_new_array() : plist_new_dict());
    while (!bytes.Empty()) {
        plist_t value = Value(bytes, 0);
        if (form == 3)
            plist_array_append_item(root.get(), value);
        else
            plist_dict_set_item(root.get(), kKeys[bytes.Byte() % std::size(kKeys)], value);
    }
    char* out = nullptr;
    uint32_t length = 0;
    if (form == 2)
        plist_to_bin(root.get(), &out, &length);
    else
        plist_to_xml(root.get(), &out, &length);
    std::string record = out ? std::string(out, length) : std::string();
    free(out);
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string const record = Record(data, size);
    // One note for the whole run, cleared of what the last record wrote: making a document or a
    // note costs far more than reading a record, and a growing document would set off the leak
    // check after every input.
    plx::Node* const target = plx::fuzz::SharedNote();
    for (char const* attribute :
         {"ISBN", "Authors", "BookTitle", "Publisher", "Pages", "RefType", "UUID", "Text"})
        target->Remove(attribute);
    target->Set("Name", "Target");
    bool const isRecord = plx::DeliciousMonsterValet::IsRecord(record);
    bool const imported = plx::DeliciousMonsterValet().Import(record, target);
    plx::platform::MainQueue::Get().RunUntilIdle();
    if (imported != isRecord) __builtin_trap();
    plx::NodeFacade const note(target);
    if (!imported && (note.GetString("Name") != "Target" || !note.GetString("ISBN").empty()))
        __builtin_trap();
    if (std::optional<std::string> url = plx::DevonThinkValet::ItemURL(record))
        if (url->rfind(plx::DevonThinkValet::kItemScheme, 0) != 0) __builtin_trap();
    return 0;
}
