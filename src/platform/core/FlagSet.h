#pragma once

// Enums whose values are bits that combine (modifier keys, drag operations, tracking options,
// change facets): an enum opts in by specialising IsFlagSet, and gets |, |=, &, ~, Has and HasAny.
// Plain C++: the logic and the interface share it.

#include <type_traits>

namespace plx::platform {

template <class E>
struct IsFlagSet : std::false_type {};

template <class E>
concept FlagSet = std::is_enum_v<E> && IsFlagSet<E>::value;

template <FlagSet E>
constexpr E operator|(E a, E b) {
    using Bits = std::underlying_type_t<E>;
    return E(Bits(a) | Bits(b));
}

template <FlagSet E>
constexpr E operator&(E a, E b) {
    using Bits = std::underlying_type_t<E>;
    return E(Bits(a) & Bits(b));
}

// Every flag but those of `a`: a mask for "any change except ...".
template <FlagSet E>
constexpr E operator~(E a) {
    using Bits = std::underlying_type_t<E>;
    return E(Bits(~Bits(a)));
}

template <FlagSet E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

// Whether every flag of `wanted` is in `set`.
template <FlagSet E>
constexpr bool Has(E set, E wanted) {
    return (set & wanted) == wanted;
}

// Whether any flag of `wanted` is in `set`.
template <FlagSet E>
constexpr bool HasAny(E set, E wanted) {
    return (set & wanted) != E{};
}

}  // namespace plx::platform
