#include <QApplication>

#include <cstdio>
#include <string>

#include "app/InterfaceServices.h"
#include "app/PlxURLMaker.h"
#include "app/PlxMainWindow.h"
#include "startup/CoreServices.h"

// Usage: plenthorn [file.plx]   shows the map of the document's top notes.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenthorn"));
    plx::PlxURLMaker::Install();
    plx::InstallCoreServices();
    plx::InstallInterfaceServices(app);
    plx::PlxMainWindow window;
    QStringList const arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        std::string const path = arguments.at(1).toStdString();
        std::string error;
        if (!window.OpenDocument(path, &error))
            std::fprintf(stderr, "plenthorn: cannot open %s: %s\n", path.c_str(), error.c_str());
    }
    window.show();
    return QApplication::exec();
}
