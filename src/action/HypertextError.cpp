/*
 * Collects errors about a document into its error list, from direct reports, from a periodic run
 * of checks and from refusals by the trust code. Reports go through Add, which writes at once for
 * a document under test and otherwise defers to the main queue. The refusal callbacks are
 * installed once through ReportRefusals and build a fresh HypertextError for the document they are
 * given.
 */
#include "action/HypertextError.h"

#include <mutex>

#include "action/PlxErrorCheck.h"
#include "action/TrustGate.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "model/NodeIndex.h"
#include "platform/core/DispatchQueue.h"

namespace plx {

HypertextError::HypertextError(Hypertext const* document) : HypertextFacade(document) {}

HypertextError::HypertextError(Node const* note) : HypertextFacade(note) {}

HypertextError::~HypertextError() = default;

// Dereferences the hypertext, so check Valid() first, as Add does.
bool HypertextError::IsTesting() const { return GetHypertext()->GetDocument() == nullptr; }

void HypertextError::Add(std::shared_ptr<PlxError> const& error) const {
    if (!error || !Valid()) return;
    Hypertext* document = GetHypertext();
    if (IsTesting()) {
        document->ErrorList()->Add(error);
        return;
    }
    // The document may be gone by the time the main queue runs: it is found again through its
    // index, which outlives it only as long as someone holds it.
    std::weak_ptr<NodeIndex> const index = document->GetIndex();
    // The block shares ownership of the error and holds the index only weakly, so a pending report
    // does not keep the index alive. If the index is gone, cancelled or without a document, the
    // error is dropped silently.
    platform::DispatchQueue::Main()->Async([index, error] {
        std::shared_ptr<NodeIndex> const alive = index.lock();
        if (!alive || alive->Cancelled() || !alive->Document()) return;
        alive->Document()->ErrorList()->Add(error);
    });
}

void HypertextError::AddAutofetchError(std::string const& description, Node* note,
                                       std::string const& url) const {
    std::shared_ptr<PlxError> error = PlxError::AutoFetchError(description);
    // Node and argument are set before Add, because afterwards the main queue may already be using
    // the error.
    error->SetNode(note);
    error->SetArgument(url);
    Add(error);
}

void HypertextError::StartupScan() const {
    if (Valid()) GetHypertext()->ErrorList()->Reset();
}

void HypertextError::PeriodicScan() const {
    if (!Valid()) return;
    Hypertext* document = GetHypertext();
    // Held to the end of the method, so the recheck and all the checks after it run under one hold
    // of the document's lock.
    ModelHold hold(document->Lock());
    document->ErrorList()->Recheck();
    AgentsWithoutQueries();
    UnparseableQueries();
    UnparseableAgentActions();
    UnparseableOnAddActions();
    UnparseableDisplayExpressions();
    MissingTemplates();
}

void HypertextError::AgentsWithoutQueries() const {
    PlxErrorCheckAgentsWithoutQueries(GetHypertext()).Run();
}

void HypertextError::UnparseableQueries() const {
    PlxErrorCheckUnparseableQueries(GetHypertext()).Run();
}

void HypertextError::UnparseableAgentActions() const {
    PlxErrorCheckUnparseableAgentActions(GetHypertext()).Run();
}

void HypertextError::UnparseableOnAddActions() const {
    PlxErrorCheckUnparseableOnAddActions(GetHypertext()).Run();
}

void HypertextError::UnparseableDisplayExpressions() const {
    PlxErrorCheckUnparseableDisplayExpression(GetHypertext()).Run();
}

void HypertextError::MissingTemplates() const {
    PlxErrorCheckMissingTemplates(GetHypertext()).Run();
}

std::string HypertextError::RequestText(std::string const& text) {
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    // Cut after kRequestTextLimit characters, never inside one.
    int characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a cut
        // falls only at the start of one. Were the limit 3, "aébc" would be cut at byte 4, leaving
        // "aéb", while "aéb" itself would come back whole.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
        if (characters++ == kRequestTextLimit) return line.substr(0, i);
    }
    return line;
}

void HypertextError::ReportRefusals(TrustGate& gate) {
    gate.SetRefusalSink([](Hypertext const* document, std::string const& message) {
        // The request is looked up when the refusal happens, not at installation. Its text takes
        // precedence over the gate's message, which serves only when no request is current.
        DocumentTrust::Request const* request = DocumentTrust::CurrentRequest();
        std::shared_ptr<PlxError> error =
            PlxError::NotAllowed(request ? RequestText(request->what) : message);
        if (request) error->SetNode(request->note);
        HypertextError(document).Add(error);
    });
    DocumentTrust::InstallNoteDataReport([](Hypertext const* document) {
        DocumentTrust::Request const* request = DocumentTrust::CurrentRequest();
        // This callback receives no message, so without a current request the error carries an
        // empty text and no note.
        std::shared_ptr<PlxError> error =
            PlxError::NoteDataRefused(request ? RequestText(request->what) : std::string());
        if (request) error->SetNode(request->note);
        HypertextError(document).Add(error);
    });
}

}  // namespace plx
