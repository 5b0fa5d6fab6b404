// Arbitrary bytes into the XML reader, and through the writer back into it. Beyond not
// crashing: a failed parse always carries a message; a tree that parsed is written out and must
// read back and write the same bytes; any bytes at all, written as attribute values and text,
// make a file that reads back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"

namespace {

std::string Write(const plx::XMLItem& root) {
    plx::XMLWriter writer;
    writer.XMLHeader();
    writer.Write(root);
    return writer.Result();
}

// Parses the text; when it parses, what the writer makes of the tree must parse too and be
// written the same way again.
void CheckReadWriteRead(std::string_view text) {
    plx::XMLReader reader;
    if (!reader.Parse(text.data(), text.size())) {
        if (reader.ErrorMessage().rfind("XML error:", 0) != 0) __builtin_trap();
        return;
    }
    if (!reader.GetRoot()) __builtin_trap();
    std::string first = Write(*reader.GetRoot());
    plx::XMLReader again;
    if (!again.Parse(first)) __builtin_trap();
    if (Write(*again.GetRoot()) != first) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckReadWriteRead(bytes);
    // Inside an element most inputs are well-formed content, which reaches far more of the reader.
    CheckReadWriteRead("<r>" + std::string(bytes) + "</r>");

    // The bytes as values: whatever they hold, the written file must read back.
    size_t half = size / 2;
    plx::XMLItem root("doc", nullptr);
    auto* note = new plx::XMLItem("note", &root);
    note->AddAttribute("name", bytes.substr(0, half));
    note->AddText(bytes.substr(half));
    std::string written = Write(root);
    plx::XMLReader reader;
    if (!reader.Parse(written)) __builtin_trap();
    if (!reader.GetRoot()->Son()) __builtin_trap();
    if (Write(*reader.GetRoot()) != written) __builtin_trap();
    return 0;
}
