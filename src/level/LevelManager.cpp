// The level controller's board-facing operations.
#include "level/LevelManager.h"

#include "platform/PlayerPrefs.h"
#include "save/PlayerPrefsManager.h"

LevelManager* LevelManager::instance = nullptr;

void LevelManager::Awake() { instance = this; }
void LevelManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelManager::SaveLevel() {
    int level = eng::PlayerPrefs::GetInt(PlayerPrefsManager::Level, 1);
    eng::PlayerPrefs::SetInt(PlayerPrefsManager::Level, level + 1);
    eng::PlayerPrefs::Save();
}

void LevelManager::ShowRewardedWithProbability() {}

eng::Routine LevelManager::FirstClickNewPOle() { co_return; }
