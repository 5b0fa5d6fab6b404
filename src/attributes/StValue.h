#pragma once

// Holds a private copy (Clone) of a value for the length of a scope and gives it to the document's
// ValueRecyclingPool when the scope ends. Holding null holds nothing and compares equal to
// everything.
//
// STAND-IN: the note model is not built yet, so the holder is given the document's pool directly;
// the constructor that takes a note (and finds its document's pool) arrives with the note model.
// Without a pool the copy is given up at the end of the scope, which is safe: it is private.

#include "attributes/Value.h"

namespace plx {

class ValueRecyclingPool;

class StValue {
public:
    StValue(Value const* value, ValueRecyclingPool* pool);
    StValue(StValue const&) = delete;
    StValue& operator=(StValue const&) = delete;
    virtual ~StValue();

    // The held copy, still owned by the holder; null when holding nothing.
    virtual Value const* Get() const { return value_; }
    // 0 when holding nothing; otherwise the copy's compare.
    virtual int compare(Value const* other) const;
    virtual int compare(Value const* other, Transformer* transformer) const;

private:
    Value const* value_;
    ValueRecyclingPool* pool_;
};

}  // namespace plx
