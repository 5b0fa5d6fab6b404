#include "attributes/LastValueHolder.h"

#include "attributes/StringValue.h"
#include "attributes/Value.h"
#include "model/Node.h"

namespace plx {

LastValueHolder::~LastValueHolder() {
    if (last_) last_->Delete();
}

Value const* LastValueHolder::KeepLocked(Node const* note, Value* made) {
    Value const* previous = last_;
    last_ = made;
    if (previous != made) GiveUp(note, previous);
    return last_;
}

void LastValueHolder::GiveUp(Node const* note, Value const* value) {
    if (!value) return;
    if (note)
        note->DeleteValue(value);
    else
        value->Delete();
}

Value const* LastValueHolder::Keep(Node const* note, Value* made) {
    std::lock_guard<std::mutex> hold(mutex_);
    return KeepLocked(note, made);
}

Value const* LastValueHolder::KeepText(Node const* note, std::string const& text) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (last_ && last_->AsString() == text) return last_;
    return KeepLocked(note, StringValue::CreateFor(text));
}

}  // namespace plx
