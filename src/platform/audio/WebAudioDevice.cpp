// Sound in the browser straight through Web Audio: one context, a buffer per clip, a node per play.
#include "platform/audio/WebAudioDevice.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/Log.h"

// The device's state lives on Module.ringletAudio, where the page finds the context to resume
// on the first touch: ctx, clips (index = handle - 1), and the voices in the order they started,
// each with its buffer, its gain, its node while it sounds, the context time that node started
// at and how far into the buffer it started.
// clang-format off
EM_JS(int, ringlet_audio_open, (int voices), {
    var Context = typeof window == 'undefined' ? null : window.AudioContext || window['webkitAudioContext'];
    if (!Context) return 0;
    var a;
    try {
        a = { ctx: new Context(), clips: [], voices: [], most: voices, paused: false };
    } catch (e) {
        return 0;
    }
    a.start = function (v) {
        var node = a.ctx.createBufferSource();
        node.buffer = v.buffer;
        node.connect(v.gain);
        node.onended = function () {
            var at = a.voices.indexOf(v);
            if (at >= 0) a.voices.splice(at, 1);
        };
        v.node = node;
        v.at = a.ctx.currentTime;
        node.start(0, v.from);
    };
    // Stops a voice's node without its end taking the voice out of the list.
    a.hush = function (v) {
        if (!v.node) return;
        v.node.onended = null;
        v.node.stop();
        v.node = null;
    };
    Module.ringletAudio = a;
    return 1;
});

EM_JS(void, ringlet_audio_close, (void), {
    var a = Module.ringletAudio;
    a.voices.forEach(a.hush);
    a.ctx.close();
    Module.ringletAudio = null;
});

EM_JS(int, ringlet_audio_load, (const int16_t* samples, int count, int rate), {
    var a = Module.ringletAudio, buffer;
    try {
        buffer = a.ctx.createBuffer(1, count, rate);
    } catch (e) {
        return 0; // a rate Web Audio does not take
    }
    var data = buffer.getChannelData(0);
    for (var i = 0; i < count; ++i) data[i] = HEAP16[(samples >> 1) + i] / 32768;
    return a.clips.push(buffer);
});

EM_JS(void, ringlet_audio_play, (int clip, float volume), {
    var a = Module.ringletAudio;
    if (a.voices.length >= a.most) a.hush(a.voices.shift());
    var gain = a.ctx.createGain();
    gain.gain.value = volume;
    gain.connect(a.ctx.destination);
    var v = { buffer: a.clips[clip - 1], gain: gain, node: null, at: 0, from: 0 };
    a.voices.push(v);
    // Held by the pause like the rest; it sounds once the pause ends.
    if (!a.paused) a.start(v);
});

EM_JS(void, ringlet_audio_pause, (int paused), {
    var a = Module.ringletAudio;
    a.paused = !!paused;
    if (!paused) {
        a.voices.forEach(a.start);
        return;
    }
    a.voices = a.voices.filter(function (v) {
        if (!v.node) return true;
        a.hush(v);
        v.from += a.ctx.currentTime - v.at;
        return v.from < v.buffer.duration;
    });
});

EM_JS(int, ringlet_audio_voices, (void), {
    return Module.ringletAudio.voices.length;
});
// clang-format on

namespace eng {

WebAudioDevice::WebAudioDevice(int voices) {
    open_ = ringlet_audio_open(std::max(1, voices)) != 0;
    if (!open_) Logger::Error("Web Audio: no audio context could be made; sound is off");
}

WebAudioDevice::~WebAudioDevice() {
    if (open_) ringlet_audio_close();
}

int WebAudioDevice::LoadClip(const AudioClipData& clip) {
    if (!open_ || clip.samples.empty() || clip.sampleRate <= 0) return 0;
    const int handle =
        ringlet_audio_load(clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate);
    if (handle > 0) clips_ = handle;
    if (handle == 0) Logger::Error("Web Audio: the clip " + clip.name + " could not be loaded");
    return handle;
}

void WebAudioDevice::Play(int clip, float volume) {
    if (!open_ || clip <= 0 || clip > clips_) return;
    ringlet_audio_play(clip, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (open_) ringlet_audio_pause(paused ? 1 : 0);
}

int WebAudioDevice::ActiveVoices() const {
    return open_ ? ringlet_audio_voices() : 0;
}

} // namespace eng
