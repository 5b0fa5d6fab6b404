// Arbitrary bytes read as a "preferences" element into fresh preferences; what they then write
// must read back into fresh preferences and write the same text again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSettings.h"
#include "document/Prefs.h"

namespace {

// Reads the text into fresh preferences; their written form when it read, else "".
std::string ReadAndWrite(const std::string& text, bool& read) {
    std::unique_ptr<plx::Prefs> prefs = plx::Prefs::Create(nullptr);
    read = prefs->FromXML(text);
    return read ? prefs->ToXMLText() : std::string();
}

void Check(const std::string& text) {
    bool read = false;
    std::string written = ReadAndWrite(text, read);
    if (!read) return;
    bool reread = false;
    std::string again = ReadAndWrite(written, reread);
    if (!reread) __builtin_trap();
    if (again != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing here may read or write the user's own folders or secrets.
    plx::fuzz::UseTemporaryFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Check(text);
    // Inside the element most inputs are settings, which reaches far more of the reader.
    Check("<preferences>" + text + "</preferences>");
    return 0;
}
