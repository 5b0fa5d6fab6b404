#include "import/ImportablePDFFile.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

#include <string_view>
#include <utility>
#include <vector>

#include "model/NodeText.h"

namespace plx {

namespace {

void QuietPoppler(std::string const&, void*) {}

// Every page's text in order, a blank line between pages; empty when the document does not open.
std::string PDFText(std::string const& bytes) {
    // poppler reports damage on standard error unless told otherwise.
    poppler::set_debug_error_function(QuietPoppler, nullptr);
    std::vector<char> data(bytes.begin(), bytes.end());
    std::unique_ptr<poppler::document> document(poppler::document::load_from_data(&data));
    if (!document || document->is_locked()) return {};
    std::string text;
    int const pages = document->pages();
    for (int i = 0; i < pages; ++i) {
        std::unique_ptr<poppler::page> page(document->create_page(i));
        if (!page) continue;
        // In reading order, as a reader would take the page in; poppler ends each page with a
        // form feed, which a note's text has no use for.
        poppler::byte_array const utf8 =
            page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
        std::string_view pageText(utf8.data(), utf8.size());
        while (!pageText.empty() && (pageText.back() == '\f' || pageText.back() == '\n'))
            pageText.remove_suffix(1);
        if (i > 0) text += "\n\n";
        text += pageText;
    }
    return text;
}

}  // namespace

ImportablePDFFile::ImportablePDFFile(std::unique_ptr<SFile> file) : Importable(std::move(file)) {}

void ImportablePDFFile::ImportSelf(ImportManager&) {
    std::optional<std::string> bytes = file_->ReadData();
    NodeText(target_).SetText(bytes ? PDFText(*bytes) : std::string());
    ImportFileInfo();
    valid_ = true;
}

}  // namespace plx
