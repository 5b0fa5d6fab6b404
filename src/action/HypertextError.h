#pragma once

// The document's error scanner and reporter. After a document is read the list is emptied
// (StartupScan); every few seconds, on the document's agent queue, the list drops what has been
// fixed and six checks walk every note (PeriodicScan). Network work, the geocoder and the trust
// gate report through Add.
//
// Threads: Add from any thread. Without a document object the error reaches the list at once (so
// that checks run without an interface); with one it is handed to the main queue and dropped
// there if the document has gone meanwhile. The scans take the model lock for their walk.

#include <memory>
#include <string>

#include "action/PlxError.h"
#include "model/HypertextFacade.h"

namespace plx {

class Hypertext;
class Node;
class TrustGate;

class HypertextError : public HypertextFacade {
public:
    // Longest command text a refusal repeats, in characters.
    static constexpr int kRequestTextLimit = 80;
    static constexpr char const* kPostingStatus = "posting a status";

    explicit HypertextError(Hypertext const* document);
    explicit HypertextError(Node const* note);
    ~HypertextError() override;

    virtual void Add(std::shared_ptr<PlxError> const& error) const;
    // Fetching the note's address failed: the address fills the message.
    virtual void AddAutofetchError(std::string const& description, Node* note,
                                   std::string const& url) const;
    virtual void StartupScan() const;
    virtual void PeriodicScan() const;
    // No document object: errors go to the list at once.
    virtual bool IsTesting() const;
    virtual void AgentsWithoutQueries() const;
    virtual void UnparseableQueries() const;
    virtual void UnparseableAgentActions() const;
    virtual void UnparseableOnAddActions() const;
    virtual void UnparseableDisplayExpressions() const;
    virtual void MissingTemplates() const;

    // Makes the gate's refusals errors of the refused document: not allowed, with the request's
    // first line (at most kRequestTextLimit characters) and its note; and so the refusals of
    // note data (DocumentTrust::StNoteData), as errors of their own kind.
    static void ReportRefusals(TrustGate& gate);
    // The first line of a request, cut to kRequestTextLimit characters.
    static std::string RequestText(std::string const& text);
};

}  // namespace plx
