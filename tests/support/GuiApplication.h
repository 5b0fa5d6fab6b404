#pragma once

// One QGuiApplication for a whole test program that paints or measures text (Qt wants one before
// any font or painter is made). The tests run with QT_QPA_PLATFORM=offscreen; it is set here too
// when the environment has none, so a test program started by hand needs no display. The
// application is destroyed when the tests have run, so Qt can let go of what it holds (the font
// database among it), and before the program exits: Qt's own process-wide lists, which it touches
// on the way out (the input devices that events name), are gone by then.
//
// A program has one application. One whose tests make widgets includes WidgetApplication.h,
// which makes that application a QApplication whichever test asks for it first.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace plx::test {

namespace detail {
// Makes the program's application; set by WidgetApplication.h before main runs.
inline QGuiApplication* (*makeApplication)(int& argc, char** argv) = nullptr;

class ApplicationRelease final : public ::testing::Environment {
public:
    explicit ApplicationRelease(std::unique_ptr<QGuiApplication>& app) : app_(app) {}
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication>& app_;
};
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
            ::testing::AddGlobalTestEnvironment(new detail::ApplicationRelease(app));
        }
        std::unique_ptr<QGuiApplication> app;
    };
    static Made made;
    return *made.app;
}

}  // namespace plx::test
