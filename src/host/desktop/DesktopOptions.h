// The desktop window's command line: what starts, scripts, screenshots at game times, the
// step and the window size.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ringlet::desktop {

struct TimedShot {
    double time = 0; // game seconds
    std::string path;
};

struct DesktopOptions {
    std::optional<int> scene;         // default: the boot scene
    std::optional<std::string> level; // a level file instead of a scene
    std::optional<std::string> script;
    std::vector<TimedShot> shots;    // in the order given
    std::optional<double> quitAfter; // game seconds
    bool fixedStep = false;          // 1/120 s of game time per frame, whatever the clock says
    bool fast = false;               // no frame cap and no vsync: frames as fast as they draw
    int width = 540, height = 960;   // the window, in screen coordinates
    // A phone's notch and home-bar zones to keep the controls out of, in window pixels:
    // top, right, bottom, left.
    int safeArea[4] = {0, 0, 0, 0};
    std::optional<std::uint64_t> seed;
    std::optional<std::string> prefsFile; // scripts only: the preferences in this file
    std::vector<std::string> adSettings;  // --ad KEY=VALUE: the stand-in ad clients, in order
    bool help = false;
};

extern const char* const kDesktopUsage;

// Fills `out`; false with the reason when the command line is not one we take.
bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);

} // namespace ringlet::desktop
