// Arbitrary bytes as a note's name, file-name spacer, own export file name and extension (split at
// the first three zero bytes; the first byte also chooses lower case and the maximum length). No
// file name that export is given may leave the export folder: none is absolute, holds a ".."
// component or a backslash, or is "." or "..".

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzNote.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "platform/core/MainQueue.h"

namespace {

// Whether the name stays inside the folder it is written below.
void CheckConfined(std::string const& name) {
    if (name.find('\\') != std::string::npos) __builtin_trap();
    if (!name.empty() && name.front() == '/') __builtin_trap();
    if (name == "." || name == "..") __builtin_trap();
    std::string_view rest(name);
    while (true) {
        std::size_t const slash = rest.find('/');
        if (rest.substr(0, slash) == "..") __builtin_trap();
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
}

std::vector<std::string> Split(std::string_view bytes, std::size_t parts) {
    std::vector<std::string> out;
    while (out.size() + 1 < parts) {
        std::size_t const zero = bytes.find('\0');
        if (zero == std::string_view::npos) break;
        out.emplace_back(bytes.substr(0, zero));
        bytes.remove_prefix(zero + 1);
    }
    out.emplace_back(bytes);
    out.resize(parts);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plx::fuzz::SharedNote();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    bool const lowerCase = (data[0] & 1) != 0;
    long const maxLength = static_cast<long>(data[0] >> 1) - 8;
    std::vector<std::string> const parts =
        Split(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 4);
    std::string const& name = parts[0];
    std::string const& spacer = parts[1];
    std::string const& own = parts[2];
    std::string const& extension = parts[3];

    CheckConfined(plx::NodeExport::MakeFileName(name, spacer, lowerCase, maxLength));
    CheckConfined(plx::NodeExport::Confine(own, spacer));
    CheckConfined(plx::NodeExport::Confine(own + extension, spacer));

    plx::Node* note = plx::fuzz::SharedNote();
    note->SetName(name);
    note->Set("HTMLExportFileNameSpacer", spacer);
    note->Set("HTMLFileNameLowerCase", lowerCase ? "true" : "false");
    note->Set("HTMLFileNameMaxLength", std::to_string(maxLength));
    note->Set("HTMLExportFileName", own);
    note->Set("HTMLExportExtension", extension);
    plx::NodeExport const facet(note);
    CheckConfined(facet.DefaultFileName());
    CheckConfined(facet.ExportFileName());
    CheckConfined(facet.FileName());
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
