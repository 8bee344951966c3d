// The headless host's devices: audio and haptics that record what the game asked of them, so
// scripts and tests can read every sound played and every pulse given, with its frame and time.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/Engine.h"

namespace ringlet::headless {

struct SoundPlay {
    std::string clip;
    std::uint64_t frame = 0;
    double time = 0; // game seconds
    float volume = 1;
};

// Keeps every clip loaded and every play; makes no sound.
class RecordingAudioDevice final : public eng::AudioDevice {
  public:
    explicit RecordingAudioDevice(const eng::Engine* engine = nullptr) : engine_(engine) {}
    void SetEngine(const eng::Engine* engine) { engine_ = engine; }

    int LoadClip(const eng::AudioClipData& clip) override;
    void Play(int clip, float volume) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool wantsSamples() const override { return false; }

    bool paused() const { return paused_; }
    const std::vector<SoundPlay>& plays() const { return plays_; }
    // The name a handle was loaded under; empty for a handle never given out.
    std::string ClipName(int handle) const;
    std::function<void(const SoundPlay&)> onPlay;

  private:
    const eng::Engine* engine_;
    std::vector<std::string> clips_; // handle - 1
    std::vector<SoundPlay> plays_;
    bool paused_ = false;
};

struct HapticPulse {
    int milliseconds = 0;
    std::uint64_t frame = 0;
    double time = 0; // game seconds
};

class RecordingHaptics final : public eng::HapticsDevice {
  public:
    explicit RecordingHaptics(const eng::Engine* engine = nullptr) : engine_(engine) {}
    void SetEngine(const eng::Engine* engine) { engine_ = engine; }
    void Vibrate(int milliseconds) override;
    const std::vector<HapticPulse>& pulses() const { return pulses_; }
    std::function<void(const HapticPulse&)> onPulse;

  private:
    const eng::Engine* engine_;
    std::vector<HapticPulse> pulses_;
};

} // namespace ringlet::headless
