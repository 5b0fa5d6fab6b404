/*
 * Holds the one table of structured readers that the importers call through, filled at first use
 * with this program's own. Each entry wraps a reader class in a function that builds it for a
 * single text, asks whether the text suits it, and writes to the target only then; the two outline
 * readers report what they found instead. Get and Install work on the same table, so a reference
 * from Get shows the new readers after an Install.
 */
#include "import/ImportTextReaders.h"

#include <utility>

#include "document/XMLItem.h"
#include "import/FreemindReader.h"
#include "import/OPMLReader.h"
#include "import/Ref.h"
#include "import/Spreadsheet.h"
#include "import/TabbedTextReader.h"
#include "import/TaskpaperReader.h"
#include "import/VCard.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

template <class Reader>
ImportTextReaders::OutlineResult ReadOutline(Reader& reader, std::string const& text) {
    ImportTextReaders::OutlineResult result;
    result.parsed = reader.Parse(text);
    result.error = reader.ErrorMessage();
    // The root's name is reported even when parsing failed, if the reader got that far; outline
    // needs both a top element and a clean parse.
    if (XMLItem* top = reader.GetRoot() ? reader.GetRoot()->Son() : nullptr) {
        result.root = top->Kind();
        result.outline = result.parsed;
    }
    return result;
}

template <class Reader>
bool ReadIndented(std::string const& text, char lineEnding, Node* target) {
    Reader reader(target, nullptr);
    // Set before CanRead, so the test and the parse work with the same line end.
    reader.LineEnding(lineEnding);
    if (!reader.CanRead(text)) return false;
    reader.Parse(text);
    return true;
}

// The readers this program has, each behind the seam's contract.
ImportTextReaders::Readers StructuredReaders() {
    ImportTextReaders::Readers readers;
    readers.ris = [](std::string const& text, Node* target,
                     std::function<void()> const& beforeWriting) {
        Ref const record(text);
        if (!record.IsValid()) return false;
        // Runs only after the record proved valid, so a refused text leaves the target alone. An
        // empty function is skipped, since calling one throws.
        if (beforeWriting) beforeWriting();
        record.Set(target);
        return true;
    };
    readers.spreadsheet = [](std::string const& text, bool commaSeparated, Node* target) {
        Spreadsheet sheet(text, commaSeparated ? Spreadsheet::Mode::kComma : Spreadsheet::Mode::kTab);
        if (!sheet.IsValid()) return false;
        sheet.For(target);
        return true;
    };
    readers.vcard = [](std::string const& text, Node* target) {
        VCard card(text);
        if (!card.IsValid()) return false;
        card.For(target);
        return true;
    };
    readers.opml = [](std::string const& text, Node* target) {
        OPMLReader reader(target);
        return ReadOutline(reader, text);
    };
    readers.freemind = [](std::string const& text, Node* target) {
        FreemindReader reader(target);
        return ReadOutline(reader, text);
    };
    readers.tabbedText = &ReadIndented<TabbedTextReader>;
    readers.taskpaper = &ReadIndented<TaskpaperReader>;
    return readers;
}

// A local static is built at the first call, so it does not depend on the order in which other
// files' statics are set up.
ImportTextReaders::Readers& Installed() {
    static ImportTextReaders::Readers readers = StructuredReaders();
    return readers;
}

}  // namespace

// The readers are read, and installed, on the main thread: no lock guards the table.
ImportTextReaders::Readers const& ImportTextReaders::Get() {
    platform::AssertMainThread();
    return Installed();
}

ImportTextReaders::Readers ImportTextReaders::Install(Readers readers) {
    platform::AssertMainThread();
    // Handing back the earlier table lets a test put it back when its cases are done.
    return std::exchange(Installed(), std::move(readers));
}

}  // namespace plx
