// Arbitrary bytes read as a fetched page: converted to styled text and stored the way a note
// keeps it (RTFD), with links resolved against a page address. A first byte below 0x20 chooses
// the character set the response names and whether the page has an address (saved pages, which
// begin with text, are seeds as they are). What may happen is text,
// possibly empty: never a crash, a hang or runaway memory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/AttributedString.h"
#include "platform/core/HtmlReader.h"
#include "platform/core/RtfdArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static char const* const kCharsets[] = {"",       "utf-8",  "ISO-8859-1", "Shift_JIS",
                                            "koi8-r", "utf-16", "bogus",      "windows-1252"};
    uint8_t const flags = size > 0 && data[0] < 0x20 ? data[0] : 0;
    size_t const skip = size > 0 && data[0] < 0x20 ? 1 : 0;
    std::string_view const bytes(reinterpret_cast<const char*>(data + skip), size - skip);

    plx::platform::HtmlReader::Source source;
    source.charset = kCharsets[flags & 7];
    if (flags & 8) source.url = "https://example.org/dir/page.html?q=1#top";
    plx::platform::AttributedString const styled =
        plx::platform::HtmlReader::Convert(bytes, source);
    (void)styled.String();
    std::string const rtfd = plx::platform::RtfdArchive::Write(styled);
    plx::platform::AttributedString back;
    (void)plx::platform::RtfdArchive::Read(rtfd, back);

    plx::platform::AttributedString sniffed;
    (void)plx::platform::HtmlReader::Read(bytes, sniffed);
    (void)plx::platform::HtmlReader::CharsetOf(bytes.substr(0, 200));
    size_t const split = bytes.find('\n');
    if (split != std::string_view::npos)
        (void)plx::platform::HtmlReader::ResolveUrl(bytes.substr(0, split),
                                                    bytes.substr(split + 1));
    return 0;
}
