// One description of the app: what every host runs (the headless host and its scripts, the
// desktop window, the browser page, autoplay, the monkey and the benches). A host never puts
// the game together its own way: it takes RingletApp() (ScriptedRingletApp() where it runs
// scripts, ScriptedApp.h), changes the fields its command line or page names (what starts, the
// ad settings), and runs it through the functions below. Fields left empty mean "none": no ad
// clients, no notice, no script commands.
//
//   AppDesc app = RingletApp();
//   app.start.level = "data/levels/level-003.json";
//   InstallApp(engine, app);            // pictures, scene list, ad clients, frame rate
//   std::string why = OpenStart(engine, app);
//   ... each frame: engine.Frame(dt); chores.AfterFrame(engine);
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/WallClock.h"
#include "platform/ads/StandInAds.h"

namespace ringlet::script {
struct ScriptHooks;
}

namespace ringlet {
class SaveNotice;
}

namespace ringlet::app {

struct HostOptions;

// What the app opens first: a level file, a shipped level by number, a daily puzzle's date, or
// else a scene of the list (the boot scene when nothing is said).
struct AppStart {
    std::optional<int> scene;
    std::optional<std::string> level; // a level file
    int shippedLevel = 0;             // 1-based; 0 for none
    // The daily puzzle of this date; opened through AppDesc::openDaily once the game has one.
    std::optional<eng::DateTime> dailyDate;
};

struct AppDesc {
    const char* title = "Ringlet";
    int frameRate = 120; // the engine's target frame rate (a window paces itself by it)

    // Pictures the scenes and the renderer ask for by name: registered before a renderer paints
    // its atlas, and before the scenes are installed.
    std::function<void()> registerPictures;
    // The scene list (with what its scenes look up: clips, stored-value checks), installed into
    // every new engine, a relaunch's included.
    std::function<void(eng::Engine&)> installScenes;

    // The stand-in ad clients and their settings. The settings outlive a relaunch, as a command
    // line would; null settings: no ad clients (the game's ad objects then hear nothing).
    std::shared_ptr<eng::ads::StandInSettings> adSettings;
    std::function<eng::ads::StandInAds*(eng::Engine&, std::shared_ptr<eng::ads::StandInSettings>)> installAds;

    // When progress cannot be saved, the player is told once (SaveNotice).
    bool saveNotice = true;

    AppStart start;
    // Opens a level file; empty text, or why the file was refused.
    std::function<std::string(eng::Engine&, const std::string& path)> openLevelFile;
    // Opens shipped level `number` (1-based); its level text shows that number.
    std::function<void(eng::Engine&, int number)> openShippedLevel;
    std::function<int()> shippedLevelCount;
    // Opens the daily puzzle of a date; empty while the game has none.
    std::function<std::string(eng::Engine&, const eng::DateTime& date)> openDaily;

    // The script commands, state dumps and checks of every layer (scripted runs only).
    std::function<void(script::ScriptHooks&)> scriptHooks;
};

// The game's description, all but its script commands (ScriptedRingletApp adds them).
AppDesc RingletApp();
// The same without level files, for the page: it has no file system to open them from, and
// leaving the reader out keeps the file and stream libraries out of its download.
AppDesc RingletPageApp();

// The host options that speak about the app (what starts, --ad settings) applied to it.
// False, with the reason, when an ad setting is refused.
bool ApplyHostOptions(const HostOptions& options, AppDesc& app, std::string& error);

// Into a new engine: the pictures, the scene list, the ad clients and the frame rate.
void InstallApp(eng::Engine& engine, const AppDesc& app);

// Loads what app.start says; empty text, or why nothing could be opened.
std::string OpenStart(eng::Engine& engine, const AppDesc& app);

// The app's chores after each frame of a host that steps frames itself (window, page).
class AppChores {
  public:
    explicit AppChores(const AppDesc& app);
    ~AppChores();
    void AfterFrame(eng::Engine& engine);

  private:
    std::unique_ptr<SaveNotice> notice_;
};

} // namespace ringlet::app
