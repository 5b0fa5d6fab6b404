/*
 * Builds the Share menu's entries afresh at each opening and passes the chosen entry's service the
 * items gathered then. Opening the menu runs menuWillOpen, which asks ItemsFor for the current
 * document's items and adds an action for each service whose CanShare accepts them. The action
 * carries an index into offered_, and shareFromService uses it to find the service and call
 * Perform. The clipboard service writes straight to the pasteboard on the main thread, while the
 * mail service turns the items into xdg-email arguments and runs the program on a background
 * queue.
 */
#include "app/PlxSharingMenu.h"

#include <QStandardPaths>

#include "app/PlxURLMaker.h"
#include "document/PlxDocument.h"
#include "foundation/SFile.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeName.h"
#include "model/NodeText.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/DocumentController.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Pasteboard.h"
#include "platform/qt/PasteboardMirror.h"

namespace plx {

namespace {

constexpr char kMailProgram[] = "xdg-email";
// Room for the items of a few notes.
constexpr std::size_t kItemRoom = 10;

// Takes the first entry of the controller's list that is a PlxDocument; the cast skips documents
// of other types. Null when there is no controller or no such document, which ItemsFor turns into
// an empty list.
PlxDocument* FrontDocument() {
    platform::DocumentController* controller = platform::DocumentController::Shared();
    if (!controller) return nullptr;
    for (std::shared_ptr<platform::Document> const& each : controller->Documents())
        if (auto* document = dynamic_cast<PlxDocument*>(each.get())) return document;
    return nullptr;
}

}  // namespace

// ---- the clipboard ----------------------------------------------------------------------------

std::string ClipboardSharingService::Title() const { return "Copy"; }

bool ClipboardSharingService::CanShare(std::vector<ShareItem> const& items) const {
    return !items.empty();
}

void ClipboardSharingService::Perform(std::vector<ShareItem> const& items) {
    platform::AssertMainThread();
    std::vector<platform::PasteboardItem> written;
    for (ShareItem const& item : items) {
        platform::PasteboardItem one;
        switch (item.kind) {
            case ShareItem::Kind::kText:
                one.SetString(platform::PasteboardItem::kStringType, item.text);
                break;
            case ShareItem::Kind::kURL:
                // Written under two types, so a paste target that takes only plain text still
                // receives the URL.
                one.SetString(platform::PasteboardItem::kURLType, item.text);
                one.SetString(platform::PasteboardItem::kStringType, item.text);
                break;
            case ShareItem::Kind::kFile:
                one.SetString(platform::PasteboardItem::kFileURLType, "file://" + item.text);
                break;
        }
        written.push_back(std::move(one));
    }
    platform::PasteboardMirror::WriteGeneral(std::move(written));
}

// ---- e-mail -----------------------------------------------------------------------------------

MailSharingService::MailSharingService(std::string program) : program_(std::move(program)) {}

std::string MailSharingService::Title() const { return "E-mail"; }

// Without a fixed path the search runs again at every call, so CanShare and Request each see what
// is installed at that moment. An empty result means not found.
std::string MailSharingService::Program() const {
    if (!program_.empty()) return program_;
    return QStandardPaths::findExecutable(QString::fromLatin1(kMailProgram)).toStdString();
}

bool MailSharingService::CanShare(std::vector<ShareItem> const& items) const {
    return !items.empty() && !Program().empty();
}

// Builds the command without running it. A text "Plan\nBuy wood" followed by a URL gives the
// subject "Plan" and a body holding both lines, a blank line, then the URL.
platform::ProcessRequest MailSharingService::Request(std::vector<ShareItem> const& items) const {
    platform::ProcessRequest request;
    request.program = Program();
    // The list opens with the program's name, argv style; the path that is run stands apart in
    // request.program.
    request.arguments = {kMailProgram, "--utf8"};
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;
    for (ShareItem const& item : items) {
        if (item.kind == ShareItem::Kind::kFile) {
            attachments.push_back(item.text);
            // A file names the mail only if no earlier item has set the subject. The continue
            // below keeps its path out of the body.
            if (subject.empty()) subject = SFile(item.text).Name();
            continue;
        }
        // With no newline find gives npos, and substr then takes the whole text. A text that
        // starts with a newline leaves the subject empty, so a later item can still supply it.
        if (subject.empty() && item.kind == ShareItem::Kind::kText)
            subject = item.text.substr(0, item.text.find('\n'));
        if (!body.empty()) body += "\n\n";
        body += item.text;
    }
    // Empty parts are left out together with their option, so no option is passed without a value.
    if (!subject.empty()) request.arguments.insert(request.arguments.end(), {"--subject", subject});
    if (!body.empty()) request.arguments.insert(request.arguments.end(), {"--body", body});
    for (std::string const& file : attachments)
        request.arguments.insert(request.arguments.end(), {"--attach", file});
    request.errors = platform::ProcessRequest::Errors::kDiscarded;
    request.timeOutSeconds = 30;
    return request;
}

void MailSharingService::Perform(std::vector<ShareItem> const& items) {
    // Built before the dispatch, so the background block owns everything it needs and touches
    // neither the items nor this service.
    platform::ProcessRequest request = Request(items);
    // The program can have disappeared since CanShare offered the entry.
    if (request.program.empty()) return;
    // The mail program may take its time to start: nothing waits for it.
    platform::DispatchQueue::Global()->Async([request = std::move(request)] {
        // The status counts only for a normal exit, so the ending is tested first.
        platform::ProcessResult const result = platform::Process::Run(request);
        if (result.ending != platform::ProcessResult::Ending::kExited || result.status != 0)
            platform::Log::Write("xdg-email did not take the shared items");
    });
}

// ---- the menu ---------------------------------------------------------------------------------

PlxSharingMenu::Services PlxSharingMenu::BuiltInServices() {
    // The order here is the order of the menu's entries.
    return {std::make_shared<ClipboardSharingService>(), std::make_shared<MailSharingService>()};
}

PlxSharingMenu::PlxSharingMenu(QWidget* parent, Services services, CurrentDocument current)
    : QMenu(tr("Share"), parent), services_(std::move(services)), current_(std::move(current)) {
    setObjectName(QStringLiteral("Share"));
    items_.reserve(kItemRoom);
    if (!current_) current_ = &FrontDocument;
    // Qt emits aboutToShow just before the menu appears, early enough for the entries added there
    // to be shown.
    connect(this, &QMenu::aboutToShow, this, [this] { menuWillOpen(); });
}

PlxSharingMenu::~PlxSharingMenu() = default;

std::vector<ShareItem> PlxSharingMenu::ItemsFor(PlxDocument* document) {
    platform::AssertMainThread();
    std::vector<ShareItem> items;
    Hypertext* hypertext = document ? document->GetHypertext() : nullptr;
    if (!hypertext) return items;
    // Held until the return: reading the selection, the texts and names, and the parent walk in
    // ForNote all need the model to stay still. The items carry strings rather than node pointers,
    // so they can be used after the lock is released.
    ModelHold hold(hypertext->Lock());
    NodeVector const selected = HypertextFacade(hypertext).SelectedNodes();
    if (selected.empty()) {
        if (!document->IsUntitled())
            items.push_back({ShareItem::Kind::kFile, document->FilePath(), {}});
        return items;
    }
    PlxURLMaker const urls;
    for (Node* note : selected) {
        ShareItem text;
        platform::AttributedString styled = NodeText(note).CreateAttributedString();
        if (styled.Length() > 0) {
            // The plain string is taken before the styled one is moved away.
            text.text = styled.String();
            text.styled = std::move(styled);
        } else {
            text.text = NodeName(note).NSDisplayName();
        }
        items.push_back(std::move(text));
        std::string url = urls.ForNote(note);
        if (!url.empty()) items.push_back({ShareItem::Kind::kURL, std::move(url), {}});
    }
    return items;
}

void PlxSharingMenu::menuWillOpen() {
    platform::AssertMainThread();
    items_.clear();
    items_ = ItemsFor(current_());
    // Clearing deletes the actions this menu owns, and their connections with them. offered_ is
    // emptied alongside, because the old indexes belong to the old actions.
    clear();
    offered_.clear();
    if (items_.empty()) return;
    for (std::shared_ptr<SharingService> const& service : services_) {
        if (!service->CanShare(items_)) continue;
        QAction* item = addAction(QString::fromStdString(service->Title()));
        // The index counts offered services, not all services: if the first one declines, the
        // second gets 0. It must be read before the push_back that fills that slot.
        item->setData(int(offered_.size()));
        offered_.push_back(service.get());
        connect(item, &QAction::triggered, this, [this, item] { shareFromService(item); });
    }
    // A separate, constant copy: the next opening replaces the pointer and leaves a list that
    // someone still holds unchanged.
    forService_ = std::make_shared<std::vector<ShareItem> const>(items_);
}

void PlxSharingMenu::shareFromService(QAction* item) {
    if (!item || !forService_) return;
    bool ok = false;
    int const index = item->data().toInt(&ok);
    // toInt clears ok for an action without a number, and the range test rejects an index that the
    // present offered_ does not reach.
    if (!ok || index < 0 || index >= int(offered_.size())) return;
    offered_[std::size_t(index)]->Perform(*forService_);
}

}  // namespace plx
