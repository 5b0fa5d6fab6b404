// Feeds arbitrary bytes to the JSON reader, then walks the tree it answers.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/JsonParser.h"
#include "foundation/UnicodeString.h"

namespace {

size_t Walk(const plx::JsonToken& token) {
    size_t n = token.Value().size() + token.AsSet().size();
    (void)token.AsNumber();
    for (const plx::JsonToken& element : token.GetElements()) n += Walk(element);
    for (const auto& [name, member] : token.GetMembers()) {
        n += Walk(member);
        n += plx::UnicodeString(name).ToJSON().size();
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    plx::JsonParser parser(in);
    // Read values until the input is used up, as a reader of a stream of replies would.
    for (int i = 0; i < 64 && in.good(); ++i) {
        plx::JsonToken token = parser.Parse();
        Walk(token);
        if (token.IsError() && token.Value() == "Unexpected end of data") break;
    }
    return 0;
}
