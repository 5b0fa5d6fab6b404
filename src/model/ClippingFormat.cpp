/*
 * Holds the installed format in one process-wide atomic pointer, where the release store in
 * Install pairs with the acquire load in Get.
 */
#include "model/ClippingFormat.h"

#include <atomic>

namespace plx {

namespace {

std::atomic<ClippingFormat const*>& Installed() {
    static std::atomic<ClippingFormat const*> format{nullptr};
    return format;
}

}  // namespace

void ClippingFormat::Install(ClippingFormat const* format) {
    Installed().store(format, std::memory_order_release);
}

ClippingFormat const* ClippingFormat::Get() { return Installed().load(std::memory_order_acquire); }

}  // namespace plx
