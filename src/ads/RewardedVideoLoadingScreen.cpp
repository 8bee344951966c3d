// The rewarded waiting screen's polling sequence and its popup's two controls.
#include "ads/RewardedVideoLoadingScreen.h"

#include "ads/AdManager.h"
#include "ads/MaxAds.h"

// One coroutine serves both the screen's appearance and a retry, and AdManager's
// isStartedPlayingVideo decides how it ends: the whole screen hides once a video has started,
// otherwise the loading bar gives way to the popup.
void RewardedVideoLoadingScreen::OnEnable() {
    StartCoroutine(runLoadingTimer());
}

void RewardedVideoLoadingScreen::retryButtonClick() {
    StartCoroutine(runLoadingTimer());
}

void RewardedVideoLoadingScreen::cancelButtonClick() {
    if (popup) popup->SetActive(false);
    gameObject()->SetActive(false);
}

eng::Routine RewardedVideoLoadingScreen::runLoadingTimer() {
    if (loadingBar) loadingBar->SetActive(true);
    if (popup) popup->SetActive(false);
    if (AdManager::instance && AdManager::instance->isStartedPlayingVideo) {
        gameObject()->SetActive(false);
        co_return;
    }
    checksLeft_ = 10;
    do {
        // The wait comes before the check, so even a video that is ready at once is shown a second
        // after the screen appears.
        co_await eng::WaitForSecondsRealtime(1);
        --checksLeft_;
        if (MaxAds::instance && MaxAds::instance->IsRewardedAdReady()) {
            MaxAds::instance->ShowRewardedAd();
            checksLeft_ = 0;
            break;
        }
    } while (checksLeft_ > 0);
    if (AdManager::instance && AdManager::instance->isStartedPlayingVideo) {
        gameObject()->SetActive(false);
    } else {
        if (loadingBar) loadingBar->SetActive(false);
        if (popup) popup->SetActive(true);
    }
}
