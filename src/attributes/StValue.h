#pragma once

// Holds a private copy (Clone) of a value for the length of a scope and gives it to the note's
// document (its ValueRecyclingPool) when the scope ends. Holding null holds nothing and compares
// equal to everything. Without a document the copy is given up at the end of the scope, which is
// safe: it is private.

#include "attributes/Value.h"
#include "attributes/ValueRef.h"

namespace plx {

class Node;

class StValue {
public:
    StValue(Value const* value, Node const* note);
    StValue(StValue const&) = delete;
    StValue& operator=(StValue const&) = delete;
    virtual ~StValue();

    // The held copy, still owned by the holder; null when holding nothing.
    virtual Value const* Get() const { return value_.Get(); }
    // 0 when holding nothing; otherwise the copy's compare.
    virtual int compare(Value const* other) const;
    virtual int compare(Value const* other, Transformer* transformer) const;

private:
    ValueRef value_;
    Node const* note_;
};

}  // namespace plx
