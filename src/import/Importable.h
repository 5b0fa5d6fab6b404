#pragma once

// One thing to import into one note: a pasted text or a file or folder. The import manager hands
// it a target note, the target's parent and itself, and reads back two flags: valid (something
// was imported) and dontCreate (the caller shall register no undoable creation of the target).
//
// CreateForFile chooses the item for a file by its extension, compared exactly (so "TXT" is no
// text file), then by what the file is: a folder, a picture platform::Image reads, or anything
// else, which gets a plain Importable that writes the file's name, path and date only.
//
// Create chooses the item for a pasted string by its pasteboard type.
//
// Items run on the main thread, as part of a paste or drop; each imports once.

#include <memory>
#include <string>

#include "foundation/SFile.h"

namespace plx {

class ImportManager;
class Node;

class Importable {
public:
    // Pasted content: no file.
    Importable() = default;
    // A file or folder, which the item owns.
    explicit Importable(std::unique_ptr<SFile> file);
    Importable(Importable const&) = delete;
    Importable& operator=(Importable const&) = delete;
    virtual ~Importable();

    // Clears both flags and keeps the three notes; with a file, imports nothing unless the
    // reference is valid and the file exists. A device, pipe or socket is not read: the target
    // gets the file information and a text that says so, and the item is not valid. Then
    // ImportSelf.
    virtual void Import(Node* target, Node* container, ImportManager& manager);
    // A title for the item; only URL items keep one.
    virtual void SetName(std::string const& name);
    virtual void SetFile(std::unique_ptr<SFile> file);
    // The file's extension without the dot; "" without a file.
    virtual std::string Extension() const;

    bool IsValid() const { return valid_; }
    bool DontCreate() const { return dontCreate_; }
    SFile const* GetFile() const { return file_.get(); }
    void SetTarget(Node* target) { target_ = target; }
    void SetContainer(Node* container) { container_ = container; }

    // Never null.
    static std::unique_ptr<Importable> CreateForFile(std::unique_ptr<SFile> file);
    // The item for a pasteboard string of the type: a vCard, RTF, a file URL, a URL or plain
    // text; null for pictures and any other type.
    static std::unique_ptr<Importable> Create(std::string const& value, std::string const& type);
    // The item for an existing file named by a file URL or a path; null when the text names no
    // file that exists.
    static std::unique_ptr<Importable> CreateForFileURL(std::string const& url);

protected:
    // The class's own import. This one writes the file information and reports valid: files of
    // no known kind.
    virtual void ImportSelf(ImportManager& manager);
    // On the target: Name = the file's display name, File = its path, LastFetched = its date.
    // Nothing without a file.
    virtual void ImportFileInfo();

    std::unique_ptr<SFile> file_;
    Node* container_ = nullptr;
    Node* target_ = nullptr;
    ImportManager* manager_ = nullptr;
    bool valid_ = false;
    bool dontCreate_ = false;
};

}  // namespace plx
