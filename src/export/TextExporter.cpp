/*
 * Exports notes as plain text, RTF or OPML. AskOptions shows the sheet; FinishPreparation takes
 * the options, makes template notes if needed, asks for a file and queues the work. ExportDocument
 * then either joins styled titles and texts into one string or renders from a root note through a
 * template. Both ways build the whole output under the model lock and write it after their hold
 * ends.
 */
#include "export/TextExporter.h"

#include <sstream>

#include <unicode/utf8.h>

#include "export/BuiltInTemplates.h"
#include "export/ExportChooser.h"
#include "export/ExportOptionsSheet.h"
#include "export/ExportTemplate.h"
#include "export/QNWTextSubstitution.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/HypertextSelection.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeText.h"
#include "platform/core/RtfWriter.h"

namespace plx {

namespace {

bool TitleIsValidUtf8(std::string const& text) {
    int32_t at = 0;
    int32_t const length = int32_t(text.size());
    while (at < length) {
        UChar32 c;
        // U8_NEXT moves at past the sequence it reads and sets c negative when that is ill-formed,
        // so the loop always advances and stops at the first bad byte.
        U8_NEXT(text.data(), at, length, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace

TextExporter::TextExporter(Hypertext* document) : HTMLExporter(document) {}

TextExporter::~TextExporter() = default;

void TextExporter::Export(bool) { AskOptions(); }

bool TextExporter::AskOptions() {
    std::shared_ptr<Exporter> self = weak_from_this().lock();
    auto text = std::dynamic_pointer_cast<TextExporter>(self);
    // The sheet is given shared ownership, so an exporter not held by a shared_ptr can't show it
    // and false is returned.
    if (!sheet_ || !text) return false;
    sheet_->Show(text);
    return true;
}

bool TextExporter::FinishPreparation(PlxExportModel const& model) {
    SetErrorCode(ExportErrorCode::kNone);
    model_ = model;
    // Has to come before the work is queued: ExportTemplateFor only looks the template notes up by
    // path and returns null if they are missing.
    MakeBuiltInTemplate();
    if (!Prepare(true)) {
        SetRunning(false);
        return false;
    }
    HypertextFacade const facade(GetHypertext());
    auto self = std::dynamic_pointer_cast<TextExporter>(weak_from_this().lock());
    if (facade.Invalid() || !self) {
        if (self) return false;
        // Not shared: walked at once, as Exporter::Export does.
        DoExport();
        Cleanup();
        return true;
    }
    // Set before queueing, so the exporter already counts as running while the task waits.
    SetRunning(true);
    // The captured shared pointer keeps the exporter alive until the task ends. A stop made while
    // it waits skips the export, but the running flag is still cleared and Cleanup still runs.
    facade.OnAgentQueue([self] {
        if (!self->HasBeenStopped()) self->DoExport();
        self->SetRunning(false);
        self->Cleanup();
    });
    return true;
}

bool TextExporter::Prepare(bool) {
    std::shared_ptr<ExportChooser> const chooser = Chooser();
    Node const* root = Exporting();
    // With no note set, the document's root supplies the proposed name and folder.
    if (!root) root = HypertextFacade(GetHypertext()).Root();
    if (!chooser || !root) {
        // Each failure resets the file, so a choice from an earlier run can't be written to by
        // mistake.
        SetFile(SFile::NoFile());
        return false;
    }
    std::string proposed;
    {
        ModelHold hold(root->Lock());
        proposed = root->DisplayName() + Extension();
    }
    SFile const existing = FileFor(root);
    SFile const folder = existing.Exists() ? existing.Parent() : SFile();
    std::optional<SFile> const chosen =
        chooser->ChooseFile(kFolderPanelTitle, kPanelPrompt, proposed, folder);
    if (!chosen) {
        SetFile(SFile::NoFile());
        return false;
    }
    SetFile(*chosen);
    return true;
}

void TextExporter::MakeBuiltInTemplate() {
    // Only template-driven exports need this: OPML, Scrivener, and any format with outline on,
    // which uses the OPML template.
    ExportFormat const format = model_.Format();
    if (format != ExportFormat::kOPML && format != ExportFormat::kScrivener && !model_.outline)
        return;
    Hypertext* document = GetHypertext();
    if (!document) return;
    ModelHold hold(document->Lock());
    // Notes made here would become the selection, and the selection may be what is exported.
    HypertextSelection const selection(document);
    // Held as a copy and compared afterwards, so the selection is set again only if making the
    // notes changed it.
    NodeVector const selected = selection.SelectedNodes();
    BuiltInTemplates templates(document);
    format == ExportFormat::kScrivener ? templates.ForScrivenerInternal()
                                       : templates.ForOPMLInternal();
    if (selection.SelectedNodes() != selected) selection.Select(selected);
}

void TextExporter::ExportDocument() {
    ExportFormat const format = model_.Format();
    if (format == ExportFormat::kOPML || format == ExportFormat::kScrivener)
        ExportOPML();
    else
        ExportText();
}

void TextExporter::Cleanup() {}

platform::AttributedString TextExporter::TitleString(Node const* note) const {
    std::string const name = NodeText(note).DisplayName();
    // An ill-formed name gives an empty title; ExportedString still adds its line break.
    if (!TitleIsValidUtf8(name)) return {};
    platform::TextAttributes font;
    font.fontName = PlxExportModel::kTitleFont;
    font.fontSize = model_.TitleSizeFor(note);
    return platform::AttributedString(name, font);
}

platform::AttributedString TextExporter::ExportedString() {
    platform::AttributedString result;
    NodeVector const notes = ExportedNodes();
    // A title, a text and their two line breaks each, made room for at once: the runs are large,
    // and a vector of them doubling as it goes moved every run again each time.
    result.ReserveRuns(4 * notes.size());
    platform::AttributedString const lineBreak = LineBreak();
    for (Node* note : notes) {
        IsExporting(note);
        if (!NodeExport(note).WillBeExported()) continue;
        if (model_.includeTitles) {
            result.Append(TitleString(note));
            result.Append(lineBreak);
        }
        NodeText const text(note);
        // A note without text keeps the title added above but gets no second line break.
        if (text.GetText().empty()) continue;
        platform::AttributedString const styled = text.CreateAttributedString();
        // The ranges are found in the same string they are applied to, so their positions fit, and
        // codes are evaluated for this note.
        result.Append(QNWTextSubstitution(styled).Transform(styled, note));
        result.Append(lineBreak);
    }
    return result;
}

std::string TextExporter::FileContents(platform::AttributedString const& text) const {
    // Plain text drops all styling; every other format that gets here, doc included, is written as
    // RTF.
    if (model_.Format() == ExportFormat::kText) return text.String();
    return platform::RtfWriter::Write(text);
}

void TextExporter::ExportText() {
    Hypertext* document = GetHypertext();
    if (!document) return;
    std::string contents;
    {
        ModelHold hold(document->Lock());
        contents = FileContents(ExportedString());
    }
    // Replaced atomically rather than deleted first: a failed write keeps the old file.
    WriteFile(GetFile(), contents, nullptr);
}

void TextExporter::ExportOPML() {
    Hypertext* document = GetHypertext();
    if (!document) return;
    std::ostringstream out;
    Node const* root = nullptr;
    {
        ModelHold hold(document->Lock());
        HypertextFacade const facade(document);
        root = facade.Root();
        // A selection exports from the single note SelectedNode gives; with none selected, the
        // export falls back to the document's root.
        if (ExportScope(model_.exportScope) == ExportScope::kSelection && facade.SelectedNode())
            root = facade.SelectedNode();
        IsExporting(root);
        if (!root) return;
        ExportOne(out, root, nullptr);
    }
    WriteFile(GetFile(), out.str(), root);
}

// Returns null for exports that need no template, and also when the template note isn't found.
// Scrivener has its own template; OPML and outlines share the other.
std::unique_ptr<ExportTemplate> TextExporter::ExportTemplateFor(Node const* note) const {
    ExportFormat const format = model_.Format();
    bool const scrivener = format == ExportFormat::kScrivener;
    if (!scrivener && format != ExportFormat::kOPML && !model_.outline) return nullptr;
    Hypertext* document = GetHypertext();
    if (!document) return nullptr;
    std::string text;
    std::string name;
    {
        ModelHold hold(document->Lock());
        // The template notes were made on the main thread (FinishPreparation): found here.
        Node* root = HypertextFacade(document).Root();
        Node const* templateNote =
            root ? HTPath(scrivener ? "/Templates/Scrivener" : "/Templates/OPML").Get(root)
                 : nullptr;
        (void)note;
        if (!templateNote) return nullptr;
        // Text and name are copied under the lock so that parsing can happen after it is released.
        text = NodeText(templateNote).GetText();
        name = templateNote->Name();
    }
    return std::make_unique<ExportTemplate>(ExportTemplate::Parse(text), name, this, nullptr);
}

}  // namespace plx
