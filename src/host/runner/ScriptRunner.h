// The script runner: reads a script (docs/scripting.md), checks every line, then drives the
// headless host's engine through the real input path, one command at a time, printing the
// transcript and the log. Expectations make a script a test: the run's status is 0 only when
// every command ran and every expectation held.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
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

    struct Outcome {
        enum class Kind { Ok, ExpectationFailed, Failed } kind = Kind::Ok;
        std::string message;
    };
    using Action = std::function<Outcome()>;
    // One line being checked: its words, and where the reason of a refusal goes.
    struct Args {
        const ScriptLine& line;
        std::string& error;
        const std::string& cmd;
        size_t argc;
        const std::string& arg(size_t i) const { return line.words[i + 1].text; }
        Action Fail(std::string why) const {
            error = std::move(why);
            return {};
        }
    };
    // One command of the language (the table is in ScriptRunner.cpp).
    struct Command {
        std::string_view name;
        std::string_view arguments; // as the help writes them
        std::string_view help;      // one line
        Action (ScriptRunner::*compile)(const Args&);
    };
    static std::span<const Command> Commands();
    static const Command* FindCommand(std::string_view name);
    // Every command, the runner's and the game layers', with its arguments and help line.
    static std::string Help(const ScriptHooks& hooks);

    int failedExpectations() const { return failedExpectations_; }
    int expectations() const { return expectations_; }

    // ScriptContext
    eng::Engine& engine() override { return host_.engine(); }
    void Print(std::string_view text) override { host_.Print(text); }
    bool RunFrames(int n, std::string& error) override;
    const std::string& scriptFolder() const override { return folder_; }

    // Real seconds of frames a `wait` may run while game time stands still before it fails.
    double stalledWaitLimit = 10;

    // What an expectation compares with: a value, or another state path.
    struct Operand {
        nlohmann::json value;
        std::string path; // non-empty: the value is read from the state at this path
    };

  private:
    static const Command kCommands[];

    // `expect PATH OP ...`: the operator (== != < <= > >= within between) and what it takes.
    struct Comparison {
        std::string op;
        double tolerance = 0; // within
        std::vector<Operand> operands;
    };
    Outcome Compare(const std::string& path, const Comparison& c);
    // Where a tap or pointer command goes: pole I (found when it runs) or a screen point.
    struct Target {
        int pole = -1;
        eng::Vec2 point;
    };
    static std::optional<Target> ParseTarget(const Args& a, size_t& at);
    std::optional<eng::Vec2> Locate(const Target& t, std::string& why);

    // Checks one line and binds it to what it does; an empty action with the reason on error.
    Action Compile(const ScriptLine& line, std::string& error);
    // One per command of the table.
    Action CompileLoad(const Args& a);
    Action CompileLoadLevel(const Args& a);
    Action CompileTap(const Args& a);
    Action CompileTaps(const Args& a);
    Action CompilePointer(const Args& a);
    Action CompilePress(const Args& a);
    Action CompileTouches(const Args& a);
    Action CompileScreen(const Args& a);
    Action CompileWait(const Args& a);
    Action CompileWaitFrames(const Args& a);
    Action CompileWaitForLog(const Args& a);
    Action CompileTimeScale(const Args& a);
    Action CompileSeed(const Args& a);
    Action CompileClock(const Args& a);
    Action CompilePref(const Args& a);
    Action CompileApp(const Args& a);
    Action CompileNetwork(const Args& a);
    Action CompileDump(const Args& a);
    Action CompileTrace(const Args& a);
    Action CompileEcho(const Args& a);
    Action CompileMark(const Args& a);
    Action CompileExpect(const Args& a);
    Action CompileExpectLog(const Args& a);
    Action CompileExpectLogCount(const Args& a);
    Action CompileExpectPulses(const Args& a);
    Action CompileExpectSound(const Args& a);
    Action CompileHook(const Args& a);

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
