#pragma once

// Where the text and file importers reach the structured readers (RIS records, spreadsheets,
// vCards, OPML, Freemind maps, tab-indented outlines, Taskpaper lists) without depending on
// them: one function per reader. This program's own readers are installed from the start; a test
// may install others around its cases. A reader left empty takes nothing, so the text falls
// through to the next try and at last becomes plain text.
//
// Each function reads outside text: it must never throw, and it writes only into the target it
// is given. The importers do the rest themselves (names, prototypes, sizes, flags).
//
// Read on the main thread.

#include <functional>
#include <optional>
#include <string>

namespace plx {

class Node;

class ImportTextReaders {
public:
    // What an outline reader (OPML, Freemind) made of a text.
    struct OutlineResult {
        bool parsed = false;              // the text parsed
        std::optional<std::string> root;  // the local name of the root element, when there is one
        bool outline = false;             // the reader found its outline and wrote it
        std::string error;                // the parser's message; empty when it parsed
    };

    struct Readers {
        // A RIS record: false, touching nothing, when the text is none. Otherwise
        // `beforeWriting` runs (it prepares the target) and the record is written to the target.
        std::function<bool(std::string const& text, Node* target,
                           std::function<void()> const& beforeWriting)>
            ris;
        // A table: comma-separated, else tab-separated. Makes the row notes under the target
        // only when the text is a table, and answers whether it was.
        std::function<bool(std::string const& text, bool commaSeparated, Node* target)> spreadsheet;
        // A vCard: writes the first card to the target when the text holds one.
        std::function<bool(std::string const& text, Node* target)> vcard;
        // OPML and Freemind: parse the text onto the target.
        std::function<OutlineResult(std::string const& text, Node* target)> opml;
        std::function<OutlineResult(std::string const& text, Node* target)> freemind;
        // Tab-indented outlines and Taskpaper lists: when the reader can read the text with
        // this line end, it makes the outline under the target and answers true.
        std::function<bool(std::string const& text, char lineEnding, Node* target)> tabbedText;
        std::function<bool(std::string const& text, char lineEnding, Node* target)> taskpaper;
    };

    static Readers const& Get();
    // Answers the readers in place before.
    static Readers Install(Readers readers);
};

}  // namespace plx
