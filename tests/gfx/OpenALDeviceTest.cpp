// The OpenAL device on OpenAL Soft's null and wave back ends, and with no device at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "AudioDeviceChecks.h"
#include "platform/Log.h"
#include "platform/audio/OpenALDevice.h"
#include "scenes/GameSounds.h"

using namespace eng;

TEST(OpenALDeviceMissing, LogsOneErrorAndStaysSilent) {
    LogRecorder log;
    ExpectAMissingDeviceLogsOnceAndStaysSilent<OpenALDevice>(log);
}

TEST(OpenALDeviceNull, OverlappingOneShotsShareAPoolAndPauseTogether) {
    OpenALDevice dev(4);
    ASSERT_TRUE(dev.IsOpen());
    int win = dev.LoadClip(ringlet::MakeGameSound(ringlet::sound::Winning));
    ASSERT_GT(win, 0);
    AudioClipData empty;
    empty.name = "empty";
    EXPECT_EQ(dev.LoadClip(empty), 0);
    dev.Play(0, 1);  // no clip: nothing
    dev.Play(99, 1); // unknown handle: nothing
    EXPECT_EQ(dev.ActiveVoices(), 0);
    for (int i = 0; i < 6; ++i)
        dev.Play(win, 0.8f); // more plays than voices: the oldest are taken over
    EXPECT_EQ(dev.ActiveVoices(), 4);
    dev.SetPaused(true);
    EXPECT_TRUE(dev.IsPaused());
    dev.Play(win, 1); // started under the pause: held with the rest
    EXPECT_EQ(dev.ActiveVoices(), 4);
    dev.SetPaused(false);
    EXPECT_EQ(dev.ActiveVoices(), 4);
}

TEST(OpenALDeviceWave, PlayedClipsReachTheOutput) {
    const char* path = std::getenv("RINGLET_WAVE_FILE");
    ASSERT_NE(path, nullptr);
    std::remove(path);
    {
        OpenALDevice dev;
        ASSERT_TRUE(dev.IsOpen());
        int up = dev.LoadClip(ringlet::MakeGameSound(ringlet::sound::UpwardClickSound));
        int fall = dev.LoadClip(ringlet::MakeGameSound(ringlet::sound::RingFalling));
        dev.Play(up, 1);
        dev.Play(fall, 1);
        // The wave back end mixes on its own clock: give it time to write the clips out.
        for (int i = 0; i < 100 && dev.ActiveVoices() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good());
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 44u);
    int loud = 0;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        int s =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        loud += std::abs(s) > 1000;
    }
    EXPECT_GT(loud, 100);
}
