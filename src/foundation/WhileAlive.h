#pragma once

#include <memory>

namespace plx {

// A pointer to something whose owner hands out a token of its life: answers the object while the
// token lives, nothing after. For helpers (data sources, delegates, observers) that may outlive
// the object they serve but must never reach it once it is gone.
template <class T>
class WhileAlive {
public:
    WhileAlive() = default;
    template <class Token>
    WhileAlive(T* object, std::weak_ptr<Token> life) : object_(object), life_(std::move(life)) {}

    T* Get() const { return life_.expired() ? nullptr : object_; }

private:
    T* object_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace plx
