/*
 * Compares notes by name for two kinds of caller: ordered trees, which need a less-than answer,
 * and arrays, which need a three-way one. Both go through CompareNotes, which deals with nulls and
 * leaves the names to the order it is given. The tree operators pass the addresses of local
 * pointers to match the array form.
 */
#include "model/NodeNameComparator.h"

#include "model/Node.h"
#include "platform/core/Ascii.h"

namespace plx {

namespace {

int Bytewise(std::string const& x, std::string const& y) {
    // Bytes compare as unsigned, so in UTF-8 names accented letters come after all ASCII ones.
    int const c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string Lower(std::string text) {
    for (char& c : text) c = ascii::ToLower(c);
    return text;
}

// Null notes last; otherwise the names' order.
template <class NameOrder>
int CompareNotes(void const* a, void const* b, NameOrder order) {
    // The arguments point to note pointers, and a null at either level counts as a null note. Two
    // null notes are equal, which keeps the order consistent for sorting.
    Node const* x = a ? *static_cast<Node const* const*>(a) : nullptr;
    Node const* y = b ? *static_cast<Node const* const*>(b) : nullptr;
    if (!x) return y ? 1 : 0;
    if (!y) return -1;
    return order(x->Name(), y->Name());
}

}  // namespace

bool NodeNameComparator::operator()(Tree const* a, Tree const* b) const {
    // The cast is unchecked: the trees compared must be notes.
    Node const* x = static_cast<Node const*>(a);
    Node const* y = static_cast<Node const*>(b);
    return CompareNotes(&x, &y, Bytewise) < 0;
}

int NodeNameComparator::Compare(void const* a, void const* b, unsigned int, unsigned int) const {
    return CompareNotes(a, b, Bytewise);
}

int NodeNameComparatorNoCase::Compare(std::string const& x, std::string const& y) {
    int const c = Bytewise(Lower(x), Lower(y));
    // Names that differ only in case fall back to byte order, so "Apple" comes before "apple" and
    // 0 means identical names.
    return c != 0 ? c : Bytewise(x, y);
}

bool NodeNameComparatorNoCase::operator()(Tree const* a, Tree const* b) const {
    Node const* x = static_cast<Node const*>(a);
    Node const* y = static_cast<Node const*>(b);
    return CompareNotes(&x, &y, [](std::string const& p, std::string const& q) {
               return NodeNameComparatorNoCase::Compare(p, q);
           }) < 0;
}

int NodeNameComparatorNoCase::Compare(void const* a, void const* b, unsigned int,
                                      unsigned int) const {
    return CompareNotes(a, b, [](std::string const& p, std::string const& q) {
        return NodeNameComparatorNoCase::Compare(p, q);
    });
}

}  // namespace plx
