#include "platform/qt/Workspace.h"

#include <QDesktopServices>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx::platform {

namespace {

Workspace::Handler& Opener() {
    static Workspace::Handler opener;
    return opener;
}

Workspace::SchemeHandler& OwnSchemeHandler() {
    static Workspace::SchemeHandler handler;
    return handler;
}

// The scheme as RFC 3986 writes it (a letter, then letters, digits, "+", "-", "."), before the
// first ":"; empty when the text starts otherwise.
std::string SchemeOf(std::string const& text) {
    std::size_t const colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        char c = text[i];
        bool const letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool const other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && (i == 0 || !other)) return {};
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        scheme += c;
    }
    return scheme;
}

UrlVerdict Refuse(UrlKind kind, std::string why) { return {kind, false, std::move(why)}; }

bool EndsWithDesktop(std::filesystem::path const& path) {
    std::string const ext = path.extension().string();
    if (ext.size() != 8) return false;
    static char const kDesktop[] = ".desktop";
    for (std::size_t i = 0; i < ext.size(); ++i) {
        char c = ext[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kDesktop[i]) return false;
    }
    return true;
}

// A local file or folder the desktop may open: it exists, and opening it runs nothing.
UrlVerdict JudgeFile(QUrl const& url) {
    if (!url.isLocalFile()) return Refuse(UrlKind::kFile, "not a local file");
    std::string const local = url.toLocalFile().toStdString();
    if (local.empty() || local.find('\0') != std::string::npos)
        return Refuse(UrlKind::kFile, "no path");
    std::filesystem::path const path(local);
    std::error_code error;
    // The launcher test looks at the name given and at what it leads to.
    std::filesystem::path const target = std::filesystem::canonical(path, error);
    if (error) return Refuse(UrlKind::kFile, "no such file or folder");
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) return Refuse(UrlKind::kFile, "no such file or folder");
    if (S_ISDIR(info.st_mode)) return {UrlKind::kFile, true, {}};
    if (!S_ISREG(info.st_mode)) return Refuse(UrlKind::kFile, "not a plain file or folder");
    if (EndsWithDesktop(path) || EndsWithDesktop(target))
        return Refuse(UrlKind::kFile, "a desktop launcher");
    if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 || ::access(target.c_str(), X_OK) == 0)
        return Refuse(UrlKind::kFile, "an executable file");
    return {UrlKind::kFile, true, {}};
}

}  // namespace

UrlVerdict Workspace::Judge(std::string const& text) {
    if (text.empty()) return Refuse(UrlKind::kOther, "empty");
    // The program's own URLs are read by its own handler, which names documents and notes in them
    // by rules of its own (a host may hold what a web host may not).
    if (SchemeOf(text) == kOwnScheme) {
        if (!OwnSchemeHandler()) return Refuse(UrlKind::kOwnScheme, "no handler yet");
        return {UrlKind::kOwnScheme, true, {}};
    }
    QUrl const url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid()) return Refuse(UrlKind::kOther, "not a valid URL");
    QString const scheme = url.scheme().toLower();
    if (scheme == "http" || scheme == "https") {
        if (url.host().isEmpty()) return Refuse(UrlKind::kWeb, "no host");
        return {UrlKind::kWeb, true, {}};
    }
    if (scheme == "mailto") {
        if (url.path().isEmpty()) return Refuse(UrlKind::kMail, "no address");
        return {UrlKind::kMail, true, {}};
    }
    if (scheme == "file") return JudgeFile(url);
    return Refuse(UrlKind::kOther, scheme.isEmpty() ? "no scheme" : "scheme not opened");
}

bool Workspace::OpenURL(std::string const& text) {
    AssertMainThread();
    UrlVerdict const verdict = Judge(text);
    if (!verdict.allowed) {
        // The URL itself is left out: it may be long, or carry what should not reach a log.
        Log::Write(Log::Level::Warning, "A link's URL was not opened: " + verdict.refusal);
        return false;
    }
    if (verdict.kind == UrlKind::kOwnScheme) return OwnSchemeHandler()(text);
    QUrl const url(QString::fromStdString(text), QUrl::StrictMode);
    if (Opener()) return Opener()(url);
    return QDesktopServices::openUrl(url);
}

void Workspace::SetOpener(Handler opener) { Opener() = std::move(opener); }

void Workspace::SetOwnSchemeHandler(SchemeHandler handler) {
    OwnSchemeHandler() = std::move(handler);
}

}  // namespace plx::platform
