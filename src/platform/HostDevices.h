// What a host gives the engine: its sound and haptics devices, its wall clock, its preference
// store and the random seed. Every host (desktop, browser, headless) and every test world
// describes its devices here and has the engine wired from the description in one place.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "Engine.h"

namespace eng {

class AudioDevice;
class PreferenceStore;
class WallClock;

struct HostDevices {
    AudioDevice* audio = nullptr;     // none: silent
    HapticsDevice* haptics = nullptr; // none: no pulses
    WallClock* wallClock = nullptr;   // none: the device's own clock
    PreferenceStore* prefs = nullptr; // also the store PlayerPrefs reads and writes
    std::optional<std::uint64_t> seed;
    std::optional<Vec2> screenSize;
};

// Hands the engine the devices. The audio device comes before the scenes are installed, since
// installing them registers the game's clips.
void ConnectDevices(Engine& engine, const HostDevices& devices);

// A new engine with the devices connected.
std::unique_ptr<Engine> MakeEngine(const HostDevices& devices);

} // namespace eng
