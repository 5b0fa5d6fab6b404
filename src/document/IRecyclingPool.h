#pragma once

// The document's pool of item controllers as the document sees it. The map views make the pool
// (through the maker the interface installs) and reuse what it holds; the document only keeps it
// for as long as it lives, shares it between its map views, and empties it in its teardown, on
// the main thread, since what it holds are views. Without a maker (the logic alone, no interface)
// a document has no pool and each map view keeps its own.

#include <cstddef>
#include <functional>
#include <memory>

namespace plx {

class IRecyclingPool {
public:
    virtual ~IRecyclingPool() = default;
    virtual std::size_t Count() const = 0;
    // Closes what the pool holds and lets go of it. Main thread.
    virtual void Drain() = 0;

    using Maker = std::function<std::unique_ptr<IRecyclingPool>()>;
    // What each new document makes its pool with; empty: documents have none. Any thread.
    static void SetMaker(Maker maker);
    // A new pool from the maker; none without one.
    static std::unique_ptr<IRecyclingPool> Make();
};

}  // namespace plx
