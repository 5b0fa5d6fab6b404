#pragma once

// Exports a document as one file: rich text, a word-processor document (the same RTF under
// ".doc": word processors open it), plain text, OPML, or OPML laid out for Scrivener. Rich text,
// doc and plain text are one styled text of the exported notes (each note's title line and its
// text with the text's caret codes substituted for it); OPML and Scrivener apply a built-in
// template to the export root.
//
// Flow: Export asks for the options through the installed sheet (main thread); the sheet's
// confirmation calls FinishPreparation with its model, which asks for the file through the
// chooser and queues the walk on the document's agent queue. The styled text is built under the
// model lock; the file is written outside it, atomically through Exporter::WriteFile, so a failed
// write keeps the old file and becomes a document error.

#include <memory>
#include <string>

#include "export/HTMLExporter.h"
#include "export/PlxExportModel.h"
#include "platform/core/AttributedString.h"

namespace plx {

class ExportOptionsSheet;

class TextExporter : public HTMLExporter {
public:
    explicit TextExporter(Hypertext* document);
    ~TextExporter() override;

    void UseOptionsSheet(std::shared_ptr<ExportOptionsSheet> sheet) { sheet_ = std::move(sheet); }

    // Only asks for the options.
    void Export(bool ask) override;
    bool AskOptions() override;
    // The sheet was confirmed: the model becomes the exporter's, the file is asked for, and the
    // walk is queued. False when nothing was queued (the panel cancelled, no document).
    virtual bool FinishPreparation(PlxExportModel const& model);
    bool Prepare(bool ask) override;
    void ExportDocument() override;
    void Cleanup() override;

    virtual std::string Extension() const { return model_.Extension(); }
    virtual std::string DocumentAttributes() const { return model_.DocumentAttributes(); }
    // The caller holds the model lock.
    virtual NodeVector ExportedNodes() const { return model_.ExportedNodes(GetHypertext()); }
    PlxExportModel const& Model() const { return model_; }
    void SetModel(PlxExportModel const& model) { model_ = model; }

    // The styled text of rich text, doc and plain-text exports. The caller holds the model lock.
    virtual platform::AttributedString ExportedString();
    // The note's display name in the title font of its depth; empty when the name is not valid
    // UTF-8.
    virtual platform::AttributedString TitleString(Node const* note) const;
    // From a built-in template note for OPML, Scrivener and outlines; else none.
    std::unique_ptr<ExportTemplate> ExportTemplateFor(Node const* note) const override;
    // The bytes written for a styled text: UTF-8 characters for "text", else RTF.
    std::string FileContents(platform::AttributedString const& text) const;

protected:
    // Makes the OPML or Scrivener template notes the export needs, when missing. Notes are made
    // on the main thread, before the walk.
    virtual void MakeBuiltInTemplate();
    virtual void ExportText();
    virtual void ExportOPML();
    static platform::AttributedString LineBreak() { return platform::AttributedString("\n"); }

private:
    std::shared_ptr<ExportOptionsSheet> sheet_;
    PlxExportModel model_;
};

}  // namespace plx
