// Arbitrary bytes as an RIS record, written into a note. Beyond not crashing: a record that is
// valid keeps its whole text in "ReferenceRIS".

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzImport.h"
#include "import/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string const text(reinterpret_cast<const char*>(data), size);
    plx::Ref record(text);
    plx::fuzz::ImportDocument doc;
    record.Set(doc.target);
    if (record.IsValid() && doc.target->GetString("ReferenceRIS") != text) __builtin_trap();
    // No source is installed: nothing is asked and nothing changes.
    if (plx::Ref::Import(doc.target) && !record.IsValid()) __builtin_trap();
    return 0;
}
