#pragma once

// The notes being copied as records that other programs take as items: an XML property list
// (version 1.0) of one dictionary per note, in order, with "Name", "Tags", "Created", "Text",
// "RTF" and "RTFD" (when the note holds them) and "URL" (the note's address in our URL scheme).
// Also reads the identifier of a record pasted from the record application, for its item link.
//
// Main thread; the caller holds the notes' model lock while records are made.

#include <optional>
#include <string>

#include "model/NodeVector.h"

typedef void* plist_t;

namespace plx {

class Node;

class DevonThinkValet {
public:
    static constexpr char const* kFlavor = "com.morlenby.plenthorn.metadata";
    static constexpr char const* kErrorLine = "DevonThinkValet error";
    static constexpr char const* kItemScheme = "x-devonthink-item://";

    explicit DevonThinkValet(NodeVector notes) : notes_(std::move(notes)) {}
    virtual ~DevonThinkValet() = default;

    static char const* Flavor() { return kFlavor; }
    // The serialised records; nothing (and the log line) when they cannot be serialised.
    std::optional<std::string> PropertyList() const;
    // The record of one note, a new dictionary the caller frees (plist_free).
    plist_t PropertiesOf(Node const* note) const;

    // The item link of a pasted record: the first string of the property list's array,
    // percent-encoded after the item scheme; nothing when the record holds none.
    static std::optional<std::string> ItemURL(std::string const& record);

private:
    NodeVector notes_;
};

}  // namespace plx
