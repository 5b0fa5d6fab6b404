/*
 * Replaces the base class's chain of tries with one call to ImportOutline, which finishes the note
 * and sets valid_ when the reader takes the text.
 */
#include "import/ImportableTaskpaper.h"

#include <utility>

namespace plx {

ImportableTaskpaper::ImportableTaskpaper(std::optional<std::string> text)
    : ImportableText(std::move(text)) {}

ImportableTaskpaper::ImportableTaskpaper(std::unique_ptr<SFile> file)
    : ImportableText(std::move(file)) {}

void ImportableTaskpaper::ImportSelf(ImportManager&) {
    if (file_ && !text_) return;
    ImportOutline(ImportTextReaders::Get().taskpaper);
}

}  // namespace plx
