// Arbitrary bytes as a note's RTF, RTFD or plain text (the first byte chooses), then every reading
// of the note's text: plain, styled, thumbnail, counts, pictures and point sizes. Beyond not
// crashing: the index text is the styled string's characters, and a range that starts past the
// text has no point size.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzNote.h"
#include "model/Node.h"
#include "model/NodeText.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The log would drown the run in lines about unreadable data.
    plx::platform::Log::SetSink([](plx::platform::Log::Level, std::string const&) {});
    plx::fuzz::SharedNote();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    plx::NodeText text(plx::fuzz::SharedNote());
    std::string const bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    text.SetText("");
    text.SetRTF("");
    text.SetRTFD(std::string());
    switch (data[0] % 3) {
        case 0:
            text.SetRTF(bytes);
            break;
        case 1:
            text.SetRTFD(bytes);
            break;
        default:
            text.SetText(bytes);
            break;
    }

    std::string const plain = text.GetText();
    plx::platform::AttributedString const styled = text.CreateAttributedString();
    if (text.IndexText() != styled.String()) __builtin_trap();
    text.HasText();
    text.WordCount();
    text.UnicodeTextSize();
    text.ImageCount();
    text.Justification();
    plx::platform::AttributedString const thumbnail = text.CreateAttributedThumbnail();
    for (auto const& run : thumbnail.Runs())
        if (run.attributes.paragraph.tailIndent != 0) __builtin_trap();
    int16_t const pictures = text.CountPictures();
    for (int i = -1; i <= pictures; ++i) {
        text.GetPicturePosition(i);
        text.GetPicture(i);
    }
    size_t const length = styled.Length();
    text.ConstantFontSize({0, length});
    text.ConstantFontSize({length / 2, length});
    if (text.ConstantFontSize({length + 1, 1}) != 0) __builtin_trap();
    if (text.ConstantFontSize({0, 0}) != -1) __builtin_trap();
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
