// Arbitrary bytes as a vCard, filling a note. Beyond not crashing: a card fills "RawData" with
// its text unchanged, and text that is no card changes nothing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzImport.h"
#include "import/VCard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string const text(reinterpret_cast<const char*>(data), size);
    plx::VCard card(text);
    (void)card.HomeTelephone();
    plx::fuzz::ImportDocument doc;
    card.For(doc.target);
    if (card.IsValid() && doc.target->GetString("RawData") != text) __builtin_trap();
    if (!card.IsValid() && doc.target->Name() != "Target") __builtin_trap();
    return 0;
}
