// The document's work on its notes: automatic fetching, agent and rule runs, link choice, wiki
// words.

#include <cstdint>
#include <memory>
#include <mutex>

#include "action/AgentManager.h"
#include "action/HypertextError.h"
#include "action/RuleManager.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "foundation/STime.h"
#include "model/AgentWork.h"
#include "model/ChangeFacet.h"
#include "model/DocumentTrust.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/NetworkFetch.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeFacade.h"
#include "model/NodeIndex.h"
#include "model/NodeText.h"
#include "model/QuarnewellFacade.h"
#include "model/StChanges.h"
#include "platform/core/Ascii.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/HtmlReader.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Operation.h"
#include "platform/core/RtfdArchive.h"

namespace plx {

namespace {

// The fetch command runs only for a document trusted to run commands. A refusal is reported once,
// by the trust gate, as an error of the note naming the command.
void RunFetchCommand(Hypertext* document, Node* note, std::string const& command) {
    if (command.empty()) return;
    {
        DocumentTrust::StRequest request(note, command);
        if (!DocumentTrust::Allows(document)) return;
    }
    NodeActions(note).Do(command);
}

// The media type of a content type, in lower case, without its parameters.
std::string MediaType(std::string const& contentType) {
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && type.back() == ' ') type.pop_back();
    for (char& c : type)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return type;
}

// A fetched page made ready for its note, away from the main thread.
struct FetchedPage {
    bool ok = false;
    std::string error;
    std::string text;
    std::string rtfd;  // empty for plain text
};

// Styled text when the page is HTML (as the server says, or as it looks when the server does not
// say it is plain text), else the text as it came.
FetchedPage ReadPage(FetchOutcome const& outcome, std::string const& url) {
    FetchedPage page;
    page.ok = outcome.ok;
    page.error = outcome.error;
    if (!outcome.ok) return page;
    platform::HtmlReader::Source source;
    source.url = outcome.url.empty() ? url : outcome.url;
    source.charset = platform::HtmlReader::CharsetOf(outcome.contentType);
    std::string const type = MediaType(outcome.contentType);
    bool const html = type == "text/html" || type == "application/xhtml+xml" ||
                      (type != "text/plain" && platform::HtmlReader::LooksLikeHtml(outcome.body));
    if (html) {
        platform::AttributedString const styled =
            platform::HtmlReader::Convert(outcome.body, source);
        page.text = styled.String();
        page.rtfd = platform::RtfdArchive::Write(styled);
    } else {
        page.text = platform::HtmlReader::ToUtf8(outcome.body, source.charset);
    }
    return page;
}

// Holds the model lock.
void WritePage(Node* note, FetchedPage const& page) {
    NodeText text(note);
    text.SetText(page.text);  // stamps the note modified and indexes it, as every writer does
    if (!page.rtfd.empty()) text.SetRTFD(page.rtfd);
    note->Changed(kChangedContent);
}

}  // namespace

void Hypertext::FetchFromNetwork(Node* note) {
    if (!note) return;
    std::string const command = note->GetString("AutoFetchCommand");
    std::string const url = note->GetString("URL");
    if (command.empty() && url.empty()) return;
    {
        DocumentTrust::StRequest request(note, url.empty() ? command : url);
        if (DocumentTrust::RefusesNoteData(this)) return;
    }
    NodeFacade(note).SetTime("LastFetched", STime::Now());
    if (url.empty()) {
        // Nothing to fetch: the command alone runs, and no error is made of the missing URL.
        RunFetchCommand(this, note, command);
        return;
    }
    // The network thread only fetches; the main queue finds the note again by its ID, so a note
    // or document gone meanwhile is simply not written.
    std::weak_ptr<NodeIndex> const index = index_;
    uint32_t const id = note->GetQuarnewellID();
    FetchLimits const limits = fetchLimits_;
    NetworkTask(platform::Operation::Make([index, id, url, command, limits] {
        auto outcome = std::make_shared<FetchedPage>(ReadPage(NetworkFetch::Get(url, limits), url));
        platform::DispatchQueue::Main()->Async([index, id, url, command, outcome] {
            std::shared_ptr<NodeIndex> const alive = index.lock();
            if (!alive || alive->Cancelled() || !alive->Document()) return;
            Hypertext* document = alive->Document();
            Node* target = alive->Find(id);
            if (!target) return;
            if (!outcome->ok) {
                HypertextError(document).AddAutofetchError(outcome->error, target, url);
                return;
            }
            {
                ModelHold hold(document->Lock());
                WritePage(target, *outcome);
            }
            RunFetchCommand(document, target, command);
        });
    }));
}

void Hypertext::EnableAgents(bool enable) {
    if (std::shared_ptr<AgentWork> work = AgentWork::Override()) return work->EnableAgents(*this, enable);
    agents_->Enable(enable);
}

