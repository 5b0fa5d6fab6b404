#include "attributes/StValue.h"

#include "attributes/ValueRecyclingPool.h"

namespace plx {

StValue::StValue(Value const* value, ValueRecyclingPool* pool)
    : value_(value ? value->Clone() : nullptr), pool_(pool) {}

StValue::~StValue() {
    if (!value_) return;
    if (pool_) {
        pool_->Add(value_);
    } else {
        value_->Delete();
    }
    value_ = nullptr;
}

int StValue::compare(Value const* other) const { return value_ ? value_->compare(other) : 0; }

int StValue::compare(Value const* other, Transformer* transformer) const {
    return value_ ? value_->compare(other, transformer) : 0;
}

}  // namespace plx
