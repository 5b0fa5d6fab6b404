/*
 * Shows a note's URL for editing and previews the page or file it names. Update copies the URL
 * from the note into the field and, when its scheme can be previewed, starts a fetch: Read gathers
 * the bytes in the worker, then ShowAnswer has Styled turn the outcome into attributed text and
 * Show write that into the browser's document. Ending an edit runs SetURL, which stores a changed
 * URL in the note and goes through Update again. The last URL asked for is kept in previewed_, so
 * refreshing the pane does not fetch it again.
 */
#include "widgets/PlxURLInfoController.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include "model/Node.h"
#include "model/NodeFacade.h"
#include "platform/core/Ascii.h"
#include "platform/core/HtmlReader.h"
#include "platform/core/RegularFile.h"
#include "platform/qt/Workspace.h"

namespace plx {

namespace {

// A preview is a glance: a page or file larger than this is not shown.
constexpr std::size_t kMostPreviewBytes = 2u * 1024u * 1024u;

// The size check comes first because the subtraction is unsigned: for "a" and ".htm" it would wrap
// round to a huge offset and compare would throw.
bool EndsWith(std::string const& text, std::string const& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

PlxURLInfoController::PlxURLInfoController(InfoHost* host, QWidget* parent)
    : PlxInfoPanelController(host, parent) {
    setObjectName(QStringLiteral("PlxURLInfoController"));
    auto* layout = new QVBoxLayout(this);
    urlField_ = new QLineEdit(this);
    urlField_->setPlaceholderText(QStringLiteral("URL"));
    preview_ = new QTextBrowser(this);
    preview_->setReadOnly(true);
    // With this off the browser still emits anchorClicked but does not navigate by itself, which
    // would replace the preview with the link's target.
    preview_->setOpenLinks(false);
    preview_->setOpenExternalLinks(false);
    layout->addWidget(urlField_);
    layout->addWidget(preview_, 1);
    SetInitialKeyView(urlField_);
    // editingFinished comes both on Return and when the field loses focus, so SetURL can run more
    // than once for the same text.
    connect(urlField_, &QLineEdit::editingFinished, this, [this] { SetURL(); });
    // A link in a preview leaves the program only through the URL gate.
    connect(preview_, &QTextBrowser::anchorClicked, this,
            [](QUrl const& link) { platform::Workspace::OpenURL(link.toString().toStdString()); });
}

PlxURLInfoController::~PlxURLInfoController() = default;

bool PlxURLInfoController::CanPreview(std::string const& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "file";
}

std::string PlxURLInfoController::SchemeOf(std::string const& url) {
    std::size_t const colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !ascii::IsAlpha(url[0])) return {};
    for (std::size_t i = 1; i < colon; ++i) {
        char const c = url[i];
        if (!ascii::IsAlnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return url.substr(0, colon);
}

// Looks at the scheme alone, so a URL that Update then finds malformed still makes the pane
// active.
bool PlxURLInfoController::IsActive() const {
    Node const* note = GetNode();
    if (!note) return false;
    std::string const url = NodeFacade(note).GetString("URL");
    return !url.empty() && CanPreview(SchemeOf(url));
}

void PlxURLInfoController::Update() {
    Node const* note = GetNode();
    if (!note) return;
    std::string const url = NodeFacade(note).GetString("URL");
    // Setting the text from code does not emit editingFinished, so this does not lead back into
    // SetURL.
    urlField_->setText(QString::fromStdString(url));
    urlField_->setCursorPosition(0);
    // An empty, unreadable or foreign URL leaves the preview as it was.
    if (url.empty() || !CanPreview(SchemeOf(url))) return;
    if (!QUrl(QString::fromStdString(url), QUrl::StrictMode).isValid()) return;
    // previewed_ is set when a fetch starts, not when it succeeds, so a URL whose fetch failed is
    // not asked for again until another one has been.
    if (url == previewed_) return;
    previewed_ = url;
    // The worker gets its own copy of the URL and calls a static method, so it touches no widget
    // or member of the pane. Only the second function, which receives the outcome, uses this.
    fetch_.Start([url] { return Read(url); },
                 [this](FetchOutcome const& outcome) { ShowAnswer(outcome); });
}

void PlxURLInfoController::SetURL() {
    Node* note = GetNode();
    if (!note) return;
    std::string const typed = urlField_->text().toStdString();
    // Writes only a real change, so leaving the field untouched does not modify the note.
    if (typed != NodeFacade(note).GetString("URL")) NodeFacade(note).SetString("URL", typed);
    Update();
}

// Reports each refusal through the outcome's error text, which Styled later shows in the preview,
// so the caller needs no separate failure path.
FetchOutcome PlxURLInfoController::Read(std::string const& url) {
    std::string const scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https")
        return NetworkFetch::Get(url, FetchLimits{15.0, kMostPreviewBytes});
    FetchOutcome outcome;
    outcome.url = url;
    if (scheme != "file") {
        outcome.error = "only web pages and files are previewed";
        return outcome;
    }
    QUrl const parsed(QString::fromStdString(url), QUrl::StrictMode);
    QString const host = parsed.host();
    if (!parsed.isValid() || !parsed.isLocalFile() ||
        (!host.isEmpty() && host != QStringLiteral("localhost"))) {
        outcome.error = "the file is not on this computer";
        return outcome;
    }
    // Asks for one byte more than the limit so that a file of exactly the limit can be told from a
    // longer one: 2097152 bytes are previewed, while 2097153 bytes are refused below.
    platform::FileRead read =
        platform::ReadRegularFile(parsed.toLocalFile().toStdString(), kMostPreviewBytes + 1);
    if (!read.Ok()) {
        outcome.error = "the file could not be read: " + read.Reason();
        return outcome;
    }
    if (read.bytes.size() > kMostPreviewBytes) {
        outcome.error = "the file is too large to preview";
        return outcome;
    }
    // A file brings no content type, so its name decides: "PAGE.HTM" is read as HTML, and any
    // other ending as plain text.
    std::string const lower = ascii::ToLower(parsed.path().toStdString());
    outcome.contentType =
        EndsWith(lower, ".html") || EndsWith(lower, ".htm") ? "text/html" : "text/plain";
    outcome.body = std::move(read.bytes);
    // Reached only after every refusal above has returned, so the body and content type are filled
    // in whenever a file's outcome is ok.
    outcome.ok = true;
    return outcome;
}

// Always gives something to show: converted HTML, plain text brought to UTF-8, or a sentence
// saying why there is no preview.
platform::AttributedString PlxURLInfoController::Styled(FetchOutcome const& outcome) {
    using platform::HtmlReader;
    if (!outcome.ok) return platform::AttributedString("Nothing to preview: " + outcome.error);
    std::string const type = ascii::ToLower(outcome.contentType);
    std::string const charset = HtmlReader::CharsetOf(outcome.contentType);
    // A declared type wins, and the body is examined only when there is none. Searching for "html"
    // anywhere also matches "text/html; charset=utf-8" and "application/xhtml+xml".
    bool const html = type.find("html") != std::string::npos ||
                      (type.empty() && HtmlReader::LooksLikeHtml(outcome.body));
    if (html) return HtmlReader::Convert(outcome.body, {outcome.url, charset});
    if (type.empty() || type.rfind("text/", 0) == 0)
        return platform::AttributedString(HtmlReader::ToUtf8(outcome.body, charset));
    return platform::AttributedString("Nothing to preview: the page is not text (" +
                                      outcome.contentType + ")");
}

// Empties the document, then appends one piece per attribute run, so nothing of an earlier preview
// or message remains.
void PlxURLInfoController::Show(platform::AttributedString const& text, QTextDocument& document) {
    document.clear();
    QTextCursor cursor(&document);
    // Run ranges are applied to this UTF-16 text as offsets and lengths in its code units; using
    // them on a UTF-8 copy would cut at the wrong places after the first non-ASCII character.
    std::u16string const& characters = text.Utf16();
    for (platform::AttributedString::Run const& run : text.Runs()) {
        platform::TextAttributes const& a = run.attributes;
        QTextCharFormat format;
        // A size of zero, like an empty font name or a missing foreground below, leaves the
        // property unset, so the document's default applies.
        if (a.fontSize > 0) format.setFontPointSize(a.fontSize);
        if (a.bold) format.setFontWeight(QFont::Bold);
        format.setFontItalic(a.italic);
        format.setFontUnderline(a.underline != platform::UnderlineStyle::None);
        format.setFontStrikeOut(a.strikethrough);
        if (!a.fontName.empty()) format.setFontFamilies({QString::fromStdString(a.fontName)});
        if (a.hasForeground)
            format.setForeground(QColor::fromRgba64(a.foreground.red, a.foreground.green,
                                                    a.foreground.blue, a.foreground.alpha));
        if (!a.link.empty()) {
            format.setAnchor(true);
            format.setAnchorHref(QString::fromStdString(a.link));
            // Must follow the run's own underline setting above, which would otherwise switch the
            // link's underline off again.
            format.setFontUnderline(true);
        }
        QString part =
            QString::fromUtf16(characters.data() + run.range.location, qsizetype(run.range.length));
        // Pictures are not loaded: their places stay empty.
        part.remove(QChar(platform::AttributedString::kAttachmentCharacter));
        // Inserting moves the cursor past the new text, so the runs line up in order.
        cursor.insertText(part, format);
    }
}

void PlxURLInfoController::ShowAnswer(FetchOutcome const& outcome) {
    Show(Styled(outcome), *preview_->document());
}

}  // namespace plx
