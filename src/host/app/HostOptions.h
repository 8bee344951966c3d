// The command line of the headless host `ringlet` and the desktop window `ringlet-desktop`: one
// table of options (name, argument, help line, check), parsed once. A new option is one row of
// HostOptionTable() and one field below; its help line joins each host's usage by itself.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WallClock.h"

namespace ringlet::app {

// Which hosts take an option (a mask: a row may serve both).
enum HostKind : unsigned { kHeadless = 1, kDesktop = 2, kEveryHost = kHeadless | kDesktop };

struct TimedShot {
    double time = 0; // game seconds
    std::string path;
};

struct HostOptions {
    // -- what starts, and how (both hosts)
    std::optional<int> scene;           // default: the boot scene
    std::optional<std::string> level;   // a level file instead of a scene
    std::optional<eng::DateTime> daily; // the daily puzzle of this date instead of a scene
    std::optional<std::string> script;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> prefsFile; // the preferences in this file (scripts, and the headless host)
    std::vector<std::string> adSettings;  // --ad KEY=VALUE: the stand-in ad clients, in order
    bool help = false;
    // -- the headless host
    double seconds = 5;                 // without a script: seconds of 1/120 s frames
    std::optional<eng::DateTime> clock; // where the wall clock starts
    bool trace = false;                 // also print sounds and haptic pulses
    bool commands = false;              // list the script commands and stop
    // -- the desktop window
    std::vector<TimedShot> shots;    // in the order given
    std::optional<double> quitAfter; // game seconds
    bool fixedStep = false;          // 1/120 s of game time per frame, whatever the clock says
    bool fast = false;               // no frame cap and no vsync: frames as fast as they draw
    int width = 540, height = 960;   // the window, in screen coordinates
    // A phone's notch and home-bar zones to keep the controls out of, in window pixels:
    // top, right, bottom, left.
    int safeArea[4] = {0, 0, 0, 0};
};

struct HostOption {
    const char* name;     // "--scene"
    const char* argument; // "N"; empty for a switch
    const char* help;     // one line of the usage
    unsigned hosts;       // HostKind mask
    // Reads the argument (empty for a switch) into the options; false with the reason when it
    // is not one the option takes.
    bool (*take)(const std::string& value, HostOptions& options, std::string& error);
};

std::span<const HostOption> HostOptionTable();

// args without the program name. Fills `out`; false with the reason when the command line is
// not one `host` takes.
bool ParseHostOptions(HostKind host, const std::vector<std::string>& args, HostOptions& out,
                      std::string& error);

// "usage: PROGRAM [OPTION]..." and a line per option of `host`, from the table.
std::string HostUsage(HostKind host);

} // namespace ringlet::app
