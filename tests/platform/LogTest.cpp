// Logger: ad lines carry the game's mark-up; a recorder sees every line.
#include "platform/Log.h"

#include <gtest/gtest.h>

TEST(Log, AdLinesAreMarkedInformationLines) {
    eng::LogRecorder rec;
    eng::Logger::Info("clicked");
    eng::Logger::Error("Stack is empty!");
    eng::Logger::Ad("QEV >> Admob:AppOpen:ShowCall");
    ASSERT_EQ(rec.lines().size(), 3u);
    EXPECT_EQ(rec.lines()[0].level, eng::LogLevel::Info);
    EXPECT_EQ(rec.lines()[1].level, eng::LogLevel::Error);
    EXPECT_EQ(rec.lines()[2].text, "<b><color=green>QEV >> Admob:AppOpen:ShowCall</color></b>");
    EXPECT_EQ(rec.lines()[2].level, eng::LogLevel::Info);
}
