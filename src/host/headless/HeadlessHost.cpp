// The headless host: fixed-step frames, recording devices, the hand-set clock and the log sink.
#include "HeadlessHost.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "platform/HostDevices.h"
#include "platform/PlayerPrefs.h"

namespace ringlet::headless {

namespace {
// Steps an engine in fixed frames and turns log lines, sounds and pulses into stamped text. The
// constructor connects the recording devices and the log sink first, then StartEngine builds the
// store and the engine on it. Frame steps the engine and moves the wall clock after it. Relaunch
// takes down the engine, then the store, and calls StartEngine again, so the devices, clock, log
// and in-memory storage carry over.
std::string Stamp(std::uint64_t frame, double time) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "[%5" PRIu64 " t=%.3f] ", frame, time);
    return buf;
}
} // namespace

std::string FormatLogLine(const HostLogLine& line) {
    return Stamp(line.frame, line.time) + (line.level == eng::LogLevel::Error ? "ERROR " : "") + line.text;
}

std::string FormatSound(const SoundPlay& play) {
    char vol[32];
    std::snprintf(vol, sizeof vol, "%.2f", double(play.volume));
    return Stamp(play.frame, play.time) + "(sound) " + play.clip + " volume " + vol;
}

std::string FormatPulse(const HapticPulse& pulse) {
    return Stamp(pulse.frame, pulse.time) + "(pulse) " + std::to_string(pulse.milliseconds) + " ms";
}

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)), trace_(options_.trace), clock_(options_.clockStart),
      memoryPrefs_(std::make_shared<eng::MemoryPreferenceBackend::Storage>()) {
    audio_.onPlay = [this](const SoundPlay& p) {
        if (trace_) Print(FormatSound(p));
    };
    haptics_.onPulse = [this](const HapticPulse& p) {
        if (trace_) Print(FormatPulse(p));
    };
    eng::Logger::SetSink([this](const eng::LogLine& line) {
        HostLogLine l{line.level, line.text, lastFrame_, lastTime_};
        if (engine_) {
            l.frame = engine_->frameCount();
            l.time = engine_->time();
        }
        log_.push_back(l);
        if (options_.printLog) Print(FormatLogLine(log_.back()));
    });
    StartEngine();
}

HeadlessHost::~HeadlessHost() {
    StopEngine();
    // The shared current store is cleared before the store itself goes, so nothing can reach it
    // through PlayerPrefs afterwards. The sink captures this object and is removed last, since the
    // teardown above may still log.
    eng::PlayerPrefs::Use(nullptr);
    prefs_.reset();
    eng::Logger::SetSink({});
}

std::unique_ptr<eng::PreferenceBackend> HeadlessHost::MakeBackend() const {
    if (options_.prefsFile) return std::make_unique<eng::PreferenceFileBackend>(*options_.prefsFile);
    return std::make_unique<eng::MemoryPreferenceBackend>(memoryPrefs_);
}

void HeadlessHost::StartEngine() {
    // The store loads before the engine exists, so a damaged file's error line has frame 0.
    prefs_ = std::make_unique<eng::PreferenceStore>(MakeBackend());
    engine_ = eng::MakeEngine({&audio_, &haptics_, &clock_, prefs_.get(), options_.seed, std::nullopt});
    eng::Engine& e = *engine_;
    audio_.SetEngine(&e);
    haptics_.SetEngine(&e);
    if (options_.installScenes) options_.installScenes(e);
}

void HeadlessHost::Frame() {
    engine_->Frame(kStep);
    if (clockRuns) {
        // Whole ticks from a count of frames, so 120 frames are exactly one second.
        ++clockFrames_;
        // The clock gets the difference between two rounded totals, not a rounded share per frame,
        // so the remainder of the division does not add up. At frame 120 the total due is
        // TicksPerSecond itself.
        const std::int64_t due = clockFrames_ * eng::DateTime::TicksPerSecond / kFramesPerSecond;
        clock_.AdvanceTicks(due - clockTicksGiven_);
        clockTicksGiven_ = due;
    }
}

void HeadlessHost::StopEngine() {
    // Lines written while the objects go keep the stamp of the last frame.
    lastFrame_ = engine_->frameCount();
    lastTime_ = engine_->time();
    // reset() empties engine_ before it runs the engine's destructor, so the sink finds no engine
    // during the teardown and uses the two values kept above.
    engine_.reset();
}

void HeadlessHost::Relaunch(bool tellQuit) {
    if (tellQuit) engine_->Quit();
    StopEngine();
    eng::PlayerPrefs::Use(nullptr);
    prefs_.reset();
    StartEngine();
}

void HeadlessHost::Print(std::string_view text) const {
    if (options_.print) {
        options_.print(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

} // namespace ringlet::headless
