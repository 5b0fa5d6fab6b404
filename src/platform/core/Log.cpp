/*
 * Hands each logged line either to an installed sink or, when there is none, to standard error
 * with a time stamp and to syslog. One LogState, shared by the whole process, holds the current
 * sink, and its mutex guards the change of sink as well as the default output. A Capture works by
 * swapping in a sink of its own and putting the earlier one back when it ends.
 */
#include "platform/core/Log.h"

#include <syslog.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace plx::platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<Log::Sink const> sink;  // null: the default
    bool syslogOpen = false;
};

LogState& State() {
    static LogState* state = new LogState;  // never destroyed: threads may log while exiting
    return *state;
}

// Pads the digits with zeros up to `width`; a minus sign comes on top of that, so 7 at width 3
// gives "007" and -5 at width 2 gives "-05". The digits are found lowest first and copied out
// backwards.
void AppendNumber(std::string& out, long value, int width) {
    char digits[24];
    int count = 0;
    // Negating in unsigned arithmetic also works for the smallest long, whose positive counterpart
    // does not fit in a long.
    unsigned long rest = value < 0 ? 0UL - static_cast<unsigned long>(value) : value;
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0 && count < 24);
    if (value < 0) out += '-';
    for (int pad = count; pad < width; ++pad) out += '0';
    while (count > 0) out += digits[--count];
}

// "2026-12-12 13:02:35.123 Plenthorn[4711] " in local time; digits only, so no locale matters.
std::string Prefix() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    long millis = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    std::string out;
    AppendNumber(out, parts.tm_year + 1900L, 4);
    out += '-';
    AppendNumber(out, parts.tm_mon + 1L, 2);
    out += '-';
    AppendNumber(out, parts.tm_mday, 2);
    out += ' ';
    AppendNumber(out, parts.tm_hour, 2);
    out += ':';
    AppendNumber(out, parts.tm_min, 2);
    out += ':';
    AppendNumber(out, parts.tm_sec, 2);
    out += '.';
    AppendNumber(out, millis, 3);
    out += " Plenthorn[";
    AppendNumber(out, static_cast<long>(getpid()), 1);
    out += "] ";
    return out;
}

int SyslogPriority(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return LOG_DEBUG;
        case Log::Level::Info:
            return LOG_INFO;
        case Log::Level::Notice:
            return LOG_NOTICE;
        case Log::Level::Warning:
            return LOG_WARNING;
        case Log::Level::Error:
            return LOG_ERR;
    }
    return LOG_NOTICE;
}

void WriteToSystem(Log::Level level, std::string const& text) {
    std::string line = Prefix() + text + '\n';
    LogState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    if (!state.syslogOpen) {
        // openlog keeps the pointer it is given, so the name must stay alive afterwards, as a
        // literal does.
        openlog("Plenthorn", LOG_PID, LOG_USER);
        state.syslogOpen = true;
    }
    syslog(SyslogPriority(level), "%s", text.c_str());
}

}  // namespace

void Log::Write(std::string_view text) { Write(Level::Notice, text); }

// Copying the shared pointer keeps the sink alive through the call even if another thread replaces
// it meanwhile. The inner scope must end before the line is written, since WriteToSystem takes the
// same non-recursive mutex.
void Log::Write(Level level, std::string_view text) {
    std::shared_ptr<Sink const> sink;
    {
        LogState& state = State();
        std::lock_guard<std::mutex> guard(state.mutex);
        sink = state.sink;
    }
    std::string line(text);
    if (sink)
        (*sink)(level, line);
    else
        WriteToSystem(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
    auto replacement = sink ? std::make_shared<Sink const>(std::move(sink)) : nullptr;
    LogState& state = State();
    std::lock_guard<std::mutex> guard(state.mutex);
    std::shared_ptr<Sink const> previous = std::exchange(state.sink, std::move(replacement));
    return previous ? *previous : Sink();
}

Log::Capture::Capture() : store_(std::make_shared<Store>()) {
    // The sink holds the store, not the Capture: a thread that fetched the sink just before the
    // Capture ended may still append to the store afterwards.
    previous_ = SetSink([store = store_](Level, std::string const& text) {
        std::lock_guard<std::mutex> guard(store->mutex);
        store->lines.push_back(text);
    });
}

Log::Capture::~Capture() { SetSink(std::move(previous_)); }

std::vector<std::string> Log::Capture::Lines() const {
    std::lock_guard<std::mutex> guard(store_->mutex);
    return store_->lines;
}

bool Log::Capture::Contains(std::string_view text) const {
    std::lock_guard<std::mutex> guard(store_->mutex);
    for (std::string const& line : store_->lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Log::Capture::Clear() {
    std::lock_guard<std::mutex> guard(store_->mutex);
    store_->lines.clear();
}

}  // namespace plx::platform
