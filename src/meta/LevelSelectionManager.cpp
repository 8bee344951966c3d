// The main menu's start and its play button.
#include "meta/LevelSelectionManager.h"

#include "ads/AdManager.h"
#include "meta/LifeSystem.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "save/PlayerPrefsManager.h"

void LevelSelectionManager::Start() {
    currentUnlockedLevel = eng::PlayerPrefs::GetInt(PlayerPrefsManager::Level, 1);
    if (LifeSystem::instance && LifeSystem::instance->Holder) LifeSystem::instance->Holder->SetActive(true);
}

void LevelSelectionManager::LoadNextLevel() {
    // The coordinator decides whether an interstitial really shows; play does not wait for it.
    if (AdManager::instance) AdManager::instance->ShowInrterstialAd();
    if (clickSound) clickSound->Play();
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
