// Link URLs from bytes: any text a link may carry goes through the gate that decides what the
// desktop is asked to open. Nothing may crash, and no refused kind may reach the opener: only
// web, mail and file URLs (the program's own scheme has no handler here) are ever handed on.
//
// Links plx_gui: the gate parses with Qt's URLs.

#include <QCoreApplication>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzInterface.h"
#include "platform/qt/Workspace.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    plx::fuzz::StartInterface<QCoreApplication>(argc, argv);
    // In place of the desktop: anything refused that got this far is a fault.
    plx::platform::Workspace::SetOpener([](QUrl const& url) {
        QString const scheme = url.scheme().toLower();
        if (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "file")
            std::abort();
        return true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    using plx::platform::UrlKind;
    using plx::platform::Workspace;
    std::string const text(reinterpret_cast<char const*>(data), size);
    plx::platform::UrlVerdict const verdict = Workspace::Judge(text);
    if (verdict.allowed && (verdict.kind == UrlKind::kOther || verdict.kind == UrlKind::kOwnScheme))
        std::abort();
    Workspace::OpenURL(text);
    return 0;
}
