#pragma once

// The "url" Get Info pane: the note's URL in an editable field and, below it, a preview of what
// it names when it is a web page (http, https) or a file (file:). The preview is styled text read
// from the page's HTML: no scripts run and nothing the page refers to is loaded; a file is read,
// never opened or run, and only when it is a regular file. Reading happens off the main thread;
// the answer for a URL the pane no longer shows is dropped.
//
// Main thread only.

#include <QLineEdit>
#include <QTextBrowser>

#include <string>

#include "platform/core/AttributedString.h"
#include "widgets/InfoPaneFetch.h"
#include "widgets/PlxInfoPanelController.h"

namespace plx {

class PlxURLInfoController : public PlxInfoPanelController {
public:
    explicit PlxURLInfoController(InfoHost* host, QWidget* parent = nullptr);
    ~PlxURLInfoController() override;

    void Update() override;
    bool IsActive() const override;
    // Exactly "http", "https" and "file": case counts.
    static bool CanPreview(std::string const& scheme);
    // The scheme as written before the first ":"; empty when the text does not begin with one.
    static std::string SchemeOf(std::string const& url);
    // The field's action.
    void SetURL();

    QLineEdit& URLField() const { return *urlField_; }
    // What the preview shows, as plain text.
    std::string PreviewText() const { return preview_->toPlainText().toStdString(); }
    // The URL whose preview is shown or asked for; empty before any.
    std::string const& PreviewedURL() const { return previewed_; }
    int Requests() const { return fetch_.Started(); }

    // What reading the URL gives, in the worker: a page's or file's bytes as styled text, or
    // why there is none. The file must be a regular file; anything else is refused.
    static FetchOutcome Read(std::string const& url);
    static platform::AttributedString Styled(FetchOutcome const& outcome);
    // Styled text as a text document's contents.
    static void Show(platform::AttributedString const& text, QTextDocument& document);

private:
    void ShowAnswer(FetchOutcome const& outcome);

    QLineEdit* urlField_ = nullptr;
    QTextBrowser* preview_ = nullptr;
    std::string previewed_;
    InfoPaneFetch fetch_;
};

}  // namespace plx
