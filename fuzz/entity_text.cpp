// Arbitrary bytes through the stream tokenisers (the first byte picks which), token after token
// until the stream ends. A tokeniser that leaves a good stream where it was would loop for ever
// in its callers, so every token must consume input or end the stream, but for the two that stop
// before a delimiter.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/Ascii.h"
#include "foundation/BraceParser.h"
#include "foundation/DotParser.h"
#include "foundation/EntityParser.h"
#include "foundation/LineParser.h"
#include "foundation/NumberParser.h"
#include "foundation/ParenParser.h"
#include "foundation/QuoteParser.h"
#include "foundation/TSVQuoteParser.h"

namespace {

std::unique_ptr<plx::Parser> Make(uint8_t choice, std::istream& in) {
    switch (choice % 10) {
        case 0:
            return std::make_unique<plx::EntityParser>(in);
        case 1:
            return std::make_unique<plx::LineParser>(in);
        case 2:
            return std::make_unique<plx::TSVQuoteParser>(in);
        case 3:
            return std::make_unique<plx::ParenParser>(in);
        case 4: {
            auto parser = std::make_unique<plx::ParenParser>(in);
            parser->PreserveClosingTokenDelimiter(true);
            return parser;
        }
        case 5:
            return std::make_unique<plx::BraceParser>(in);
        case 6:
            return std::make_unique<plx::DotParser>(in);
        case 7:
            return std::make_unique<plx::NumberParser>(in);
        case 8:
            return std::make_unique<plx::QuoteParser>(in, '"');
        default:
            return std::make_unique<plx::QuoteParser>(in, '\'');
    }
}

std::string Token(uint8_t choice, plx::Parser& parser) {
    switch (choice % 10) {
        case 0:
            return static_cast<plx::EntityParser&>(parser).Token();
        case 1:
            return static_cast<plx::LineParser&>(parser).Token();
        case 2:
            return static_cast<plx::TSVQuoteParser&>(parser).Token();
        case 3:
        case 4:
            return static_cast<plx::ParenParser&>(parser).Token();
        case 5:
            return static_cast<plx::BraceParser&>(parser).Token();
        case 6:
            return static_cast<plx::DotParser&>(parser).Token();
        case 7: {
            std::string number = static_cast<plx::NumberParser&>(parser).Token();
            for (char c : number)
                if (!plx::ascii::IsDigit(c) && c != '.') __builtin_trap();
            return number;
        }
        default:
            return static_cast<plx::QuoteParser&>(parser).Token();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    uint8_t choice = data[0];
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    std::unique_ptr<plx::Parser> parser = Make(choice, in);

    // NumberParser and DotParser stop before a byte that ends their token (an operator, say) and
    // leave it for their callers, who step over it.
    bool stopsBefore = choice % 10 == 6 || choice % 10 == 7;
    for (size_t round = 0; round <= size && parser->good(); ++round) {
        std::streampos before = in.tellg();
        (void)Token(choice, *parser);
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
