// Arbitrary bytes as a project package held in memory, imported into a new document. The input
// is split at zero bytes: the first part is the project file "Book.scrivx", each later part a
// line with the file's path inside the package followed by its bytes. Beyond not crashing: no
// path naming "." or ".." is ever read, and every text link lies inside its source's text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "import/ScrivMemoryPackage.h"
#include "import/ScrivReader.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/LinkManager.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"

namespace {

// A package that traps when asked for anything through a "." or ".." part.
class WatchedPackage : public plx::ScrivMemoryPackage {
public:
    std::vector<std::string> Names(Parts const& folder) const override {
        Check(folder);
        return ScrivMemoryPackage::Names(folder);
    }
    Kind KindOf(Parts const& parts) const override {
        Check(parts);
        return ScrivMemoryPackage::KindOf(parts);
    }
    std::optional<std::string> Bytes(Parts const& parts) const override {
        Check(parts);
        return ScrivMemoryPackage::Bytes(parts);
    }

private:
    static void Check(Parts const& parts) {
        for (std::string const& part : parts)
            if (part == "." || part == "..") __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto package = std::make_shared<WatchedPackage>();
    size_t end = input.find('\0');
    package->Add("Book.scrivx", std::string(input.substr(0, end)));
    while (end != std::string_view::npos) {
        size_t start = end + 1;
        end = input.find('\0', start);
        std::string_view part =
            input.substr(start, end == std::string_view::npos ? end : end - start);
        size_t line = part.find('\n');
        if (line == std::string_view::npos) continue;
        package->Add(std::string(part.substr(0, line)), std::string(part.substr(line + 1)));
    }
    {
        auto document = std::make_unique<plx::Hypertext>();
        plx::ScrivReader reader(package);
        reader.ImportTo(document.get());
        plx::LinkBundle links = document->Links()->All();
        for (size_t i = 0; i < links.size(); ++i) {
            plx::Link* link = links.at(int(i));
            if (link->GetSourceStart() < 0) continue;
            int32_t textSize = plx::NodeText(link->SourceNode()).UnicodeTextSize();
            if (link->GetSourceStart() > textSize ||
                link->GetSourceStart() + link->GetSourceLength() > textSize)
                __builtin_trap();
        }
    }
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
