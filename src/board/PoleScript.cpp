// The pole: set-up, rules, the tap state machine, lift, return, descent, the second tap's
// launch, the transfer sequence into the pole, hidden rings and blockers.
#include "board/PoleScript.h"

#include <algorithm>
#include <string>

#include "board/GameManager.h"
#include "board/Ring_Movement.h"
#include "board/TransferData.h"
#include "platform/Log.h"
#include "platform/Tween.h"

using eng::Logger;
using eng::Vec3;

Ring_Movement* RingOf(eng::GameObject* ring) {
    return ring ? ring->GetComponent<Ring_Movement>() : nullptr;
}
PoleScript* PoleOf(eng::GameObject* pole) {
    return pole ? pole->GetComponent<PoleScript>() : nullptr;
}

namespace {
// After a move the undo button comes on, unless it is on already.
void LightUndoButton() {
    const board::BoardHooks& hooks = GameManager::Hooks();
    if (hooks.ReverseActive && !hooks.ReverseActive()) {
        if (hooks.SetReverseActive) hooks.SetReverseActive(true);
        if (hooks.UpdateReverseButton) hooks.UpdateReverseButton();
    }
}

void Play(board::BoardSound sound) {
    if (const auto& play = GameManager::Hooks().PlaySound) play(sound);
}

void StartFirstClickNewPOle(eng::Component* owner) {
    if (const auto& show = GameManager::Hooks().FirstClickNewPOle) owner->StartCoroutine(show());
}
} // namespace

// ---- set-up ------------------------------------------------------------------------------------

void PoleScript::Awake() {
    PoleCollider = gameObject()->GetComponent<eng::CapsuleCollider>();
    if (Base && BaseMaterial)
        if (auto* r = Base->GetComponent<eng::MeshRenderer>()) r->material = BaseMaterial;
}

void PoleScript::Start() {
    GameManager* gm = GameManager::instance;
    CheckReceving = false;
    hiidenRings = gm && gm->hiidenRings;
    training = gm && gm->Training;
    if (Confetti) Confetti->SetActive(false);
    if (StarAura) StarAura->SetActive(false);
    moving = false;
    completed = false;
    offset = Vec3{0, -Yoffset, 0};

    StartingPos = (Top ? Top->position() : gameObject()->position()) + Vec3::up() * HightOffset;

    FilledPoleCount = int(Rings.size());
    PoleCount = int(ChildPolePos.size());

    if (training) {
        // The hint marks stay where they are and no longer follow the pole.
        for (eng::GameObject* mark : {Tick, Cross, Full})
            if (mark) mark->SetParent(nullptr, true);
    }

    for (int i = 0; i < FilledPoleCount && i < PoleCount; ++i) {
        Ring_Movement* rm = RingOf(Rings[size_t(i)]);
        rm->ChildPolePosition = ChildPolePos[size_t(i)];
        rm->PlaceOnSlot();
    }

    if (hiidenRings)
        for (int i = 0; i <= FilledPoleCount - 2; ++i)
            HideRings(Rings[size_t(i)]);
}

// ---- rules -------------------------------------------------------------------------------------

RingRules::PoleView PoleScript::View(std::vector<ColourEnum>& scratch) const {
    scratch.clear();
    for (auto* r : Rings)
        scratch.push_back(RingOf(r)->Colour);
    return RingRules::PoleView{scratch, PoleCount, Blocked, blocked_index};
}

RingList PoleScript::checkRings() {
    std::vector<ColourEnum> colours;
    int size = RingRules::checkRings(View(colours));
    if (size == 0) return nullptr;
    auto group = MakeRingList();
    // Top ring first, then each ring below it in stack order.
    for (int k = 0; k < size; ++k)
        group->push_back(Rings[Rings.size() - 1 - size_t(k)]);
    NumberOfRingMoving = size;
    if (GameManager::instance) GameManager::instance->NumberOfRingsAvailable = size;
    return group;
}

