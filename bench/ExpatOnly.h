#pragma once

// Expat alone, set up as XMLReader sets it up, with handlers that keep nothing, fed the reader's
// pieces (given the whole text at once, expat would first copy it): what no reader built on it
// can go below.

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
#include <cstddef>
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
    for (std::size_t at = 0; at < text.size(); at += XMLReader::kPieceBytes) {
        std::size_t const piece = std::min(XMLReader::kPieceBytes, text.size() - at);
        bool const last = at + piece == text.size();
        benchmark::DoNotOptimize(XML_Parse(parser, text.data() + at, int(piece), last));
    }
    XML_ParserFree(parser);
    benchmark::DoNotOptimize(elements);
}

}  // namespace plx::bench
