#pragma once

// Enums whose values are bits that combine (modifier keys, drag operations, tracking options):
// an enum opts in by specialising IsFlagSet, and gets |, & and Has.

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

// Whether every flag of `wanted` is in `set`.
template <FlagSet E>
constexpr bool Has(E set, E wanted) {
    return (set & wanted) == wanted;
}

}  // namespace plx::platform
