// The level controller: scene start, the roads out of a level, and the two power-ups.
#include "level/LevelManager.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "app/SceneIndices.h"
#include "board/GameManager.h"
#include "board/PoleScript.h"
#include "board/Ring_Movement.h"
#include "board/TransferData.h"
#include "level/SoundManager.h"
#include "meta/DailyProgress.h"
#include "meta/LifeSystem.h"
#include "platform/Components.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "save/PlayerPrefsManager.h"

using eng::Logger;
using eng::PlayerPrefs;
using eng::Vec3;

LevelManager* LevelManager::instance = nullptr;

namespace {

// The first level scene of the build: 0 is the boot scene, 1 the menu.

int Stored(std::string_view key) {
    return PlayerPrefs::GetInt(key, 1);
}
void Raise(std::string_view key) {
    PlayerPrefs::SetInt(key, Stored(key) + 1);
}

void PlayOneShot(std::shared_ptr<eng::AudioClip> SoundManager::*clip) {
    if (auto* sm = SoundManager::instance; sm && sm->clickSound) sm->clickSound->PlayOneShot(sm->*clip);
}

} // namespace

void SetPoleColliders(PoleScript* pole, bool enabled) {
    if (!pole) return;
    eng::GameObject* o = pole->gameObject();
    if (auto* c = o->GetComponent<eng::CapsuleCollider>()) c->SetEnabled(enabled);
    if (auto* b = o->GetComponent<eng::BoxCollider>()) b->SetEnabled(enabled);
}

// ---- set-up ------------------------------------------------------------------------------------

void LevelManager::Awake() {
    instance = this;
}
void LevelManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelManager::Start() {
    SoundManager* sm = SoundManager::instance;
    const int undo = GetUndoCount();
    const int newPole = GetNewPoleCount();
    if (sm && sm->ReverseCount) sm->ReverseCount->text = std::to_string(undo);
    if (sm && sm->NewPoleCount) sm->NewPoleCount->text = std::to_string(newPole);
    if (sm) {
        sm->ReverseActive = false;
        sm->UpdateReverseButton();
    }
    FirstClick = true;
    activatedChildren = 0;
    if (LifeSystem::instance && LifeSystem::instance->Holder) LifeSystem::instance->Holder->SetActive(false);

    if (extraPoleAvailable()) {
        Poles.back()->SetActive(false);
    } else {
        Logger::Info("New Pole Powerup Not possible");
        Poles.clear();
        children.clear();
        NewPos.clear();
        NewHightOffset.clear();
        // The power-up cannot work here, so its button is not offered.
        if (sm && sm->newPoleButton) sm->newPoleButton->gameObject()->SetActive(false);
    }
    PolesChanged();

    Logger::Info("UndoCount::" + std::to_string(undo) + "++NewPoleCount::" + std::to_string(newPole) +
                 "::" + std::to_string(undo) + ":::" + std::to_string(newPole));
    if (sm) {
        ShowVideoMarkIfEmpty(sm->ReverseButton, undo);
        ShowVideoMarkIfEmpty(sm->newPoleButton, newPole);
    }

    const int levelNumber = Stored("levelnumber");
    if (sm && sm->CanvaslevelNumberText)
        sm->CanvaslevelNumberText->text =
            PlaysDaily() ? "Daily " + puzzle::DateText(DailyRun::instance->date)
                         : "Level " + std::to_string(shownLevelNumber > 0 ? shownLevelNumber : levelNumber);
    // From level number 3 the small banner is asked for while none shows.
    if (levelNumber >= 3 && AdManager::instance && !AdManager::instance->isShowingBanner)
        AdManager::instance->ShowSmallBanner();
}

void LevelManager::ShowVideoMarkIfEmpty(eng::Component* button, int stock) {
    if (!button || stock != 0) return;
    eng::GameObject* o = button->gameObject();
    if (auto* badge = o->child(0)) badge->SetActive(false);
    if (auto* video = o->child(1)) video->SetActive(true);
}

// ---- the level's roads -------------------------------------------------------------------------

void LevelManager::Restart() {
    if (PlaysDaily()) {
        if (DailyRun::instance->restart) DailyRun::instance->restart();
        VibrateIfOn(10);
        return;
    }
    if (Stored("levelnumber") > 2 && AdManager::instance) AdManager::instance->ShowInrterstialAd();
    eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex);
    VibrateIfOn(10);
}

