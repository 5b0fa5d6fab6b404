#pragma once

// Assigns every exported note a unique page path once per HTML export ("/alpha.html",
// "/alpha/beta.html": a note's page lies in its parent's folder, named after the parent's page)
// and answers the paths, folders, relative URLs and picture names that pages and codes ask for.
// Names come from NodeExport, which never lets a name climb out of the export folder.
//
// All names are assigned when the manager is made (the caller holds the document's model lock);
// later changes to notes do not rename pages. Used by one export on one thread.

#include <string>
#include <unordered_map>
#include <unordered_set>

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
    virtual std::string UniqueFileNameFor(Node const* note, std::string const& folder) const;
    virtual void Initialize();
    virtual std::string StripExtension(std::string const& path) const;
    virtual std::string MakeFileNameFor(Node const* note) const;
    virtual std::string ShortNameFor(Node const* note) const;
    virtual std::string Variation(Node const* note, int i, std::string const& name) const;
    virtual void AddName(Node const* note, std::string const& prefix);

    static std::string UnixPath(std::string const& path);

private:
    Hypertext* hypertext_;
    // Looked up for every page of a walk; never listed, so in no order.
    std::unordered_set<std::string> usedNames_;
    // For each path asked for (folder, file name and longest stem): the number of the variation
    // given last. Names are only added to the used ones, so every earlier variation is taken
    // still, and the search starts there: as many notes of one name cost each one look.
    mutable std::unordered_map<std::string, int> nextVariation_;
    std::unordered_map<Node const*, std::string> names_;
};

}  // namespace plx
