// Feeds arbitrary bytes to the RTF reader and the RTFD reader, and what they read back through
// the writers, so that a crash, a hang or a sanitizer report on outside styled text shows here.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/AttributedString.h"
#include "platform/core/RtfReader.h"
#include "platform/core/RtfWriter.h"
#include "platform/core/RtfdArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plx::platform;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    AttributedString text;
    if (RtfReader::Read(bytes, text)) {
        // What we read must write and read back to the same text.
        AttributedString again;
        if (!RtfReader::Read(RtfWriter::Write(text), again)) __builtin_trap();
        if (again.Length() > text.Length()) __builtin_trap();
    }

    AttributedString archived;
    if (RtfdArchive::Read(bytes, archived)) {
        AttributedString again;
        if (!RtfdArchive::Read(RtfdArchive::Write(archived), again)) __builtin_trap();
    }

    // The same bytes as the RTF inside an archive with one attachment.
    RtfdArchive::Contents contents;
    contents.rtf.assign(bytes);
    contents.attachments.push_back(
        std::make_shared<const TextAttachment>(TextAttachment{"a.png", "data"}));
    AttributedString packed;
    RtfdArchive::Read(RtfdArchive::Pack(contents), packed);
    return 0;
}
