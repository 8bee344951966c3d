// The board's hooks answered by the level's parts.
#include "level/BoardWiring.h"

#include "ads/AdManager.h"
#include "board/GameManager.h"
#include "level/ColliderSwitcherHelp.h"
#include "level/LevelManager.h"
#include "level/LevelScore.h"
#include "level/SoundManager.h"
#include "level/TrainerScript.h"
#include "platform/Random.h"

namespace level {

// Fills the board's hooks with functions that look up the level's singletons each time they are
// called. Nothing is captured, so wiring may come before those parts exist, and a part that is
// replaced or gone is noticed at the next call. Where the part is missing, a hook does nothing or
// answers with an empty or false value, which lets the board run without it.
void WireBoard(GameManager& board) {
    board::BoardHooks& h = board.hooks;
    h.levelPoles = [] {
        // Returns its own list by value, so changing it leaves the manager's Poles alone; the
        // objects pointed to are still shared.
        return LevelManager::instance ? LevelManager::instance->Poles : std::vector<eng::GameObject*>{};
    };
    h.isPaused = [] { return LevelManager::instance && LevelManager::instance->isPaused; };
    h.SaveLevel = [] {
        // A replay of the best solution wins nothing: the panel shows the earlier win again.
        if (LevelScore::instance && LevelScore::instance->replaying) {
            LevelScore::instance->RecordWin();
            return;
        }
        // A real win is saved before it is recorded. The two parts are tested separately, so
        // either works without the other.
        if (LevelManager::instance) LevelManager::instance->SaveLevel();
        if (LevelScore::instance) LevelScore::instance->RecordWin();
    };
    h.ShowRewardedWithProbability = [] {
        if (LevelManager::instance) LevelManager::instance->ShowRewardedWithProbability();
    };
    // The return type is spelled out because the empty braces below give the compiler nothing to
    // deduce it from.
    h.FirstClickNewPOle = []() -> eng::Routine {
        if (LevelManager::instance) return LevelManager::instance->FirstClickNewPOle();
        return {};
    };

    h.SignInPole = [](eng::GameObject* pole) {
        if (TrainerScript::instance) TrainerScript::instance->SignInPole(pole);
    };
    h.LevelComplete = [] {
        if (ColliderSwitcherHelp::Instance) ColliderSwitcherHelp::Instance->LevelComplete();
    };

    h.isVibrationOn = [] { return SoundManager::instance && SoundManager::instance->isVibrationOn; };
    h.ReverseActive = [] { return SoundManager::instance && SoundManager::instance->ReverseActive; };
    // Only stores the flag; the button is brought up to date by the separate UpdateReverseButton
    // hook.
    h.SetReverseActive = [](bool active) {
        if (SoundManager::instance) SoundManager::instance->ReverseActive = active;
    };
    h.UpdateReverseButton = [] {
        if (SoundManager::instance) SoundManager::instance->UpdateReverseButton();
    };
    // Each source is tested before use, so a scene that lacks one stays silent for that sound
    // alone. Both clicks share the clickSound source and differ in the clip handed to it.
    h.PlaySound = [](board::BoardSound sound) {
        SoundManager* sm = SoundManager::instance;
        if (!sm) return;
        switch (sound) {
        case board::BoardSound::UpwardClick:
            if (sm->clickSound) sm->clickSound->PlayOneShot(sm->UpwardClickSound);
            break;
        case board::BoardSound::DownwardClick:
            if (sm->clickSound) sm->clickSound->PlayOneShot(sm->DownwardClickSound);
            break;
        case board::BoardSound::RingFalling:
            if (sm->RingFalling) sm->RingFalling->Play();
            break;
        case board::BoardSound::PoleCompleted:
            if (sm->poleCompletedSound) sm->poleCompletedSound->Play();
            break;
        case board::BoardSound::Winning:
            if (sm->winningSound) sm->winningSound->Play();
            break;
        }
    };
    h.HideLevelButtons = [] {
        if (SoundManager* sm = SoundManager::instance; sm && sm->ButtonsPanel)
            sm->ButtonsPanel->SetActive(false);
    };
    // False means only that there is no SoundManager. A missing picture or even a missing screen
    // object still gives true.
    h.ShowCelebrationScreen = [] {
        SoundManager* sm = SoundManager::instance;
        if (!sm) return false;
        // With no picture to show the screen still comes up and the win goes on.
        if (!sm->celebrations.empty() && sm->celebrationImage) {
            // The index relies on Range leaving out its upper bound: with three pictures pick must
            // be 0, 1 or 2. The test for an empty list above keeps the range from being empty.
            int pick = eng::Random::Range(0, int(sm->celebrations.size()));
            sm->celebrationImage->sprite = sm->celebrations[size_t(pick)];
        }
        if (sm->CelebrationScreen) sm->CelebrationScreen->SetActive(true);
        return true;
    };
    // The win panel comes up before the celebration goes down, and each is optional.
    h.ShowWinPanel = [] {
        SoundManager* sm = SoundManager::instance;
        if (!sm) return;
        if (sm->WinPanel) sm->WinPanel->SetActive(true);
        if (sm->CelebrationScreen) sm->CelebrationScreen->SetActive(false);
    };
    // Without a SoundManager the "screens" key is left out altogether, so a reader must allow for
    // its absence.
    h.DumpScreens = [](eng::JsonWriter& out) {
        SoundManager* sm = SoundManager::instance;
        if (!sm) return;
        // An object that is not set reads as not shown.
        auto shown = [](eng::GameObject* o) { return o && o->activeInHierarchy(); };
        out.Key("screens")
            .BeginObject()
            .Field("ButtonsPanel", shown(sm->ButtonsPanel))
            .Field("CelebrationScreen", shown(sm->CelebrationScreen))
            .Field("WinPanel", shown(sm->WinPanel))
            .Field("ReverseActive", sm->ReverseActive)
            .EndObject();
    };

    // The daily puzzle asks for no interstitial.
    h.ShowInrterstialAd = [] {
        // Whether the daily puzzle is being played is asked at each call, so one wiring serves
        // both kinds of play.
        if (AdManager::instance && !LevelManager::PlaysDaily()) AdManager::instance->ShowInrterstialAd();
    };
}

} // namespace level
