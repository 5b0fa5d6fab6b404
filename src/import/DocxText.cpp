/*
 * Extracts styled text from a zip archive holding a word-processing document. One entry is
 * unpacked into memory under a byte limit, parsed into an element tree under an element limit, and
 * walked in document order, each run being appended with its own formatting. The line breaks
 * between paragraphs come from the walk, not from the runs. A failure at any stage gives an empty
 * optional rather than partial text.
 */
#include "import/DocxText.h"

#include <zip.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/XMLItem.h"
#include "import/BoundedXMLReader.h"

namespace plx {

namespace {

constexpr char const* kDocumentEntry = "word/document.xml";

// Discarding closes the archive without writing anything back, which suits one opened read-only.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
// Needed only while no archive has taken the source over, that is, when opening fails; after that
// the pointer is released and the archive frees it.
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// The entry's bytes, read at most to the limit; nothing past it.
std::optional<std::string> ReadEntry(std::string_view archiveBytes, char const* name,
                                     std::size_t limit) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It is not copied either, so the caller's bytes
    // must stay alive until the archive is closed.
    std::unique_ptr<zip_source_t, SourceFreer> source(
        zip_source_buffer_create(archiveBytes.data(), archiveBytes.size(), 0, &error));
    zip_error_fini(&error);
    if (!source) return std::nullopt;
    zip_error_init(&error);
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open_from_source(source.get(), ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive) return std::nullopt;
    // The archive owns the source from here on.
    source.release();
    // Declared after the archive so that it is destroyed first; an entry must be closed before its
    // archive goes.
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen(archive.get(), name, 0));
    if (!entry) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        zip_int64_t const got = zip_fread(entry.get(), buffer, sizeof buffer);
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        // Tested before appending and against the bytes really unpacked, not a size the archive
        // states. An entry of exactly the limit passes; one byte more gives nothing.
        if (bytes.size() + std::size_t(got) > limit) return std::nullopt;
        bytes.append(buffer, std::size_t(got));
    }
    return bytes;
}

// A switch of run formatting ("<w:b/>", "<w:b w:val="0"/>"): on unless its value turns it off.
bool SwitchOn(XMLItem const* item) {
    // The attribute name is built with the element's own namespace. "none" is in the list for
    // underlining, whose value names a style rather than on or off.
    std::string const& value = item->Get(item->Namespace() + "*val");
    return !(value == "0" || value == "false" || value == "off" || value == "none");
}

// Only formatting set directly on the run is read; without an "rPr" child the defaults stand. An
// underline value with no style of its own here, such as "wave", becomes a single line.
platform::TextAttributes RunAttributes(XMLItem const* run) {
    platform::TextAttributes attributes;
    XMLItem const* properties = run->First("rPr");
    if (!properties) return attributes;
    for (XMLItem const* p : properties->Children()) {
        if (p->Is("b")) {
            attributes.bold = SwitchOn(p);
        } else if (p->Is("i")) {
            attributes.italic = SwitchOn(p);
        } else if (p->Is("u")) {
            std::string const& value = p->Get(p->Namespace() + "*val");
            attributes.underline = !SwitchOn(p)         ? platform::UnderlineStyle::None
                                   : value == "double" ? platform::UnderlineStyle::Double
                                   : value == "thick"  ? platform::UnderlineStyle::Thick
                                                       : platform::UnderlineStyle::Single;
        } else if (p->Is("strike") || p->Is("dstrike")) {
            attributes.strikethrough = SwitchOn(p);
        }
    }
    return attributes;
}

// Formatting belongs to the run as a whole, so its parts are joined first and appended once. Parts
// of other kinds add nothing, and a run made only of those leaves the output unchanged.
void AppendRun(XMLItem const* run, platform::AttributedString& out) {
    platform::TextAttributes const attributes = RunAttributes(run);
    std::string text;
    for (XMLItem const* part : run->Children()) {
        if (part->Is("t")) {
            text += part->Text();
        } else if (part->Is("tab")) {
            text += '\t';
        } else if (part->Is("br") || part->Is("cr")) {
            text += '\n';
        }
    }
    if (!text.empty()) out.Append(text, attributes);
}

// Parts of the body whose text is not the document's reading text.
bool Skipped(XMLItem const* item) {
    // The walk does not push the children of these elements, so every run inside them is left out
    // too.
    return item->Is("del") || item->Is("moveFrom") || item->Is("pPr") || item->Is("sectPr");
}

}  // namespace

std::optional<platform::AttributedString> DocxText::Read(std::string_view archive) {
    return Read(archive, Limits{});
}

std::optional<platform::AttributedString> DocxText::FromDocumentXml(std::string_view xml) {
    return FromDocumentXml(xml, Limits{});
}

std::optional<platform::AttributedString> DocxText::Read(std::string_view archive,
                                                         Limits const& limits) {
    std::optional<std::string> xml = ReadEntry(archive, kDocumentEntry, limits.documentBytes);
    if (!xml) return std::nullopt;
    return FromDocumentXml(*xml, limits);
}

std::optional<platform::AttributedString> DocxText::FromDocumentXml(std::string_view xml,
                                                                    Limits const& limits) {
    BoundedXMLReader reader(limits.elements);
    if (!reader.Parse(xml.data(), xml.size()) || !reader.GetRoot()) return std::nullopt;
    platform::AttributedString out;
    // Means a line break is owed. It is written only when another paragraph or run follows, so the
    // text does not end in an extra one: "A", an empty paragraph and "B" give "A", two breaks,
    // "B".
    bool paragraphDone = false;
    // Depth first, without recursion; a null entry marks the end of a paragraph.
    std::vector<XMLItem const*> pending{reader.GetRoot()};
    while (!pending.empty()) {
        XMLItem const* item = pending.back();
        pending.pop_back();
        if (!item) {
            paragraphDone = true;
            continue;
        }
        // A run is not descended into, so paragraphs nested inside it, as in text boxes, are never
        // reached.
        if (item->Is("r")) {
            if (paragraphDone) out.Append("\n", {});
            paragraphDone = false;
            AppendRun(item, out);
            continue;
        }
        if (Skipped(item)) continue;
        if (item->Is("p")) {
            if (paragraphDone) out.Append("\n", {});
            paragraphDone = false;
            // Pushed before the children, so it is popped after all of them and their descendants.
            pending.push_back(nullptr);
        }
        std::vector<XMLItem*> const& children = item->Children();
        // Pushed in reverse because the stack hands back the last one first; this keeps document
        // order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
    return out;
}

}  // namespace plx
