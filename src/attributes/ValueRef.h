#pragma once

// A counted reference to a value: how code keeps one. A copy retains (Value::Retain), destruction
// gives the reference up (Value::Delete), a move hands it on and leaves the source empty. Code that
// keeps a value in a member, a container or a cache holds it through this handle; a raw
// `Value const*` is only ever borrowed.
//
// The rule: reads borrow, keepers own. Makers (Value::For…, Create) and Clone answer a ValueRef;
// setters and anything else that keeps a value take one (by value: the caller moves its handle
// in). Getters answer a borrowed `Value const*`, so that the hot read paths touch no count; a
// reader that keeps what it read takes Share. Adopt is for the value classes themselves and for
// the few places that say in a comment why they hold a raw reference.
//
// A value that other threads may still be reading (one a note or a declaration held) is not given
// up where it happens to be but handed to its document's ValueRecyclingPool (moved into Add).
// Release hands the raw reference over to whoever takes it, for code that counts by hand.
//
// Threads: one handle is one object and is not shared between threads unguarded; copies of one
// value may live on any thread (the count is atomic).

#include <cstddef>
#include <utility>

namespace plx {

class Value;

class ValueRef {
public:
    ValueRef() noexcept = default;
    ValueRef(std::nullptr_t) noexcept {}
    // Takes over a raw reference the caller owns: for the value classes, which make values with
    // new, and for the few places that say why they hold one raw.
    [[nodiscard]] static ValueRef Adopt(Value const* value) noexcept { return ValueRef(value); }
    // A further reference to a borrowed value.
    [[nodiscard]] static ValueRef Share(Value const* value) noexcept {
        return ValueRef(Retained(value));
    }

    ValueRef(ValueRef const& other) noexcept : value_(Retained(other.value_)) {}
    ValueRef(ValueRef&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
    ValueRef& operator=(ValueRef other) noexcept {
        std::swap(value_, other.value_);
        return *this;
    }
    ~ValueRef() {
        if (value_) Drop(value_);
    }

    Value const* Get() const noexcept { return value_; }
    Value const* operator->() const noexcept { return value_; }
    Value const& operator*() const noexcept { return *value_; }
    explicit operator bool() const noexcept { return value_ != nullptr; }

    // Hands the reference to the caller, who gives it up in turn; the handle is left empty.
    [[nodiscard]] Value const* Release() noexcept { return std::exchange(value_, nullptr); }
    // Gives the reference up now.
    void Reset() noexcept { ValueRef().Swap(*this); }
    void Swap(ValueRef& other) noexcept { std::swap(value_, other.value_); }

    friend bool operator==(ValueRef const& a, ValueRef const& b) noexcept {
        return a.value_ == b.value_;
    }
    friend bool operator==(ValueRef const& a, Value const* b) noexcept { return a.value_ == b; }

private:
    explicit ValueRef(Value const* value) noexcept : value_(value) {}
    // Out of line, so that holders need not see the whole value class.
    static Value const* Retained(Value const* value) noexcept;
    static void Drop(Value const* value) noexcept;

    Value const* value_ = nullptr;
};

}  // namespace plx
