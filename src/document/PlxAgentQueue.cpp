#include "document/PlxAgentQueue.h"

#include "platform/core/DispatchQueue.h"

namespace plx {

std::shared_ptr<platform::DispatchQueue> PlxAgentQueue::SharedQueue() {
    // A function-local static is made once, whichever thread asks first.
    static std::shared_ptr<platform::DispatchQueue> const queue =
        platform::DispatchQueue::CreateSerial(kLabel);
    return queue;
}

}  // namespace plx