bool LevelManager::PlaysDaily() {
    return DailyRun::instance != nullptr;
}

void LevelManager::SaveLevel() {
    if (PlaysDaily()) {
        DailyRun::instance->Won(TransferData::instance ? TransferData::instance->movesPlayed : 0);
        if (levelWon) levelWon();
        return;
    }
    // Written now and saved with the next save or at the latest when the app leaves the screen.
    PlayerPrefs::SetInt(PlayerPrefsManager::Level, Stored(PlayerPrefsManager::Level) + 1);
    if (levelWon) levelWon();
}

int LevelManager::RandomLevelScene(int highest) {
    const int count = eng::SceneManager::sceneCountInBuildSettings();
    if (count <= kFirstLevelSceneIndex) return kMenuSceneIndex; // a build without level scenes
    int hi = std::min(highest, count - 1);
    int lo = 5;
    if (hi < lo) {
        // Too few scenes for the draw from 5 on: draw from the build's level scenes instead.
        lo = kFirstLevelSceneIndex;
        hi = std::max(hi, lo);
    }
    return eng::Random::Range(lo, hi + 1);
}

void LevelManager::LoadLevelMap() {
    if (PlaysDaily()) {
        eng::SceneManager::LoadScene(kMenuSceneIndex);
        return;
    }
    const int count = eng::SceneManager::sceneCountInBuildSettings();
    int n = Stored(PlayerPrefsManager::Level) + 1;
    if (n >= count) n = RandomLevelScene(count - 1);
    Logger::Info("Next Level Index : " + std::to_string(n));
    Raise("levelnumber");
    eng::SceneManager::LoadScene(n);
}

void LevelManager::NextScene() {
    if (PlaysDaily()) return; // a daily puzzle is no step of the level sequence
    const int count = eng::SceneManager::sceneCountInBuildSettings();
    const int next = eng::SceneManager::GetActiveScene().buildIndex + 1;
    // The last scene of the build has no following one: the draw takes over there too.
    int n = Stored("level") < count - 1 && next < count ? next : RandomLevelScene(count - 2);
    eng::SceneManager::LoadScene(n);
    Raise("level");
    Raise("levelnumber");
    VibrateIfOn(10);
}

// ---- undo --------------------------------------------------------------------------------------

int LevelManager::GetUndoCount() const {
    return PlayerPrefs::GetInt("UndoCount", 1);
}
void LevelManager::SetUndoCount(int undoCount) {
    PlayerPrefs::SetInt("UndoCount", undoCount);
}

void LevelManager::reverseButton() {
    SoundManager* sm = SoundManager::instance;
    TransferData* history = TransferData::instance;
    const int stock = GetUndoCount();
    if (stock >= 1 && sm && sm->ReverseActive) {
        std::optional<GameObjectData> record = history ? history->PopData() : std::nullopt;
        Logger::Info("data received");
        if (!record) {
            Logger::Error("No data found in the stack!");
            return;
        }
        VibrateIfOn(10);
        const int left = stock - 1;
        SetUndoCount(left);
        if (sm->ReverseCount) sm->ReverseCount->text = std::to_string(left);
        if (left <= 0) {
            sm->ReverseActive = false;
            sm->UpdateReverseButton();
        }
        ShowVideoMarkIfEmpty(sm->ReverseButton, left);
        StartCoroutine(ReverseMoving(*record));
        return;
    }
    if (history && history->PeekData()) {
        if (AdManager::instance)
            AdManager::instance->ShowRewardedAdWithDelegate(
                eng::CallWhileAlive(this, &LevelManager::UndoCallBack));
        return;
    }
    if (LifeSystem::instance) LifeSystem::instance->ShowMessage("No Data in Stack");
}

