#pragma once

// The system log: lines for whoever looks into the program's trouble later.
//
// By default a line goes to standard error (with the time and the process) and to syslog (as
// "Plenthorn"). The text is always passed as an argument, never used as a format string, so any
// text may be logged as it is.
//
// Tests capture what is logged with `Log::Capture`; the application may install its own sink.
//
// Thread safety: every function may be called from any thread; lines are written whole, one at a
// time. A sink is called on the logging thread, outside the log's lock (it may log itself).

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plx::platform {

class Log {
public:
    enum class Level { Debug, Info, Notice, Warning, Error };
    using Sink = std::function<void(Level, std::string const& text)>;

    // Writes one line at level Notice.
    static void Write(std::string_view text);
    static void Write(Level level, std::string_view text);

    // Replaces where lines go (an empty sink restores standard error and syslog); answers the
    // sink that was in place before (empty for the default).
    static Sink SetSink(Sink sink);

    // While it exists, every line logged goes to it instead of the sink in place before, which
    // comes back when it is destroyed. Captures nest (the innermost gets the lines); destroy them
    // in the reverse order of making.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(Capture const&) = delete;
        Capture& operator=(Capture const&) = delete;

        std::vector<std::string> Lines() const;
        // Whether some line contains `text`.
        bool Contains(std::string_view text) const;
        void Clear();

    private:
        struct Store {
            mutable std::mutex mutex;
            std::vector<std::string> lines;
        };
        std::shared_ptr<Store> store_;
        Sink previous_;
    };
};

}  // namespace plx::platform
