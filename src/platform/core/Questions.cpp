#include "platform/core/Questions.h"

#include "platform/core/MainQueue.h"

namespace plx::platform {

namespace {
// How many StNoQuestions scopes the thread holds.
thread_local int tNoQuestions = 0;
}  // namespace

StNoQuestions::StNoQuestions() { ++tNoQuestions; }
StNoQuestions::~StNoQuestions() { --tNoQuestions; }

bool MayAskUser() { return IsMainThread() && tNoQuestions == 0; }

}  // namespace plx::platform
