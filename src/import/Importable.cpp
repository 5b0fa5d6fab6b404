/*
 * Chooses the item that imports a file or a pasted string, and runs it on a target note. Create
 * and CreateForFileURL serve the pasteboard, and file URLs end in CreateForFile like any other
 * file. Import is the common entry: it resets the flags, stores the notes, turns away files that
 * cannot be read, and then calls ImportSelf, which the derived classes override. The versions of
 * ImportSelf and ImportFileInfo here serve files of no known kind.
 */
#include "import/Importable.h"

#include <utility>

#include "import/ImportSource.h"
#include "import/ImportableColorSchemeFile.h"
#include "import/ImportableDocFile.h"
#include "import/ImportableDocxFile.h"
#include "import/ImportableFolder.h"
#include "import/ImportableFreemindFile.h"
#include "import/ImportableGlassboardFile.h"
#include "import/ImportableHTMLFile.h"
#include "import/ImportableImageFile.h"
#include "import/ImportableOPMLFile.h"
#include "import/ImportablePDFFile.h"
#include "import/ImportableRTF.h"
#include "import/ImportableRTFDFile.h"
#include "import/ImportableRTFFile.h"
#include "import/ImportableTaskpaperFile.h"
#include "import/ImportableText.h"
#include "import/ImportableTextFile.h"
#include "import/ImportableURL.h"
#include "import/ImportableVCard.h"
#include "import/ImportableWebArchiveFile.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/core/Image.h"
#include "platform/core/MainQueue.h"

namespace plx {

Importable::Importable(std::unique_ptr<SFile> file) : file_(std::move(file)) {}

Importable::~Importable() = default;

void Importable::Import(Node* target, Node* container, ImportManager& manager) {
    platform::AssertMainThread();
    // Cleared before the checks, so that each early return below leaves the item not valid.
    valid_ = false;
    dontCreate_ = false;
    target_ = target;
    container_ = container;
    manager_ = &manager;
    // An item without a file, such as pasted text, skips both file checks and goes straight to
    // ImportSelf.
    if (file_ && !(file_->IsValid() && file_->Exists())) return;
    // Reading a device may never end, and opening a pipe waits for a writer.
    if (file_ && !file_->IsRegularFile() && !file_->IsDirectory()) {
        // The target still gets name, path and date, so the user can see which entry was left out,
        // though valid_ stays false.
        ImportFileInfo();
        if (target_)
            NodeText(target_).SetText("“" + file_->Name() +
                                      "” was not imported: it is a device, a pipe or a socket, "
                                      "not a file.");
        return;
    }
    ImportSelf(manager);
}

// Ignored here, so a caller can offer a title to any item without asking its class.
void Importable::SetName(std::string const&) {}

void Importable::SetFile(std::unique_ptr<SFile> file) { file_ = std::move(file); }

std::string Importable::Extension() const { return file_ ? file_->Extension() : std::string(); }

void Importable::ImportSelf(ImportManager&) {
    ImportFileInfo();
    valid_ = true;
}

void Importable::ImportFileInfo() {
    // Pasted items have no file, and the target may be null; either way nothing is written.
    if (!file_ || !target_) return;
    NodeText(target_).SetName(file_->Name());
    NodeFacade note(target_);
    note.SetString("File", file_->UnixPath());
    note.SetTime("LastFetched", file_->Modified());
}

std::unique_ptr<Importable> Importable::CreateForFile(std::unique_ptr<SFile> file) {
    // Read before the tests because each branch moves the file away. A null file gives "", which
    // matches no name, and the checks on file further down send it to the plain Importable.
    std::string const extension = file ? file->Extension() : std::string();
    auto is = [&](std::initializer_list<char const*> names) {
        for (char const* name : names)
            if (extension == name) return true;
        return false;
    };
    // The extension is tested before the kind of file, so a folder named "Notes.rtfd" becomes an
    // RTFD item and not a folder of entries. Case counts: "rtf" and "RTF" match, but "Rtf" falls
    // through to the later tests.
    if (is({"rtf", "RTF"})) return std::make_unique<ImportableRTFFile>(std::move(file));
    if (is({"rtfd", "RTFD"})) return std::make_unique<ImportableRTFDFile>(std::move(file));
    if (is({"plc"})) return std::make_unique<ImportableColorSchemeFile>(std::move(file));
    if (is({"opml"})) return std::make_unique<ImportableOPMLFile>(std::move(file));
    if (is({"pdf"})) return std::make_unique<ImportablePDFFile>(std::move(file));
    if (is({"glassboard"})) return std::make_unique<ImportableGlassboardFile>(std::move(file));
    if (is({"webarchive"})) return std::make_unique<ImportableWebArchiveFile>(std::move(file));
    if (is({"txt", "text"})) return std::make_unique<ImportableTextFile>(std::move(file));
    if (is({"html", "htm"})) return std::make_unique<ImportableHTMLFile>(std::move(file));
    if (is({"mm"})) return std::make_unique<ImportableFreemindFile>(std::move(file));
    if (is({"tsv", "csv", "md", "mmd", "markdown"}))
        return std::make_unique<ImportableTextFile>(std::move(file));
    if (is({"doc"})) return std::make_unique<ImportableDocFile>(std::move(file));
    if (is({"docx"})) return std::make_unique<ImportableDocxFile>(std::move(file));
    if (is({"taskpaper"})) return std::make_unique<ImportableTaskpaperFile>(std::move(file));
    if (file && file->IsDirectory()) return std::make_unique<ImportableFolder>(std::move(file));
    if (file && file->IsValid()) {
        // The picture must be read to learn whether the file is one, so the image goes along to
        // the item with the file. This comes late because it opens the file, while the tests above
        // need only its name and kind.
        platform::Image image = ImportableImageFile::ReadImage(*file);
        if (!image.IsEmpty())
            return std::make_unique<ImportableImageFile>(std::move(file), std::move(image));
    }
    return std::make_unique<Importable>(std::move(file));
}

// A null answer means either that no item fits the type or that a file URL names nothing that
// exists, so callers must check for it.
std::unique_ptr<Importable> Importable::Create(std::string const& value, std::string const& type) {
    if (type == pasteboardtype::kVCard) return std::make_unique<ImportableVCard>(value);
    if (type == platform::PasteboardItem::kRtfType) return std::make_unique<ImportableRTF>(value);
    if (type == pasteboardtype::kFileURL) return CreateForFileURL(value);
    if (type == pasteboardtype::kURL) return std::make_unique<ImportableURL>(value);
    if (type == platform::PasteboardItem::kStringType)
        return std::make_unique<ImportableText>(value);
    return nullptr;
}

std::unique_ptr<Importable> Importable::CreateForFileURL(std::string const& url) {
    auto file = std::make_unique<SFile>(SFile::FromPathOrURL(url));
    // Checked here because CreateForFile never refuses: it would make a plain item even for a
    // missing file.
    if (!file->IsValid() || !file->Exists()) return nullptr;
    return CreateForFile(std::move(file));
}

}  // namespace plx
