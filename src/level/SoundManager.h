// The level's screen controller: the switches, panels, power-up buttons, win screens and
// the audio sources and clips that the board plays.
//
// Still to come in this class: the button operations (pause, restart, home, switches, the
// power-up buttons and the win panel's buttons) and the offers. What is here is what the
// board needs.
#pragma once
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

    // The undo button's look: full brightness while ReverseActive, dimmed when not.
    void UpdateReverseButton();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
