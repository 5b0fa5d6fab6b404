/*
 * Keeps one opener for the whole process; installing another, or null, destroys the one before.
 */
#include "drawing/layout/TextWindowOpener.h"

#include "platform/core/MainQueue.h"

namespace plx {

namespace {
// Built on the first call, so static initialisation order does not matter.
std::unique_ptr<TextWindowOpener>& InstalledOpener() {
    static std::unique_ptr<TextWindowOpener> opener;
    return opener;
}
}  // namespace

void TextWindowOpener::Install(std::unique_ptr<TextWindowOpener> opener) {
    platform::AssertMainThread();
    InstalledOpener() = std::move(opener);
}

TextWindowOpener* TextWindowOpener::Installed() { return InstalledOpener().get(); }

}  // namespace plx
