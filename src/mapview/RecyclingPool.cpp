/*
 * Stacks idle item controllers in a vector: Recycle and Keep push at its back, RecycledController
 * pops there, and Drain empties it. The destructor drains too, so the pool must be destroyed on
 * the main thread.
 */
#include "mapview/RecyclingPool.h"

#include "mapview/IMapItemController.h"
#include "platform/core/MainQueue.h"
#include "widgets/TextLayoutCache.h"

namespace plx {

namespace {
constexpr std::size_t kInitialRoom = 10;
}  // namespace

RecyclingPool::RecyclingPool() : textLayouts_(std::make_shared<TextLayoutCache>()) {
    itemControllers_.reserve(kInitialRoom);
}

RecyclingPool::~RecyclingPool() { Drain(); }

void RecyclingPool::Recycle(std::shared_ptr<IMapItemController> controller) {
    platform::AssertMainThread();
    if (!controller) return;
    controller->WillBeRecycled(MapItemView::Recycling::kSetAside);
    itemControllers_.push_back(std::move(controller));
}

void RecyclingPool::Keep(std::shared_ptr<IMapItemController> controller) {
    platform::AssertMainThread();
    if (controller) itemControllers_.push_back(std::move(controller));
}

std::shared_ptr<IMapItemController> RecyclingPool::RecycledController() {
    platform::AssertMainThread();
    if (itemControllers_.empty()) return nullptr;
    std::shared_ptr<IMapItemController> last = std::move(itemControllers_.back());
    itemControllers_.pop_back();
    return last;
}

void RecyclingPool::Drain() {
    platform::AssertMainThread();
    std::vector<std::shared_ptr<IMapItemController>> held;
    // Swapped out first: a controller that is kept while a view closes goes into the emptied
    // member, not into the vector being walked.
    held.swap(itemControllers_);
    for (auto const& controller : held) {
        // A controller may have no view; it is then just let go.
        if (MapItemView* item = controller->MapItem()) item->WillClose();
    }
}

}  // namespace plx
