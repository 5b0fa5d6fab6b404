// Arbitrary bytes as a Freemind map imported into a note. Beyond not crashing: a failed parse
// carries its message and makes no note; the map makes at most one note under the target.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzImport.h"
#include "import/FreemindReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plx::fuzz::ImportDocument doc;
    plx::FreemindReader reader(doc.target);
    if (!reader.Parse(reinterpret_cast<const char*>(data), size)) {
        if (reader.ErrorMessage().rfind("XML error:", 0) != 0) __builtin_trap();
        if (doc.target->Son()) __builtin_trap();
        return 0;
    }
    if (doc.target->ChildCount() > 1) __builtin_trap();
    return 0;
}
