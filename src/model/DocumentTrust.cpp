/*
 * Answers trust questions from installed functions, after first checking whether this thread is
 * expanding note data. StNoteData scopes raise and lower a per-thread depth, and while it is above
 * zero Allows refuses without asking the installed answer. StRequest scopes form a per-thread
 * stack linked through outer_, which a report callback can read with CurrentRequest.
 */
#include "model/DocumentTrust.h"

#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/Mutex.h"

namespace plx {

namespace {

DocumentTrust::Answer& InstalledAnswer() {
    static DocumentTrust::Answer answer;
    return answer;
}

DocumentTrust::ClippingAnswers& InstalledClippingAnswers() {
    static DocumentTrust::ClippingAnswers answers;
    return answers;
}

struct InstalledReport {
    platform::Mutex mutex{platform::LockRank::kLeaf, "DocumentTrust report"};
    // Shared so that a thread still calling the old report keeps it alive while another installs a
    // new one.
    std::shared_ptr<DocumentTrust::NoteDataReport const> report PLX_GUARDED_BY(mutex);
};

InstalledReport& Report() {
    static InstalledReport* installed = new InstalledReport;  // never destroyed: used at exit
    return *installed;
}

thread_local DocumentTrust::Request const* innermost = nullptr;
thread_local int noteDataDepth = 0;

}  // namespace

bool DocumentTrust::Allows(Hypertext const* document) {
    if (RefusesNoteData(document)) return false;
    Answer const& answer = InstalledAnswer();
    return answer && answer(document);
}

void DocumentTrust::Install(Answer answer) { InstalledAnswer() = std::move(answer); }

std::string DocumentTrust::ClippingSource(Hypertext const* document) {
    ClippingAnswers const& answers = InstalledClippingAnswers();
    return answers.source ? answers.source(document) : std::string();
}

bool DocumentTrust::AllowsClipping(std::string const& source, Hypertext const* target) {
    ClippingAnswers const& answers = InstalledClippingAnswers();
    return !source.empty() && answers.allows && answers.allows(source, target);
}

void DocumentTrust::InstallClippings(ClippingAnswers answers) {
    InstalledClippingAnswers() = std::move(answers);
}

void DocumentTrust::InstallNoteDataReport(NoteDataReport report) {
    // Built before the lock is taken, which then covers just the pointer's move.
    auto kept = report ? std::make_shared<NoteDataReport const>(std::move(report)) : nullptr;
    platform::MutexLock hold(Report().mutex);
    Report().report = std::move(kept);
}

bool DocumentTrust::ExpandingNoteData() { return noteDataDepth > 0; }

bool DocumentTrust::RefusesNoteData(Hypertext const* document) {
    if (!ExpandingNoteData()) return false;
    platform::Log::Write(platform::Log::Level::Warning,
                         "Not run: text read from a note asked to reach outside the program");
    std::shared_ptr<NoteDataReport const> report;
    {
        platform::MutexLock hold(Report().mutex);
        // The pointer is copied under the lock and called after its release, so a report may
        // itself install another without deadlock.
        report = Report().report;
    }
    if (report && *report) (*report)(document);
    return true;
}

// A depth, not a flag: with two nested scopes it goes 0, 1, 2, 1, 0, so leaving the inner one
// keeps the thread marked.
DocumentTrust::StNoteData::StNoteData() { ++noteDataDepth; }

DocumentTrust::StNoteData::~StNoteData() { --noteDataDepth; }

DocumentTrust::Request const* DocumentTrust::CurrentRequest() { return innermost; }

DocumentTrust::StRequest::StRequest(Node* note, std::string what)
    : request_{note, std::move(what)}, outer_(innermost) {
    // Points into this object, so CurrentRequest's answer is valid only during the scope. Scopes
    // must end in reverse order on their own thread, or the restored pointer would be wrong.
    innermost = &request_;
}

DocumentTrust::StRequest::~StRequest() { innermost = outer_; }

}  // namespace plx
