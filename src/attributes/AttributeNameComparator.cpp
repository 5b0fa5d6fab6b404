#include "attributes/AttributeNameComparator.h"

#include "attributes/Attribute.h"

namespace plx {

bool AttributeNameComparator::operator()(Tree const* a, Tree const* b) const {
    auto const* x = static_cast<Attribute const*>(a);
    auto const* y = static_cast<Attribute const*>(b);
    if (x->IsValid() != y->IsValid()) return x->IsValid();
    // Byte order (std::string compares as unsigned char): shorter first on equal prefixes.
    return x->Name() < y->Name();
}

}  // namespace plx
