#pragma once

// The program's user guide in a window of its own: a read-only browser of the guide's HTML
// pages. It runs no scripts (Qt's rich text has none) and fetches nothing from the network:
// pages, pictures and style sheets are read only from the folder of the page it was asked to
// show. A link to a page in that folder, or to an anchor, stays in the window; every other link
// leaves through the URL gate (platform::Workspace::OpenURL), which opens web pages and mail in
// the desktop's programs and refuses anything that could run.
//
// The application keeps one and shows it again for each page asked for; closing only hides it.
//
// Main thread only.

#include <QString>
#include <QTextBrowser>
#include <QUrl>

namespace plx {

class HelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page (a file URL of an HTML page; its fragment names the anchor scrolled to) and
    // brings the window to the front. False, showing nothing, for anything else or a file that
    // is not there.
    bool ShowPage(QUrl const& page);
    // What a click on the link does.
    void Follow(QUrl const& link);
    // The folder pages are read from; empty before the first page.
    QString Folder() const { return folder_; }
    // What a page reads (itself, its pictures and style sheets): files of the folder only.
    QVariant loadResource(int type, QUrl const& name) override;

private:
    // The local file the URL names when it lies in the folder; empty otherwise.
    QString InFolder(QUrl const& url) const;
    static bool IsPage(QString const& file);

    QString folder_;  // canonical, without a trailing "/"
};

}  // namespace plx
