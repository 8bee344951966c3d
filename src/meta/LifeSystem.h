// LifeSystem: the player's lives (lost on leaving a level, regenerating on the wall clock) and gems,
// the lives-and-gems display, the two offer panels and the game's one-line message box.
#pragma once
#include <memory>
#include <string>

#include "platform/Components.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/WallClock.h"

class LifeSystem : public eng::Component {
  public:
    eng::GameObject* Holder = nullptr; // the lives-and-gems display
    int maxLives = 5;
    int currentLives = 0;
    float lifeRegenTime = 1800; // seconds until a lost life comes back
    eng::Text* lifeText = nullptr;
    eng::Text* timerText = nullptr; // "FULL", or the countdown to the next life

  private:
    eng::DateTime nextLifeTime; // when the next life is credited (local wall clock)
    bool isRegenerating = false;

  public:
    eng::Text* gemsText = nullptr;
    eng::GameObject* GetMoreLifePanel = nullptr;
    eng::GameObject* GetMoreGemsPanel = nullptr;
    eng::GameObject* messageBox = nullptr;
    eng::Text* messageText = nullptr;

  private:
    bool canShowMessage = false;

  public:
    eng::AudioSource* sounds = nullptr;
    std::shared_ptr<eng::AudioClip> clickSound;
    std::shared_ptr<eng::AudioClip> lifeSOund;
    static LifeSystem* instance;

    // -- lives
    void LoseLife();
    void ResetLives();
    // -- offers (screen buttons)
    void GetLifeReward();
    void GetFullLife();
    void GetGemsReward();
    void Get10Gems();
    void OpenLifePanel();
    void OpenGemsPanel();
    void ClosePanels();
    // -- gems
    void AddCurrency(int amount);
    void DeductCurrency(int amount);
    int GetCurrency() const;
    // -- the message box: one line for 1.5 s of real time; a message while one is up is dropped
    void ShowMessage(const std::string& msg);

    static constexpr int kFullLifePrice = 100;
    static constexpr float kMessageSeconds = 1.5f;
    // The countdown text for a remaining time in 100 ns ticks: "MM:SS", whole hours left out.
    static std::string CountdownText(std::int64_t remainingTicks);
    bool regenerating() const { return isRegenerating; }
    bool messageFree() const { return canShowMessage; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    friend LifeSystem* BuildLifeSystem(eng::Engine& engine);

    void StartLifeRegen();
    void CheckLifeRegen();
    void UpdateLifeUI();
    void Get1Life();
    void HideMessage();

    void PlaySound(const std::shared_ptr<eng::AudioClip>& clip);
    void ShowGems(int gems);
    static eng::DateTime Now();

    bool duplicate_ = false; // a later copy that removes itself before it starts
};
