// Sound in the browser straight through Web Audio: one context, a buffer per clip, a node per play.
#pragma once
#include "platform/AudioDevice.h"

namespace eng {

class WebAudioDevice : public AudioDevice {
  public:
    // Makes the page's audio context (suspended until the player's first touch on a phone: the
    // page resumes it). With none (no Web Audio, a browser that refuses), logs one error line and
    // the device stays silent: every call below then does nothing.
    explicit WebAudioDevice(int voices = 12);
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    int LoadClip(const AudioClipData& clip) override;
    // One-shot: at most `voices` sound at once; a play past that ends the one started longest ago.
    void Play(int clip, float volume) override;
    // Holds every sounding voice where it is (and voices started while paused at their start)
    // until resumed.
    void SetPaused(bool paused) override;

    bool IsOpen() const { return open_; }
    bool IsPaused() const { return paused_; }
    // Voices sounding now (playing or held by the pause).
    int ActiveVoices() const;

  private:
    bool open_ = false;
    int clips_ = 0; // handles given out: 1..clips_
    bool paused_ = false;
};

} // namespace eng
