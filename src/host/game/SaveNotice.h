// When progress cannot be saved on this device (the browser's storage is full or switched off,
// the disk refuses, the saving could not be read), the player is told once, in the game's own
// message box, and the store keeps the progress in memory and tries the save again now and then.
// A copy of the game that finds the saving in another copy's hands says so instead.
#pragma once

namespace eng {
class Engine;
class PreferenceStore;
} // namespace eng

namespace ringlet {

class SaveNotice {
  public:
    static constexpr const char* kMessage = "This device can't save progress";
    // Another copy of the game (a second tab, a second window) has the saving.
    static constexpr const char* kAnotherMessage =
        "Another Ringlet is using this saving; this one will not save";
    // Real seconds between tries while saves fail.
    static constexpr double kRetrySeconds = 30;

    // Once a frame, after the engine's frame.
    void Update(eng::Engine& engine, eng::PreferenceStore& store);
    bool told() const { return told_; }

  private:
    // A new launch (another store, or frames counting from the start again) is told anew.
    const eng::PreferenceStore* store_ = nullptr;
    unsigned long long lastFrame_ = 0;
    bool told_ = false;
    double nextTry_ = -1;
};

} // namespace ringlet
