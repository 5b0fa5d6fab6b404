#pragma once

// Assigns every exported note a unique page path once per HTML export ("/alpha.html",
// "/alpha/beta.html": a note's page lies in its parent's folder, named after the parent's page)
// and answers the paths, folders, relative URLs and picture names that pages and codes ask for.
// Names come from NodeExport, which never lets a name climb out of the export folder.
//
// All names are assigned when the manager is made (the caller holds the document's model lock);
// later changes to notes do not rename pages. Used by one export on one thread.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plx {

class Hypertext;
class Node;

class ExportFileManager {
public:
    static constexpr char const* kFileDelimiter = "/";

    explicit ExportFileManager(Hypertext* document);
    virtual ~ExportFileManager();

    virtual std::string LocalFileName(Node const* note) const;
    virtual std::string LocalFolderName(Node const* note) const;
    virtual std::string LocalFolderPath(Node const* note) const;
    virtual std::string RelativeURL(Node const* target, Node const* page,
                                    std::string const& extension) const;
    virtual std::string FileNameFor(Node const* note) const;
    virtual std::string NameOfFile(Node const* note) const;
    // A page path in the note's folder that no page uses, registered as used.
    virtual std::string AuxFileName(Node const* note);
    virtual std::string ImageFileName(Node const* note, int index) const;
    virtual std::string ImageLocalFileName(Node const* note, int index) const;
    virtual std::string GetHTMLExtension(Node const* note) const;
    virtual void Initialize();
    virtual std::string StripExtension(std::string const& path) const;
    virtual std::string MakeFileNameFor(Node const* note) const;
    virtual std::string ShortNameFor(Node const* note) const;
    virtual std::string Variation(Node const* note, int i, std::string const& name) const;

    static std::string UnixPath(std::string const& path);

private:
    // Paths are held as a folder and a last name, never whole: a page as deep as a chain of
    // containers costs what a shallow one costs. Folder 0 is "/"; each other folder's path is
    // its parent's, its own name and "/". Names may hold "/" (a note's own file name): they are
    // split into folders first, so that one path has one folder and one last name.
    using FolderId = uint32_t;
    static constexpr FolderId kTop = 0;
    static constexpr FolderId kNoFolder = UINT32_MAX;
    struct Folder {
        FolderId parent;
        std::string name;
        // The nearest of this folder and those above it whose own name holds a ".", which is
        // where a path without a "." in its last name loses its extension (kNoFolder: none).
        FolderId dotted;
        uint32_t depth;
        // Of the folder's whole path.
        size_t length;
    };
    // A file or folder name in a folder.
    struct Place {
        FolderId folder = kTop;
        std::string name;
        bool operator==(Place const&) const = default;
    };
    struct PlaceHash {
        size_t operator()(Place const& place) const;
    };
    // The name asked for in a folder, with the longest stem its variations keep to.
    struct VariationKey {
        Place place;
        long maxLength = 0;
        bool operator==(VariationKey const&) const = default;
    };
    struct VariationKeyHash {
        size_t operator()(VariationKey const& key) const;
    };

    void AddName(Node const* note, FolderId folder);
    // A name in the folder that no page uses yet (not registered).
    Place UniqueFileNameFor(Node const* note, FolderId folder) const;
    // The folder named by the parent and the name (which holds no "/"), made when new.
    FolderId FolderIn(FolderId parent, std::string const& name) const;
    // The name in the folder as a place whose name holds no "/".
    Place Split(FolderId folder, std::string const& name) const;
    // The folder of a path that begins with "/" and ends after its last "/".
    FolderId FolderOfPath(std::string const& path) const;
    // The folder the children of the page at the place are written into: what StripExtension
    // makes of the page's path and "/".
    FolderId ChildFolder(Place const& page) const;
    std::string PathOf(FolderId folder) const;
    std::string PathOf(Place const& place) const { return PathOf(place.folder) + place.name; }

    Hypertext* hypertext_;
    mutable std::vector<Folder> folders_;
    mutable std::unordered_map<Place, FolderId, PlaceHash> folderIndex_;
    // Looked up for every page of a walk; never listed, so in no order.
    std::unordered_set<Place, PlaceHash> usedNames_;
    // For each path asked for (folder, file name and longest stem): the number of the variation
    // given last. Names are only added to the used ones, so every earlier variation is taken
    // still, and the search starts there: as many notes of one name cost each one look.
    mutable std::unordered_map<VariationKey, int, VariationKeyHash> nextVariation_;
    std::unordered_map<Node const*, Place> names_;
    // The folder whose path was made last, and that path: the next one mostly shares all but its
    // last names with it (pages are asked for in the outline's order).
    mutable std::mutex pathMutex_;
    mutable FolderId lastFolder_ = kTop;
    mutable std::string lastPath_ = "/";
};

}  // namespace plx