void LevelManager::UndoCallBack() {
    SoundManager* sm = SoundManager::instance;
    TransferData* history = TransferData::instance;
    std::optional<GameObjectData> record = history ? history->PopData() : std::nullopt;
    Logger::Info("data received");
    if (!record) {
        if (LifeSystem::instance) LifeSystem::instance->ShowMessage("No Data Found in Stack");
        Logger::Error("No data found in the stack!");
        return;
    }
    VibrateIfOn(10);
    const int stock = GetUndoCount(); // the video paid for this one
    if (sm) {
        if (sm->ReverseCount) sm->ReverseCount->text = std::to_string(stock);
        if (stock <= 0) {
            sm->ReverseActive = false;
            sm->UpdateReverseButton();
        }
        ShowVideoMarkIfEmpty(sm->ReverseButton, stock);
    }
    StartCoroutine(ReverseMoving(*record));
}

std::vector<PoleScript*> LevelManager::ColliderPoles() const {
    std::vector<PoleScript*> out;
    for (auto* o : Poles)
        if (auto* p = PoleOf(o)) out.push_back(p);
    if (Poles.empty()) out = gameObject()->engine().FindObjectsOfType<PoleScript>();
    return out;
}

eng::Routine LevelManager::ReverseMoving(GameObjectData data) {
    GameManager* gm = GameManager::instance;
    const std::vector<PoleScript*> poles = ColliderPoles();
    ++undosUnderWay_;
    const int turn = undoTickets_++;
    undosTakingRings_.push_back({turn, data.firstPole, data.secondPole});

    // 1. Taps off. A lifted group goes back down first.
    if (gm && gm->Upward) {
        eng::GameObject* lifted = gm->FirstPole;
        if (PoleScript* first = PoleOf(lifted)) first->BeginReturnRing(this);
        for (PoleScript* p : poles)
            SetPoleColliders(p, false);
        // Its descent lasts 0.3 s; when it comes down on a pole of this move, the rings wait for
        // it, so that the descent's end never snaps a ring that is already flying back.
        if (lifted && (lifted == data.firstPole || lifted == data.secondPole))
            co_await eng::WaitForSeconds(0.3f);
    } else {
        // Every pole's taps go off before the first wait: a group lifted during it would end up
        // under the rings this undo brings back, or be the very ring it takes.
        for (PoleScript* p : poles)
            SetPoleColliders(p, false);
        for (PoleScript* p : poles)
            if (p->receving) co_await eng::WaitForSeconds(0.7f);
    }
    // An undo started earlier on one of these poles goes first: this record's rings lie under
    // (or come back onto) those of the earlier undo's record until it has taken them all.
    auto clear = [this, turn, &data] {
        return std::none_of(undosTakingRings_.begin(), undosTakingRings_.end(), [&](const UndoClaim& c) {
            return c.turn < turn && (c.firstPole == data.firstPole || c.firstPole == data.secondPole ||
                                     c.secondPole == data.firstPole || c.secondPole == data.secondPole);
        });
    };
    if (!clear()) co_await eng::WaitUntil(clear);

    // 2. This sequence counts until its last ring has started and settled.
    ++ReversingCount;

    // 3. The record.
    RingList rings = data.RingsMoved;
    PoleScript* leaving = PoleOf(data.secondPole);
    PoleScript* returning = PoleOf(data.firstPole);
    const Vec3 liftPoint = leaving->StartingPos;

    // 4. Each ring flies back, the one the move took last first.
    for (auto it = rings->rbegin(); it != rings->rend(); ++it) {
        eng::GameObject* ring = *it;
        Ring_Movement* rm = RingOf(ring);
        // 4.1 The return pole's lowest free slot.
        const int free = returning->FilledPoleCount;
        if (free < 0 || free >= int(returning->ChildPolePos.size())) {
            Logger::Error("No free slot to take back " + ring->name + " on " + returning->gameObject()->name);
            break;
        }
        // Only the top ring of the leaving pole can go: the record's rings are its top rings.
        if (leaving->Rings.empty() || leaving->Rings.back() != ring) {
            Logger::Error(ring->name + " is not the top ring of " + leaving->gameObject()->name);
            break;
        }

        // 4.2 The stacks, before the flight begins. The ring heads to its old slot from now on, as
        // a ring of a move does from its launch.
        RingList one = MakeRingList();
        one->push_back(ring);
        returning->TakeRings(leaving->gameObject(), one, true);

        // 4.3-4.4 The up click, and the flight back: it ends whatever motion the ring had (the
        // move's own flight still under way), rises to the leaving pole's lift height, crosses
        // to the return pole's lift point and comes down into the slot turning once, with the
        // down click, and lands exactly on it.
        PlayOneShot(&SoundManager::UpwardClickSound);
        rm->FlyBack(
            liftPoint.y, [returning] { return returning->StartingPos; },
            [] { PlayOneShot(&SoundManager::DownwardClickSound); });
        co_await eng::WaitForSeconds(0.45f);
        VibrateIfOn(5);
    }

    // A later undo on these poles may take its rings now.
    std::erase_if(undosTakingRings_, [turn](const UndoClaim& c) { return c.turn == turn; });
    // 5.-7. Taps come back when the last running undo has ended (and no other is still waiting
    // for its transfer to arrive or its turn: it takes rings that a tap must not lift meanwhile).
    --ReversingCount;
    co_await eng::WaitForSeconds(0.2f);
    --undosUnderWay_;
    if (ReversingCount == 0 && undosUnderWay_ == 0)
        for (PoleScript* p : ColliderPoles())
            SetPoleColliders(p, true);
    co_await eng::NextFrame();
}

