#pragma once

// The contents of one folder as a FileList: its files and its subfolders, each in the order the
// file system lists them (no sorting), with no limit on their number. The application lists its
// badge, fill, favourites, template and colour-scheme folders this way.
//
// A file named "manifest.xml" is not listed but read as the folder's manifest: an XML element
// tree that says more about the folder's contents (the badge picker reads its "badges" list and
// flags). Other ".xml" entries are listed only when asked for. Hidden names (beginning with ".")
// are skipped unless that is switched off.
//
// A manifest is outside text: one that does not parse gives what was read before the fault (or
// no manifest) and a line in the log; it never stops the listing. Names in a listing come from
// the file system and stay inside the folder.
//
// Reading the manifest goes through the installed FileListFormat (the XML layer sits above this
// one). Used on one thread at a time; copies share the manifest, which is never changed once read.

#include "foundation/FileList.h"

#include <memory>
#include <string>

namespace plx {

class XMLItem;

class DirectoryList : public FileList {
public:
    // No folder, no limit, nothing listed.
    DirectoryList();
    // Lists that folder.
    explicit DirectoryList(std::string const& path);
    // Lists that folder; for a file that exists and is not a folder, the folder that holds it.
    // A reference that is not valid lists nothing.
    explicit DirectoryList(SFile const& file);
    // Copies the lists, the folder, the limit, the hidden-names setting and the manifest; whether
    // XML files are listed is not carried over.
    DirectoryList(DirectoryList const& other);
    DirectoryList& operator=(DirectoryList const& other);
    ~DirectoryList() override;

    // Appends each file's name with its extension. A name the menu already shows is added
    // disabled; the name equal to `current` (when not empty) becomes the current item. Empty
    // names, and hidden ones while they are skipped, are left out.
    void BuildMenu(SMenu* menu, std::string const& current) override;

    // Lists the folder afresh: the files, the subfolders and the manifest describe the folder as
    // it is now (all empty when it does not exist).
    void Scan();
    bool SkipHiddenNames() const { return skipHiddenNames_; }
    // Any value other than 0 is true.
    void SetSkipHiddenNames(unsigned char flag) { skipHiddenNames_ = flag != 0; }
    // The manifest's root element, or none. The list keeps it.
    XMLItem const* Manifest() const { return manifest_.get(); }
    // Whether ".xml" files other than the manifest are listed by the next scan; off at first.
    void AllowXMLFiles(bool flag) { allowXMLFiles_ = flag; }
    // The file's text as the manifest.
    void ReadManifest(SFile const& file);
    // The text's root element as the manifest, replacing the one held.
    void ReadManifest(std::string const& xml);

    std::string const& Path() const { return path_; }

    // Hidden names are those that begin with ".".
    static bool IsHiddenName(std::string const& name);

private:
    std::string path_;
    bool skipHiddenNames_ = true;
    std::shared_ptr<XMLItem const> manifest_;
    bool allowXMLFiles_ = false;
};

}  // namespace plx
