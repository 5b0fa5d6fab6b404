#pragma once

// One QGuiApplication for a whole test program that paints or measures text (Qt wants one before
// any font or painter is made). The tests run with QT_QPA_PLATFORM=offscreen; it is set here too
// when the environment has none, so a test program started by hand needs no display. The
// application is destroyed at exit, after whatever was made once it existed, so Qt can let go of
// what it holds (the font database among it).
//
// A program has one application. One whose tests make widgets includes WidgetApplication.h,
// which makes that application a QApplication whichever test asks for it first.

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace plx::test {

namespace detail {
// Makes the program's application; set by WidgetApplication.h before main runs.
inline QGuiApplication* (*makeApplication)(int& argc, char** argv) = nullptr;
}  // namespace detail

inline QGuiApplication& GuiApplication() {
    static int argc = 1;
    static char name[] = "plx_tests";
    static char* argv[] = {name, nullptr};
    struct Made {
        Made() {
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            app.reset(detail::makeApplication ? detail::makeApplication(argc, argv)
                                              : new QGuiApplication(argc, argv));
        }
        std::unique_ptr<QGuiApplication> app;
    };
    static Made made;
    return *made.app;
}

}  // namespace plx::test
