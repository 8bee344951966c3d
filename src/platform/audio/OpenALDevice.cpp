// Sound through OpenAL (OpenAL Soft natively, the browser's Web Audio under emscripten).
#include "platform/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/Log.h"

namespace eng {

// Plays short mono clips through a fixed pool of OpenAL sources made when the device opens.
// LoadClip copies samples into a buffer and returns a handle, which Play attaches to a free or
// stolen source. The members are set only once both device and context exist, so a null context_
// is what later calls test to stay silent. If just the sources fail, the context stays open with
// an empty pool: clips still load, but Play returns at once.
OpenALDevice::OpenALDevice(int voices) {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        Logger::Error("OpenAL: no audio device could be opened; sound is off");
        return;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        Logger::Error("OpenAL: no audio context could be created; sound is off");
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return;
    }
    device_ = dev;
    context_ = ctx;
    sources_.resize(static_cast<size_t>(std::max(1, voices)));
    alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    if (alGetError() != AL_NO_ERROR) {
        Logger::Error("OpenAL: no sound voices could be made; sound is off");
        sources_.clear();
    }
    // Sized after the possible clear above, so it has one entry per source, as the index
    // arithmetic in Play requires.
    startedAt_.assign(sources_.size(), 0);
}

// Teardown runs in reverse order of dependency. Sources go before buffers, because OpenAL refuses
// to delete a buffer still attached to a source, and the context is released before it is
// destroyed and its device closed.
OpenALDevice::~OpenALDevice() {
    if (!context_) return;
    if (!sources_.empty()) {
        for (ALuint s : sources_)
            alSourceStop(s);
        alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    }
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Returns 0 for no clip, otherwise a handle starting at 1.
int OpenALDevice::LoadClip(const AudioClipData& clip) {
    if (!context_ || clip.samples.empty() || clip.sampleRate <= 0) return 0;
    ALuint buf = 0;
    // Clears any error left by an earlier call, so the check below reports only on this clip.
    alGetError();
    alGenBuffers(1, &buf);
    alBufferData(buf, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buf);
        Logger::Error("OpenAL: the clip " + clip.name + " could not be loaded");
        return 0;
    }
    buffers_.push_back(buf);
    // The handle is the count after the push, so buffers_ must only grow: removing an entry would
    // shift the handles already given out.
    return static_cast<int>(buffers_.size());
}

void OpenALDevice::Play(int clip, float volume) {
    if (!context_ || sources_.empty() || clip <= 0 || clip > static_cast<int>(buffers_.size())) return;
    size_t pick = 0;
    bool found = false;
    for (size_t i = 0; i < sources_.size() && !found; ++i) {
        ALint state = 0;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
        // A paused source counts as busy, otherwise a sound started during a pause could replace
        // one waiting to resume.
        if (state != AL_PLAYING && state != AL_PAUSED) {
            pick = i;
            found = true;
        }
    }
    // The lowest play number is the oldest start: with 7, 5 and 9 the second voice is taken.
    if (!found)
        pick =
            static_cast<size_t>(std::min_element(startedAt_.begin(), startedAt_.end()) - startedAt_.begin());
    ALuint s = sources_[pick];
    // A source's buffer cannot be changed while it is playing or paused, so a stolen voice must be
    // stopped first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<size_t>(clip - 1)]));
    alSourcef(s, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcePlay(s);
    // Held by the pause like the rest; it sounds once the pause ends.
    if (paused_) alSourcePause(s);
    startedAt_[pick] = ++playCount_;
}

void OpenALDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!context_) return;
    for (ALuint s : sources_) {
        // The state is checked because playing a source that has finished would start its clip
        // again from the beginning.
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING)
            alSourcePause(s);
        else if (!paused && state == AL_PAUSED)
            alSourcePlay(s);
    }
}

int OpenALDevice::ActiveVoices() const {
    int n = 0;
    for (ALuint s : sources_) {
        ALint state = 0;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        n += state == AL_PLAYING || state == AL_PAUSED;
    }
    return n;
}

} // namespace eng
