// The boot scene's timed hand-over to the menu.
#include "meta/StartScreen.h"

#include "ads/AdManager.h"
#include "app/SceneIndices.h"
#include "platform/PlayerPrefs.h"

void StartScreen::Start() {
    _sceneToLoad = kMenuSceneIndex;
    Invoke([this] { LoadSceneAsync(); }, kBootSeconds);
}

void StartScreen::LoadSceneAsync() {
    if (eng::PlayerPrefs::GetInt("Session", 0) > 0 && AdManager::instance)
        AdManager::instance->ShowAppOpenAd();
    StartCoroutine(LoadAsync());
}

eng::Routine StartScreen::LoadAsync() {
    eng::PlayerPrefs::SetInt("Session", eng::PlayerPrefs::GetInt("Session", 0) + 1);
    operation_ = eng::SceneManager::LoadSceneAsync(_sceneToLoad);
    // Frame by frame until the load is done. (A loop around a one-frame wait, or a shared
    // pointer held across the wait, crashes emscripten's clang 14 as it splits this coroutine.)
    co_await eng::WaitUntil([this] { return operation_->isDone; });
}
