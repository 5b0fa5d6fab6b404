#pragma once

// An action language for tests: every action text compiles to an action that, when applied,
// appends one line to a log: the text, "@" and the note's name, and " on " with the adornment's
// name when the evaluation names one. The empty text and "bad" compile to nothing. While an object
// of this class lives, values compile through it; its destructor uninstalls it.
//
// Compiled actions live as long as the values that hold them, so they write into one log shared
// by the process: Clear() it at the start of a test.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "action/Action.h"
#include "action/MatchList.h"
#include "model/Node.h"

namespace plx::test {

class RecordingActionLanguage {
public:
    RecordingActionLanguage() {
        Clear();
        Action::InstallLanguage(
            [](std::string const& text) -> std::unique_ptr<Action> {
                return text.empty() || text == "bad" ? nullptr : std::make_unique<Recorded>(text);
            },
            nullptr);
    }
    ~RecordingActionLanguage() { Action::InstallLanguage(nullptr, nullptr); }
    RecordingActionLanguage(RecordingActionLanguage const&) = delete;
    RecordingActionLanguage& operator=(RecordingActionLanguage const&) = delete;

    static std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> hold(Mutex());
        return Log();
    }
    static void Clear() {
        std::lock_guard<std::mutex> hold(Mutex());
        Log().clear();
    }

private:
    class Recorded : public Action {
    public:
        explicit Recorded(std::string text) : text_(std::move(text)) {}
        void Apply(Node* note, MatchList& matches) override {
            std::string line = text_ + "@" + (note ? note->Name() : std::string("null"));
            if (Node* adornment = matches.CurrentAdornment()) line += " on " + adornment->Name();
            std::lock_guard<std::mutex> hold(Mutex());
            Log().push_back(line);
        }

    private:
        std::string text_;
    };

    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
};

}  // namespace plx::test
