// The one logger: information, error and ad lines, sent to a sink the host chooses.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The sink sees every line as it is written. Hosts install one; tests may install a
// recorder. With no sink installed lines go to stderr.
using LogSink = std::function<void(const LogLine&)>;

class Logger {
  public:
    static void SetSink(LogSink sink);
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    // Ad lines are information lines in the game's mark-up.
    static void Ad(std::string_view text);
};

// A float as log lines show it: its shortest usual decimal form, up to seven significant
// digits and no trailing zeros (1080, 137.5).
std::string FloatText(float v);

// Keeps every line written while it lives; for tests.
class LogRecorder {
  public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    LogSink previous_;
};

} // namespace eng
