// Arbitrary bytes as an indented outline: asked whether it looks like one with both line ends,
// then read. Beyond not crashing: the notes stay inside the target, and there are never more of
// them than lines.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzImport.h"
#include "import/TabbedTextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string const text(reinterpret_cast<const char*>(data), size);
    plx::fuzz::ImportDocument doc;
    plx::TabbedTextReader reader(doc.target, nullptr);
    if (!reader.CanRead(text)) reader.LineEnding('\r');
    reader.CanRead(text);
    reader.Parse(text);
    char const lineEnd = reader.LineEnding();
    long const lines = std::count(text.begin(), text.end(), lineEnd) + 1;
    if (doc.document->GetRoot()->ChildCount() != 1) __builtin_trap();
    if (plx::fuzz::ImportDocument::Count(doc.target) > lines) __builtin_trap();
    return 0;
}
