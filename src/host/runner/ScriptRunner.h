// The script runner: reads a script (docs/scripting.md), checks every line, then drives the
// headless host's engine through the real input path, one command at a time, printing the
// transcript and the log. Expectations make a script a test: the run's status is 0 only when
// every command ran and every expectation held.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScriptHooks.h"
#include "ScriptParser.h"
#include "host/headless/HeadlessHost.h"

namespace ringlet::script {

// Bounds of what a script may say: no script needs more, and past them numbers stop meaning
// anything (a float screen of 1e300 pixels is infinite).
inline constexpr size_t kMaxScriptBytes = 16u << 20;
inline constexpr double kMaxTimeScale = 100;
inline constexpr double kMaxScreenSide = 16384;

// Exit statuses of a run.
enum RunStatus : int { kPassed = 0, kFailed = 1, kUnreadable = 2 };

class ScriptRunner final : public ScriptContext {
  public:
    ScriptRunner(headless::HeadlessHost& host, const ScriptHooks& hooks);

    // `name` labels messages ("levels/win.script:12: ..."); relative paths in the script are
    // taken from `folder`.
    RunStatus Run(std::string_view text, const std::string& name, const std::string& folder);
    RunStatus RunFile(const std::string& path);

    // The state the dump prints: the host's values, then what the game's hooks add.
    nlohmann::json State();
    int failedExpectations() const { return failedExpectations_; }
    int expectations() const { return expectations_; }

    // ScriptContext
    eng::Engine& engine() override { return host_.engine(); }
    void Print(std::string_view text) override { host_.Print(text); }
    bool RunFrames(int n, std::string& error) override;
    const std::string& scriptFolder() const override { return folder_; }

    // Real seconds of frames a `wait` may run while game time stands still before it fails.
    double stalledWaitLimit = 10;

  private:
    struct Outcome {
        enum class Kind { Ok, ExpectationFailed, Failed } kind = Kind::Ok;
        std::string message;
    };
    using Action = std::function<Outcome()>;

    // Checks one line and binds it to what it does; an empty action with the reason on error.
    Action Compile(const ScriptLine& line, std::string& error);
    Action CompileExpectation(const ScriptLine& line, std::string& error);
    Action CompileSetting(const ScriptLine& line, std::string& error);
    bool Step(std::string& error);
    Outcome Tap(eng::Vec2 at);
    Outcome Press(const std::string& name);
    Outcome WaitGame(double seconds);
    Outcome WaitForLog(const std::string& text, double maxSeconds);
    Outcome Expected(bool held, std::string message);
    std::string SinceWhat(int line) const;
    std::string LogSinceCursor() const;
    std::string ResolvePath(const std::string& path) const;

    headless::HeadlessHost& host_;
    const ScriptHooks& hooks_;
    std::string name_, folder_;
    int currentLine_ = 0;
    bool quit_ = false;
    int touches_ = 0; // 0: the engine's own count for a single pointer
    // Where the next log, sound and pulse expectation starts looking, and the script line
    // that last moved each.
    size_t logCursor_ = 0, soundCursor_ = 0, pulseCursor_ = 0;
    int logCursorLine_ = 0, soundCursorLine_ = 0, pulseCursorLine_ = 0;
    int expectations_ = 0, failedExpectations_ = 0;
};

} // namespace ringlet::script
