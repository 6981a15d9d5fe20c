/*
 * Writes log lines to standard error and keeps them in one process-wide state that all the
 * functions here share. Drain and Reset both empty the buffer, and neither touches the echo
 * setting.
 */
#include "engine/core/Log.hpp"

#include <cstdio>

namespace hs {
namespace {

constexpr size_t kMaxCaptured = 10000;

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so logging already works while other static objects are being
    // initialised.
    static LogState state;
    return state;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (state.echo) {
        // The length is passed explicitly because a string_view need not end in a zero byte.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    // At the cap the oldest line makes room for the new one.
    if (state.lines.size() >= kMaxCaptured) state.lines.erase(state.lines.begin());
    state.lines.push_back(LogLine{level, std::string(text)});
}

void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

std::vector<LogLine> Drain() {
    std::vector<LogLine> out;
    // Swapping hands over the lines without copying them and leaves the buffer empty.
    out.swap(State().lines);
    return out;
}

const std::vector<LogLine>& Captured() {
    return State().lines;
}

void SetEcho(bool echo) {
    State().echo = echo;
}

void Reset() {
    State().lines.clear();
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace Log
}  // namespace hs
