#pragma once

// Item controllers whose notes went out of sight, kept for the next notes that come into sight:
// last in, first out. It grows without a limit; draining closes the held views.
//
// One pool serves all the map views of a document, which holds it as an IRecyclingPool and drains
// it when it goes; a map view without a document keeps its own. The pool's views also share the
// texts their fields laid out: a pooled view shows another note each time it is installed, and a
// name that comes back into sight is then painted without being laid out again.
//
// Ownership: the pool shares each controller (a record may still hold it while it is being
// recycled); once drained it holds none. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "document/IRecyclingPool.h"

namespace plx {

class IMapItemController;
class TextLayoutCache;

class RecyclingPool : public IRecyclingPool {
public:
    RecyclingPool();
    ~RecyclingPool() override;
    RecyclingPool(RecyclingPool const&) = delete;
    RecyclingPool& operator=(RecyclingPool const&) = delete;

    // Nothing for none; otherwise tells the controller it is recycled and keeps it.
    void Recycle(std::shared_ptr<IMapItemController> controller);
    // Keeps a controller already told it is recycled, its view set aside; nothing for none.
    void Keep(std::shared_ptr<IMapItemController> controller);
    // The controller kept last, taken out of the pool; none when the pool is empty.
    std::shared_ptr<IMapItemController> RecycledController();
    std::size_t Count() const override { return itemControllers_.size(); }
    bool Empty() const { return itemControllers_.empty(); }
    // The laid-out texts of the pool's views; shared with their fields.
    std::shared_ptr<TextLayoutCache> const& TextLayouts() const { return textLayouts_; }
    // Tells each held controller's view that it closes, then lets go of them all.
    void Drain() override;
    // The map views' own pool behind a document's; none for none or for another kind of pool.
    static RecyclingPool* Of(IRecyclingPool* pool) { return dynamic_cast<RecyclingPool*>(pool); }

private:
    std::vector<std::shared_ptr<IMapItemController>> itemControllers_;
    std::shared_ptr<TextLayoutCache> textLayouts_;
};

}  // namespace plx
