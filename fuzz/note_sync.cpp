// Arbitrary bytes as what the note-sync service sends: an index page, a fetched note and the text
// of a note to send, cut at the first two 0x1E bytes. Beyond not crashing: every entry the page
// gives has a readable line, a fetched note lands in a note of the container, and a quoted text
// holds no raw control byte.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzImport.h"
#include "import/SimpleNote.h"
#include "import/SimplenoteImporter.h"
#include "import/SimplenoteIndex.h"
#include "model/ModelLock.h"

namespace {

std::string Piece(std::string const& text, std::size_t& at) {
    if (at > text.size()) return {};
    std::size_t const end = text.find('\x1e', at);
    std::string piece = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() + 1 : end + 1;
    return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string const input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    std::string const page = Piece(input, at);
    std::string const fetched = Piece(input, at);
    std::string const text = Piece(input, at);

    plx::SimpleNote client("user@example.org", "secret");
    plx::SimplenoteIndex index(&client);
    std::string const mark = index.Parse(page, 100, plx::SetList("work;home"));
    (void)mark;
    for (int32_t i = 0; i < index.GetCount(); ++i) {
        (void)index.Key(i);
        (void)index.Modified(i);
        (void)index.Deleted(i);
        (void)index.Syncnum(i);
        (void)index.VersionNumber(i);
    }

    plx::fuzz::ImportDocument doc;
    plx::SimplenoteImporter importer(doc.document.get());
    plx::Node* container = importer.Container();
    if (!container) __builtin_trap();
    {
        plx::ModelHold hold(doc.document->Lock());
        plx::Node* note = plx::NodeMaker(doc.document.get()).Make("synced", container, nullptr);
        importer.FinishDownload(note, 0, plx::SimpleNote::ParseJson(fetched));
        if (note->Father() != container) __builtin_trap();
    }
    (void)plx::SimplenoteImporter::MakeTitle(fetched);

    std::string const quoted = client.Quoted(text);
    for (char c : quoted)
        if (static_cast<unsigned char>(c) < 32) __builtin_trap();
    (void)plx::SimpleNote::ParseJson(quoted).Value();
    return 0;
}
