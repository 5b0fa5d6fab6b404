// Arbitrary bytes as a Taskpaper list, read as the importer reads it. Beyond not crashing: every
// note's "Tags" names no tag twice.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzImport.h"
#include "foundation/SetList.h"
#include "import/TaskpaperReader.h"

namespace {

void CheckTags(plx::Node const* note) {
    for (plx::Node* child = note->Son(); child; child = child->Brother()) {
        plx::SetList tags(child->GetString("Tags"));
        std::set<std::string> seen(tags.begin(), tags.end());
        if (seen.size() != size_t(tags.size())) __builtin_trap();
        CheckTags(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string const text(reinterpret_cast<const char*>(data), size);
    plx::fuzz::ImportDocument doc;
    plx::TaskpaperReader reader(doc.target, nullptr);
    if (!reader.CanRead(text)) reader.LineEnding('\r');
    if (!reader.CanRead(text)) return 0;
    reader.Parse(text);
    CheckTags(doc.target);
    return 0;
}
