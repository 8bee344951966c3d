// The level's screen controller: the sound and vibration switches, pause, the restart and home
// panels, the power-up buttons and their limited-time offers, the win panel's buttons, and the
// audio sources and clips that the board plays.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Components.h"
#include "platform/Engine.h"
#include "platform/UI.h"

class SoundManager : public eng::Component {
  public:
    static SoundManager* instance;

    eng::AudioSource* clickSound = nullptr;
    eng::AudioSource* RingFalling = nullptr;
    eng::AudioSource* winningSound = nullptr;
    eng::AudioSource* poleCompletedSound = nullptr;
    eng::AudioSource* gameSound = nullptr;

  private:
    bool isSoundOn = true;

  public:
    bool isVibrationOn = true;
    eng::Text* CanvaslevelNumberText = nullptr;
    eng::GameObject* ButtonsPanel = nullptr;
    eng::GameObject* pausePanel = nullptr;
    eng::Button* soundButton = nullptr;
    std::string soundOnSprite, soundOffSprite;
    eng::Button* vibrationButton = nullptr;
    eng::Text* ReverseCount = nullptr;
    eng::Text* NewPoleCount = nullptr;
    eng::Button* ReverseButton = nullptr;
    bool ReverseActive = false;
    eng::Button* newPoleButton = nullptr;
    std::shared_ptr<eng::AudioClip> UpwardClickSound, DownwardClickSound, NewPoleSound;
    std::shared_ptr<eng::AudioClip> failSound;
    eng::GameObject* RestartPanel = nullptr;
    eng::GameObject* HomePanel = nullptr;
    eng::GameObject* CelebrationScreen = nullptr;
    eng::GameObject* WinPanel = nullptr;
    eng::Image* NewPoleRewarded = nullptr;
    eng::Image* UndoRewarded = nullptr;
    std::vector<std::string> celebrations; // picture ids
    eng::Image* celebrationImage = nullptr;

    // ---- button operations
    void ToggleSound();
    void ToggleVibration();
    void PauseButton();
    void ClosePauseGame();
    void OpenRestartPanel();
    void CloseRestart();
    void ConfirmRestart();
    void OpenHomePanel();
    void CloseHomePanel();
    void HomeAndLoseLife();
    void Reverse();
    void NewPole();
    void NextLevel();
    void DoubleReward();
    // The limited-time offers: open one, and the taps on their images.
    void ShowNewPoleLimitedRewarded();
    void ShowUndoLimitedRewarded();
    void Get_NewPole_Rewarded();
    void Get_Undo_Rewarded();

    // The undo button's look: full brightness while ReverseActive, half when not.
    void UpdateReverseButton();

    bool soundOn() const { return isSoundOn; } // for the state dump and the tests

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void HideRewardedLimitedTime();
    void ShowLimitedRewarded(eng::Image* offer);
    void GiveNewPoleReward();
    void GiveUndoReward();
    void UpdateSoundButton();
    void UpdateButtonState();
    void GiveDoubleReward();

    void Click();
    void Pulse();

    // The undo button's and its badge's own colours, which the dim look halves.
    bool litColoursKept_ = false;
    eng::Color litButton_, litBadge_;
    bool duplicate_ = false; // a second controller in the scene, removing itself
};
