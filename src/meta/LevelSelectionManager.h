// LevelSelectionManager: the main menu. Play starts the stored level if a life is left (else it
// opens the lives panel); the shop and the hourly reward track open from here, and a badge counts
// the rewards still open on the track; an optional row of level buttons shows the progress.
#pragma once
#include <functional>
#include <vector>

#include "platform/Components.h"
#include "platform/Engine.h"
#include "platform/UI.h"

class LevelButton;

// What the menu uses of the hourly reward track, which is built in files of its own: the scene
// plugs the track in through these. With nothing plugged in, the track has no items and no panel.
struct RewardTrackLink {
    std::function<int()> itemCount;           // number of items on the track (dailyRewardItems)
    std::function<int()> totalRewardsClaimed; // items claimed in the current hour
    std::function<void()> OpenDailyRewards;   // shows the track's panel
    // Adds a handler to the track's VideoRewardRecieved and returns what removes it again.
    std::function<std::function<void()>(std::function<void()>)> subscribe;
};

class LevelSelectionManager : public eng::Component {
  public:
    // The scene index of level 0: level k is the scene at firstLevelBuildIndex + k.
    explicit LevelSelectionManager(int firstLevelBuildIndex = 1)
        : firstLevelBuildIndex(firstLevelBuildIndex) {}

    std::vector<LevelButton*> levelButtons; // in level order; may be empty

  private:
    int firstLevelBuildIndex = 1;
    int currentUnlockedLevel = 1; // the stored "Level"

  public:
    eng::GameObject* MenuPanel = nullptr;
    eng::GameObject* ShopPanel = nullptr;
    RewardTrackLink dailyRewardSystem;
    eng::Text* DailyRewardItemsText = nullptr;
    eng::AudioSource* clickSound = nullptr;

    // ---- button operations
    // Play: asks for an interstitial, then starts the current level, or opens the lives panel
    // when no life is left.
    void LoadNextLevel();
    void OpenShop();
    void CloseShop();
    void OpenDailyRewards();

    int unlockedLevel() const { return currentUnlockedLevel; }

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    void GetAvailableRewards();
    void Click();
    std::function<void()> unsubscribe_;
};
