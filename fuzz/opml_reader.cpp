// Arbitrary bytes as an OPML file imported into a note. Beyond not crashing: a failed parse
// carries its message and makes no note, and no note ever holds an action or a command.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzImport.h"
#include "import/OPMLReader.h"

namespace {

void CheckNoCode(plx::Node const* note) {
    for (plx::Node* child = note->Son(); child; child = child->Brother()) {
        for (char const* name : {"OnAdd", "Rule", "Edict", "HTMLExportCommand", "AutoFetchCommand",
                                 "AgentQuery"})
            if (!child->GetString(name).empty()) __builtin_trap();
        CheckNoCode(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plx::fuzz::ImportDocument doc;
    plx::OPMLReader reader(doc.target);
    if (!reader.Parse(reinterpret_cast<const char*>(data), size)) {
        if (reader.ErrorMessage().rfind("XML error:", 0) != 0) __builtin_trap();
        if (doc.target->Son()) __builtin_trap();
        return 0;
    }
    CheckNoCode(doc.target);
    return 0;
}
