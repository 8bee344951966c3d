// An hourly track item's looks: locked, claimable, claimed.
#include "meta/DailyRewardItem.h"

// Switches an item between three looks by activating one scene object and deactivating the others,
// skipping null ones. No look is stored: look() reads it back from the objects' active flags.
void DailyRewardItem::Show(eng::GameObject* shown) {
    for (eng::GameObject* look : {ClaimButton, LockButton, ClaimedButton})
        if (look) look->SetActive(look == shown);
}

void DailyRewardItem::LockReward() {
    Show(LockButton);
}

void DailyRewardItem::ShowReward() {
    Show(ClaimButton);
}

void DailyRewardItem::ShowClaimedReward() {
    Show(ClaimedButton);
}

const char* DailyRewardItem::look() const {
    if (ClaimButton && ClaimButton->activeSelf()) return "claimable";
    if (ClaimedButton && ClaimedButton->activeSelf()) return "claimed";
    if (LockButton && LockButton->activeSelf()) return "locked";
    return "none";
}
