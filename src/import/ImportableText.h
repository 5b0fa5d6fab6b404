#pragma once

// A text to import into one note: pasted, or read whole from a file. The structured readers are
// tried in a fixed order (RIS, spreadsheet, vCard, OPML, tab-indented outline); the first that
// takes the text ends the tries, and a text none takes becomes the note's plain text unless the
// note already holds styled text. The readers are reached through ImportTextReaders.
//
// File bytes that are not UTF-8 are read as Windows-1252; a UTF-16 or UTF-8 byte-order mark
// says otherwise. A file that cannot be read imports nothing and reports valid false.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "import/Importable.h"
#include "import/ImportTextReaders.h"

namespace plx {

class NodeText;

class ImportableText : public Importable {
public:
    // Pasted text; nothing stands for a missing string.
    explicit ImportableText(std::optional<std::string> text);
    // The file's whole text, read now.
    explicit ImportableText(std::unique_ptr<SFile> file);

    bool TryRIS();
    bool TrySpreadsheet();
    bool TryVCard();
    bool TryOPML();
    bool TryTabbedText();
    // 5 by 5 map units, in one change batch.
    static void ContainerSizeFor(Node* note);
    // The item's text as the note's plain text, unless it holds RTF or RTFD.
    void SetTextIfNeeded(NodeText& note) const;
    void ReportBadOPML();

    // Text of a file's bytes: a byte-order mark names UTF-8 or UTF-16 (either order); other bytes
    // are UTF-8 when they read as such, else Windows-1252. The text ends at its first NUL.
    static std::string TextOfBytes(std::string_view bytes);

    std::optional<std::string> const& Text() const { return text_; }

protected:
    void ImportSelf(ImportManager& manager) override;
    // Reads the text as an outline with `read`, at line feeds and then at carriage returns; when
    // one reads, finishes the target as an imported outline. Answers whether one read.
    bool ImportOutline(
        std::function<bool(std::string const&, char, Node*)> const& read);

    std::string TextOrEmpty() const { return text_ ? *text_ : std::string(); }

    std::optional<std::string> text_;
};

}  // namespace plx
