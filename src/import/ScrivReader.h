#pragma once

// Turns a project package (a binder of items, each with its files) into notes of a new
// document: one note per binder item in the binder's order, with the item's metadata, labels,
// statuses, keywords, corkboard places, texts, synopsis and notes as attributes, and its text
// links and references as links and URLs once every note exists.
//
// The project file is read through XMLReader; item files are looked up inside the package by
// the names it lists, part by part, so an item ID such as "../x" finds nothing. Custom fields
// that would put an action or a command into a note (an action-type attribute, an agent query,
// "HTMLExportCommand", "AutoFetchCommand") are not applied; their names are reported once in a
// document error. Items nested deeper than NestingLimit::kDeepest are made at that depth, after
// the notes before them, and a document error says so.
//
// Made, used for one ImportTo and destroyed, on the main thread, while the new document is read;
// it opens no change batch and makes no undo record. The notes belong to the document.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/XMLReader.h"
#include "import/ScrivKeywords.h"
#include "import/ScrivLabels.h"
#include "import/ScrivLinkMemo.h"
#include "import/ScrivPackage.h"
#include "import/ScrivReferenceMemo.h"
#include "model/NestingLimit.h"

namespace plx {

class Hypertext;
class Node;

class ScrivReader : public XMLReader {
public:
    // Parses the first top-level file whose name contains ".scrivx".
    explicit ScrivReader(std::shared_ptr<ScrivPackage const> package);
    ~ScrivReader() override;

    virtual void ImportTo(Hypertext* document);
    virtual XMLItem* Binder() const;
    virtual XMLItem* LabelSettings() const;
    virtual XMLItem* StatusSettings() const;
    virtual XMLItem* KeywordSettings() const;
    virtual void ImportBinderTo(XMLItem* first, Node* parent);
    virtual void ImportMetadata(XMLItem* metadata, Node* note);
    virtual void ImportMetadataStatus(XMLItem* metadata, Node* note);
    virtual void ImportMetadataLabel(XMLItem* metadata, Node* note);
    virtual void ImportCorkboard(XMLItem* corkboard, Node* note);
    virtual void ImportCorkboardItems(XMLItem* documents);
    virtual void ImportKeywords(XMLItem* keywords, Node* note);
    virtual void ImportReferences(XMLItem* references, Node* note);
    virtual void IdentifyTemplateFolder();
    virtual void ImportText(Node* note);
    virtual void ImportSynopsis(Node* note);
    virtual void ImportNote(Node* note);
    virtual void ImportLinks(Node* note);
    virtual void ImportImage(Node* note);
    virtual ScrivLabels ImportLabels();
    virtual ScrivStatuses ImportStatuses();
    virtual ScrivKeywords ImportKeywords();
    virtual void ImportCustomMetadata(Hypertext* document);
    virtual void ImportCustomMetadata(XMLItem* item, Node* note);
    virtual void ImportFlag(XMLItem* item, Node* note, std::string const& element,
                            std::string const& attribute);
    virtual void ImportString(XMLItem* item, Node* note, std::string const& element,
                              std::string const& attribute);
    // Sets the note up from the item; its children are left to the caller.
    virtual void SetupPlenthornNode(XMLItem* item, Node* note);
    virtual std::string ScrivenerType(XMLItem const* item) const;
    virtual void ImportTextLinks(XMLItem* textLinks, Node* note);
    virtual void ImportTextLink(XMLItem* link, Node* note);
    virtual void CreateTextLinks(Hypertext* document);
    virtual void CreateTextLink(Hypertext* document, ScrivLinkMemo const& memo);
    virtual void CreateReferenceLink(Hypertext* document, ScrivReferenceMemo const& memo);
    // The entry at a "/"-separated path inside the package, found through the names each folder
    // lists; none as soon as a part is missing.
    virtual std::optional<ScrivPackage::Parts> FileWrapperFor(std::string const& path);
    // The bytes of the regular file at the path; empty for anything else.
    virtual std::string FileDataFor(std::string const& path);

    std::string const& TemplateFolderID() const { return templateFolderID_; }
    std::vector<ScrivLinkMemo> const& LinkMemos() const { return linkMemos_; }
    std::vector<ScrivReferenceMemo> const& ReferenceMemos() const { return referenceMemos_; }

    // The attribute names a custom field may not write: what would run as an action or a
    // command.
    static bool IsRefusedField(Hypertext const* document, std::string const& name);

private:
    // The note for one binder item, last under the parent.
    Node* MakeItemNote(Node* parent);
    std::vector<std::string> const& ListedNames(ScrivPackage::Parts const& folder);
    std::string DocsPath(Node* note, std::string const& suffix) const;

    std::shared_ptr<ScrivPackage const> package_;
    std::map<ScrivPackage::Parts, std::vector<std::string>> listed_;
    Hypertext* document_ = nullptr;
    ScrivLabels labels_;
    ScrivStatuses statuses_;
    ScrivKeywords keywords_;
    std::string templateFolderID_;
    std::map<std::string, double> xPositions_;
    std::map<std::string, double> yPositions_;
    std::map<std::string, Node*> notesByID_;
    std::vector<ScrivLinkMemo> linkMemos_;
    std::vector<ScrivReferenceMemo> referenceMemos_;
    std::vector<std::string> refusedFields_;
    NestingLimit nesting_;
};

// Opens a package folder into the document: false, importing nothing, when the path is not a
// folder. The document's object calls this for a "Scrivener document".
bool ImportScrivenerProject(std::filesystem::path const& package, Hypertext* document);

}  // namespace plx
