#include "app/PlxMainWindow.h"

#include "PlxBuildConfig.h"

namespace plx {

PlxMainWindow::PlxMainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Plenthorn " PLX_VERSION_STRING));
    resize(800, 600);
}

}  // namespace plx
