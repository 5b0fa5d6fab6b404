#pragma once

// The one process-wide serial queue, "com.morlenby.plenthorn.agents", under every document's
// "Agent Operations" and "Edict Operations": all agent, rule, error-scan and edict work of all
// open documents runs one block at a time there. Made on first use, once even when several
// threads ask together, and kept until the process ends.
//
// Thread safety: any thread.

#include <memory>

namespace plx {

namespace platform {
class DispatchQueue;
}

class PlxAgentQueue {
public:
    static constexpr char kLabel[] = "com.morlenby.plenthorn.agents";
    static std::shared_ptr<platform::DispatchQueue> SharedQueue();
};

}  // namespace plx
