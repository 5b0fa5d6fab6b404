#pragma once

// An ordered list of file paths (recent files, chosen files, a folder's contents) with an optional
// limit on their number, kept apart from a list of folder paths. Paths are UTF-8 text as SFile
// holds them.
//
// Adding a path moves an equal entry rather than repeating it, and adds only what exists; the
// limit drops files from the far end of where the new one went in. Folders are never limited.
//
// The list can be written as a "files" element and read back (through the installed
// FileListFormat: the XML layer sits above this one), and shown in a menu.
//
// Nothing here throws: an index out of range answers "" or the null file. A list is a plain
// value, used on one thread at a time.

#include "foundation/SFile.h"

#include <string>
#include <vector>

namespace plx {

class SMenu;

class FileList {
public:
    static constexpr int kDefaultCapacity = 12;

    FileList();
    FileList(FileList const& other);
    FileList& operator=(FileList const& other);
    virtual ~FileList();

    // An empty path adds nothing. An entry equal to the path (byte for byte) is removed first;
    // then, when something exists at the path, it goes in at the end (append) or the front: a
    // folder into the folders, anything else into the files, where the limit then applies. So a
    // path that no longer exists loses its entry.
    virtual void Add(std::string const& path, bool append);
    // The folder's path, "/" and the name, at the end or the front, whether or not it exists and
    // without removing an equal entry; the limit applies. A name that would leave the folder
    // (absolute, or with a ".." component), or a folder reference that is not valid, adds nothing.
    virtual void Add(SFile const& folder, std::string const& name, bool append);
    virtual void Add(SFile const& file, bool append);
    // The files of the other list that this one lacks, each put in at the front, so they arrive
    // in the reverse of the other list's order.
    virtual void Add(FileList const& other);
    virtual void Insert(std::string const& path);
    virtual void Insert(SFile const& folder, std::string const& name);
    virtual void Insert(SFile const& file);

    virtual int GetCount() const;
    virtual int GetDirectoryCount() const;
    // The i-th file or folder path; "" outside the list.
    virtual std::string Get(int i) const;
    virtual std::string GetDirectoryPath(int i) const;
    // No files (folders do not count).
    virtual bool empty() const;
    // The i-th file's name without its extension, and its extension.
    virtual std::string ShortName(int i) const;
    virtual std::string Extension(int i) const;
    // The part of the path after its last "/"; the whole path when it has none.
    virtual std::string FileName(int i) const;
    virtual std::string DirectoryName(int i) const;
    virtual SFile GetFile(int i) const;
    // The i-th folder; SFile::NoFile() outside the list.
    virtual SFile GetDirectory(int i) const;

    // Appends each file's short name, with "/" shown as a blank and document and template
    // extensions that survive in names such as "notes.plx.bak" cut off, with the tag -1. The
    // text argument has no effect here.
    virtual void BuildMenu(SMenu* menu, std::string const& current);
    // Nothing: lists that follow something outside override it.
    virtual void Update(int what);

    // 0 or less: no limit. A new limit trims the list only at the next addition.
    virtual void SetCapacity(int capacity);
    virtual int GetCapacity() const;
    virtual void Reverse();

    // <files > with a <file >path</file> line for each non-empty file path in order; folders are
    // not written.
    virtual std::string ToXML() const;
    // Empties the files (folders stay) and appends, in order, the text of each child of the root
    // element as a path, skipping files already listed; what no longer exists is dropped and the
    // limit applies. Text that does not parse gives what was read before the fault, or nothing.
    virtual void FromXML(std::string const& xml);

    // Some file's name without extension is exactly this.
    virtual bool HasShortName(std::string const& name) const;
    // Some file has the same last path component as the path, in whatever folder.
    virtual bool Has(std::string const& path) const;
    // Some file names the same place as the reference (SFile equality).
    virtual bool Has(SFile const& file) const;
    // Keeps, in order, the files whose path contains the text anywhere; "" keeps all. Folders stay.
    virtual void OnlyWith(std::string const& extension);

protected:
    // Empties the files, or the folders.
    void ClearFiles() { files_.clear(); }
    void ClearFolders() { folders_.clear(); }
    // Add(path, true) for a path known not to be listed yet: what exists goes in at the end.
    void AppendNew(std::string const& path);

private:
    void PutFile(std::string const& path, bool append);
    // A path that exists, put in among the folders or the files.
    void PutExisting(std::string const& path, bool append);

    std::vector<std::string> files_;
    std::vector<std::string> folders_;
    int capacity_ = kDefaultCapacity;
};

}  // namespace plx
