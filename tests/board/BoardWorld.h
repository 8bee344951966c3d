// A level scene in a test world: built from level text, tapped through the real picking path,
// stepped at 1/120 s with the board's invariants checked after every frame.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/BoardState.h"
#include "board/GameManager.h"
#include "board/PoleScript.h"
#include "board/Ring_Movement.h"
#include "board/TransferData.h"
#include "host/headless/HeadlessDevices.h"
#include "level/LevelManager.h"
#include "level/SoundManager.h"
#include "platform/Engine.h"
#include "platform/HostDevices.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/WallClock.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSounds.h"
#include "scenes/LevelScene.h"

namespace test {

class BoardWorld {
  public:
    eng::Engine engine;
    ringlet::headless::RecordingAudioDevice audio{&engine};
    ringlet::headless::RecordingHaptics haptics{&engine};
    eng::ManualWallClock clock;
    eng::PreferenceStore prefs{std::make_unique<eng::MemoryPreferenceBackend>()};
    eng::LogRecorder log;
    static constexpr double kStep = 1.0 / 120.0;
    double step = kStep; // a world may run at another frame rate

    BoardWorld() {
        eng::ConnectDevices(engine, {&audio, &haptics, &clock, &prefs, std::nullopt, eng::Vec2{1080, 1920}});
        for (const auto& recipe : ringlet::GameSoundRecipes())
            engine.RegisterClip(ringlet::MakeGameSound(recipe.name));
    }
    ~BoardWorld() { engine.SetPreferences(nullptr); }

    // Loads a level from its JSON text; fails the test if the text is refused.
    void Load(const std::string& json) {
        LevelParseResult parsed = ParseLevel(json, "test.json");
        ASSERT_TRUE(parsed.ok()) << parsed.error.message();
        scenes::LoadLevel(engine, *parsed.level);
        Frame(); // the poles start
    }

    void Frame() {
        engine.Frame(step);
        std::string problem = board::CheckBoardInvariants(engine);
        EXPECT_EQ(problem, "") << "after frame " << engine.frameCount();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Run(double seconds) { Frames(int(std::lround(seconds / step))); }

    // Presses on pole i where a player would; the tap lands in the next frame.
    void Tap(int i) {
        auto at = scenes::PoleScreenPoint(engine, i);
        ASSERT_TRUE(at.has_value()) << "no pole " << i;
        engine.PointerDown(*at);
        engine.PointerUp(*at);
        Frame();
    }

    PoleScript* Pole(int i) { return PoleOf(LevelManager::instance->Poles[size_t(i)]); }
    GameManager* gm() { return GameManager::instance; }
    TransferData* history() { return TransferData::instance; }
    std::vector<std::string> Colours(int i) {
        std::vector<std::string> out;
        for (auto* r : Pole(i)->Rings)
            out.emplace_back(ColourName(RingOf(r)->Colour));
        return out;
    }
    int Plays(std::string_view clip) const {
        int n = 0;
        for (auto& p : audio.plays())
            n += p.clip == clip ? 1 : 0;
        return n;
    }
    std::vector<double> PlayTimes(std::string_view clip) const {
        std::vector<double> t;
        for (auto& p : audio.plays())
            if (p.clip == clip) t.push_back(p.time);
        return t;
    }
};

// A level text from pole lines such as "Red Red Green" (bottom first), capacity 4 each.
inline std::string LevelText(std::vector<std::string> poles, int colours, std::string extra = "") {
    std::string s = "{\"name\":\"test\",\"NumberOfColor\":" + std::to_string(colours) + ",\"poles\":[";
    for (size_t i = 0; i < poles.size(); ++i) {
        s += i ? "," : "";
        s += "{\"capacity\":4,\"rings\":[";
        std::string word, line = poles[i];
        bool first = true;
        for (size_t k = 0; k <= line.size(); ++k) {
            if (k == line.size() || line[k] == ' ') {
                if (!word.empty()) {
                    s += (first ? "\"" : ",\"") + word + "\"";
                    first = false;
                }
                word.clear();
            } else {
                word += line[k];
            }
        }
        s += "]}";
    }
    s += "]" + extra + "}";
    return s;
}

} // namespace test
