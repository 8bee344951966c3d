// What every sound device does when the machine has no sound: one error line, then silence
// for every call, and no voices.
#pragma once
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "scenes/GameSounds.h"

template <typename Device> void ExpectAMissingDeviceLogsOnceAndStaysSilent(const eng::LogRecorder& log) {
    Device dev;
    EXPECT_FALSE(dev.IsOpen());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    int clip = dev.LoadClip(ringlet::MakeGameSound(ringlet::sound::Click));
    EXPECT_EQ(clip, 0);
    dev.Play(clip, 1);
    dev.Play(1, 1);
    dev.SetPaused(true);
    dev.SetPaused(false);
    EXPECT_EQ(dev.ActiveVoices(), 0);
    EXPECT_EQ(log.lines().size(), 1u);
}
