/*
 * Holds the installed format in one process-wide atomic pointer; the release store pairs with the
 * acquire load, so readers see a fully built format.
 */
#include "foundation/FileListFormat.h"

#include <atomic>

namespace plx {

namespace {

std::atomic<FileListFormat const*>& Current() {
    static std::atomic<FileListFormat const*> format{nullptr};
    return format;
}

}  // namespace

void FileListFormat::Install(FileListFormat const* format) {
    Current().store(format, std::memory_order_release);
}

FileListFormat const* FileListFormat::Installed() {
    return Current().load(std::memory_order_acquire);
}

}  // namespace plx
