// The logger and its default sink.
#include "Log.h"

#include <cstdio>

#include "NumberText.h"

namespace eng {
namespace {
// Built on first use, so a line logged while other static objects are still being set up finds a
// sink object to ask.
LogSink& CurrentSink() {
    static LogSink sink;
    return sink;
}
void Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    if (auto& sink = CurrentSink()) {
        sink(line);
    } else {
        if (level == LogLevel::Error) std::fputs("error: ", stderr);
        std::fwrite(line.text.data(), 1, line.text.size(), stderr);
        std::fputc('\n', stderr);
    }
}
} // namespace

std::string FloatText(float v) {
    return GeneralText(v, 7);
}

void Logger::SetSink(LogSink sink) {
    CurrentSink() = std::move(sink);
}
void Logger::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Logger::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Logger::Ad(std::string_view text) {
    std::string marked = "<b><color=green>";
    marked.append(text);
    marked.append("</color></b>");
    Write(LogLevel::Info, marked);
}

// Copies the sink in use, then puts itself in front of it. The new sink holds this, so recorders
// must go away in the reverse order of their making. If no sink was installed, lines are only
// recorded and do not reach stderr.
LogRecorder::LogRecorder() : previous_(CurrentSink()) {
    CurrentSink() = [this](const LogLine& line) {
        lines_.push_back(line);
        if (previous_) previous_(line);
    };
}
LogRecorder::~LogRecorder() {
    CurrentSink() = previous_;
}

bool LogRecorder::Contains(std::string_view text) const {
    return Count(text) > 0;
}
// Counts lines whose whole text equals the given one; a part of a line does not match.
int LogRecorder::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}

} // namespace eng
