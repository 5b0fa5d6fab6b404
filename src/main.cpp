#include <QApplication>
#include <QDir>
#include <QThreadPool>

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "action/TrustGate.h"
#include "app/InterfaceServices.h"
#include "app/PlxApplication.h"
#include "foundation/VersionResource.h"
#include "platform/core/HeapPolicy.h"
#include "platform/core/ThreadPool.h"
#include "startup/CoreServices.h"

// Usage: plenthorn [file.plx | URL]...   opens each in its saved windows (an untitled document
// when none is given, or when no document comes back from the recovery copies an unclean stop
// left); while another plenthorn runs, hands them to it and ends.
//        plenthorn --version                prints the version and ends.
int main(int argc, char** argv) {
    plx::platform::KeepFreedMemoryForReuse();
    // Every thread that allocates would get an allocator arena of its own, each taking 64 MiB of
    // address space: a few arenas serve the program's few threads.
    mallopt(M_ARENA_MAX, 4);
    QApplication app(argc, argv);
    // Qt's own workers (image conversions and scaling) get the stacks ours have.
    QThreadPool::globalInstance()->setStackSize(
        static_cast<uint>(plx::platform::ThreadPool::StackBytes()));
    QApplication::setApplicationName(QStringLiteral("Plenthorn"));
    QStringList const arguments = QApplication::arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--version")}) {
        std::printf("%s\n", plx::ShortVersionString().c_str());
        return 0;
    }
    if (plx::PlxApplication::HandOver(arguments)) return 0;
    plx::InstallCoreServices();
    plx::InstallInterfaceServices(app);
    plx::InstallOutsideEffects(app);
    plx::PlxApplication application(plx::MakeDocumentServices(), plx::MakeWindowServices(),
                                    plx::MakeInspectorServices());
    // The user's gate asks with the application's question (the real dialog).
    plx::TrustGate::Shared().SetQuestion(application.TrustGateQuestion());
    application.Listen();
    // The support folders, the documents whose recovery copies an unclean stop left, What's
    // New after an update.
    application.FinishLaunching();
    std::vector<std::string> words;
    for (QString const& argument : arguments) words.push_back(argument.toStdString());
    application.OpenArguments(words, QDir::currentPath().toStdString());
    // Nothing opened (no argument, or none that could be): an untitled document.
    if (application.Controller().Documents().empty()) application.NewDocument();
    return QApplication::exec();
}
