// The level's screen controller: switches stored in the preferences, pause, the panels that
// cost a life, the power-up and win buttons.
#include "level/SoundManager.h"

#include "ads/AdManager.h"
#include "app/SceneIndices.h"
#include "level/LevelManager.h"
#include "meta/LifeSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"
#include "platform/UiKit.h"

using eng::PlayerPrefs;

// Turns the level screen's button taps into clicks, stored switches, panel changes and calls on
// LevelManager, LifeSystem and AdManager. Awake claims the shared instance and reads the two
// switches; Start then applies them to the audio and the button pictures. A reward is paid in a
// callback handed to AdManager, not in the tap itself. While a limited-time offer is open,
// LevelManager's showingRewardedLimited is set, and HideRewardedLimitedTime clears it on both ways
// out, the timeout and the reward.
SoundManager* SoundManager::instance = nullptr;

namespace {

// Without an AdManager the road that called this simply goes on with no ad.
void ShowInterstitial() {
    if (AdManager::instance) AdManager::instance->ShowInrterstialAd();
}
// The panel fields start as null, so a scene that lacks a panel passes through here without
// effect.
void Show(eng::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetSprite(eng::Button* button, const std::string& sprite) {
    if (!button) return;
    if (auto* img = button->gameObject()->GetComponent<eng::Image>()) img->sprite = sprite;
}
} // namespace

// ---- creation and scene start ------------------------------------------------------------------

void SoundManager::Awake() {
    // The controller already in place wins, and the newcomer leaves before it reads any
    // preference. An instance whose object is already destroyed doesn't count, so a fresh
    // controller can take over from it.
    if (instance && instance != this && !instance->gameObject()->destroyed()) {
        duplicate_ = true;
        eng::Destroy(gameObject());
        return;
    }
    instance = this;
    // A missing key reads as 1, so both switches start on; a stored value other than 1 reads as
    // off.
    isVibrationOn = PlayerPrefs::GetInt("IsVibrationOn", 1) == 1;
    isSoundOn = PlayerPrefs::GetInt("isSoundOn", 1) == 1;
}

void SoundManager::OnDestroy() {
    // A duplicate going away must not clear the pointer to the controller that stays.
    if (instance == this) instance = nullptr;
}

void SoundManager::Start() {
    // A duplicate must not touch the panel or the audio, which belong to the surviving controller.
    if (duplicate_) return;
    Show(WinPanel, false);
    // A switch stored off keeps the audio paused, so the switch never shows off while sound plays.
    eng::AudioListener::SetPause(!isSoundOn);
    UpdateSoundButton();
    UpdateButtonState();
}

// ---- looks -------------------------------------------------------------------------------------

void SoundManager::UpdateSoundButton() {
    SetSprite(soundButton, isSoundOn ? soundOnSprite : soundOffSprite);
}

// The vibration switch shares the sound switch's two sprites.
void SoundManager::UpdateButtonState() {
    SetSprite(vibrationButton, isVibrationOn ? soundOnSprite : soundOffSprite);
}

void SoundManager::UpdateReverseButton() {
    if (!ReverseButton) return;
    eng::GameObject* o = ReverseButton->gameObject();
    auto* img = o->GetComponent<eng::Image>();
    eng::GameObject* badgeObject = o->child(0);
    auto* badge = badgeObject ? badgeObject->GetComponent<eng::Image>() : nullptr;
    // The button's and its badge's own colours are their lit look; the dim look is half of it.
    if (!litColoursKept_) {
        // Kept once, before the first write below. Read again on a later call, an already dimmed
        // colour would pass for the lit one and be halved once more.
        litColoursKept_ = true;
        if (img) litButton_ = img->color;
        if (badge) litBadge_ = badge->color;
    }
    const float x = ReverseActive ? 1.0f : 0.5f;
    // Only red, green and blue are scaled: a lit red of 0.8 is drawn as 0.4 when dim. The alphas
    // are fixed at 1 for the button and 0.9 for the badge in both looks.
    if (img) img->color = {litButton_.r * x, litButton_.g * x, litButton_.b * x, 1.0f};
    if (badge) badge->color = {litBadge_.r * x, litBadge_.g * x, litBadge_.b * x, 0.9f};
    // Unlit, it reads as a control that cannot act now: the kit's one look for that.
    eng::kit::SetGreyed(o, !ReverseActive);
}

// ---- switches ----------------------------------------------------------------------------------

void SoundManager::ToggleSound() {
    const bool wasOn = isSoundOn;
    isSoundOn = !isSoundOn;
    // The old state is the new pause flag: sound that was on is now paused, sound that was off
    // resumes.
    eng::AudioListener::SetPause(wasOn);
    PlayerPrefs::SetInt("isSoundOn", isSoundOn ? 1 : 0);
    PlayerPrefs::Save();
    UpdateSoundButton();
}

void SoundManager::ToggleVibration() {
    isVibrationOn = !isVibrationOn;
    PlayerPrefs::SetInt("IsVibrationOn", isVibrationOn ? 1 : 0);
    PlayerPrefs::Save();
    UpdateButtonState();
}

// ---- button operations -------------------------------------------------------------------------

void SoundManager::Click() {
    if (clickSound) clickSound->Play();
}

// The vibration switch is checked here, so callers need not ask.
void SoundManager::Pulse() {
    if (isVibrationOn) eng::Haptics::Vibrate(10);
}

void SoundManager::PauseButton() {
    Click();
    // The zero scale lasts until ClosePauseGame or HomeAndLoseLife sets it back to 1.
    eng::Time::SetTimeScale(0);
    if (LevelManager::instance) LevelManager::instance->isPaused = true;
    Show(pausePanel, true);
    Show(ButtonsPanel, false);
    Pulse();
}

void SoundManager::ClosePauseGame() {
    Click();
    eng::Time::SetTimeScale(1);
    if (LevelManager::instance) LevelManager::instance->isPaused = false;
    Show(pausePanel, false);
    Show(ButtonsPanel, true);
    Pulse();
}

void SoundManager::OpenRestartPanel() {
    Click();
    Show(RestartPanel, true);
}

void SoundManager::CloseRestart() {
    Click();
    Show(RestartPanel, false);
}

void SoundManager::ConfirmRestart() {
    // A daily puzzle restarts at no cost: no ad and no life.
    if (LevelManager::PlaysDaily()) {
        Click();
        if (LevelManager::instance) LevelManager::instance->Restart();
        return;
    }
    ShowInterstitial();
    Click();
    LifeSystem* lives = LifeSystem::instance;
    // With no life to pay, or no LifeSystem, the level isn't restarted.
    if (!lives || lives->currentLives <= 0) return;
    lives->LoseLife();
    // The count is read again after the loss: a player who had 2 lives restarts with 1, while one
    // who spent the last goes to the menu.
    if (lives->currentLives <= 0)
        eng::SceneManager::LoadScene(kMenuSceneIndex);
    else if (LevelManager::instance)
        LevelManager::instance->Restart();
}

void SoundManager::OpenHomePanel() {
    Click();
    Show(HomePanel, true);
}

void SoundManager::CloseHomePanel() {
    Click();
    Show(HomePanel, false);
}

void SoundManager::HomeAndLoseLife() {
    // Home can be reached from a paused level, so time runs again before the menu loads.
    eng::Time::SetTimeScale(1);
    if (LevelManager::PlaysDaily()) {
        Click();
        eng::SceneManager::LoadScene(kMenuSceneIndex);
        return;
    }
    ShowInterstitial();
    Click();
    LifeSystem* lives = LifeSystem::instance;
    if (!lives || lives->currentLives <= 0) return;
    lives->LoseLife();
    eng::SceneManager::LoadScene(kMenuSceneIndex);
}

void SoundManager::Reverse() {
    Click();
    if (LevelManager::instance) LevelManager::instance->reverseButton();
}

void SoundManager::NewPole() {
    Click();
    if (LevelManager::instance) LevelManager::instance->buttonNewPOle();
}

void SoundManager::NextLevel() {
    Click();
    // The plain reward of a win; GiveDoubleReward pays 20 in place of these 10, not on top of
    // them.
    if (LifeSystem::instance) LifeSystem::instance->AddCurrency(10);
    if (LevelManager::instance) LevelManager::instance->LoadLevelMap();
}

void SoundManager::DoubleReward() {
    Click();
    // The tap alone neither pays nor leaves the level; both happen in GiveDoubleReward.
    if (AdManager::instance)
        AdManager::instance->ShowRewardedAdWithDelegate(
            eng::CallWhileAlive(this, &SoundManager::GiveDoubleReward));
}

void SoundManager::GiveDoubleReward() {
    Click();
    if (LifeSystem::instance) LifeSystem::instance->AddCurrency(20);
    if (LevelManager::instance) LevelManager::instance->LoadLevelMap();
}

// ---- limited-time offers -------------------------------------------------------------------------

void SoundManager::ShowLimitedRewarded(eng::Image* offer) {
    if (LevelManager::instance) LevelManager::instance->showingRewardedLimited = true;
    if (!offer) return;
    offer->gameObject()->SetActive(true);
    // The fill is the offer's clock: it grows evenly from 0 to 1 in 5 s, so it stands at 0.5 after
    // 2.5 s, and its end closes the offer.
    offer->fillAmount = 0;
    // The callback holds the id rather than `this`, since the controller may be gone when the fill
    // ends; the lookup then finds nothing and the callback does nothing.
    const eng::ObjectId id = objectId();
    eng::Tween::FillAmount(offer, 1, 5.0f).SetEase(eng::Ease::Linear).OnComplete([id] {
        if (eng::GameObject* go = eng::Engine::Current().Get(id))
            if (auto* self = go->GetComponent<SoundManager>()) self->HideRewardedLimitedTime();
    });
}

void SoundManager::ShowNewPoleLimitedRewarded() {
    ShowLimitedRewarded(NewPoleRewarded);
}
void SoundManager::ShowUndoLimitedRewarded() {
    ShowLimitedRewarded(UndoRewarded);
}

// Closing also stops the offers' fills: an offer closed early by its reward must not close the
// next one when its own 5 s run out.
void SoundManager::HideRewardedLimitedTime() {
    // Both offers are closed, whichever was open, so callers need not know which one it was.
    for (eng::Image* offer : {NewPoleRewarded, UndoRewarded})
        if (offer) {
            eng::Tween::Kill(offer->gameObject());
            offer->gameObject()->SetActive(false);
        }
    if (LevelManager::instance) LevelManager::instance->showingRewardedLimited = false;
}

void SoundManager::Get_NewPole_Rewarded() {
    Click();
    if (AdManager::instance)
        AdManager::instance->ShowRewardedAdWithDelegate(
            eng::CallWhileAlive(this, &SoundManager::GiveNewPoleReward));
}

void SoundManager::Get_Undo_Rewarded() {
    if (AdManager::instance)
        AdManager::instance->ShowRewardedAdWithDelegate(
            eng::CallWhileAlive(this, &SoundManager::GiveUndoReward));
}

// The offer is closed first, which stops its fill, and then LevelManager adds to the stock.
void SoundManager::GiveNewPoleReward() {
    Click();
    HideRewardedLimitedTime();
    if (LevelManager::instance) LevelManager::instance->RewardNewPole();
}

void SoundManager::GiveUndoReward() {
    HideRewardedLimitedTime();
    if (LevelManager::instance) LevelManager::instance->RewardUndo();
}
