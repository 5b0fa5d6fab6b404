#pragma once

// The preview's web view: a read-only QTextBrowser with no web engine behind it. It runs no
// scripts, fetches nothing from the network, and loads pictures and style sheets only from files
// below the folder of the page's base file (anything else, "..", links out, other schemes, is
// refused). A link the user follows opens through the desktop (platform::Workspace) when it is
// http, https or mailto, and is dropped otherwise. Pages over 2 MB are handed over through a URL
// scheme of ours rather than set directly. Focused, it answers Copy and Select All on the page
// itself (ReadOnlyTextResponder).
//
// Main thread only.

#include <QTextBrowser>

#include <string>

#include "textpane/IWebView.h"
#include "textpane/ReadOnlyTextResponder.h"

namespace plx {

class TextBrowserWebView : public QTextBrowser, public IWebView, public ReadOnlyTextResponder {
public:
    static constexpr qsizetype kLargePage = 2 * 1024 * 1024;
    static constexpr char const* kPageScheme = "plx-preview";

    explicit TextBrowserWebView(QWidget* parent = nullptr);

    void LoadHTML(std::string const& html, std::string const& baseFile) override;
    QVariant loadResource(int type, QUrl const& name) override;

    // Whether a link may leave the program (http, https, mailto).
    static bool MayOpen(QUrl const& url);
    // The local file for a resource address when it lies below the folder; empty otherwise.
    static QString AllowedFile(QUrl const& url, QString const& folder);
    QString const& Folder() const { return folder_; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString folder_;  // canonical; empty: no files load
    QString largePage_;
};

}  // namespace plx
