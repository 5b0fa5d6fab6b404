#pragma once

// "RTFD data": styled text with its attachments as one byte string, our own flat form.
//
// Layout, all integers little-endian:
//   8 bytes   magic "PLXRTFD" followed by 0x1A
//   u32       format version, 1
//   u32       number of attachments, N
//   u64       length of the RTF, then the RTF (RtfWriter::WriteWithAttachments; placeholder K
//             stands for attachment K)
//   N times:  u32 length of the file name, the name (UTF-8); u64 length of the file, its bytes
// Nothing may follow the last attachment. A reader refuses other magic, newer versions, lengths
// that run past the end and trailing bytes, and then leaves its output alone.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AttributedString.h"

namespace plx::platform {

class RtfdArchive {
public:
    struct Contents {
        std::string rtf;
        std::vector<std::shared_ptr<const TextAttachment>> attachments;
    };

    static constexpr uint32_t kVersion = 1;

    static std::string Write(const AttributedString& text);
    // False when the data is not RTFD of a version we read, or is damaged; the text is then left
    // as it was. RTF damage inside an intact archive is read as far as it goes and reported in
    // the message only.
    static bool Read(std::string_view data, AttributedString& text, std::string* message = nullptr);

    static bool LooksLikeRtfd(std::string_view data);
    static std::string Pack(const Contents& contents);
    static bool Unpack(std::string_view data, Contents& contents, std::string* message = nullptr);
};

}  // namespace plx::platform
