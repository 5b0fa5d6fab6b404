/*
 * Stores a link as a manager and a serial, and turns the pair back into a pointer on demand.
 * SetLink fills the pair, GetLink resolves it, and the other methods start from GetLink and test
 * its result for null. ForView gets a web link's address through Url, so the home folder rule
 * there holds for opened links too.
 */
#include "textpane/PlLink.h"

#include <QDir>

#include <limits>

#include "model/Link.h"
#include "platform/qt/Workspace.h"

namespace plx {

namespace {
// A length or position too large for an int becomes -1 rather than the largest int: 2147483647
// passes unchanged, 2147483648 gives -1.
int Clip(size_t n) { return n > size_t(std::numeric_limits<int>::max()) ? -1 : int(n); }
}  // namespace

PlLink::PlLink(Link* link, LinkManager const* manager) { SetLink(link, manager); }

void PlLink::SetLink(Link* link, LinkManager const* manager) {
    manager_ = manager;
    serial_ = manager ? manager->SerialOf(link) : LinkManager::kNoSerial;
}

Link* PlLink::GetLink() const {
    return manager_ && serial_ != LinkManager::kNoSerial ? manager_->FindLink(serial_) : nullptr;
}

Node* PlLink::Source() const {
    Link* link = GetLink();
    return link ? link->SourceNode() : nullptr;
}

Node* PlLink::Dest() const {
    Link* link = GetLink();
    return link ? link->DestNode() : nullptr;
}

bool PlLink::IsWebLink() const {
    Link* link = GetLink();
    return link && link->IsWebLink();
}

void PlLink::SetSourceRange(platform::TextRange range) const {
    if (Link* link = GetLink()) link->SetSourceRange({Clip(range.location), Clip(range.length)});
}

void PlLink::SetDestRange(platform::TextRange range) const {
    if (Link* link = GetLink()) link->SetDestRange({Clip(range.location), Clip(range.length)});
}

std::optional<QUrl> PlLink::Url() const {
    Link* link = GetLink();
    if (!link || link->URL().empty()) return std::nullopt;
    QUrl url(QString::fromStdString(link->URL()));
    QString const path = url.path();
    if (url.isLocalFile() && path.size() > 2 && path[1] == QLatin1Char('~'))
        return QUrl::fromLocalFile(QDir::homePath() + path.mid(2));
    return url;
}

bool PlLink::ForView(std::function<void(Node* destination)> const& followLink) const {
    Link* link = GetLink();
    if (!link) return false;
    if (link->IsWebLink()) {
        if (std::optional<QUrl> const url = Url())
            platform::Workspace::OpenURL(url->toString().toStdString());
        return true;
    }
    if (followLink) followLink(link->DestNode());
    return true;
}

}  // namespace plx
