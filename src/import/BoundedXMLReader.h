#pragma once

// An XMLReader that refuses documents of more than a given number of elements: the parse fails
// with a message once the limit is passed, so an outside file of a few megabytes of tiny
// elements cannot grow a tree of gigabytes.

#include <cstdint>

#include "document/XMLReader.h"

namespace plx {

class BoundedXMLReader : public XMLReader {
public:
    explicit BoundedXMLReader(int64_t maxElements) : maxElements_(maxElements) {}

protected:
    void StartElement(const char* name, const char** attributes) override;

private:
    int64_t maxElements_;
};

}  // namespace plx
