// The Web Audio device under node: with no Web Audio at all, and on a recording stand-in of the
// browser's context whose clock the test moves.
#include <gtest/gtest.h>

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AudioDeviceChecks.h"
#include "platform/Log.h"
#include "platform/audio/WebAudioDevice.h"
#include "scenes/GameSounds.h"

using namespace eng;

namespace {

// The stand-in context: it records what it is asked, one word per event ("start:<clip>@<offset>",
// "stop:<clip>", "gain:<value>", "close"; a clip is named by its buffer's length in samples),
// and its clock stands still until the test moves it.
// clang-format off
EM_JS(void, stand_in_install, (void), {
    globalThis.__audioEvents = [];
    globalThis.__audioNodes = [];
    globalThis.__audioTime = 0;
    function Context() { this.destination = {}; }
    Object.defineProperty(Context.prototype, 'currentTime', { get: function() { return globalThis.__audioTime; } });
    Context.prototype.createBuffer = function(channels, length, rate) {
        if (rate < 3000) throw new Error('NotSupportedError');
        var data = new Float32Array(length);
        return { length: length, duration: length / rate, getChannelData: function() { return data; } };
    };
    Context.prototype.createGain = function() {
        return { gain: { set value(v) { globalThis.__audioEvents.push('gain:' + v); } }, connect: function() {} };
    };
    Context.prototype.createBufferSource = function() {
        var node = { connect: function() {}, onended: null, live: false };
        node.start = function(when, offset) {
            node.live = true;
            node.until = globalThis.__audioTime + node.buffer.duration - offset;
            globalThis.__audioEvents.push('start:' + node.buffer.length + '@' + offset.toFixed(2));
            globalThis.__audioNodes.push(node);
        };
        node.stop = function() {
            node.live = false;
            globalThis.__audioEvents.push('stop:' + node.buffer.length);
            if (node.onended) node.onended();
        };
        // Ends the node once it has played to its end by the context's time, as the browser would.
        node.endIfDone = function() {
            if (node.live && globalThis.__audioTime >= node.until) {
                node.live = false;
                if (node.onended) node.onended();
            }
        };
        return node;
    };
    Context.prototype.close = function() { globalThis.__audioEvents.push('close'); };
    globalThis.window = { AudioContext: Context };
});

EM_JS(void, stand_in_remove, (void), { delete globalThis.window; });

EM_JS(char*, stand_in_events, (void), {
    var s = globalThis.__audioEvents.join(' ');
    globalThis.__audioEvents = [];
    var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

EM_JS(void, stand_in_set_time, (double seconds), { globalThis.__audioTime = seconds; });

EM_JS(void, stand_in_end_finished, (void), {
    globalThis.__audioNodes.forEach(function(n) { n.endIfDone(); });
});

EM_JS(double, stand_in_first_clip_sample, (int i), {
    return Module.ringletAudio.clips[0].getChannelData(0)[i];
});
// clang-format on

std::string Events() {
    char* text = stand_in_events();
    std::string out = text;
    free(text);
    return out;
}

class WebAudioStandIn : public ::testing::Test {
  protected:
    void SetUp() override { stand_in_install(); }
    void TearDown() override { stand_in_remove(); }

    static AudioClipData Clip(int samples, int rate = 10000) {
        AudioClipData c;
        c.name = "clip" + std::to_string(samples);
        c.sampleRate = rate;
        c.samples.assign(static_cast<size_t>(samples), 1000);
        return c;
    }
};

} // namespace

TEST(WebAudioDeviceMissing, LogsOneErrorAndStaysSilent) {
    LogRecorder log;
    ExpectAMissingDeviceLogsOnceAndStaysSilent<WebAudioDevice>(log);
}

TEST_F(WebAudioStandIn, ClipsLoadAsBuffersAndBadOnesAreRefused) {
    LogRecorder log;
    WebAudioDevice dev;
    ASSERT_TRUE(dev.IsOpen());
    EXPECT_EQ(dev.LoadClip(Clip(1000)), 1);
    EXPECT_EQ(dev.LoadClip(Clip(2000)), 2);
    EXPECT_EQ(dev.LoadClip(AudioClipData{"empty", 44100, {}}), 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(dev.LoadClip(Clip(100, 1000)), 0); // a rate the context refuses
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Web Audio: the clip clip100 could not be loaded");
    dev.Play(0, 1);
    dev.Play(3, 1); // never given out
    EXPECT_EQ(Events(), "");
    // The sample values reach the buffer scaled to -1..1.
    EXPECT_NEAR(stand_in_first_clip_sample(5), 1000.0 / 32768, 1e-6);
}

TEST_F(WebAudioStandIn, OneShotsOverlapUpToTheVoicesAndTheOldestMakesWay) {
    WebAudioDevice dev(2);
    const int a = dev.LoadClip(Clip(1000)), b = dev.LoadClip(Clip(2000)), c = dev.LoadClip(Clip(3000));
    dev.Play(a, 0.5f);
    dev.Play(b, 2.0f); // clamped
    EXPECT_EQ(Events(), "gain:0.5 start:1000@0.00 gain:1 start:2000@0.00");
    EXPECT_EQ(dev.ActiveVoices(), 2);
    dev.Play(c, 1);
    EXPECT_EQ(Events(), "stop:1000 gain:1 start:3000@0.00");
    EXPECT_EQ(dev.ActiveVoices(), 2);
    // A clip played to its end frees its voice.
    stand_in_set_time(0.25);
    stand_in_end_finished();
    EXPECT_EQ(dev.ActiveVoices(), 1);
    stand_in_set_time(0.4);
    stand_in_end_finished();
    EXPECT_EQ(dev.ActiveVoices(), 0);
}

TEST_F(WebAudioStandIn, ThePauseHoldsEveryVoiceWhereItWasAndStartsThosePlayedMeanwhile) {
    WebAudioDevice dev;
    const int a = dev.LoadClip(Clip(1000)), b = dev.LoadClip(Clip(2000));
    dev.Play(a, 1);
    dev.Play(b, 1);
    stand_in_set_time(0.05);
    dev.SetPaused(true);
    dev.SetPaused(true); // no change: nothing
    EXPECT_TRUE(dev.IsPaused());
    EXPECT_EQ(dev.ActiveVoices(), 2);
    dev.Play(a, 1);
    EXPECT_EQ(Events(), "gain:1 start:1000@0.00 gain:1 start:2000@0.00 stop:1000 stop:2000 gain:1");
    stand_in_set_time(5); // time passes in the pause: nothing ends
    stand_in_end_finished();
    EXPECT_EQ(dev.ActiveVoices(), 3);
    dev.SetPaused(false);
    EXPECT_EQ(Events(), "start:1000@0.05 start:2000@0.05 start:1000@0.00");
    // Paused again past the first one's end: it is gone, the others are held.
    stand_in_set_time(5.06);
    dev.SetPaused(true);
    EXPECT_EQ(dev.ActiveVoices(), 2);
    dev.SetPaused(false);
    EXPECT_EQ(Events(), "stop:1000 stop:2000 stop:1000 start:2000@0.11 start:1000@0.06");
}

TEST_F(WebAudioStandIn, GoingAwayStopsWhatSoundsAndClosesTheContext) {
    {
        WebAudioDevice dev;
        dev.Play(dev.LoadClip(Clip(1000)), 1);
        Events();
    }
    EXPECT_EQ(Events(), "stop:1000 close");
}
