#pragma once

// Opening URLs that notes and links carry, through the desktop: the one way out of the program to
// the desktop's handlers (QDesktopServices underneath).
//
// A URL from a document may have been written by anyone, so it passes a gate first. Opened are
// http and https, mailto, and file URLs naming an existing local file or folder that is neither
// executable nor a desktop launcher. The program's own scheme goes to its own handler as the text
// came (a document's name in it keeps its case and whatever characters it holds), and is refused
// while none is installed. Everything else (javascript:, data:, other schemes, files that
// would run) is refused with a log line. Nothing a URL names is ever run here.
//
// Main thread only (the desktop's handlers are asked from the interface).

#include <QUrl>

#include <functional>
#include <string>

namespace plx::platform {

enum class UrlKind { kWeb, kMail, kFile, kOwnScheme, kOther };

// What the gate makes of a URL: its kind, whether it may be opened, and why not when it may not.
struct UrlVerdict {
    UrlKind kind = UrlKind::kOther;
    bool allowed = false;
    std::string refusal;
};

class Workspace {
public:
    // The program's own URL scheme.
    static constexpr char const* kOwnScheme = "plenthorn";

    using Handler = std::function<bool(QUrl const& url)>;
    // Takes the URL's text unchanged; answers whether it was taken.
    using SchemeHandler = std::function<bool(std::string const& url)>;

    // The gate alone: looks at the file system for file URLs, opens nothing.
    static UrlVerdict Judge(std::string const& url);
    // Opens the URL when the gate allows it; answers whether it was handed on and taken. A
    // refusal is logged.
    static bool OpenURL(std::string const& url);

    // Replaces the desktop's opener (tests, the fuzz target); an empty one restores it.
    static void SetOpener(Handler opener);
    // Installs the handler of the program's own scheme; an empty one removes it.
    static void SetOwnSchemeHandler(SchemeHandler handler);
};

}  // namespace plx::platform
