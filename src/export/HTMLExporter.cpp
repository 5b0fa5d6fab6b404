/*
 * Walks a document's notes, renders each through a template and writes the pages below the export
 * folder. ExportChildrenOf loops over siblings and recurses into their children, ExportToFile
 * produces one page, and ExportOne picks the template. Model data is read under the note's lock
 * and copied out, so that the walk's file writing and shell commands run after that hold has
 * ended. The error code, the running count and the note being exported are state of the exporter
 * that these steps share.
 */
#include "export/HTMLExporter.h"

#include <sstream>

#include "action/HypertextError.h"
#include "action/PlxError.h"
#include "action/Shell.h"
#include "attributes/AttributeInfo.h"
#include "export/ExportChooser.h"
#include "export/ExportElement.h"
#include "export/ExportFileManager.h"
#include "export/ExportTemplate.h"
#include "foundation/Parser.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeNetworkUpdate.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"

namespace plx {

HTMLExporter::HTMLExporter(Hypertext* document) : Exporter(document) {}

HTMLExporter::~HTMLExporter() = default;

ExportFileManager& HTMLExporter::GetFileManager() const {
    // Made on first use and then kept, so later calls share one manager.
    if (!fileManager_) fileManager_ = std::make_unique<ExportFileManager>(GetHypertext());
    return *fileManager_;
}

std::string HTMLExporter::RelativeURL(Node const* target, Node const* page) const {
    return GetFileManager().RelativeURL(target, page, GetFileManager().GetHTMLExtension(target));
}

std::string HTMLExporter::FileNameFor(Node const* note) const {
    return GetFileManager().FileNameFor(note);
}

std::string HTMLExporter::NameOfFile(Node const* note) const {
    return GetFileManager().NameOfFile(note);
}

std::string HTMLExporter::AuxFileName(Node const* note) const {
    return GetFileManager().AuxFileName(note);
}

std::string HTMLExporter::ImageFileName(Node const* note, int index) const {
    std::string name = GetFileManager().ImageFileName(note, index);
    Node const* exporting = Exporting();
    // A note with another father than the page being exported gets the folder part of its relative
    // URL in front. With the URL "../x/note.png" and the name "pic.png" the result is
    // "../x/pic.png". With the same father the bare name stands.
    if (note && exporting && exporting->IsValid() && exporting->Father() != note->Father()) {
        std::string const url =
            GetFileManager().RelativeURL(note, exporting, NodeSettings(note).GetImageExtension());
        size_t const slash = url.rfind('/');
        if (slash != std::string::npos) name = url.substr(0, slash + 1) + name;
    }
    return name;
}

std::string HTMLExporter::ImageLocalFileName(Node const* note, int index) const {
    return GetFileManager().ImageLocalFileName(note, index);
}

bool HTMLExporter::Prepare(bool) {
    std::shared_ptr<ExportChooser> const chooser = Chooser();
    if (!chooser) return false;
    std::optional<SFile> const folder =
        chooser->ChooseFolder(kFolderPanelTitle, kPanelPrompt, GetExportFolder());
    // A cancelled panel leaves the export folder as it was.
    if (!folder) return false;
    SetExportFolder(*folder);
    return true;
}

SFile HTMLExporter::PrepareToSaveFile(Node const* note) {
    std::shared_ptr<ExportChooser> const chooser = Chooser();
    if (!chooser || !note) return SFile::NoFile();
    std::string proposed;
    {
        // The hold ends with this block, before the panel opens, so the model is not locked while
        // the user chooses.
        ModelHold hold(note->Lock());
        proposed = note->DisplayName() + GetFileManager().GetHTMLExtension(note);
    }
    SFile const page = FileFor(note);
    SFile const folder = page.Parent();
    std::optional<SFile> const chosen = chooser->ChooseFile(
        kFolderPanelTitle, kPanelPrompt, proposed, folder.Exists() ? folder : SFile());
    return chosen ? *chosen : SFile::NoFile();
}

SFile HTMLExporter::FileFor(Node const* note) const {
    // The two parts are joined as they are; no separator is added here.
    return SFile(GetExportFolder().NSPath() + GetFileManager().LocalFileName(note));
}

// Answers null when the note has no template attribute or names no template note; callers must
// check. The template is given a pointer to this exporter and so must not outlive it.
std::unique_ptr<ExportTemplate> HTMLExporter::ExportTemplateFor(Node const* note) const {
    if (!note || !AttributeInfo(note).HasAttribute("HTMLExportTemplate")) return nullptr;
    Node const* templateNote = ExportTemplateInNote(note);
    if (!templateNote) return nullptr;
    std::string text;
    std::string name;
    {
        ModelHold hold(templateNote->Lock());
        text = NodeText(templateNote).GetText();
        name = templateNote->Name();
    }
    // Every page of a walk mostly uses the same few templates: each text is parsed once per
    // exporter (parsed trees do not change), while each page still gets a template of its own.
    std::shared_ptr<ExportElement> tree;
    {
        std::lock_guard<std::mutex> guard(parsedMutex_);
        // Keyed by the text rather than the note: a template edited during a walk is parsed anew,
        // and notes with equal text share one tree. The mutex stays held while parsing, so two
        // threads never parse the same text twice.
        std::shared_ptr<ExportElement>& parsed = parsed_[text];
        if (!parsed) parsed = ExportTemplate::Parse(text);
        tree = parsed;
    }
    return std::make_unique<ExportTemplate>(std::move(tree), name, this, nullptr);
}

void HTMLExporter::ExportOne(std::ostream& out, Node const* note, AbstractHTMLView* view) {
    if (!note) return;
    ModelHold hold(note->Lock());
    NodeNetworkUpdate(note, NodeNetworkUpdate::Timing::kNow).Run();
    if (!NodeExport(note).IsExportable()) return;
    std::unique_ptr<ExportTemplate> const own = ExportTemplateFor(note);
    // A template of the note's own that is not valid falls through to the default one.
    if (own && own->IsValid()) {
        own->Export(out, note, note, view);
        return;
    }
    // Loaded only when a note has no template of its own.
    if (!DefaultTemplate()) LoadTemplate();
    // With no default template even after loading, nothing is written and the page stays empty.
    if (DefaultTemplate()) DefaultTemplate()->Export(out, note, note, view);
}

void HTMLExporter::ExportToFile(Node const* note) {
    if (!note) return;
    std::string page;
    std::string localPath;
    std::string command;
    {
        // Everything needed from the model is copied into the three strings in this block; the
        // steps after it work on the copies.
        ModelHold hold(note->Lock());
        if (!CanExport(note)) return;
        // The setter answers the note that was being exported before, which is put back after
        // rendering. ImageFileName depends on this state for its relative paths.
        Node const* previous = IsExporting(note);
        std::ostringstream out;
        ExportOne(out, note, nullptr);
        IsExporting(previous);
        page = out.str();
        localPath = GetFileManager().LocalFileName(note);
        command = Parser::Trim(note->GetString("HTMLExportCommand"));
    }
    Holding holding = Holding::kOther;
    SFile const file = ExportPage(localPath, page, holding);
    if (!file.IsValid() || file.IsNoFile()) {
        SetErrorCode(ExportErrorCode::kFailed);
        RecordFailure(localPath, kOutsideFolder, note);
        return;
    }
    SetErrorCode(ExportErrorCode::kNone);
    // With a command the work goes on even if the file matches, because the command's output, not
    // this page, is what gets written.
    if (command.empty() && holding == Holding::kSame) return;
    if (!command.empty()) {
        // Lives to the end of the block, so it covers both the trust check and the run of the
        // command.
        DocumentTrust::StRequest const request(const_cast<Node*>(note), command);
        if (!DocumentTrust::Allows(GetHypertext())) {
            // The page keeps its old file: an empty result must not replace it.
            SetErrorCode(ExportErrorCode::kFailed);
            std::shared_ptr<PlxError> error =
                PlxError::NotAllowed(HypertextError::RequestText(command));
            error->SetNode(const_cast<Node*>(note));
            HypertextError(GetHypertext()).Add(error);
            RecordFailure(file.NSPath(), kCommandRefused, note);
            return;
        }
        std::ostringstream output;
        // The page is handed to the command, and whatever the command outputs takes its place.
        SetCommandStatus(Shell(GetHypertext()).Run(command, page, "~", output));
        page = output.str();
        // The command may have touched the file: look again.
        if (FileHolds(file, page)) return;
        // The earlier comparison was made with the page before the command ran, so it no longer
        // applies.
        holding = Holding::kOther;
    }
    // A blank page creates no file, but it does replace one that exists.
    if (Parser::Trim(page).empty() && (holding == Holding::kNoFile || !file.Exists())) return;
    WriteFile(file, page, note, holding);
}

void HTMLExporter::ExportChildrenOf(Node const* note) {
    if (!note) return;
    // Climbs to the ancestor just below the root, which progress labels show: under root, A, B, C
    // a start at C gives A. The root itself has no father and stays as it is.
    Node const* top = note;
    {
        ModelHold hold(note->Lock());
        while (top->Father() && !top->Father()->IsRoot()) top = top->Father();
    }
    ExportChildrenOf(note, top);
}

// Siblings are handled in a loop and only children by recursion, so the stack grows with the depth
// of the tree, not with the number of notes.
void HTMLExporter::ExportChildrenOf(Node const* note, Node const* top) {
    if (!note || HasBeenStopped()) return;
    Node const* child = nullptr;
    bool atTop = false;
    {
        ModelHold hold(note->Lock());
        child = note->Son();
        atTop = note->IsRoot();
    }
    // Siblings share one folder, so it is prepared once, through the first child. If that fails,
    // the whole branch is left out.
    if (!child || !child->IsValid() || !PrepareDirectoryFor(child)) return;
    while (child) {
        if (HasBeenStopped()) return;
        // Counted before the progress report, which reads the count, and also for notes that are
        // not exported.
        CountOne();
        // Below the root each child is its own top; deeper, the children share their parent's.
        Node const* const childTop = atTop ? child : top;
        ReportProgress(child, childTop);
        Node const* previous = IsExporting(child);
        bool exportable = false;
        {
            ModelHold hold(child->Lock());
            exportable = CanExport(child);
        }
        if (exportable) ExportToFile(child);
        IsExporting(previous);
        bool children = false;
        Node const* next = nullptr;
        {
            ModelHold hold(child->Lock());
            // Asked separately from CanExport, so the children of a note that is not exported
            // itself can still be.
            children = CanExportChildren(child) && child->HasChildren();
            // Read before descending, so no lock is held during the recursion.
            next = child->Brother();
        }
        if (children) ExportChildrenOf(child, childTop);
        child = next;
    }
}

std::string HTMLExporter::ExportString(Node const* note, Node const* templateNote) {
    if (!note || !templateNote) return {};
    // An exporter of its own keeps this rendering apart from the state of any export under way;
    // the result is only returned, not written to a file.
    HTMLExporter exporter(note->GetHypertext());
    ExportTemplate const exportTemplate(templateNote, &exporter, nullptr);
    std::ostringstream out;
    ModelHold hold(note->Lock());
    exportTemplate.Export(out, note, note, nullptr);
    return out.str();
}

bool HTMLExporter::PrepareDirectoryFor(Node const* note) {
    std::string folderPath;
    {
        ModelHold hold(note->Lock());
        Node const* parent = note->Father();
        // A parent that does not export its children needs no folder, which counts as success.
        if (!CanExportChildren(parent)) return true;
        folderPath = GetFileManager().LocalFolderPath(parent);
    }
    SetErrorCode(ExportErrorCode::kNone);
    if (FolderThereBelowOpenParent(folderPath)) return true;
    SFile const folder = ExportFile(folderPath);
    if (!folder.IsValid() || folder.IsNoFile()) {
        SetErrorCode(ExportErrorCode::kFailed);
        RecordFailure(folderPath, kOutsideFolder, note);
        return false;
    }
    // Cleared once more so that the answer below reflects only the making of the folder, whose
    // failure is read from the error code.
    SetErrorCode(ExportErrorCode::kNone);
    if (!folder.IsDirectory()) MakeUnixPathTo(folderPath);
    return GetErrorCode() == static_cast<int16_t>(ExportErrorCode::kNone);
}

void HTMLExporter::ReportProgress(Node const* note, Node const* top) {
    if (HandledCount() % kProgressEvery != 0) return;
    std::string label;
    {
        ModelHold hold(note->Lock());
        label = top->Name();
        // A note "Page" below the top "Chapter" shows as "Chapter ... Page"; a top note shows its
        // name alone.
        if (top != note) label += " ... " + note->Name();
    }
    UpdateProgress(label, static_cast<double>(HandledCount()));
}

}  // namespace plx
