// LevelSelectionManager: the main menu's play button, which starts the stored level if a life is
// left. The level buttons, the shop and the hourly reward track of the menu come later.
#pragma once
#include "platform/Components.h"
#include "platform/Engine.h"

class LevelSelectionManager : public eng::Component {
  public:
    // The scene index of level 0: level k is the scene at firstLevelBuildIndex + k.
    explicit LevelSelectionManager(int firstLevelBuildIndex = 1)
        : firstLevelBuildIndex(firstLevelBuildIndex) {}

  private:
    int firstLevelBuildIndex = 1;
    int currentUnlockedLevel = 1; // the stored "Level"

  public:
    eng::GameObject* MenuPanel = nullptr;
    eng::AudioSource* clickSound = nullptr;

    // Play: asks for an interstitial, then starts the current level, or opens the lives panel
    // when no life is left.
    void LoadNextLevel();

    int unlockedLevel() const { return currentUnlockedLevel; }

  protected:
    void Start() override;
};
