// Wiring an engine to a host's devices.
#include "HostDevices.h"

namespace eng {

// Applies a host's device description to an engine: screen size and seed are set when given, while
// the device pointers are passed on even when null, so an empty description still passes nulls.
void ConnectDevices(Engine& engine, const HostDevices& devices) {
    if (devices.screenSize) engine.screenSize = *devices.screenSize;
    engine.SetAudioDevice(devices.audio);
    engine.SetHaptics(devices.haptics);
    engine.SetWallClock(devices.wallClock);
    engine.SetPreferences(devices.prefs);
    if (devices.seed) engine.random().Seed(*devices.seed);
}

std::unique_ptr<Engine> MakeEngine(const HostDevices& devices) {
    auto engine = std::make_unique<Engine>();
    ConnectDevices(*engine, devices);
    return engine;
}

} // namespace eng
