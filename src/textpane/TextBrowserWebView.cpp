/*
 * Shows a page's HTML and decides what it may load and where its links lead. LoadHTML fixes the
 * folder and then sets the page; while Qt lays it out, loadResource is asked for each picture and
 * style sheet and reads only what AllowedFile accepts. Clicked links go through MayOpen to the
 * desktop.
 */
#include "textpane/TextBrowserWebView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMenu>

#include "platform/qt/Responder.h"
#include "platform/qt/Workspace.h"

namespace plx {

TextBrowserWebView::TextBrowserWebView(QWidget* parent)
    : QTextBrowser(parent), ReadOnlyTextResponder(static_cast<QTextEdit&>(*this)) {
    setObjectName(QStringLiteral("TextBrowserWebView"));
    setReadOnly(true);
    // Stops the browser from loading the target itself; anchorClicked is still sent.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](QUrl const& url) {
        if (MayOpen(url)) platform::Workspace::OpenURL(url.toString().toStdString());
    });
}

bool TextBrowserWebView::MayOpen(QUrl const& url) {
    QString const scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

QString TextBrowserWebView::AllowedFile(QUrl const& url, QString const& folder) {
    if (folder.isEmpty()) return {};
    QString path;
    if (url.scheme().isEmpty())
        path = QDir(folder).filePath(url.path());
    else if (url.isLocalFile())
        path = url.toLocalFile();
    else
        return {};
    // Links resolved: a link inside the folder that points out of it is refused too.
    QString const canonical = QFileInfo(path).canonicalFilePath();
    // The slash matters: with the folder /a/site, a file /a/site2/x.png would pass a bare prefix
    // test. The canonical path is empty for a file that does not exist.
    if (canonical.isEmpty() || !canonical.startsWith(folder + QLatin1Char('/'))) return {};
    return canonical;
}

QVariant TextBrowserWebView::loadResource(int type, QUrl const& name) {
    // Has to precede the refusal of HTML below, as the large page is itself asked for as HTML.
    if (name.scheme() == QLatin1String(kPageScheme)) return largePage_;
    if (type == QTextDocument::HtmlResource) return {};
    QString const file = AllowedFile(name, folder_);
    if (file.isEmpty()) return {};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    return in.readAll();
}

void TextBrowserWebView::LoadHTML(std::string const& html, std::string const& baseFile) {
    // The folder is settled before the page is set, because setting it can already ask for
    // resources.
    folder_.clear();
    if (!baseFile.empty()) {
        QString const folder =
            QFileInfo(QString::fromStdString(baseFile)).absoluteDir().canonicalPath();
        folder_ = folder;
    }
    QString const page = QString::fromStdString(html);
    if (page.size() > kLargePage) {
        // Stored before setSource, which asks loadResource for it at once. The limit counts UTF-16
        // units, so a page of exactly 2,097,152 is still set directly.
        largePage_ = page;
        setSource(QUrl(QStringLiteral("%1:page").arg(QLatin1String(kPageScheme))),
                  QTextDocument::HtmlResource);
        return;
    }
    largePage_.clear();
    setHtml(page);
}

void TextBrowserWebView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    QAction* print = menu->addAction(QStringLiteral("Print"));
    platform::Responder::SetActionName(*print, "print:");
    // popup() returns while the menu is open, so the menu deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextBrowserWebView::focusInEvent(QFocusEvent* event) {
    QTextBrowser::focusInEvent(event);
    TookFocus();
}

}  // namespace plx
