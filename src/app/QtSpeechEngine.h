#pragma once

// The speech engine of this system: Qt's text-to-speech over the desktop's speech service
// (speech-dispatcher, through Qt's speechd plugin). The synthesizer is made on first use, so a
// program that never speaks never starts the service; a voice's identifier is its name. A build
// without Qt's text-to-speech has no engine: Speak then logs once and speaks nothing.
//
// Thread safety: main thread only, as Speak uses it; Qt's state changes arrive there too.

#include <memory>

#include "action/SpeechEngine.h"

namespace plx {

// Null when this build has no text-to-speech.
std::unique_ptr<SpeechEngine> MakeQtSpeechEngine();

}  // namespace plx
