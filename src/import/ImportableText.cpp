/*
 * Turns a text into notes by trying structured readers in turn, with the manager's structured text
 * import as the last resort. A try answers false when its reader is not installed, when there is
 * no target or when the reader refuses the text, and the next one then runs. text_ is filled once,
 * at construction, from the paste or the decoded file, and the tries read it through TextOrEmpty.
 * A try that succeeds also finishes the note with the name, text, size or prototype its format
 * calls for.
 */
#include "import/ImportableText.h"

#include <utility>

#include "attributes/BuiltInPrototypes.h"
#include "foundation/Utf8.h"
#include "import/ImportManager.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "model/StChanges.h"
#include "platform/core/HtmlReader.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// No value means the text could not be read, which ImportSelf tells apart from a file that is
// merely empty.
std::optional<std::string> ReadFileText(SFile const* file) {
    if (!file || !file->IsValid()) return std::nullopt;
    std::optional<std::string> bytes = file->ReadData();
    if (!bytes) return std::nullopt;
    return ImportableText::TextOfBytes(*bytes);
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    // substr stops at the end of the bytes, so input shorter than the prefix compares unequal
    // instead of reading past it.
    return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

ImportableText::ImportableText(std::optional<std::string> text) : text_(std::move(text)) {}

// The base class is constructed before the members, so file_ is already set when text_ is read
// through it.
ImportableText::ImportableText(std::unique_ptr<SFile> file)
    : Importable(std::move(file)), text_(ReadFileText(file_.get())) {}

std::string ImportableText::TextOfBytes(std::string_view bytes) {
    std::string text;
    // UTF-16 holds zero bytes in ordinary text (a little-endian "A" is 41 00), so these two
    // branches decode first and leave the cut at NUL to the last line.
    if (StartsWith(bytes, "\xFF\xFE")) {
        text = platform::HtmlReader::ToUtf8(bytes.substr(2), "utf-16le");
    } else if (StartsWith(bytes, "\xFE\xFF")) {
        text = platform::HtmlReader::ToUtf8(bytes.substr(2), "utf-16be");
    } else {
        if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
        // Cut before the UTF-8 test, so that bytes after a NUL cannot change the choice of
        // encoding: "ab", NUL, FF is tested as "ab" and stays UTF-8. Without a NUL, find gives
        // npos and the whole text is kept.
        bytes = bytes.substr(0, bytes.find('\0'));
        // Text that is not UTF-8 was most likely written by a Windows program.
        text = utf8::IsValid(bytes) ? std::string(bytes)
                                    : platform::HtmlReader::ToUtf8(bytes, "windows-1252");
    }
    return text.substr(0, text.find('\0'));
}

void ImportableText::ImportSelf(ImportManager& manager) {
    // A file whose text could not be read is not imported as an empty note.
    if (file_ && !text_) return;
    if (!(TryRIS() || TrySpreadsheet() || TryVCard() || TryOPML() || TryTabbedText()))
        manager.ImportStructuredText(TextOrEmpty());
    valid_ = true;
    dontCreate_ = false;
}

bool ImportableText::TryRIS() {
    auto const& ris = ImportTextReaders::Get().ris;
    if (!ris || !target_) return false;
    // A local copy lets the callback capture the note itself rather than this item.
    Node* target = target_;
    return ris(TextOrEmpty(), target, [target] {
        NodeText(target).SetName("");
        BuiltInPrototypes prototypes(target->GetHypertext());
        if (Node* reference = prototypes.ForReference()) NodeFacade(target).SetPrototype(reference, true);
    });
}

bool ImportableText::TrySpreadsheet() {
    auto const& spreadsheet = ImportTextReaders::Get().spreadsheet;
    if (!spreadsheet || !target_) return false;
    if (!spreadsheet(TextOrEmpty(), Extension() == "csv", target_)) return false;
    NodeText note(target_);
    note.SetText("");
    valid_ = true;
    note.SetName(platform::Localized("imported spreadsheet"));
    ContainerSizeFor(target_);
    return true;
}

bool ImportableText::TryVCard() {
    auto const& vcard = ImportTextReaders::Get().vcard;
    if (!vcard || !target_) return false;
    if (!vcard(TextOrEmpty(), target_)) return false;
    NodeText(target_).SetText(TextOrEmpty());
    BuiltInPrototypes prototypes(target_->GetHypertext());
    if (Node* person = prototypes.ForPerson()) NodeFacade(target_).SetPrototype(person, true);
    return true;
}

bool ImportableText::TryOPML() {
    std::string const extension = Extension();
    // Text with an empty extension is tried as well; another extension rules OPML out before the
    // reader is asked.
    if (extension != "OPML" && extension != "opml" && !extension.empty()) return false;
    auto const& opml = ImportTextReaders::Get().opml;
    if (!opml || !target_) return false;
    ImportTextReaders::OutlineResult const result = opml(TextOrEmpty(), target_);
    // No root element means the text was not taken, so the later tries still run. Some other root
    // counts as taken: the note gets the failure text, and true ends the tries.
    if (!result.root) return false;
    if (*result.root != "OPML" && *result.root != "opml") ReportBadOPML();
    NodeText(target_).SetName("Imported OPML");
    return true;
}

void ImportableText::ReportBadOPML() {
    if (!target_) return;
    NodeText(target_).SetText(
        "Plenthorn was unable to parse this OPML file. Is it valid OPML? If it is, please contact "
        "Plenthorn Tech Support.");
}

bool ImportableText::TryTabbedText() {
    std::string const extension = Extension();
    // Tabs in HTML source are layout, so they must not be read as an outline.
    if (extension == "html" || extension == "htm") return false;
    return ImportOutline(ImportTextReaders::Get().tabbedText);
}

bool ImportableText::ImportOutline(
    std::function<bool(std::string const&, char, Node*)> const& read) {
    if (!read || !target_) return false;
    std::string const text = TextOrEmpty();
    // The second reading, at carriage returns, runs only when the first is refused. A text such as
    // "a", CR, tab, "b" holds no line feed and is a single line to the first reading.
    if (!read(text, '\n', target_) && !read(text, '\r', target_)) return false;
    NodeText note(target_);
    SetTextIfNeeded(note);
    note.SetName(platform::Localized("imported outline"));
    ContainerSizeFor(target_);
    valid_ = true;
    return true;
}

void ImportableText::ContainerSizeFor(Node* note) {
    if (!note) return;
    // Lives until the function returns, so both size changes fall within its batch.
    StChanges changes(note);
    NodeFacade facade(note);
    facade.SetLong("Width", 5);
    facade.SetLong("Height", 5);
}

void ImportableText::SetTextIfNeeded(NodeText& note) const {
    // Plain text would replace the styling; ImportableRTF relies on this check to keep the RTF it
    // has just set.
    if (note.HasRTFD() || note.HasRTF()) return;
    note.SetText(TextOrEmpty());
}

}  // namespace plx
