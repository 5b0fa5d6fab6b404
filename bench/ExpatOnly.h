#pragma once

// Expat alone, set up as XMLReader sets it up, with handlers that keep nothing, fed in the reader's
// pieces by the reader's own feeding (given the whole text at once, expat would first copy it):
// what no reader built on it can go below.

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdint>
#include <string>

#include "document/XMLReader.h"

namespace plx::bench {

inline void ParseWithExpatOnly(std::string const& text) {
    XML_Parser parser = XML_ParserCreateNS(nullptr, '*');
    long elements = 0;
    XML_SetUserData(parser, &elements);
    XML_SetElementHandler(
        parser,
        [](void* count, XML_Char const*, XML_Char const**) { ++*static_cast<long*>(count); },
        [](void*, XML_Char const*) {});
    XML_SetCharacterDataHandler(parser, [](void*, XML_Char const*, int) {});
    XML_SetExternalEntityRefHandler(
        parser, [](XML_Parser, XML_Char const*, XML_Char const*, XML_Char const*, XML_Char const*) {
            return int(XML_STATUS_ERROR);
        });
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    std::uint64_t given = 0;
    benchmark::DoNotOptimize(
        XMLReader::FeedPieces(parser, text.data(), text.size(), XMLReader::TextEnd::kFinal, given));
    XML_ParserFree(parser);
    benchmark::DoNotOptimize(elements);
}

}  // namespace plx::bench