// ---- extra pole --------------------------------------------------------------------------------

int LevelManager::GetNewPoleCount() const {
    return PlayerPrefs::GetInt("NewPole", 1);
}
void LevelManager::SetNewPoleCount(int poleCount) {
    PlayerPrefs::SetInt("NewPole", poleCount);
}

void LevelManager::buttonNewPOle() {
    if (!extraPoleAvailable()) return; // no extra pole in this scene: nothing to spend on
    if (GetNewPoleCount() < 1 || NewPoleActivated) {
        Logger::Info("no more pole to add");
        VibrateIfOn(10);
        if (AdManager::instance)
            AdManager::instance->ShowRewardedAdWithDelegate(
                eng::CallWhileAlive(this, &LevelManager::NewPoleCallBack));
        return;
    }
    ActivateNewPole();
    const int left = GetNewPoleCount() - 1;
    SetNewPoleCount(left);
    PlayOneShot(&SoundManager::NewPoleSound);
    if (SoundManager* sm = SoundManager::instance) {
        if (sm->NewPoleCount) sm->NewPoleCount->text = std::to_string(left);
        ShowVideoMarkIfEmpty(sm->newPoleButton, left);
    }
    VibrateIfOn(10);
}

void LevelManager::NewPoleCallBack() {
    if (!extraPoleAvailable()) return;
    ActivateNewPole();
}

void LevelManager::ActivateNewPole() {
    if (!FirstClick) {
        // One more slot for the extra pole.
        PoleScript* extra = PoleOf(Poles.back());
        if (activatedChildren < int(children.size())) {
            eng::GameObject* marker = children[size_t(activatedChildren)];
            marker->SetActive(true);
            extra->PoleCount += 1;
            if (eng::GameObject* fog = extra->FogNewPole) {
                fog->SetActive(false);
                fog->SetPosition(marker->position());
                fog->SetActive(true);
            }
            extra->ChildPolePos.push_back(marker);
            PolesChanged();
            activatedChildren += 1;
        } else {
            Logger::Info("error in pole Powerup");
        }
        return;
    }

    NewPoleActivated = true;
    GameManager* gm = GameManager::instance;
    const bool lifted = gm && gm->Upward;
    if (lifted)
        if (PoleScript* first = PoleOf(gm->FirstPole)) {
            first->CheckUpward = true;
            first->BeginReturnRing(this);
        }
    bool receiving = false;
    for (size_t i = 0; i + 1 < Poles.size(); ++i) {
        PoleScript* p = PoleOf(Poles[i]);
        SetPoleColliders(p, false);
        if (p->receving && !receiving) {
            p->CheckReceving = true;
            receiving = true;
        }
    }
    if (!lifted && !receiving) StartCoroutine(FirstClickNewPOle());
}

