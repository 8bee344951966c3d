// The recording audio and haptics devices of the headless host.
#include "HeadlessDevices.h"

namespace ringlet::headless {

// Stores the game's sound and haptic requests, stamped from the engine set on the device; without
// an engine the stamps stay 0. Clip handles count from 1, since the size is read after the push,
// and ClipName undoes that offset. Requests are stored before the callback runs, so a listener
// finds its entry already in the list.
int RecordingAudioDevice::LoadClip(const eng::AudioClipData& clip) {
    clips_.push_back(clip.name);
    return int(clips_.size());
}

void RecordingAudioDevice::Play(int clip, float volume) {
    SoundPlay play;
    play.clip = ClipName(clip);
    play.volume = volume;
    if (engine_) {
        play.frame = engine_->frameCount();
        play.time = engine_->time();
    }
    plays_.push_back(play);
    if (onPlay) onPlay(plays_.back());
}

std::string RecordingAudioDevice::ClipName(int handle) const {
    // Handles below 1 are ruled out first, so the cast to size_t never sees a negative number.
    if (handle < 1 || size_t(handle) > clips_.size()) return {};
    return clips_[size_t(handle) - 1];
}

void RecordingHaptics::Vibrate(int milliseconds) {
    HapticPulse pulse;
    pulse.milliseconds = milliseconds;
    if (engine_) {
        pulse.frame = engine_->frameCount();
        pulse.time = engine_->time();
    }
    pulses_.push_back(pulse);
    if (onPulse) onPulse(pulses_.back());
}

} // namespace ringlet::headless
