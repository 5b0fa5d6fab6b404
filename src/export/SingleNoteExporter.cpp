/*
 * Asks where to save one note's page, then renders it in memory and writes it. Prepare has to
 * succeed first, since it sets the file ExportDocument writes to. Each takes the model lock in an
 * inner block, so that hold ends before the chooser opens or the disk is written.
 */
#include "export/SingleNoteExporter.h"

#include <sstream>

#include "export/ExportChooser.h"
#include "export/ExportFileManager.h"
#include "model/Node.h"

namespace plx {

SingleNoteExporter::~SingleNoteExporter() = default;

std::string SingleNoteExporter::Extension() const {
    return GetFileManager().GetHTMLExtension(Exporting());
}

bool SingleNoteExporter::Prepare(bool) {
    Node const* note = Exporting();
    std::shared_ptr<ExportChooser> const chooser = Chooser();
    if (!chooser || !note) return false;
    std::string proposed;
    {
        ModelHold hold(note->Lock());
        proposed = note->DisplayName() + Extension();
    }
    SFile const folder = FileFor(note).Parent();
    std::optional<SFile> const chosen = chooser->ChooseFile(
        kFolderPanelTitle, kPanelPrompt, proposed, folder.Exists() ? folder : SFile());
    // Cancelling leaves the exporter's file as it was.
    if (!chosen) return false;
    SetFile(*chosen);
    return true;
}

void SingleNoteExporter::ExportDocument() {
    Node const* note = Exporting();
    if (!note) return;
    std::ostringstream out;
    {
        ModelHold hold(note->Lock());
        // Returns before WriteFile, so a note that can't be exported leaves the chosen file
        // untouched.
        if (!CanExport(note)) return;
        ExportOne(out, note, nullptr);
    }
    // Written even when an identical file exists; atomically, so a failure keeps the old file.
    WriteFile(GetFile(), out.str(), note);
}

}  // namespace plx