void Hypertext::UpdateAgentsNow() {
    if (!AgentManager::Enabled()) return;
    ModelHold hold(Lock());
    StChanges batch(this);
    agents_->UpdateNow(this);
    HypertextFacade facade(this);
    facade.WillUpdateEdicts();
    facade.Apply([](Node* n) {
        NodeActions actions(n);
        if (actions.HasEdict()) actions.PerformEdict();
    });
}

void Hypertext::DoUpdateAgents(bool initial) {
    if (std::shared_ptr<AgentWork> work = AgentWork::Override())
        return work->UpdateAgents(*this, initial);
    if (!AgentManager::Enabled()) return;
    ModelHold hold(Lock());
    StChanges batch(this);
    // Agents read outline numbers: they are renewed before every scheduled run.
    UpdateOutlineOrder();
    std::shared_ptr<PlxDocument> const document = GetDocument();
    agents_->ScheduleUpdates(this, document ? document->AgentQueue() : nullptr);
}

void Hypertext::DoUpdateAgent(Node* agent) {
    if (std::shared_ptr<AgentWork> work = AgentWork::Override()) {
        if (agent) work->UpdateAgent(*this, *agent);
        return;
    }
    ModelHold hold(Lock());
    StChanges batch(this);
    UpdateOutlineOrder();
    agents_->Update(agent);
}

void Hypertext::ManualUpdateNotification() const {
    if (std::shared_ptr<AgentWork> work = AgentWork::Override())
        return work->ManualUpdateNotification(*this);
    platform::Notification notification;
    notification.name = AgentManager::AgentNotification();
    notification.userInfo["name"] = std::string("manual updates only");
    notification.userInfo["hypertext"] = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this));
    notification.userInfo["number"] = int64_t{0};
    notification.userInfo["max"] = int64_t{100};
    platform::NotificationCenter::Default().Post(notification);
}

void Hypertext::UpdateSomeRules() {
    if (std::shared_ptr<AgentWork> work = AgentWork::Override()) return work->UpdateSomeRules(*this);
    // At most this many rules run in one scheduled pass, so a large document never holds the
    // agent queue for long.
    std::shared_ptr<PlxDocument> const document = GetDocument();
    rules_->ScheduleRules(RuleManager::kRulesPerTick, document ? document->AgentQueue() : nullptr);
}

void Hypertext::DoUpdateRule(Node* note) {
    if (std::shared_ptr<AgentWork> work = AgentWork::Override()) {
        if (note) work->UpdateRule(*this, *note);
        return;
    }
    ModelHold hold(Lock());
    StChanges batch(this);
    rules_->RunFor(note);
}

void Hypertext::DidUpdateAgents() {
    CleanupDeletedValues();
    if (index_->NeedsUpdate()) index_->UpdateIfNeeded();
}

Link* Hypertext::ChooseTextLink(Node const* note, int offset, std::string const& word,
                                unsigned char) const {
    return QuarnewellFacade(note).ShortestTextLinkAt(offset, word);
}

Link* Hypertext::ChoosePlainLink(Node const* note, std::string const& word) const {
    return QuarnewellFacade(note).FirstBasicLink(word);
}

Link* Hypertext::ChooseDefaultLink(Node const* note) const {
    if (!note || note->Invalid()) return nullptr;
    Prefs const* prefs = GetPreferences();
    if (prefs && prefs->UseOrlinDefaultBug()) {
        if (Link* link = ChooseTextLink(note, 0, std::string(), 1)) return link;
    }
    return ChoosePlainLink(note, std::string());
}

void Hypertext::UpdateAgent(Node* agent) {
    if (std::shared_ptr<PlxDocument> document = GetDocument()) document->UpdateAgent(agent);
}

void Hypertext::UpdateRule(Node* note) {
    if (std::shared_ptr<PlxDocument> document = GetDocument()) document->UpdateRule(note);
}

void Hypertext::StartupScan() {
    if (std::shared_ptr<AgentWork> work = AgentWork::Override()) return work->StartupScan(*this);
    HypertextError(this).StartupScan();
}

void Hypertext::PeriodicScan() {
    if (std::shared_ptr<AgentWork> work = AgentWork::Override()) return work->PeriodicScan(*this);
    HypertextError(this).PeriodicScan();
}

bool Hypertext::IsWikiWord(std::string const& s) const {
    if (s.empty()) return false;
    bool innerCapital = false;
    bool small = false;
    bool previousCapital = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char const c = static_cast<unsigned char>(s[i]);
        if (!ascii::IsAlpha(char(c))) return false;
        bool const capital = ascii::IsUpper(char(c));
        if (capital && previousCapital) return false;
        if (capital && i > 0) innerCapital = true;
        if (!capital) small = true;
        previousCapital = capital;
    }
    return innerCapital && small;
}

}  // namespace plx
