#include "import/BoundedXMLReader.h"

#include <stdexcept>

namespace plx {

void BoundedXMLReader::StartElement(const char* name, const char** attributes) {
    // The base reader turns the exception into a failed parse; it never reaches expat's frames.
    if (ElementCount() >= maxElements_) throw std::length_error(" too many elements");
    XMLReader::StartElement(name, attributes);
}

}  // namespace plx
