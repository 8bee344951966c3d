// The two waiting screens shown while a full-screen ad is started. The rewarded one is the only
// place that starts rewarded videos: it asks the mediation client once per real second, at most
// ten times, and when no video became ready it offers a retry or a cancel. The interstitial one
// is only shown and hidden by the coordinator.
#pragma once
#include "platform/Engine.h"

class RewardedVideoLoadingScreen : public eng::Component {
  public:
    eng::GameObject* loadingBar = nullptr;
    eng::GameObject* popup = nullptr;

    void retryButtonClick();
    void cancelButtonClick();
    int checksLeft() const { return checksLeft_; }

  protected:
    // Becoming visible starts a polling sequence.
    void OnEnable() override;

  private:
    eng::Routine runLoadingTimer();
    int checksLeft_ = 0;
};

class InterstitialLoadingScreen : public eng::Component {};
