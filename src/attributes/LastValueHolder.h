#pragma once

// The last value that a computed declaration handed out, kept by the declaration so that callers
// never delete what they read. One declaration serves every note of its document, from the main
// thread and from the agent queue, so the holder has a lock of its own.
//
// A replaced value goes to the reading note's document pool (Node::DeleteValue), which gives up
// only the declaration's reference, and later: a reader that shares the value (ValueRef::Share,
// or a counted clone) keeps it valid for as long as it holds it, whatever other threads read
// meanwhile. Lock order: a note's model lock may be held when the holder's lock is taken, never
// the other way round.

#include <mutex>
#include <string>

#include "attributes/ValueRef.h"

namespace plx {

class Node;
class Value;

class LastValueHolder {
public:
    LastValueHolder() = default;
    LastValueHolder(LastValueHolder const&) = delete;
    LastValueHolder& operator=(LastValueHolder const&) = delete;

    // Keeps the made value as the last one and answers it, borrowed; the previous one goes to
    // the note's pool (given up at once without a note).
    Value const* Keep(Node const* note, ValueRef made);
    // The last value when its text is the given text byte for byte; otherwise a plain string of
    // the text, kept as with Keep.
    Value const* KeepText(Node const* note, std::string const& text);

    // A value a declaration kept and no longer needs: to the note's pool, or given up at once
    // without a note.
    static void GiveUp(Node const* note, ValueRef value);

private:
    Value const* KeepLocked(Node const* note, ValueRef made);

    std::mutex mutex_;
    ValueRef last_;
};

}  // namespace plx
