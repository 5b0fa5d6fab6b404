/*
 * Checks the title and the empty centre of a main window shown without a document.
 */
#include "app/PlxMainWindow.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace plx {
namespace {

TEST(PlxMainWindowTest, OpensEmptyWindowTitledWithVersion) {
    // QApplication refers to argc and argv throughout its life.
    int argc = 1;
    char name[] = "plx_app_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    PlxMainWindow window;
    window.show();
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Plenthorn ")));
    EXPECT_EQ(window.centralWidget(), nullptr);
}

}  // namespace
}  // namespace plx
