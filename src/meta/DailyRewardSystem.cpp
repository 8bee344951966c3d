// The hourly reward track: start-up from the store, the free claim, the cooldown, the items
// claimed by video and the reward panel.
#include "meta/DailyRewardSystem.h"

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "meta/LifeSystem.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"
#include "save/PlayerPrefsManager.h"

using eng::DateTime;
using eng::PlayerPrefs;

// ---- the event -----------------------------------------------------------------------------

int RewardRecievedEvent::Add(OnRewardRecieved handler) {
    // Tokens count up from 1 and are not given out again after a removal, so an old token cannot
    // remove a later handler.
    const int token = nextToken_++;
    handlers_.emplace_back(token, std::move(handler));
    return token;
}

void RewardRecievedEvent::Remove(int token) {
    // A token that is no longer in the list removes nothing.
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void RewardRecievedEvent::Raise() const {
    // A handler may remove itself or others while it runs: call a copy.
    const auto handlers = handlers_;
    // A handler removed during the raise is still called this time, and one added during it waits
    // for the next raise.
    for (const auto& h : handlers)
        if (h.second) h.second();
}

// ---- gems ----------------------------------------------------------------------------------

namespace {

int StoredGems() {
    return PlayerPrefs::GetInt(PlayerPrefsManager::Currency, 0); // what LifeSystem::GetCurrency reads
}

// Goes through LifeSystem when there is one, otherwise adds to the same stored total directly.
void AddGems(int amount) {
    if (LifeSystem::instance)
        LifeSystem::instance->AddCurrency(amount);
    else
        PlayerPrefs::SetInt(PlayerPrefsManager::Currency, StoredGems() + amount);
}

// Sets the total outright instead of adding to it, and refreshes the LifeSystem's gem text if it
// has one.
void StoreGems(int total) {
    PlayerPrefs::SetInt(PlayerPrefsManager::Currency, total);
    if (LifeSystem::instance && LifeSystem::instance->gemsText)
        LifeSystem::instance->gemsText->text = std::to_string(total);
}

} // namespace

// ---- start and the cooldown ----------------------------------------------------------------

DateTime DailyRewardSystem::Now() {
    return eng::Engine::Current().wallClock().Now();
}

// Restores the track from the last claim time and the claimed count. It ends in one of two states:
// reset with the free claim open, or cooling down with the claim button hidden and the claimed
// items shown.
void DailyRewardSystem::Start() {
    const std::string stored = PlayerPrefs::GetString("LastClaimTime", "");
    totalRewardsClaimed = PlayerPrefs::GetInt("TotalClaimed", 0);

    // Text the parser rejects (another build's form, a damaged store) counts as no claim.
    const std::optional<DateTime> parsed = stored.empty() ? std::nullopt : DateTime::Parse(stored);
    if (!parsed) {
        if (!stored.empty()) eng::Logger::Info("LastClaimTime unreadable, the track starts afresh");
        ResetRewards();
    } else {
        lastClaimTime = *parsed;
        const DateTime now = Now();
        const double elapsed = eng::SecondsBetween(lastClaimTime, now);
        // A claim at 10:00 and a start at 10:20 give 1200 s elapsed and 2400 s left; a start at
        // 11:00 or later resets the track.
        if (elapsed >= RewardCooldown) {
            ResetRewards();
        } else {
            // A claim "in the future" means the device clock was set back: the cooldown never
            // runs longer than an hour, counted from now.
            if (elapsed < 0) {
                // The claim time is moved to now and stored, so the next start measures from here.
                // Left in the future, it would give a full hour again at each start until the
                // clock caught up.
                lastClaimTime = now;
                PlayerPrefs::SetString("LastClaimTime", lastClaimTime.ToString());
            }
            if (rewardButton) {
                rewardButton->interactable = false;
                rewardButton->gameObject()->SetActive(false);
            }
            // A negative elapsed time counts as 0 here, which gives the full 3600 s.
            StartCooldown(RewardCooldown - float(std::max(0.0, elapsed)));
        }
        // Needs totalRewardsClaimed settled first, either as loaded above or as zeroed by
        // ResetRewards.
        ShowCurrentRewardAvailable();
    }
    if (rewardButton)
        rewardButton->AddListener(eng::CallWhileAlive(this, &DailyRewardSystem::OnRewardClaimed));
}

// Fills in the text at once, so the display does not show an old time until the next Update.
void DailyRewardSystem::StartCooldown(float seconds) {
    if (timerObject) timerObject->SetActive(true);
    timeRemaining = std::min(seconds, RewardCooldown);
    UpdateTimerUI();
}

void DailyRewardSystem::Update() {
    // Zero means that no cooldown runs. ResetRewards sets exactly 0, so the reset below happens
    // once per cooldown.
    if (timeRemaining <= 0) return;
    // While the menu runs, the cooldown is counted by frame time; the stored claim time is
    // consulted only in Start.
    timeRemaining -= gameObject()->engine().deltaTime();
    UpdateTimerUI();
    if (timeRemaining <= 0) ResetRewards();
}

std::string DailyRewardSystem::TimerText(float secondsLeft) {
    // Fractions of a second are dropped and anything below 0 reads as 0: 3599.9 gives "0H:59M:59S"
    // and a full 3600 gives "1H:0M:0S".
    const long total = secondsLeft > 0 ? long(secondsLeft) : 0;
    return std::to_string(total / 3600) + "H:" + std::to_string(total / 60 % 60) +
           "M:" + std::to_string(total % 60) + "S";
}

void DailyRewardSystem::UpdateTimerUI() {
    if (timerText) timerText->text = TimerText(timeRemaining);
}

// Opens the free claim and locks every item. The first item becomes claimable only when
// ShowCurrentRewardAvailable runs afterwards, as it does after a free claim.
void DailyRewardSystem::ResetRewards() {
    if (rewardButton) {
        rewardButton->interactable = true;
        rewardButton->gameObject()->SetActive(true);
    }
    if (timerObject) timerObject->SetActive(false);
    timeRemaining = 0;
    for (DailyRewardItem* item : dailyRewardItems)
        item->LockReward();
    totalRewardsClaimed = 0;
    // The stored count is cleared as well, or the next start within a cooldown would load the
    // claims of an earlier hour.
    PlayerPrefs::SetInt("TotalClaimed", 0);
    if (Rewardedfill) Rewardedfill->fillAmount = 0;
}

void DailyRewardSystem::ShowCurrentRewardAvailable() {
    for (DailyRewardItem* item : dailyRewardItems)
        item->LockReward();
    // With four items and two claimed, items 0 and 1 show as claimed, item 2 as claimable and item
    // 3 stays locked. Once all are claimed, the size check ends the loop with none claimable.
    for (int i = 0; i <= totalRewardsClaimed && i < int(dailyRewardItems.size()); ++i) {
        if (i < totalRewardsClaimed)
            dailyRewardItems[size_t(i)]->ShowClaimedReward();
        else
            ShowNextReward();
    }
    SetFill();
}

void DailyRewardSystem::ShowNextReward() {
    // The count doubles as the index of the next item, and it can equal or exceed the number of
    // items once all are claimed.
    if (totalRewardsClaimed >= 0 && totalRewardsClaimed < int(dailyRewardItems.size()))
        dailyRewardItems[size_t(totalRewardsClaimed)]->ShowReward();
}

void DailyRewardSystem::SetFill() {
    if (!Rewardedfill) return;
    const float n = float(dailyRewardItems.size());
    // One claimed item of four fills 0.25. An empty track gives 0 instead of dividing by zero, and
    // a count above the number of items stops at 1.
    Rewardedfill->fillAmount = n > 0 ? std::clamp(float(totalRewardsClaimed) / n, 0.0f, 1.0f) : 0.0f;
}

// ---- claims --------------------------------------------------------------------------------

void DailyRewardSystem::OpenDailyRewards() {
    if (Holder) Holder->SetActive(true);
}

void DailyRewardSystem::OnRewardClaimed() {
    // The claim time is stored and saved before any reward is given, so closing the app while the
    // panel shows does not bring the free claim back.
    lastClaimTime = Now();
    PlayerPrefs::SetString("LastClaimTime", lastClaimTime.ToString());
    PlayerPrefs::Save();

    if (rewardButton) {
        rewardButton->interactable = false;
        rewardButton->gameObject()->SetActive(false);
    }
    if (timerObject) timerObject->SetActive(true);
    // From here Update counts down and calls ResetRewards at zero, which shows the button again.
    timeRemaining = RewardCooldown;

    ShowRewardRecievedGems(kFreeClaimGems);
    // Turns the next item from locked to claimable, which opens the video claims for this hour.
    ShowCurrentRewardAvailable();
    UpdateTimerUI();
}

void DailyRewardSystem::ClaimVideoReward() {
    if (!AdManager::instance) {
        eng::Logger::Error("No ad coordinator: the rewarded video cannot be asked for");
        return;
    }
    // Nothing is granted here: GiveVideoReward is handed over as the callback, and it alone grants
    // the item and advances the count.
    AdManager::instance->ShowRewardedAdWithDelegate(
        eng::CallWhileAlive(this, &DailyRewardSystem::GiveVideoReward));
}

void DailyRewardSystem::GiveVideoReward() {
    // The count before the increment is the position of the item being claimed, so the increment
    // has to stay after the switch.
    switch (totalRewardsClaimed) {
    case 0:
        ShowRewardRecievedNewPole();
        break;
    case 1:
        ShowRewardRecievedGems(10);
        break;
    case 2:
        ShowRewardRecievedUndo();
        break;
    case 3:
        ShowRewardRecievedGems(20);
        break;
    default:
        break; // later items grant nothing; the claim still counts
    }
    ++totalRewardsClaimed;
    // Stored so that a restart within the hour goes on from the next item.
    PlayerPrefs::SetInt("TotalClaimed", totalRewardsClaimed);
    ShowCurrentRewardAvailable();
    // Raised last, so a handler that calls GetRewardsAvailable already sees this claim counted.
    if (VideoRewardRecieved.HasHandlers()) VideoRewardRecieved.Raise();
}

int DailyRewardSystem::GetRewardsAvailable() const {
    // A stored count above the items of this build never shows as a negative number.
    return std::max(0, int(dailyRewardItems.size()) - totalRewardsClaimed);
}

// ---- the reward panel ----------------------------------------------------------------------

void DailyRewardSystem::ShowRewardRecievedGems(int amount) {
    if (RewardRecieved) RewardRecieved->SetActive(true);
    // Read before AddGems credits the amount, so the panel can open on the old total and step to
    // the new one: 40, then 45 for a free claim.
    const int oldTotal = StoredGems();
    if (GemsCount) GemsCount->text = std::to_string(oldTotal);
    if (Gems) Gems->SetActive(true);
    if (sounds && rewardSound) sounds->PlayOneShot(rewardSound);

    AddGems(amount); // credited and stored at once

    // Real time: the panel runs its course whatever the time scale.
    eng::Tween::DelayedCall(
        kPanelStepSeconds,
        [this, oldTotal, amount] {
            if (GemsCount) GemsCount->text = std::to_string(oldTotal + amount);
            StoreGems(oldTotal + amount);
            // Nested in the first step, so the new number stays in view for two seconds and the
            // panel closes about four seconds after it opened.
            eng::Tween::DelayedCall(
                kPanelStepSeconds,
                [this] {
                    // The content is hidden along with the panel, or it would still show when the
                    // panel next opens for another kind of reward.
                    if (Gems) Gems->SetActive(false);
                    if (RewardRecieved) RewardRecieved->SetActive(false);
                },
                true, gameObject());
        },
        true, gameObject());
}

// The delayed step keeps the `key` pointer and not a copy of its text, so callers must pass a
// string that outlives the delay, such as a literal.
void DailyRewardSystem::ShowRewardRecievedStock(const char* key, eng::GameObject* content, eng::Text* count) {
    if (RewardRecieved) RewardRecieved->SetActive(true);
    // A stock that was never stored counts as 1, so the first reward shows 1 and then stores and
    // shows 2.
    const int n = PlayerPrefs::GetInt(key, 1);
    if (count) count->text = std::to_string(n);
    if (content) content->SetActive(true);
    if (sounds && rewardSound) sounds->PlayOneShot(rewardSound);

    // The stock is written at the first step only.
    eng::Tween::DelayedCall(
        kPanelStepSeconds,
        [this, key, content, count, n] {
            PlayerPrefs::SetInt(key, n + 1);
            if (count) count->text = std::to_string(n + 1);
            // As with the gems, the second delay starts only after the count has stepped up, and
            // it closes the panel without touching the stock.
            eng::Tween::DelayedCall(
                kPanelStepSeconds,
                [this, content] {
                    if (content) content->SetActive(false);
                    if (RewardRecieved) RewardRecieved->SetActive(false);
                },
                true, gameObject());
        },
        true, gameObject());
}

// The reward at position 0 of the track; the literal key remains valid until the delayed write.
void DailyRewardSystem::ShowRewardRecievedNewPole() {
    ShowRewardRecievedStock("NewPole", NewPole, newPoleCount);
}

// The reward at position 2, which runs the same two steps on its own key, content and count text.
void DailyRewardSystem::ShowRewardRecievedUndo() {
    ShowRewardRecievedStock("UndoCount", Undo, undoCount);
}
