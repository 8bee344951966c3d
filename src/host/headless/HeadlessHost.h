// The headless host: an engine stepped a fixed 1/120 s per frame, with recording audio and
// haptics, a hand-set wall clock, a preference store (in memory unless a file is named), a
// seedable random source, and a log sink that prints every line with its frame and game time:
//   [   42 t=0.350] clicked
//   [   42 t=0.350] ERROR Stack is empty!
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessDevices.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/WallClock.h"

namespace ringlet::headless {

struct HostLogLine {
    eng::LogLevel level = eng::LogLevel::Info;
    std::string text;
    std::uint64_t frame = 0;
    double time = 0; // game seconds
};

// "[   42 t=0.350] text", with "ERROR " before the text of an error line.
std::string FormatLogLine(const HostLogLine& line);
std::string FormatSound(const SoundPlay& play);
std::string FormatPulse(const HapticPulse& pulse);

struct HeadlessOptions {
    // Seeds the random source; without it the engine's own fixed seed stays.
    std::optional<std::uint64_t> seed;
    // A preference file; without it the store lives in memory, so every run starts empty.
    std::optional<std::string> prefsFile;
    // Where the wall clock starts; it then runs on with real time (1/120 s a frame).
    eng::DateTime clockStart{2026, 1, 1, 12, 0, 0};
    // Also print the sounds played and the haptic pulses given.
    bool trace = false;
    // Where the transcript goes, one line per call; stdout when empty.
    std::function<void(std::string_view)> print;
    // False: the game's log is kept (log()) but not written out, nor formatted for it, as
    // for a run whose report is its own.
    bool printLog = true;
    // Installs the build's scene list into a new engine (at start and at every relaunch).
    std::function<void(eng::Engine&)> installScenes;
};

class HeadlessHost {
  public:
    static constexpr int kFramesPerSecond = 120;
    static constexpr double kStep = 1.0 / kFramesPerSecond;

    explicit HeadlessHost(HeadlessOptions options = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    eng::Engine& engine() { return *engine_; }
    // One frame of the fixed step; the wall clock runs on with it unless stopped.
    void Frame();
    // The app is closed (the game is told it quits, the preferences are flushed) and started
    // again: a new engine with the same preference storage, clock, devices and log. Without
    // tellQuit the game is not told again (it was, when the app quit).
    void Relaunch(bool tellQuit = true);

    RecordingAudioDevice& audio() { return audio_; }
    RecordingHaptics& haptics() { return haptics_; }
    eng::ManualWallClock& clock() { return clock_; }
    bool clockRuns = true;
    eng::PreferenceStore& prefs() { return *prefs_; }
    // The storage behind the preferences when they are kept in memory (no --prefs file), else null.
    eng::MemoryPreferenceBackend::Storage* memoryPrefs() {
        return options_.prefsFile ? nullptr : memoryPrefs_.get();
    }
    const std::vector<HostLogLine>& log() const { return log_; }

    void SetTrace(bool on) { trace_ = on; }
    bool trace() const { return trace_; }
    void Print(std::string_view text) const;

  private:
    void StartEngine();
    void StopEngine();
    std::unique_ptr<eng::PreferenceBackend> MakeBackend() const;

    HeadlessOptions options_;
    bool trace_ = false;
    eng::ManualWallClock clock_;
    std::int64_t clockFrames_ = 0, clockTicksGiven_ = 0; // frames the clock ran on, and its ticks
    std::shared_ptr<eng::MemoryPreferenceBackend::Storage> memoryPrefs_;
    std::unique_ptr<eng::PreferenceStore> prefs_;
    RecordingAudioDevice audio_;
    RecordingHaptics haptics_;
    std::vector<HostLogLine> log_;
    std::uint64_t lastFrame_ = 0;
    double lastTime_ = 0;
    // Last, so it goes first: objects that go with it may still log and use the store.
    std::unique_ptr<eng::Engine> engine_;
};

} // namespace ringlet::headless
