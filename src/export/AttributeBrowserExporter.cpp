/*
 * Writes a ready-made attributed text to an RTF file the user picks. SetResult has to supply the
 * text before Export, which runs Prepare to get the file and then ExportDocument to write it.
 */
#include "export/AttributeBrowserExporter.h"

#include "export/ExportChooser.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "platform/core/RtfWriter.h"

namespace plx {

AttributeBrowserExporter::AttributeBrowserExporter(Hypertext* document)
    : SingleNoteExporter(document) {
    HypertextFacade facade(document);
    facade.WillExport(facade.Root());
}

AttributeBrowserExporter::~AttributeBrowserExporter() = default;

void AttributeBrowserExporter::Export(bool ask) {
    if (!Prepare(ask)) {
        // Reached when no file was settled on: the running state is cleared and nothing is
        // written.
        SetRunning(false);
        return;
    }
    ExportDocument();
}

bool AttributeBrowserExporter::Prepare(bool) {
    std::shared_ptr<ExportChooser> const chooser = Chooser();
    if (!chooser) return false;
    // The proposed name joins the two parts into "data.rtf". A cancelled panel gives no value and
    // ends the export.
    std::optional<SFile> const chosen = chooser->ChooseFile(
        kPanelTitle, kPanelPrompt, std::string(kProposedName) + Extension(), SFile());
    if (!chosen) return false;
    SetFile(*chosen);
    return true;
}

void AttributeBrowserExporter::ExportDocument() {
    Node const* root = HypertextFacade(GetHypertext()).Root();
    if (!root) return;
    IsExporting(root);
    WriteFile(GetFile(), platform::RtfWriter::Write(result_), root);
}

}  // namespace plx
