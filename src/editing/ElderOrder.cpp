#include "editing/ElderOrder.h"

#include <cstdint>
#include <unordered_map>

namespace plx {

std::vector<std::size_t> ElderFirstOrder(std::vector<Node*> const& notes,
                                         std::vector<Node*> const& elders) {
    std::unordered_map<Node const*, std::size_t> indexOf;
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (notes[i]) indexOf.emplace(notes[i], i);
    enum : uint8_t { kWaiting, kOnChain, kPlaced };
    std::vector<uint8_t> state(notes.size(), kWaiting);
    std::vector<std::size_t> order;
    order.reserve(notes.size());
    std::vector<std::size_t> chain;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Up the chain of elders among the notes, then back down it. A chain that comes round
        // (no snapshot of one outline holds one) stops where it would repeat.
        chain.clear();
        for (std::size_t at = i; state[at] == kWaiting;) {
            state[at] = kOnChain;
            chain.push_back(at);
            Node const* elder = at < elders.size() ? elders[at] : nullptr;
            auto found = elder ? indexOf.find(elder) : indexOf.end();
            if (found == indexOf.end()) break;
            at = found->second;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            state[*it] = kPlaced;
            order.push_back(*it);
        }
    }
    return order;
}

}  // namespace plx
