/*
 * Changes only which inner item is made; the existence check, the file information and the handing
 * over of valid_ stay with the base class.
 */
#include "import/ImportableTaskpaperFile.h"

#include <utility>

#include "import/ImportableTaskpaper.h"

namespace plx {

ImportableTaskpaperFile::ImportableTaskpaperFile(std::unique_ptr<SFile> file)
    : ImportableTextFile(std::move(file)) {}

std::unique_ptr<Importable> ImportableTaskpaperFile::MakeInner() const {
    return std::make_unique<ImportableTaskpaper>(std::make_unique<SFile>(*file_));
}

}  // namespace plx
