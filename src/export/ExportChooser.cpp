/*
 * Keeps one process-wide chooser behind a mutex; Installed hands out a shared copy, so an export
 * can go on using its chooser after a later Install replaces it.
 */
#include "export/ExportChooser.h"

#include <mutex>

namespace plx {
namespace {

std::mutex& ChooserMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<ExportChooser>& Chooser() {
    static std::shared_ptr<ExportChooser> chooser;
    return chooser;
}

}  // namespace

void ExportChooser::Install(std::shared_ptr<ExportChooser> chooser) {
    std::lock_guard<std::mutex> guard(ChooserMutex());
    Chooser() = std::move(chooser);
}

std::shared_ptr<ExportChooser> ExportChooser::Installed() {
    std::lock_guard<std::mutex> guard(ChooserMutex());
    return Chooser();
}

}  // namespace plx
