#pragma once

// Turns a document into a folder of HTML pages: one page per exported note, the note's template
// applied to it, written below the export folder under the path ExportFileManager assigns,
// optionally piped through the note's HTMLExportCommand first. Also the exporter that the HTML
// pane, the preview and the action language use to render one note into a string (ExportOne).
//
// The export command runs through Shell, so only for a document the trust gate allows; a refused
// command leaves the page's file as it was and is recorded as a document error. A page whose file
// already holds exactly its text is not rewritten.

#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "export/Exporter.h"

namespace plx {

class AbstractHTMLView;
class ExportElement;
class ExportFileManager;

class HTMLExporter : public Exporter {
public:
    static constexpr char const* kFolderPanelTitle = "HTML Export Folder";
    static constexpr char const* kPanelPrompt = "Export";
    static constexpr int kProgressEvery = 5;

    explicit HTMLExporter(Hypertext* document);
    ~HTMLExporter() override;

    std::string RelativeURL(Node const* target, Node const* page) const override;
    std::string FileNameFor(Node const* note) const override;
    std::string NameOfFile(Node const* note) const override;
    std::string AuxFileName(Node const* note) const override;
    std::string ImageFileName(Node const* note, int index) const override;
    std::string ImageLocalFileName(Node const* note, int index) const override;
    bool UseHTML() const override { return true; }
    bool Prepare(bool ask) override;
    SFile PrepareToSaveFile(Node const* note) override;
    void ExportToFile(Node const* note) override;
    void ExportChildrenOf(Node const* note) override;
    void Cleanup() override {}

    // Writes one note's page into the stream (nothing for a null or unexportable note).
    virtual void ExportOne(std::ostream& out, Node const* note, AbstractHTMLView* view);
    virtual SFile FileFor(Node const* note) const;
    // Made for the document on first use.
    virtual ExportFileManager& GetFileManager() const;
    // A new template from the note's template note; null when it names none.
    virtual std::unique_ptr<ExportTemplate> ExportTemplateFor(Node const* note) const;
    virtual bool PrepareDirectoryFor(Node const* note);
    // Every few notes: the note's top (its ancestor, or itself, just below the root) and the
    // note name the step. The walk knows the top, so nothing walks up for it.
    virtual void ReportProgress(Node const* note, Node const* top);

    // The note written through the template note's text by an exporter of the note's document,
    // the note being the exporting note; what the action language's export function answers
    // (untrimmed).
    static std::string ExportString(Node const* note, Node const* templateNote);

private:
    // The children's walk, with the note's top (its ancestor, or itself, just below the root).
    void ExportChildrenOf(Node const* note, Node const* top);

    mutable std::unique_ptr<ExportFileManager> fileManager_;
    // Template texts parsed by ExportTemplateFor, by text.
    mutable std::mutex parsedMutex_;
    mutable std::map<std::string, std::shared_ptr<ExportElement>> parsed_;
};

}  // namespace plx
