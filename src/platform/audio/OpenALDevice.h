// Sound through OpenAL (OpenAL Soft natively, the browser's Web Audio under emscripten).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/AudioDevice.h"

namespace eng {

class OpenALDevice : public AudioDevice {
  public:
    // Opens the default device. With none (no sound card, a browser that refuses), logs one
    // error line and the device stays silent: every call below then does nothing.
    explicit OpenALDevice(int voices = 12);
    ~OpenALDevice() override;
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    int LoadClip(const AudioClipData& clip) override;
    // One-shot: takes a free voice, or the one that started longest ago when all are busy.
    void Play(int clip, float volume) override;
    // Pauses every sounding voice (and voices started while paused) until resumed.
    void SetPaused(bool paused) override;

    bool IsOpen() const { return context_ != nullptr; }
    bool IsPaused() const { return paused_; }
    // Voices sounding now (playing or held by the pause).
    int ActiveVoices() const;

  private:
    void* device_ = nullptr;        // ALCdevice*
    void* context_ = nullptr;       // ALCcontext*
    std::vector<uint32_t> buffers_; // index = handle - 1
    std::vector<uint32_t> sources_;
    std::vector<uint64_t> startedAt_; // play order per voice, to steal the oldest
    uint64_t playCount_ = 0;
    bool paused_ = false;
};

} // namespace eng
