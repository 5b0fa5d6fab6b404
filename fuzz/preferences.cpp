// Arbitrary bytes read as a "preferences" element into fresh preferences; what they then write
// must read back into fresh preferences and write the same text again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
    std::string pattern = (std::filesystem::temp_directory_path() / "plx-fuzz-XXXXXX").string();
    std::string root = mkdtemp(pattern.data());
    setenv("PLENTHORN_CONFIG_DIR", (root + "/config").c_str(), 1);
    setenv("PLENTHORN_SUPPORT_DIR", (root + "/support").c_str(), 1);
    setenv("PLENTHORN_RESOURCES_DIR", (root + "/resources").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Check(text);
    // Inside the element most inputs are settings, which reaches far more of the reader.
    Check("<preferences>" + text + "</preferences>");
    return 0;
}
