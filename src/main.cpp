#include <QApplication>

#include "app/PlxMainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenthorn"));
    plx::PlxMainWindow window;
    window.show();
    return QApplication::exec();
}
