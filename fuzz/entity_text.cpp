// Arbitrary bytes through the stream tokenisers (the first byte picks which), token after token
// until the stream ends. A tokeniser that leaves a good stream where it was would loop for ever
// in its callers, so every token must consume input or end the stream, but for the two that stop
// before a delimiter.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/BraceParser.h"
#include "foundation/DotParser.h"
#include "foundation/EntityParser.h"
#include "foundation/LineParser.h"
#include "foundation/NumberParser.h"
#include "foundation/ParenParser.h"
#include "foundation/QuoteParser.h"
#include "foundation/TSVQuoteParser.h"
#include "platform/core/Ascii.h"

namespace {

// Makes a tokeniser of the kind on the stream into owner and answers how to take one token.
template <typename Tokeniser, typename... Arguments>
std::function<std::string()> Make(std::unique_ptr<plx::Parser>& owner, std::istream& in,
                                  Arguments... arguments) {
    auto parser = std::make_unique<Tokeniser>(in, arguments...);
    Tokeniser* tokeniser = parser.get();
    owner = std::move(parser);
    return [tokeniser] { return tokeniser->Token(); };
}

std::function<std::string()> Make(uint8_t choice, std::unique_ptr<plx::Parser>& owner,
                                  std::istream& in) {
    switch (choice % 10) {
        case 0:
            return Make<plx::EntityParser>(owner, in);
        case 1:
            return Make<plx::LineParser>(owner, in);
        case 2:
            return Make<plx::TSVQuoteParser>(owner, in);
        case 3:
            return Make<plx::ParenParser>(owner, in);
        case 4: {
            auto token = Make<plx::ParenParser>(owner, in);
            static_cast<plx::ParenParser&>(*owner).PreserveClosingTokenDelimiter(true);
            return token;
        }
        case 5:
            return Make<plx::BraceParser>(owner, in);
        case 6:
            return Make<plx::DotParser>(owner, in);
        case 7:
            return Make<plx::NumberParser>(owner, in);
        case 8:
            return Make<plx::QuoteParser>(owner, in, '"');
        default:
            return Make<plx::QuoteParser>(owner, in, '\'');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    uint8_t choice = data[0];
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::unique_ptr<plx::Parser> parser;
    std::function<std::string()> token = Make(choice, parser, in);

    // NumberParser and DotParser stop before a byte that ends their token (an operator, say) and
    // leave it for their callers, who step over it.
    bool stopsBefore = choice % 10 == 6 || choice % 10 == 7;
    for (size_t round = 0; round <= size && parser->good(); ++round) {
        std::streampos before = in.tellg();
        std::string text = token();
        // A number is digits and periods only.
        if (choice % 10 == 7)
            for (char c : text)
                if (!plx::ascii::IsDigit(c) && c != '.') __builtin_trap();
        if (!parser->good()) break;
        if (in.tellg() == before) {
            if (!stopsBefore) __builtin_trap();
            char skipped;
            parser->ReadRaw(&skipped);
        }
    }
    (void)parser->GetError();
    in.clear();
    (void)parser->Rest();
    return 0;
}
