#pragma once

// One QGuiApplication for a whole test program that paints or measures text (Qt wants one before
// any font or painter is made). The tests run with QT_QPA_PLATFORM=offscreen; it is set here too
// when the environment has none, so a test program started by hand needs no display.

#include <QGuiApplication>

#include <cstdlib>

namespace plx::testing {

inline QGuiApplication& GuiApplication() {
    static int argc = 1;
    static char name[] = "plx_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

}  // namespace plx::testing