int PoleScript::CheckAvailable() {
    std::vector<ColourEnum> colours;
    std::optional<ColourEnum> liftedTop;
    GameManager* gm = GameManager::instance;
    if (gm && !gm->MovingRingList->empty()) liftedTop = RingOf(gm->MovingRingList->front())->Colour;
    return RingRules::CheckAvailable(View(colours), liftedTop);
}

bool PoleScript::CheckWinningCondition() {
    std::vector<ColourEnum> colours;
    int perPole = GameManager::instance ? GameManager::instance->NumberOfChildInPole : 4;
    return RingRules::CheckWinningCondition(View(colours), perPole);
}

void PoleScript::RemoveRings(eng::GameObject* FirstPole, const RingList& list) {
    PoleScript* from = PoleOf(FirstPole);
    for (auto* ring : *list) {
        auto it = std::find(from->Rings.begin(), from->Rings.end(), ring);
        if (it != from->Rings.end()) from->Rings.erase(it);
    }
    from->FilledPoleCount -= int(list->size());
}

void PoleScript::AddRings(const RingList& RingMooving) {
    for (auto* ring : *RingMooving) {
        Rings.push_back(ring);
        FilledPoleCount += 1;
        size_t n = Rings.size();
        RingOf(ring)->ChildPolePosition = ChildPolePos[n - 1];
    }
}

void PoleScript::TakeRings(eng::GameObject* from, const RingList& rings, bool undo) {
    RemoveRings(from, rings);
    AddRings(rings);
    if (const auto& watch = GameManager::Hooks().RingsMoved)
        watch(from, gameObject(), int(rings->size()), undo);
}

RingList PoleScript::UpdateRingList(int listcount, RingList MovingRingList) {
    while (int(MovingRingList->size()) > std::max(0, listcount))
        MovingRingList->pop_back();
    return MovingRingList;
}

// ---- the tap -----------------------------------------------------------------------------------

void PoleScript::OnMouseDown() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    const board::BoardHooks& hooks = gm->hooks;
    // 1. Two fingers on the screen, or a paused level: nothing.
    if (eng::Input::touchCount() > 1 || (hooks.isPaused && hooks.isPaused())) return;

    // 2. A completed pole.
    if (completed) {
        if (moving) return;
        if (gm->Upward) {
            if (PoleScript* first = PoleOf(gm->FirstPole)) first->BeginReturnRing(this);
            Logger::Info("the pole is sorted");
        }
        return;
    }

    // 3. A group is lifted: this is the second tap, or a tap on the lifted pole.
    if (gm->Upward) {
        if (!moving) {
            if (!receving) Logger::Info("second");
            gm->NumberOfRingsCanBeMoved = CheckAvailable();
            StartCoroutine(RingsSelected());
        } else if (!receving) {
            BeginReturnRing(this);
        }
        return;
    }

    // 4. The first tap.
    if (moving || receving || isExpanding) return;
    if (training && hooks.SignInPole) hooks.SignInPole(gameObject());
    Logger::Info("clicked");
    RingReadyToMoveList = checkRings();
    if (!RingReadyToMoveList || RingReadyToMoveList->empty()) {
        Logger::Info("No rings to move");
        return;
    }
    VibrateIfOn(5);
    gm->MovingRingList = RingReadyToMoveList;
    StopReturnRing();
    Play(board::BoardSound::UpwardClick);
    gm->Upward = true;
    Logger::Info("upward true first click");
    moving = true;
    isExpanding = true;
    StartCoroutine(UpwardAnimation());
    if (hooks.ShowRewardedWithProbability) hooks.ShowRewardedWithProbability();
    gm->FirstPole = gameObject();
}

eng::Routine PoleScript::UpwardAnimation() {
    if (RingReadyToMoveList && !RingReadyToMoveList->empty()) {
        // The top ring rises to the lift point in 0.5 s, turning twice; once up, the lift is over.
        RingOf(RingReadyToMoveList->front())->Lift(StartingPos, [this] { isExpanding = false; });
    }
    VibrateIfOn(10);
    co_await eng::NextFrame();
}

