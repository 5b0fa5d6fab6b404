#pragma once

// One QGuiApplication for a whole test program that paints or measures text (Qt wants one before
// any font or painter is made). The tests run with QT_QPA_PLATFORM=offscreen; it is set here too
// when the environment has none, so a test program started by hand needs no display. The
// application is destroyed at exit, after whatever was made once it existed, so Qt can let go of
// what it holds (the font database among it).

#include <QGuiApplication>

#include <cstdlib>

namespace plx::testing {

inline QGuiApplication& GuiApplication() {
    static int argc = 1;
    static char name[] = "plx_tests";
    static char* argv[] = {name, nullptr};
    struct Offscreen {
        Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
    };
    struct Application : Offscreen {
        QGuiApplication app{argc, argv};
    };
    static Application made;
    return made.app;
}

}  // namespace plx::testing
