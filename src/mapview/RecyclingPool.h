#pragma once

// Item controllers whose notes went out of sight, kept for the next notes that come into sight:
// last in, first out. It grows without a limit; draining closes the held views.
//
// Ownership: the pool shares each controller (a record may still hold it while it is being
// recycled); once drained it holds none. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

namespace plx {

class IMapItemController;

class RecyclingPool {
public:
    RecyclingPool();
    ~RecyclingPool();
    RecyclingPool(RecyclingPool const&) = delete;
    RecyclingPool& operator=(RecyclingPool const&) = delete;

    // Nothing for none; otherwise tells the controller it is recycled and keeps it.
    void Recycle(std::shared_ptr<IMapItemController> controller);
    // The controller kept last, taken out of the pool; none when the pool is empty.
    std::shared_ptr<IMapItemController> RecycledController();
    std::size_t Count() const { return itemControllers_.size(); }
    bool Empty() const { return itemControllers_.empty(); }
    // Tells each held controller's view that it closes, then lets go of them all.
    void Drain();

private:
    std::vector<std::shared_ptr<IMapItemController>> itemControllers_;
};

}  // namespace plx
