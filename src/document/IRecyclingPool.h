#pragma once

// The document's pool of item controllers as the document sees it. The document makes it when it
// is made (DocumentServices) and the map views reuse what it holds; the document only keeps it
// for as long as it lives, shares it between its map views, and empties it in its teardown, on
// the main thread, since what it holds are views.

#include <cstddef>
#include <memory>

namespace plx {

class IRecyclingPool {
public:
    virtual ~IRecyclingPool() = default;
    virtual std::size_t Count() const = 0;
    // Closes what the pool holds and lets go of it. Main thread.
    virtual void Drain() = 0;
};

}  // namespace plx
