#pragma once

// What the fuzz targets that measure, lay out or paint with the interface library share: one
// start-up in LLVMFuzzerInitialize and the leak check's one exception.

#include <stdlib.h>

#include <string>

#include "FuzzSettings.h"
#include "FuzzWorld.h"
#include "platform/core/Log.h"

// Fontconfig keeps what it finds for each font name it is asked for, for the life of the
// process; the leak check would take that for a leak of the first input naming a new font.
extern "C" char const* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace plx::fuzz {

// Quiet log, temporary folders, the program's wiring, the offscreen platform, and the Qt
// application (QGuiApplication, or QApplication where widgets are made), kept for the whole run.
template <class Application>
void StartInterface(int* argc, char*** argv) {
    platform::Log::SetSink([](platform::Log::Level, std::string const&) {});
    UseTemporaryFolders();
    UseCoreServices();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new Application(*argc, *argv);  // never deleted: fonts and widgets live until exit
}

// StartInterface, then the target's world made (TheWorld). Answers what LLVMFuzzerInitialize
// answers.
template <class Application, class World>
int StartInterfaceWith(int* argc, char*** argv) {
    StartInterface<Application>(argc, argv);
    TheWorld<World>();
    return 0;
}

}  // namespace plx::fuzz
