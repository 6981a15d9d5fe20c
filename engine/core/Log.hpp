#pragma once
// Logging at three levels. Every line goes to standard error and is kept in a capture buffer that
// the driver's `log` command and tests drain. Standard output is never written: it belongs to the driver.
#include <string>
#include <string_view>
#include <vector>

namespace hs {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Lines written since the last Drain (at most a bounded number are kept; older ones are dropped first).
std::vector<LogLine> Drain();
// Lines kept now, without draining.
const std::vector<LogLine>& Captured();
// Whether lines are echoed to standard error (tests turn it off to keep their output readable).
void SetEcho(bool echo);
void Reset();

const char* LevelName(LogLevel level);
}  // namespace Log

}  // namespace hs