eng::Routine LevelManager::FirstClickNewPOle() {
    if (!extraPoleAvailable()) co_return;
    const size_t extraIndex = Poles.size() - 1;
    co_await eng::WaitForSeconds(0.05f);
    // A use that found both a lifted group and a receiving pole starts this twice; the extra pole
    // is shown once, and later uses add its slots one by one.
    if (!FirstClick) co_return;

    PoleScript* extra = PoleOf(Poles[extraIndex]);
    extra->gameObject()->SetActive(true);
    extra->PoleCount = 1;
    extra->ChildPolePos.clear();
    extra->ChildPolePos.push_back(children[0]);
    for (size_t k = 1; k < children.size(); ++k)
        children[k]->SetActive(false);

    // The wide layout, at once. Slots move with their pole; rings are placed on them anew.
    for (size_t i = 0; i < Poles.size(); ++i) {
        PoleScript* p = PoleOf(Poles[i]);
        p->gameObject()->SetPosition(NewPos[i]);
        if (i < NewHightOffset.size()) p->HightOffset = NewHightOffset[i];
        p->StartingPos =
            (p->Top ? p->Top->position() : p->gameObject()->position()) + Vec3::up() * p->HightOffset;
        // A ring in flight is left to its flight, which ends in its slot wherever that is.
        for (int r = 0; r < p->FilledPoleCount && r < int(p->ChildPolePos.size()); ++r)
            RingOf(p->Rings[size_t(r)])->PlaceOnSlot();
        // Taps come back, unless an undo has them off: it gives them back when it ends.
        if (undosUnderWay_ == 0) SetPoleColliders(p, true);
    }
    if (eng::GameObject* fog = extra->FogNewPole) {
        fog->SetPosition(extra->ChildPolePos[0]->position());
        fog->SetActive(true);
    }
    PolesChanged();
    NewPoleActivated = false;
    FirstClick = false;
    activatedChildren += 1;
}

// ---- limited-time offers -------------------------------------------------------------------------

void LevelManager::ShowRewardedWithProbability() {
    if (Stored("levelnumber") < 4 || showingRewardedLimited) return;
    SoundManager* sm = SoundManager::instance;
    // Each test draws first, so a number is drawn even when the rest rules the offer out.
    if (eng::Random::Value() <= 0.2f && !videoshown && GetNewPoleCount() < 5) {
        Logger::Info("Function was called with 20% probability.");
        if (sm) sm->ShowNewPoleLimitedRewarded();
        return;
    }
    if (eng::Random::Value() <= 0.2f && !videoshown && GetUndoCount() < 5) {
        Logger::Info("Function was called with 20% probability.");
        if (sm) sm->ShowUndoLimitedRewarded();
    }
}

namespace {
// Badge shown, video mark hidden, the new stock on the count.
void ShowStock(eng::Component* button, eng::Text* count, int stock) {
    if (button) {
        if (auto* badge = button->gameObject()->child(0)) badge->SetActive(true);
        if (auto* video = button->gameObject()->child(1)) video->SetActive(false);
    }
    if (count) count->text = std::to_string(stock);
}
} // namespace

void LevelManager::RewardNewPole() {
    SetNewPoleCount(GetNewPoleCount() + 2);
    showingRewardedLimited = false;
    if (++videoCount > 1) videoshown = true;
    if (SoundManager* sm = SoundManager::instance)
        ShowStock(sm->newPoleButton, sm->NewPoleCount, GetNewPoleCount());
}

void LevelManager::RewardUndo() {
    SetUndoCount(GetUndoCount() + 2);
    showingRewardedLimited = false;
    if (++videoCount > 1) videoshown = true;
    // The undo button's light is left as it is.
    if (SoundManager* sm = SoundManager::instance)
        ShowStock(sm->ReverseButton, sm->ReverseCount, GetUndoCount());
}

const std::vector<PoleScript*>& LevelManager::PoleScripts() const {
    if (scriptsOf_ != Poles || scriptsLacking_) {
        scriptsOf_ = Poles;
        poleScripts_.clear();
        for (auto* o : Poles)
            poleScripts_.push_back(PoleOf(o));
        scriptsLacking_ = std::find(poleScripts_.begin(), poleScripts_.end(), nullptr) != poleScripts_.end();
    }
    return poleScripts_;
}

bool BoardStill() {
    if (!LevelManager::instance || !GameManager::instance) return false;
    if (GameManager::instance->Upward) return false;
    for (PoleScript* p : LevelManager::instance->PoleScripts())
        if (p && (p->receving || p->moving || p->isExpanding)) return false;
    return true;
}
