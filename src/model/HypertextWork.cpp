// The document's work on its notes: automatic fetching, edicts after agent runs, wiki words.

#include <cctype>
#include <memory>
#include <mutex>

#include "attributes/ActionLanguageStandIn.h"
#include "document/PlxDocument.h"
#include "foundation/STime.h"
#include "model/AgentWork.h"
#include "model/Content.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/NetworkFetch.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeFacade.h"
#include "model/NodeIndex.h"
#include "model/StChanges.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/HtmlReader.h"
#include "platform/core/Operation.h"

namespace plx {

namespace {

// The fetch command runs only for a document trusted to run commands; a refusal is reported.
void RunFetchCommand(Hypertext* document, Node* note, std::string const& command,
                     std::string const& url) {
    if (command.empty()) return;
    if (!DocumentTrust::Allows(document)) {
        HypertextError::AddAutofetchError(document,
                                          "AutoFetchCommand was not run: the document "
                                          "is not trusted to run commands",
                                          note, url);
        return;
    }
    NodeActions(note).Do(command);
}

// The page's text: read as HTML when it is a page, else as it came.
std::string PageText(FetchOutcome const& outcome) {
    platform::AttributedString styled;
    if (platform::HtmlReader::Read(outcome.body, styled)) return styled.String();
    return outcome.body;
}

}  // namespace

void Hypertext::FetchFromNetwork(Node* note) {
    if (!note) return;
    std::string const command = note->GetString("AutoFetchCommand");
    std::string const url = note->GetString("URL");
    if (command.empty() && url.empty()) return;
    NodeFacade(note).SetTime("LastFetched", STime::Now());
    if (url.empty()) {
        // Nothing to fetch: the command alone runs, and no error is made of the missing URL.
        RunFetchCommand(this, note, command, url);
        return;
    }
    // The network thread only fetches; the main queue finds the note again by its ID, so a note
    // or document gone meanwhile is simply not written.
    std::weak_ptr<NodeIndex> const index = index_;
    uint32_t const id = note->GetQuarnewellID();
    FetchLimits const limits = fetchLimits_;
    NetworkTask(platform::Operation::Make([index, id, url, command, limits] {
        auto outcome = std::make_shared<FetchOutcome>(NetworkFetch::Get(url, limits));
        platform::DispatchQueue::Main()->Async([index, id, url, command, outcome] {
            std::shared_ptr<NodeIndex> const alive = index.lock();
            if (!alive || alive->Cancelled() || !alive->Document()) return;
            Hypertext* document = alive->Document();
            Node* target = alive->Find(id);
            if (!target) return;
            if (!outcome->ok) {
                HypertextError::AddAutofetchError(document, outcome->error, target, url);
                return;
            }
            {
                std::lock_guard<Node::ModelLock> hold(document->Lock());
                if (Content* content = target->GetContent()) content->SetText(PageText(*outcome));
            }
            RunFetchCommand(document, target, command, url);
        });
    }));
}

void Hypertext::UpdateAgentsNow() {
    StChanges batch(this);
    HypertextFacade facade(this);
    facade.WillUpdateEdicts();
    facade.Apply([](Node* n) {
        NodeActions actions(n);
        if (actions.HasEdict()) actions.PerformEdict();
    });
}

void Hypertext::DidUpdateAgents() {
    CleanupDeletedValues();
    if (index_->NeedsUpdate()) index_->UpdateIfNeeded();
}

void Hypertext::UpdateAgent(Node* agent) {
    if (std::shared_ptr<PlxDocument> document = GetDocument()) document->UpdateAgent(agent);
}

void Hypertext::UpdateRule(Node* note) {
    if (std::shared_ptr<PlxDocument> document = GetDocument()) document->UpdateRule(note);
}

void Hypertext::DoUpdateAgent(Node* agent) {
    if (agent) AgentWork::Installed()->UpdateAgent(*this, *agent);
}

void Hypertext::DoUpdateRule(Node* note) {
    if (note) AgentWork::Installed()->UpdateRule(*this, *note);
}

void Hypertext::UpdateSomeRules() { AgentWork::Installed()->UpdateSomeRules(*this); }

void Hypertext::DoUpdateAgents(bool initial) {
    AgentWork::Installed()->UpdateAgents(*this, initial);
}

void Hypertext::ManualUpdateNotification() {
    AgentWork::Installed()->ManualUpdateNotification(*this);
}

void Hypertext::EnableAgents(bool enable) { AgentWork::Installed()->EnableAgents(*this, enable); }

void Hypertext::StartupScan() { AgentWork::Installed()->StartupScan(*this); }

void Hypertext::PeriodicScan() { AgentWork::Installed()->PeriodicScan(*this); }

bool Hypertext::IsWikiWord(std::string const& s) const {
    if (s.empty()) return false;
    bool innerCapital = false;
    bool small = false;
    bool previousCapital = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char const c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80 || !std::isalpha(c)) return false;
        bool const capital = std::isupper(c) != 0;
        if (capital && previousCapital) return false;
        if (capital && i > 0) innerCapital = true;
        if (!capital) small = true;
        previousCapital = capital;
    }
    return innerCapital && small;
}

}  // namespace plx
