// DailyRewardItem: one item of the hourly reward track, in one of its three looks.
#pragma once
#include "platform/GameObject.h"

class DailyRewardItem : public eng::Component {
  public:
    eng::GameObject* ClaimButton = nullptr;   // claimable now (by a rewarded video)
    eng::GameObject* LockButton = nullptr;    // not yet
    eng::GameObject* ClaimedButton = nullptr; // claimed this hour

    // Exactly one look shows at a time.
    void LockReward();
    void ShowReward();
    void ShowClaimedReward();

    // Which look shows: "locked", "claimable", "claimed" (or "none" before the first).
    const char* look() const;

  private:
    void Show(eng::GameObject* shown);
};
