/*
 * Carries out sync runs and spreads their work over a serial queue. Run does the login and reads
 * the index itself, on the queue after StartSync or on the caller's thread after Sync, then adds
 * the entry steps and the upload. The mutex guards the current importer and also orders the adding
 * of blocks against Close, which sets closed_ under it before cancelling.
 */
#include "import/SimplenoteStatus.h"

#include "document/Prefs.h"
#include "import/SimplenoteDeletions.h"
#include "import/SimplenoteImporter.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"

namespace plx {

SimplenoteStatus::SimplenoteStatus() { queue_.SetMaxConcurrent(1); }

SimplenoteStatus::~SimplenoteStatus() {
    Close();
    platform::MutexLock hold(mutex_);
    importer_.reset();
}

void SimplenoteStatus::Install() {
    NoteSyncStatus::InstallMaker([] { return std::make_shared<SimplenoteStatus>(); });
}

void SimplenoteStatus::Close() {
    {
        // A run adding its steps finishes adding them first, so that they are cancelled here.
        platform::MutexLock hold(mutex_);
        closed_.store(true);
    }
    // The mutex is released by now: a run under way may need it, and waiting for that run with the
    // mutex held would deadlock.
    queue_.CancelAll();
    queue_.WaitUntilAllFinished();
}

bool SimplenoteStatus::ImporterIsBusy() const {
    if (queue_.OperationCount() > 0) return true;
    std::shared_ptr<SimplenoteImporter> importer;
    {
        platform::MutexLock hold(mutex_);
        importer = importer_;
    }
    return importer && !importer->IsFinished();
}

void SimplenoteStatus::StartSync() {
    if (ImporterIsBusy()) return;
    platform::MutexLock hold(mutex_);
    // Close waits for the queue: the run never outlives the status.
    if (!closed_.load()) queue_.AddBlock([this] { Run(); });
}

void SimplenoteStatus::Sync() {
    if (!ImporterIsBusy()) Run();
}

void SimplenoteStatus::Run() {
    Hypertext* document = GetHypertext();
    if (closed_.load() || !document || !document->IsValid() || document->IsClosing()) return;
    {
        platform::MutexLock hold(mutex_);
        // ImporterIsBusy would not do here: a queued run is itself one of the queue's operations
        // and would find itself busy.
        if (importer_ && !importer_->IsFinished()) return;
    }
    bool hasAccount = false;
    {
        ModelHold hold(document->Lock());
        Prefs const* prefs = document->GetPreferences();
        hasAccount =
            prefs && !prefs->fSimplenoteEmail.empty() && !prefs->fSimplenotePassword.empty();
    }
    auto importer = std::make_shared<SimplenoteImporter>(document);
    {
        platform::MutexLock hold(mutex_);
        importer_ = importer;
    }
    runs_.fetch_add(1);
    // Without an account there is nobody to log in as: nothing is sent.
    if (!hasAccount || !importer->Authorize()) {
        cantLogin_.store(true);
        return;
    }
    cantLogin_.store(false);
    SimplenoteDeletions::Shared().Retry();
    uint32_t containerID = 0;
    {
        ModelHold hold(document->Lock());
        Node* container = importer->Container();
        // The ID is kept instead of the pointer because the upload step runs later and has to look
        // the node up again.
        containerID = container ? container->GetQuarnewellID() : 0;
    }
    if (!containerID) return;
    importer->GetIndex();
    int32_t const count = importer->GetCount();
    // Held until the last block is added, so that Close meets either the whole batch or none of
    // it. Each block shares the importer, which therefore lives until its last step is gone.
    platform::MutexLock hold(mutex_);
    if (closed_.load()) return;
    for (int32_t position = 0; position < count; ++position)
        queue_.AddBlock([importer, position] { importer->Synchronize(position); });
    queue_.AddBlock([importer, containerID] {
        Hypertext* document = importer->Document();
        Node* container = nullptr;
        {
            ModelHold hold(document->Lock());
            container = document->FindNode(containerID);
        }
        importer->UploadNewNotesIn(container);
    });
}

}  // namespace plx
