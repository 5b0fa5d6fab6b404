// Arbitrary bytes read as a configuration file over the defaults. Settings that were read write
// out as a configuration file again and read back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSettings.h"
#include "document/Config.h"
#include "document/XMLItem.h"
#include "document/XMLWriter.h"

namespace {

// Built once in LLVMFuzzerInitialize, then only copied, so each parse starts from the same
// settings.
const plx::Config* defaults = nullptr;

// Lists the settings the round trip covers: one left out here is never compared, even if it reads
// back wrongly.
std::string Write(const plx::Config& config) {
    plx::XMLItem root("config", nullptr);
    auto add = [&root](const char* name, const std::string& text) {
        (new plx::XMLItem(name, &root))->AddText(text);
    };
    add("RecentPostLimit", std::to_string(config.RecentPostLimit()));
    add("RecentFileLimit", std::to_string(config.RecentFileLimit()));
    add("UniqueValueLimit", std::to_string(config.UniqueValueLimit()));
    add("TechnoratiServer", config.TechnoratiServer());
    add("TechnoratiMethod", config.TechnoratiMethod());
    add("WeblogsComServer", config.WeblogsComServer());
    add("WeblogsComMethod", config.WeblogsComMethod());
    add("FeedsterServer", config.FeedsterServer());
    add("FeedsterMethod", config.FeedsterMethod());
    add("GoogleServer", config.GoogleServer());
    add("GoogleMethod", config.GoogleMethod());
    add("TextFont", config.TextFont());
    add("TextSize", std::to_string(config.TextSize()));
    add("NameFont", config.NameFont());
    plx::XMLWriter writer;
    writer.XMLHeader();
    writer.Write(root);
    return writer.Result();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing here may read or write the user's own folders.
    plx::fuzz::UseTemporaryFolders();
    // Must follow the switch to temporary folders, so that nothing the constructor does can reach
    // the user's own.
    defaults = new plx::Config();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // The bare bytes rarely form a whole file; wrapped, input such as <TextSize>12</TextSize> gets
    // the root it lacks.
    for (const std::string& input : {text, "<config>" + text + "</config>"}) {
        plx::Config config = *defaults;
        plx::ConfigReader reader(config);
        // A refused form is no failure, and the wrapped form still gets its turn after the bare
        // one.
        if (!reader.Parse(input)) continue;

        std::string written = Write(config);
        // Starts from the defaults, not from config, so a setting lost on the way shows up as its
        // default value.
        plx::Config again = *defaults;
        plx::ConfigReader rereader(again);
        if (!rereader.Parse(written)) __builtin_trap();
        // Comparing the two texts checks every setting that Write adds at once.
        if (Write(again) != written) __builtin_trap();
    }
    return 0;
}
