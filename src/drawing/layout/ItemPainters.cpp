/*
 * Keeps one process-wide set of painters: Install replaces it and destroys the set before, so a
 * pointer from Installed must not be kept across Install.
 */
#include "drawing/layout/ItemPainters.h"

#include "platform/core/MainQueue.h"

namespace plx {

namespace {
std::unique_ptr<ItemPainters>& InstalledPainters() {
    static std::unique_ptr<ItemPainters> painters;
    return painters;
}
}  // namespace

void ItemPainters::Install(std::unique_ptr<ItemPainters> painters) {
    platform::AssertMainThread();
    InstalledPainters() = std::move(painters);
}

ItemPainters* ItemPainters::Installed() { return InstalledPainters().get(); }

}  // namespace plx
