// Arbitrary bytes into the document reader. Beyond not crashing: a failed read always says why
// and gives no document; a document that was read writes a file that reads back and writes the
// same bytes again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "document/Qelvo.h"
#include "document/QelvoReader.h"
#include "document/QelvoWriter.h"
#include "platform/core/MainQueue.h"

namespace {

std::string Save(plx::Hypertext const* document) {
    std::ostringstream out;
    plx::QelvoWriter writer(document);
    writer.SavedBy("fuzz");
    writer.Write(out);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string message;
    std::unique_ptr<plx::Qelvo> document = plx::QelvoReader::ReadDocument(text, &message);
    if (!document) {
        if (message.empty()) __builtin_trap();
    } else {
        std::string first = Save(document.get());
        std::unique_ptr<plx::Qelvo> again = plx::QelvoReader::ReadDocument(first, &message);
        if (!again) __builtin_trap();
        // Identities taken from the clock (an ID of 4294967295) differ between reads; the
        // second file is read from the first, so it must be stable from there on.
        std::string second = Save(again.get());
        std::unique_ptr<plx::Qelvo> third = plx::QelvoReader::ReadDocument(second, &message);
        if (!third || Save(third.get()) != second) __builtin_trap();
    }
    document.reset();
    plx::platform::MainQueue::Get().RunUntilIdle();
    return 0;
}
