// The main menu's start, its play button, the shop and the reward track.
#include "meta/LevelSelectionManager.h"

#include "ads/AdManager.h"
#include "meta/LevelButton.h"
#include "meta/LifeSystem.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "save/PlayerPrefsManager.h"

void LevelSelectionManager::Start() {
    currentUnlockedLevel = eng::PlayerPrefs::GetInt(PlayerPrefsManager::Level, 1);
    if (LifeSystem::instance && LifeSystem::instance->Holder) LifeSystem::instance->Holder->SetActive(true);
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        const int k = int(i) + 1;
        if (k < currentUnlockedLevel)
            levelButtons[i]->SetComplete();
        else if (k == currentUnlockedLevel)
            levelButtons[i]->SetCurrent();
        else
            levelButtons[i]->SetLocked();
    }
    Invoke(eng::CallWhileAlive(this, &LevelSelectionManager::GetAvailableRewards), 2);
    if (dailyRewardSystem.subscribe)
        unsubscribe_ = dailyRewardSystem.subscribe(
            eng::CallWhileAlive(this, &LevelSelectionManager::GetAvailableRewards));
}

void LevelSelectionManager::OnDisable() {
    if (auto remove = std::exchange(unsubscribe_, nullptr)) remove();
}

void LevelSelectionManager::GetAvailableRewards() {
    const int items = dailyRewardSystem.itemCount ? dailyRewardSystem.itemCount() : 0;
    const int claimed = dailyRewardSystem.totalRewardsClaimed ? dailyRewardSystem.totalRewardsClaimed() : 0;
    if (DailyRewardItemsText) DailyRewardItemsText->text = std::to_string(items - claimed);
    if (AdManager::instance) AdManager::instance->ShowSmallBanner();
}

void LevelSelectionManager::Click() {
    if (clickSound) clickSound->Play();
}

void LevelSelectionManager::LoadNextLevel() {
    // The coordinator decides whether an interstitial really shows; play does not wait for it.
    if (AdManager::instance) AdManager::instance->ShowInrterstialAd();
    Click();
    if (!LifeSystem::instance) {
        eng::Logger::Error("No LifeSystem: a level cannot be started");
        return;
    }
    if (LifeSystem::instance->currentLives <= 0) {
        LifeSystem::instance->OpenLifePanel();
        return;
    }
    const int scenes = eng::SceneManager::sceneCountInBuildSettings();
    int level = currentUnlockedLevel;
    if (level >= scenes - 1) {
        // Past the last level scene: a random level from 5 on, for this press only.
        eng::Logger::Info("TRYING NEW LEVEL" + std::to_string(scenes - 2));
        level = eng::Random::Range(5, scenes - 2);
        currentUnlockedLevel = level;
    }
    eng::Logger::Info("Loading Level ; " + std::to_string(firstLevelBuildIndex + level));
    eng::SceneManager::LoadScene(firstLevelBuildIndex + level);
}

void LevelSelectionManager::OpenShop() {
    // Until a shop panel is placed in the scene there is nothing to open, and the menu stays.
    if (ShopPanel) {
        ShopPanel->SetActive(true);
        if (MenuPanel) MenuPanel->SetActive(false);
    }
    Click();
}

void LevelSelectionManager::CloseShop() {
    if (MenuPanel) MenuPanel->SetActive(true);
    if (ShopPanel) ShopPanel->SetActive(false);
    Click();
}

void LevelSelectionManager::OpenDailyRewards() {
    if (dailyRewardSystem.OpenDailyRewards) dailyRewardSystem.OpenDailyRewards();
    Click();
}
