// The board coordinator: move counters, the flight launch, completion effects and the win.
#include "board/GameManager.h"

#include <string>

#include "board/PoleScript.h"
#include "board/Ring_Movement.h"
#include "board/TransferData.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "puzzle/RingRules.h"
#include "save/PlayerPrefsManager.h"

using eng::Logger;

// Set in Awake and cleared in OnDestroy. The poles, the dumps and Hooks() reach the live board
// through it, so it is null while no board is loaded.
GameManager* GameManager::instance = nullptr;

const board::BoardHooks& GameManager::Hooks() {
    // The empty set stands in when there is no instance, so callers test only the single hook they
    // need. The reference otherwise points into the live component and must not be kept beyond it.
    static const board::BoardHooks none;
    return instance ? instance->hooks : none;
}

void VibrateIfOn(int milliseconds) {
    if (const auto& on = GameManager::Hooks().isVibrationOn; on && on()) eng::Haptics::Vibrate(milliseconds);
}

void GameManager::Awake() {
    instance = this;
}
void GameManager::OnDestroy() {
    // A newer manager may have registered itself in Awake before this one goes; its registration
    // must survive.
    if (instance == this) instance = nullptr;
}

void GameManager::Start() {
    eng::Application::SetTargetFrameRate(120);
    // The level controller itself is reached through the hooks its scene installed.
    levelManagerObject = gameObject()->engine().Find("LevelManager");
    NumberOfColorCompleted = 0;
    if (NumberOfColor == 0) Logger::Info("add number of color need to be sorted");
    eng::Haptics::Init();
}

int GameManager::RingsNeedToMove() {
    Logger::Info(" NumberOfRingsAvailable--" + std::to_string(NumberOfRingsAvailable));
    Logger::Info("NumberOfRingsCanBeMoved--" + std::to_string(NumberOfRingsCanBeMoved));
    return RingRules::RingsNeedToMove(NumberOfRingsCanBeMoved, NumberOfRingsAvailable);
}

// The group is stored top ring first, so popping from the back drops the deepest rings: with a
// result of 2, a group of 3 keeps its upper two. The clamp to 0 stops a negative result from
// popping an empty list.
void GameManager::UpdateRingList() {
    int n = RingsNeedToMove();
    while (int(MovingRingList->size()) > std::max(0, n))
        MovingRingList->pop_back();
    Logger::Info(std::to_string(MovingRingList->size()));
}

// `index` only checks that the move's record exists and holds rings. The pole's routine reads its
// own `index` field, so RingsSelected sets that and pushes the record first.
void GameManager::RingTransfer(eng::GameObject* Pole, int index) {
    auto& records = TransferData::instance->stackList;
    if (index < 0 || index >= int(records.size()) || records[size_t(index)].RingsMoved->empty()) return;
    StartCoroutine(PoleOf(Pole)->MoveRingsWithDelay());
}

eng::Routine GameManager::PoleCompleted() {
    NumberOfColorCompleted += 1;
    // With 3 colours the first two completions end here and the third runs the win. Testing for
    // equality keeps a later completion from running it again.
    if (NumberOfColorCompleted != NumberOfColor) co_return;

    // The level is won.
    if (hooks.SaveLevel) hooks.SaveLevel();
    if (hooks.PlaySound) hooks.PlaySound(board::BoardSound::Winning);
    if (hooks.LevelComplete) hooks.LevelComplete();
    if (hooks.HideLevelButtons) hooks.HideLevelButtons();
    co_await eng::WaitForSeconds(1.0f);
    WaveAnimation();
    co_await eng::WaitForSeconds(2.0f);
    ShowCelebration();
    VibrateIfOn(10);
}

void GameManager::ShowCelebration() {
    // Without a celebration screen the sequence ends here: neither the ad nor the win panel
    // follows.
    if (!hooks.ShowCelebrationScreen || !hooks.ShowCelebrationScreen()) return;
    eng::Tween::DelayedCall(
        2.0f,
        [this] {
            // SaveLevel has already run by now, so this reads the raised number: winning level 2
            // gives 3 and passes.
            if (eng::PlayerPrefs::GetInt(PlayerPrefsManager::Level, 1) >= 3 && hooks.ShowInrterstialAd)
                hooks.ShowInrterstialAd();
            if (hooks.ShowWinPanel) hooks.ShowWinPanel();
        },
        true, gameObject());
}

void GameManager::WaveAnimation() {
    for (auto it = FinishedPoleList.rbegin(); it != FinishedPoleList.rend(); ++it) {
        PoleScript* p = PoleOf(*it);
        if (p && p->Confetti) {
            // The confetti is already on since its pole completed; only switching it off first
            // makes it start again.
            p->Confetti->SetActive(false);
            p->Confetti->SetActive(true);
        }
    }
}

eng::Routine GameManager::WaveForSinglePole(PoleScript* poleScript) {
    // A copy, because the pole's stack may change while this routine waits between shakes.
    std::vector<eng::GameObject*> rings = poleScript->Rings;
    for (auto it = rings.rbegin(); it != rings.rend(); ++it) {
        eng::GameObject* ring = *it;
        for (size_t k = ring->childCount(); k-- > 0;) {
            eng::GameObject* c = ring->child(k);
            if (!c || !c->activeSelf()) continue;
            eng::Tween::Kill(c);
            eng::Tween::ShakeScale(c, 0.2f, eng::Vec3{0.5f, 0.5f, 0.5f}, 10, 90, true, true).OnComplete([c] {
                eng::Tween::Kill(c);
            });
            // Shakes last 0.2 s but start about 0.01 s apart, so they overlap into a wave running
            // from the top ring down.
            co_await eng::WaitForSeconds(0.01f);
        }
    }
}

eng::Routine GameManager::ColorChanging(std::vector<eng::GameObject*> Children) {
    const size_t n = Children.size();
    for (size_t i = 0; i < n; ++i) {
        eng::GameObject* entry = Children[i];
        eng::Tween::Kill(entry);
        // Four entries get 0, 0.25, 0.5 and 0.75. The hue stays below 1, which would be the same
        // red as 0.
        float hue = float(i) / float(n);
        eng::Tween::ShakeScale(entry, 0.2f, eng::Vec3{0.4f, 0.4f, 0.4f}, 10, 90, true, true)
            .SetEase(eng::Ease::InOutElastic)
            .OnComplete([entry, hue] {
                eng::Tween::Kill(entry);
                eng::GameObject* first = entry->child(0);
                auto* r = first ? first->GetComponent<eng::MeshRenderer>() : nullptr;
                if (!r || !r->material) {
                    Logger::Info("No Renderer component found on child object.");
                    return;
                }
                r->material->color = eng::Color::FromHSV(hue, 1, 1);
            });
        co_await eng::WaitForSeconds(0.04f);
    }
}

void GameManager::DeactivatePoles() {
    if (!hooks.levelPoles) return;
    // Scaling to zero hides the poles but leaves their objects active, so their routines keep
    // running.
    for (auto* p : hooks.levelPoles())
        p->localScale = eng::Vec3{0, 0, 0};
}
