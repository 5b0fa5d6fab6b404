#include "document/PlxDocument.h"

#include "model/Hypertext.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/OperationQueue.h"

namespace plx {

std::shared_ptr<PlxDocument> PlxDocument::Create(std::unique_ptr<Hypertext> hypertext) {
    std::shared_ptr<PlxDocument> document(new PlxDocument(std::move(hypertext)));
    if (document->hypertext_) document->hypertext_->SetDocument(document);
    return document;
}

PlxDocument::PlxDocument(std::unique_ptr<Hypertext> hypertext) : hypertext_(std::move(hypertext)) {}

PlxDocument::~PlxDocument() {
    closing_ = true;
    undoManager_.RemoveAllActions();
    std::unique_ptr<platform::OperationQueue> agents;
    {
        std::lock_guard<std::mutex> hold(queueMutex_);
        agents.swap(agentQueue_);
    }
    // Waits for an agent operation that has begun: none may run while its hypertext goes.
    agents.reset();
    if (!hypertext_) return;
    hypertext_->SetDocument(nullptr);
    // Blocks already queued on the main queue may still reach the hypertext: it goes after them.
    std::shared_ptr<Hypertext> last(hypertext_.release());
    platform::DispatchQueue::Main()->After(platform::Clock::Interval(kHypertextDeleteDelay),
                                           [last]() mutable { last.reset(); });
}

std::shared_ptr<platform::DispatchQueue> PlxDocument::SharedWorkQueue() {
    static std::shared_ptr<platform::DispatchQueue> const queue =
        platform::DispatchQueue::CreateSerial("com.morlenby.plenthorn.agents");
    return queue;
}

std::shared_ptr<platform::DispatchQueue> PlxDocument::WorkQueue() const {
    if (closing_) return nullptr;
    return SharedWorkQueue();
}

platform::OperationQueue* PlxDocument::AgentQueue() const {
    std::lock_guard<std::mutex> hold(queueMutex_);
    if (!agentQueue_ && !closing_) {
        agentQueue_ = std::make_unique<platform::OperationQueue>("Agent Operations");
        agentQueue_->SetMaxConcurrent(1);
        agentQueue_->SetUnderlyingQueue(SharedWorkQueue());
    }
    return agentQueue_.get();
}

void PlxDocument::Closed() {
    closing_ = true;
    std::lock_guard<std::mutex> hold(queueMutex_);
    if (!agentQueue_) return;
    agentQueue_->CancelAll();
    agentQueue_->SetSuspended(true);
}

void PlxDocument::SuspendAgents() {
    if (platform::OperationQueue* agents = AgentQueue()) agents->SetSuspended(true);
}

void PlxDocument::ResumeAgents() {
    if (platform::OperationQueue* agents = AgentQueue()) agents->SetSuspended(false);
}

void PlxDocument::SetModified(bool) { modified_ = true; }

void PlxDocument::UpdateChangeCount(int kind) {
    if (kind == 0) {
        ++changeCount_;
        modified_ = true;
    }
}

}  // namespace plx