eng::Routine PoleScript::RingsSelected() {
    GameManager* gm = GameManager::instance;
    int avail = gm->NumberOfRingsAvailable;
    int n = gm->RingsNeedToMove();
    if (!gm->FirstPole) co_return;
    PoleScript* F = PoleOf(gm->FirstPole);
    if (n <= 0) {
        // No room for this group: the lifted ring goes back down.
        F->BeginReturnRing(this);
        co_return;
    }
    F->isExpanding = false;
    index = int(TransferData::instance->stackList.size());
    if (n < avail) gm->UpdateRingList();

    RingList group = gm->MovingRingList;
    TransferData::instance->Push(F->gameObject(), gameObject(), group);
    TakeRings(F->gameObject(), group);
    gm->RingTransfer(gameObject(), index);
    gm->FirstPole = nullptr;
    receving = true;
    receivingCount += 1;
    gm->Upward = false;

    if (F->Blocked) F->CheckBlockedStatus();

    if (n == avail) {
        F->moving = false;
        LightUndoButton();
        co_return;
    }
    // Partial move: the rings left on F never rose. The wait the board computes,
    // (moved - group) x 0.3 s, is below zero, so the flag clears at the next frame.
    LightUndoButton();
    co_await eng::WaitForSeconds(std::max(0.0f, float(n - avail) * 0.3f));
    F->moving = false;
}

eng::Routine PoleScript::ReturnRing() {
    GameManager* gm = GameManager::instance;
    StopUpwardMovement();
    Play(board::BoardSound::DownwardClick);
    gm->FirstPole = nullptr;
    if (gm->MovingRingList->empty()) co_return;
    StartCoroutine(DownWardMovement(gm->MovingRingList->front()));
    if (CheckUpward) {
        CheckUpward = false;
        co_await eng::WaitForSeconds(0.3f);
        StartFirstClickNewPOle(this);
    }
}

eng::Routine PoleScript::DownWardMovement(eng::GameObject* ring) {
    Ring_Movement* rm = RingOf(ring);
    // 1.-3. The descent to the slot in 0.3 s, turning twice back; it ends whatever motion the
    // ring had (a lift still under way).
    const Ring_Movement::MotionId descent = rm->Descend(0.3f, Vec3{0, -720, 0});
    // 4. The ring ends exactly in its slot, where the slot is by then (the extra pole's wide
    // layout may move it meanwhile). A lift that takes the ring again cuts the descent short.
    co_await rm->MotionEnded(descent);
}

void PoleScript::StopUpwardMovement() {
    GameManager* gm = GameManager::instance;
    if (RingReadyToMoveList && !RingReadyToMoveList->empty())
        if (auto* rm = RingOf(RingReadyToMoveList->front()); rm && rm->child) eng::Tween::Kill(rm->child);
    gm->Upward = false;
    isExpanding = false;
    moving = false;
}

eng::RoutineHandle PoleScript::BeginReturnRing(eng::Component* owner) {
    returnRoutine_ = owner->StartCoroutine(ReturnRing());
    return returnRoutine_;
}

void PoleScript::StopReturnRing() {
    GameManager* gm = GameManager::instance;
    // 1. A return of this pole still running stops where it is. A ring of the group still
    // descending is taken over by the lift that follows, from where it is.
    if (returnRoutine_) gameObject()->engine().StopRoutine(returnRoutine_);
    returnRoutine_ = {};
    // 2.
    for (auto it = gm->MovingRingList->rbegin(); it != gm->MovingRingList->rend(); ++it)
        if (auto* rm = RingOf(*it); rm && rm->child) eng::Tween::Kill(rm->child);
}

// ---- the transfer into this pole -----------------------------------------------------------------

