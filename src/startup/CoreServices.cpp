#include "startup/CoreServices.h"

#include "action/AAShellValue.h"
#include "action/AATemplateValue.h"
#include "action/Agent.h"
#include "action/HypertextError.h"
#include "action/TrustGate.h"
#include "attributes/BuiltInPrototypes.h"
#include "document/QelvoClippingFormat.h"
#include "document/XMLFileListFormat.h"
#include "editing/BundleDrop.h"
#include "editing/NodeCleanupAction.h"
#include "export/ExpressionExportCode.h"
#include "export/HTMLExporter.h"
#include "foundation/FileListFormat.h"
#include "import/DevonThinkValet.h"
#include "import/DocumentImporters.h"
#include "import/Geocoder.h"
#include "import/PlxTwitter.h"
#include "import/SimplenoteImporter.h"
#include "import/SimplenoteStatus.h"
#include "model/HypertextConstructionHelp.h"
#include "model/NoteDeletionHook.h"
#include "model/NodePosition.h"
#include "platform/core/MainQueue.h"

namespace plx {

void InstallCoreServices() {
    platform::AssertMainThread();
    // File lists and folder manifests are written and read by the document's XML layer.
    static XMLFileListFormat const fileLists;
    FileListFormat::Install(&fileLists);
    // Outlines and projects open as new documents through their importers.
    AddDocumentImporters();
    // Notes are copied and pasted as clippings of the document file.
    InstallQelvoClippings();
    // Copied notes also go out as records that other programs take as items.
    HypertextConstructionHelp::InstallRecordWriter(
        DevonThinkValet::kFlavor,
        [](NodeVector const& notes) { return DevonThinkValet(notes).PropertyList(); });
    // Notes dropped with their bundles move, or are copied or aliased, by editing actions.
    NodePosition::InstallDropHandler(&PostBundleDrop);
    // Expressions reach the export layer: export codes, and exportedString's HTML export.
    AATemplateValue::InstallExportCodes(&ExpressionExportCode::Make);
    AAExport::InstallExporter(&HTMLExporter::ExportString);
    // Agents lay their aliases out with the editing layer's clean-ups, done in place.
    Agent::InstallChildCleanup(&NodeCleanupAction::RunInPlace);
    // New built-in prototypes are laid out in their container the same way, in a grid.
    BuiltInPrototypes::InstallCleanup(
        [](Node* container) { NodeCleanupAction::RunInPlace(container, "grid"); });
    // Commands and status posts of documents pass the user's trust gate from the start, and
    // what it refuses shows in the document's error list.
    TrustGate::InstallShared();
    HypertextError::ReportRefusals(TrustGate::Shared());
    // The web services: note sync on each document's sync dispatcher and on deletions,
    // geocoding on the network refresh, status posts for the language.
    SimplenoteStatus::Install();
    InstallNoteDeletionHook(&SimplenoteImporter::DeletionHook);
    Geocoder::Install();
    PlxTwitter::Install();
}

}  // namespace plx
