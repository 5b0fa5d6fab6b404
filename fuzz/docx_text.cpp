// Feeds arbitrary bytes to the Word document reader: as a whole zip archive (first byte even) or
// as the document's XML alone (first byte odd), so that a crash, a hang, a sanitizer report or a
// runaway unpacking on an outside document shows here.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/DocxText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        (void)plx::DocxText::Read(bytes);
    } else if (auto text = plx::DocxText::FromDocumentXml(bytes)) {
        // The text never holds more characters than the XML has bytes plus its line ends.
        if (text->Length() > 2 * bytes.size() + 1) __builtin_trap();
    }
    return 0;
}
