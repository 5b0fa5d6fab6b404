#pragma once

// One QApplication for a test program that makes widgets, made as GuiApplication makes its
// QGuiApplication (offscreen, destroyed at exit). Including this header makes GuiApplication()
// answer the same QApplication, so the program's tests that only paint may keep calling it.

#include <QApplication>

#include <cstdlib>

#include "support/GuiApplication.h"

namespace plx::test {

namespace detail {
inline QGuiApplication* MakeWidgetApplication(int& argc, char** argv) {
    return new QApplication(argc, argv);
}
// Runs before main in every program that includes this header.
inline bool const widgetApplicationChosen = (makeApplication = &MakeWidgetApplication, true);
}  // namespace detail

inline QApplication& WidgetApplication() {
    // Reading the choice keeps the compiler from leaving it out.
    auto* app =
        detail::widgetApplicationChosen ? qobject_cast<QApplication*>(&GuiApplication()) : nullptr;
    // Null only when a plain QGuiApplication was made before the choice took effect.
    if (!app) std::abort();
    return *app;
}

}  // namespace plx::test
