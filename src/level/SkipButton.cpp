// The skip button's road to the following scene.
#include "level/SkipButton.h"

#include "level/LevelManager.h"
#include "platform/PlayerPrefs.h"

void SkipButton::NextScene() {
    using eng::PlayerPrefs;
    const int count = eng::SceneManager::sceneCountInBuildSettings();
    const int next = eng::SceneManager::GetActiveScene().buildIndex + 1;
    // Its draw stops below scene count - 2, and the last scene has no following one.
    int n = PlayerPrefs::GetInt("level", 1) < count - 2 && next < count
                ? next
                : LevelManager::RandomLevelScene(count - 3);
    eng::SceneManager::LoadScene(n);
    PlayerPrefs::SetInt("level", PlayerPrefs::GetInt("level", 1) + 1);
    PlayerPrefs::SetInt("levelnumber", PlayerPrefs::GetInt("levelnumber", 1) + 1);
}
