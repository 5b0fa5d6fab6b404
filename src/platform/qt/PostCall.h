#pragma once

// Runs a call from Qt's event loop: after the event being handled now, in the order calls were
// posted, and not at all when `context` is destroyed first. Posted as an event of our own rather
// than through Qt's queued functor calls, whose zero-argument form reads its argument array from a
// misaligned address (which the undefined-behaviour sanitizer stops the program for).
//
// Main thread only; `context` lives on the main thread.

#include <functional>

class QObject;

namespace plx::platform {

void PostCall(QObject& context, std::function<void()> call);

}  // namespace plx::platform
