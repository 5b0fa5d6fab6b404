#include "attributes/LastValueHolder.h"

#include "attributes/StringValue.h"
#include "attributes/Value.h"
#include "model/Node.h"

namespace plx {

Value const* LastValueHolder::KeepLocked(Node const* note, ValueRef made) {
    last_.Swap(made);
    // The same object made again: the holder keeps one reference, and the surplus one goes now.
    if (made != last_) GiveUp(note, std::move(made));
    return last_.Get();
}

void LastValueHolder::GiveUp(Node const* note, ValueRef value) {
    // Without a note the handle gives the value up at once.
    if (value && note) note->DeleteValue(std::move(value));
}

Value const* LastValueHolder::Keep(Node const* note, ValueRef made) {
    std::lock_guard<std::mutex> hold(mutex_);
    return KeepLocked(note, std::move(made));
}

Value const* LastValueHolder::KeepText(Node const* note, std::string const& text) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (last_ && last_->AsString() == text) return last_.Get();
    return KeepLocked(note, StringValue::CreateFor(text));
}

}  // namespace plx