eng::Routine PoleScript::MoveRingsWithDelay() {
    const GameObjectData record = TransferData::instance->stackList[size_t(index)];
    RingList R = record.RingsMoved;
    PoleScript* F = PoleOf(record.firstPole);
    for (auto* r : *R) {
        // A ring an undo has taken back before its flight began stays with the undo.
        if (std::find(Rings.begin(), Rings.end(), r) != Rings.end())
            StartCoroutine(RingOf(r)->MoveRings(gameObject(), F->gameObject()));
        if (hiidenRings && !F->Rings.empty()) F->RevealRings(F->Rings.back());
        co_await eng::WaitForSeconds(0.2f);
    }
    Play(board::BoardSound::RingFalling);
    float ringMovingTime = float(R->size()) * 0.25f;
    co_await eng::WaitForSeconds(ringMovingTime);

    receving = false;
    receivingCount -= 1;
    if (receivingCount != 0) co_return; // a later transfer into this pole finishes the job

    if (CheckReceving) {
        StartFirstClickNewPOle(this);
        CheckReceving = false;
    }
    co_await eng::NextFrame();
    if (!CheckWinningCondition()) co_return;

    // Completion.
    GameManager* gm = GameManager::instance;
    // A tap in the frame between the end of receiving and this check may have lifted the top of
    // the stack that now completes: it goes back down, as a group does that meets a sorted pole,
    // or the completed pole would keep a lifted ring that no tap can bring down.
    if (moving && gm->Upward && gm->FirstPole == gameObject()) BeginReturnRing(this);
    gm->FinishedPoleList.push_back(gameObject());
    TransferData::instance->RemoveTravalData();
    StartCoroutine(gm->WaveForSinglePole(this));
    completed = true;
    if (Confetti) Confetti->SetActive(true);
    if (StarAura) StarAura->SetActive(true);
    co_await eng::WaitForSeconds(0.5f);
    Play(board::BoardSound::PoleCompleted);
    StartCoroutine(gm->PoleCompleted());
    co_await eng::WaitForSeconds(3.0f);
    if (StarAura) StarAura->SetActive(false);
}

// ---- hidden rings and blockers ---------------------------------------------------------------------

void PoleScript::HideRings(eng::GameObject* Ring) {
    Ring_Movement* rm = RingOf(Ring);
    if (rm->QuestainMark) rm->QuestainMark->SetActive(true);
    if (rm->child)
        if (auto* r = rm->child->GetComponent<eng::MeshRenderer>()) r->material = black;
    rm->BLACKRING = true;
    std::swap(rm->Colour, rm->SecondColourEnum);
}

void PoleScript::RevealRings(eng::GameObject* Ring) {
    Ring_Movement* rm = RingOf(Ring);
    if (!rm->BLACKRING) return;
    rm->BLACKRING = false;
    if (rm->QuestainMark) rm->QuestainMark->SetActive(false);
    // 3. The ring shrinks to nothing in 0.05 s, takes its own material and colour, and grows
    // back in 0.05 s. A lift or a return within that tenth of a second ends the reveal at once:
    // the ring still takes its colour and is at full size.
    rm->Reveal([rm] {
        if (rm->child)
            if (auto* r = rm->child->GetComponent<eng::MeshRenderer>()) r->material = rm->OriginalColour;
        rm->Colour = rm->SecondColourEnum;
    });
}

bool PoleScript::IsThereNutsAboveBlocker() {
    std::vector<ColourEnum> colours;
    return RingRules::IsThereNutsAboveBlocker(View(colours));
}

void PoleScript::CheckBlockedStatus() {
    if (int(Rings.size()) != blocked_index + 1) return;
    Logger::Info("checkBlock");
    if (!BlockConnectedPole) return;
    if (FogNewPole) FogNewPole->SetActive(false);
    Logger::Info("Block");
    PoleScript* B = PoleOf(BlockConnectedPole);
    if (B->IsThereNutsAboveBlocker()) return;
    Blocked = false;
    B->Blocked = false;
    eng::GameObject* block = Block;
    eng::GameObject* fog = FogNewPole;
    eng::Tween::MoveY(block, StartingPos.y, 0.5f).SetEase(eng::Ease::Linear).OnComplete([block, fog] {
        if (fog) {
            fog->SetPosition(block->position());
            fog->SetActive(true);
        }
        block->SetActive(false);
    });
}
