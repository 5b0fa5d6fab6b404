// The one offscreen Qt application a benchmark program paints with, made on first use.
#pragma once

#include <cstdlib>
#include <string>

namespace plx::bench {

// App is QGuiApplication or QApplication. The application lives until the program ends;
// benchmarks never delete it, as Google Benchmark may run after main's locals are gone.
template <class App>
App& EnsureApplication(char const* programName) {
    static std::string name = programName;
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    static App* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new App(argc, argv);
    }();
    return *app;
}

}  // namespace plx::bench
