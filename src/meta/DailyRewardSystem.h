// DailyRewardSystem: the menu's hourly reward track. A free claim of 5 gems starts a one-hour
// cooldown that runs on while the app is closed; meanwhile the items are claimed one after
// another by rewarded video. When the hour is over the track resets. Every reward shows for a
// moment in the reward panel, whose count steps up from the old value to the new one.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta/DailyRewardItem.h"
#include "platform/Components.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/WallClock.h"

// Handler of VideoRewardRecieved: takes nothing, returns nothing.
using OnRewardRecieved = std::function<void()>;

// An event of OnRewardRecieved handlers. A handler is added with a token that removes it again.
class RewardRecievedEvent {
  public:
    int Add(OnRewardRecieved handler);
    void Remove(int token);
    bool HasHandlers() const { return !handlers_.empty(); }
    // Calls every handler added before the raise began.
    void Raise() const;

  private:
    std::vector<std::pair<int, OnRewardRecieved>> handlers_;
    int nextToken_ = 1;
};

class DailyRewardSystem : public eng::Component {
  public:
    eng::Button* rewardButton = nullptr; // the free hourly claim
    eng::Text* timerText = nullptr;
    eng::GameObject* timerObject = nullptr; // holds the cooldown display
    static constexpr float RewardCooldown = 3600;
    float timeRemaining = 0; // cooldown left in seconds; 0 when none runs

  private:
    eng::DateTime lastClaimTime; // the last free claim (local wall clock)

  public:
    std::vector<DailyRewardItem*> dailyRewardItems; // in claiming order
    int totalRewardsClaimed = 0;                    // this hour; also the next item's position
    eng::Image* Rewardedfill = nullptr;             // claimed items / number of items
    eng::GameObject* Holder = nullptr;              // the track's panel
    eng::GameObject* RewardRecieved = nullptr;      // the reward panel
    eng::GameObject* Gems = nullptr;
    eng::GameObject* NewPole = nullptr;
    eng::GameObject* Undo = nullptr;
    eng::Text* GemsCount = nullptr;
    eng::Text* newPoleCount = nullptr;
    eng::Text* undoCount = nullptr;
    RewardRecievedEvent VideoRewardRecieved; // raised after each item claimed by video

    // Not in the track's design proper: the reward panel's sound.
    eng::AudioSource* sounds = nullptr;
    std::shared_ptr<eng::AudioClip> rewardSound;

    void OpenDailyRewards();
    void ClaimVideoReward();
    int GetRewardsAvailable() const;

    // The free claim's gems, the panel's two steps (real seconds), and the rewards by position.
    static constexpr int kFreeClaimGems = 5;
    static constexpr float kPanelStepSeconds = 2;
    // The cooldown text: hours, minutes and seconds without leading zeros ("0H:59M:7S").
    static std::string TimerText(float secondsLeft);

  protected:
    void Start() override;
    void Update() override;

  private:
    void OnRewardClaimed();
    void UpdateTimerUI();
    void ShowCurrentRewardAvailable();
    void ResetRewards();
    void ShowNextReward();
    void GiveVideoReward();
    void ShowRewardRecievedGems(int amount);
    void ShowRewardRecievedNewPole();
    void ShowRewardRecievedUndo();

    // The power-up panels: the stock under `key` steps from n to n + 1 after the first step.
    void ShowRewardRecievedStock(const char* key, eng::GameObject* content, eng::Text* count);
    void StartCooldown(float seconds);
    void SetFill();
    static eng::DateTime Now();
};
