// What the engine asks of a sound back end: clips in memory, one-shot plays, a global pause.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct AudioClipData {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples; // mono
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Returns a handle > 0, or 0 when the clip could not be loaded.
    virtual int LoadClip(const AudioClipData& clip) = 0;
    virtual void Play(int clip, float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    // False for a device that plays nothing and keeps only a clip's name: a clip made on demand
    // is then loaded without its samples being made.
    virtual bool wantsSamples() const { return true; }
};

} // namespace eng
