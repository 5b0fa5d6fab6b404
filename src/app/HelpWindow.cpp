/*
 * Shows local HTML pages and confines reading to one folder. ShowPage() sets folder_ from the page
 * asked for; from then on InFolder() decides for both Follow(), which routes clicks, and
 * loadResource(), through which the browser reads pages and pictures. A URL outside the folder
 * goes to Workspace::OpenURL on a click and yields nothing on a load.
 */
#include "app/HelpWindow.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/MainQueue.h"
#include "platform/qt/Workspace.h"

namespace plx {

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent) {
    platform::AssertMainThread();
    setWindowFlag(Qt::Window);
    setWindowTitle(tr("Plenthorn Help"));
    setObjectName(QStringLiteral("help"));
    setReadOnly(true);
    // Links are followed here, through the gate, never by the browser on its own.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpWindow::Follow);
    resize(640, 720);
}

bool HelpWindow::IsPage(QString const& file) {
    QFileInfo const info(file);
    QString const suffix = info.suffix().toLower();
    return info.isFile() && (suffix == QLatin1String("html") || suffix == QLatin1String("htm"));
}

QString HelpWindow::InFolder(QUrl const& url) const {
    if (folder_.isEmpty() || !url.isLocalFile()) return {};
    QString const file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    // Both sides are canonical, with ".." and symbolic links resolved, so comparing prefixes is
    // enough. The added slash keeps siblings out: for the folder "/a/guide", "/a/guide2/x.html"
    // does not match.
    if (file.isEmpty() || !file.startsWith(folder_ + QLatin1Char('/'))) return {};
    return file;
}

bool HelpWindow::ShowPage(QUrl const& page) {
    platform::AssertMainThread();
    if (!page.isLocalFile() || !IsPage(page.toLocalFile())) return false;
    // Must be set before setSource(), whose load comes back through loadResource() and is tested
    // against this folder.
    folder_ = QFileInfo(page.toLocalFile()).canonicalPath();
    // The same page again scrolls to the anchor asked for.
    if (source().adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment))
        setSource(QUrl());
    setSource(page);
    show();
    raise();
    activateWindow();
    return true;
}

void HelpWindow::Follow(QUrl const& link) {
    platform::AssertMainThread();
    QUrl const target = source().resolved(link);
    // A bare "#top" only scrolls, without loading the page again.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    QString const file = InFolder(target);
    if (!file.isEmpty() && IsPage(file)) {
        setSource(target);
        return;
    }
    platform::Workspace::OpenURL(target.toString(QUrl::FullyEncoded).toStdString());
}

QVariant HelpWindow::loadResource(int type, QUrl const& name) {
    QUrl const target = source().resolved(name);
    if (InFolder(target).isEmpty()) return {};
    return QTextBrowser::loadResource(type, target);
}

}  // namespace plx
