#pragma once

// The facets of a change: which aspect of a note changed. A change is recorded as a set of these
// bits per note (ChangeDocket), OR-ed together until the outermost change batch closes; each view
// asks the set which of its parts need redrawing, a new layout or a text refresh. Bits
// kChangedNode, kChangedChildren and kChangedDefinitions also make containers re-sort.
//
// Known combinations: making a note records kChangedShape | kChangedChildren on its parent;
// hiding one records kDeletedNode | kChangedSelection on it. An attribute declaration carries the
// facets that a change of its values records (Attribute::GetChangeFacets).

#include <type_traits>

#include "platform/core/FlagSet.h"

namespace plx {

enum class ChangeFacet : unsigned long {
    kNoChange = 0,
    kChangedNode = 1,            // the note itself (its lock, its border ...)
    kChangedChildren = 2,        // its children: a new child or alias, an agent's gathered aliases
    kChangedContent = 4,         // its text
    kChangedPrefs = 8,           // preferences
    kChangedSelection = 16,      // the selection
    kChangedLink = 32,           // a link of the note
    kDeletedNode = 64,           // deleted or hidden
    kChangedDefinitions = 256,   // attribute declarations renamed or deleted
    kChangedShape = 512,         // shape or size
    kMoved = 2048,               // moved on its map
    kChangedInspectable = 4096,  // a value the inspector shows (the built-in table's Inspectable)
    kChangedTime = 8192,         // a time value
};

// Call sites name the facets bare (kChangedNode); the type stays a flag set, never a number.
using enum ChangeFacet;

template <>
struct platform::IsFlagSet<ChangeFacet> : std::true_type {};

using platform::operator|;
using platform::operator|=;
using platform::operator&;
using platform::operator~;
using platform::Has;
using platform::HasAny;

}  // namespace plx
