// The hint power-up and the "No win from here" watch.
#include "level/LevelHint.h"

#include "ads/AdManager.h"
#include "board/BoardBridge.h"
#include "board/GameManager.h"
#include "board/PoleScript.h"
#include "board/TransferData.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

bool BoardInMotion() {
    if (LevelManager* lm = LevelManager::instance;
        lm && (lm->reversingCount() > 0 || lm->undosUnderWay() > 0))
        return true;
    // Asked every frame: the level's own list when it has one, without making a copy.
    if (LevelManager* lm = LevelManager::instance; lm && !lm->Poles.empty()) {
        for (PoleScript* p : lm->PoleScripts())
            if (p && p->receving) return true;
        return false;
    }
    for (PoleScript* p : board::LivePoles(eng::Engine::Current()))
        if (p && p->receving) return true;
    return false;
}

int MostExtraCapacity() {
    LevelManager* lm = LevelManager::instance;
    return lm && lm->extraPoleAvailable() ? int(lm->children.size()) : 0;
}

int NextExtraCapacity() {
    LevelManager* lm = LevelManager::instance;
    if (!lm) return 0;
    const int next = lm->activatedChildren + 1;
    return next <= MostExtraCapacity() ? next : 0;
}

// ---- the hint ----------------------------------------------------------------------------------

HintPowerUp* HintPowerUp::instance = nullptr;

void HintPowerUp::Awake() {
    instance = this;
}
void HintPowerUp::OnDestroy() {
    if (instance == this) instance = nullptr;
}
void HintPowerUp::Start() {
    ShowStock();
    if (hand) hand->SetActive(false);
}

int HintPowerUp::Stock() const {
    return eng::PlayerPrefs::GetInt(kStockKey, kStartStock);
}

void HintPowerUp::ShowStock() {
    if (!button) return;
    const int stock = Stock();
    if (countText) countText->text = std::to_string(stock);
    eng::GameObject* o = button->gameObject();
    if (auto* badge = o->child(0)) badge->SetActive(stock > 0);
    if (auto* video = o->child(1)) video->SetActive(stock <= 0);
}

void HintPowerUp::Press() {
    if (waiting_) return;
    if (LevelManager::instance && LevelManager::instance->isPaused) return;
    StartCoroutine(Answer());
}

void HintPowerUp::Rewarded() {
    eng::PlayerPrefs::SetInt(kStockKey, Stock() + 1);
    eng::PlayerPrefs::Save();
    ShowStock();
    Press();
}

eng::Routine HintPowerUp::Answer() {
    waiting_ = true;
    // Rings in flight or an undo under way: answer for the board they are making, once it stands.
    for (float waited = 0; BoardInMotion() && waited < kSettleSeconds; waited += eng::Time::deltaTime())
        co_await eng::NextFrame();
    waiting_ = false;
    if (BoardInMotion()) co_return; // still moving: the press is dropped rather than answered wrong

    if (Stock() <= 0) {
        // At 0 a rewarded video gives one, as for the other power-ups.
        if (AdManager::instance)
            AdManager::instance->ShowRewardedAdWithDelegate(
                eng::CallWhileAlive(this, &HintPowerUp::Rewarded));
        co_return;
    }
    std::optional<board::LiveBoard> live = board::BoardOf(gameObject()->engine());
    if (!live) co_return;
    const puzzle::HintAnswer answer = puzzle::FindHint(live->board, puzzle::kPhoneBudget);
    Hide();
    if (answer.verdict == puzzle::Verdict::Solved && answer.move) {
        lastAnswer_ = "move";
        shown_ = answer.move;
        poles_ = live->poles;
        eng::PlayerPrefs::SetInt(kStockKey, Stock() - 1);
        eng::PlayerPrefs::Save();
        ShowStock();
        stage_ = Stage::Source;
        shownFor_ = 0;
        movesAtShow_ = TransferData::instance ? TransferData::instance->movesPlayed : 0;
        PointAt(shown_->from);
        eng::Logger::Info("hint " + std::to_string(shown_->from) + " -> " + std::to_string(shown_->to));
        co_return;
    }
    if (answer.verdict == puzzle::Verdict::Solved) {
        lastAnswer_ = "won";
        co_return;
    }
    if (answer.verdict == puzzle::Verdict::Unsolvable) {
        // Lost as it stands: the card only when the extra pole cannot turn it either; else the
        // pointer shows nothing and the extra pole's button is the way on.
        const puzzle::WinVerdict verdict =
            puzzle::CanStillWin(live->board, NextExtraCapacity(), MostExtraCapacity(), puzzle::kPhoneBudget);
        if (verdict.verdict == puzzle::Verdict::Unsolvable) {
            lastAnswer_ = "lost";
            if (LossWatch::instance) LossWatch::instance->ShowLoss();
            co_return;
        }
        if (verdict.extraHelps) {
            lastAnswer_ = "extra";
            co_return;
        }
    }
    lastAnswer_ = "unknown";
}

void HintPowerUp::PointAt(int boardPole) {
    if (!hand || boardPole < 0 || boardPole >= int(poles_.size()) || !poles_[size_t(boardPole)]) return;
    PoleScript* pole = poles_[size_t(boardPole)];
    hand->SetParent(pole->gameObject(), false);
    hand->localPosition = pointOver ? pointOver(pole) : eng::Vec3{};
    hand->SetActive(true);
}

void HintPowerUp::Hide() {
    stage_ = Stage::None;
    if (hand) hand->SetActive(false);
}

void HintPowerUp::Update() {
    if (stage_ == Stage::None) return;
    shownFor_ += eng::Time::deltaTime();
    if (shownFor_ >= kShowSeconds) {
        Hide();
        return;
    }
    // The board's taps lead it, not the screen's: the source lifted moves the pointer on to the
    // target; any other lift, a group put back, or a move made ends it.
    GameManager* gm = GameManager::instance;
    TransferData* history = TransferData::instance;
    const bool moved = history && history->movesPlayed != movesAtShow_;
    eng::GameObject* lifted = gm && gm->Upward ? gm->FirstPole : nullptr;
    eng::GameObject* source =
        poles_[size_t(shown_->from)] ? poles_[size_t(shown_->from)]->gameObject() : nullptr;
    if (stage_ == Stage::Source) {
        if (moved || (lifted && lifted != source)) {
            Hide();
        } else if (lifted == source) {
            stage_ = Stage::Target;
            PointAt(shown_->to);
        }
    } else if (moved || lifted != source) {
        Hide();
    }
}

// ---- the verdict -------------------------------------------------------------------------------

LossWatch* LossWatch::instance = nullptr;

void LossWatch::Awake() {
    instance = this;
}
void LossWatch::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LossWatch::ShowLoss() {
    verdict_ = "lost";
    if (!card) return;
    TransferData* history = TransferData::instance;
    if (undoRow) undoRow->SetActive(history && !history->stackList.empty());
    card->SetActive(true);
    shownThisFrame_ = true;
}

void LossWatch::Update() {
    if (cardShown() && !shownThisFrame_ && eng::Input::GetMouseButtonDown(0)) card->SetActive(false);
    shownThisFrame_ = false;

    TransferData* history = TransferData::instance;
    LevelManager* lm = LevelManager::instance;
    GameManager* gm = GameManager::instance;
    if (!history || !lm || !gm) return;
    // A lifted group is still on its pole: the board stands as it was, no new verdict.
    const long long key = (long long)history->movesPlayed * 1'000'000 +
                          (long long)history->stackList.size() * 100 + lm->activatedChildren;
    if (key == seen_ && !judging_) return; // judged already
    if (BoardInMotion()) return;
    if (key != seen_) {
        // A new board: what was being judged is stale.
        seen_ = key;
        judging_.reset();
        if (gm->NumberOfColorCompleted >= gm->NumberOfColor && gm->NumberOfColor > 0) {
            verdict_ = "winnable";
            return;
        }
        std::optional<board::LiveBoard> live = board::BoardOf(gameObject()->engine());
        if (!live) return;
        judging_ = std::move(live->board);
        if (KeepsKnownWin()) {
            judging_.reset();
            verdict_ = "winnable";
            if (cardShown()) card->SetActive(false); // an undo made it winnable again
            return;
        }
        nextSize_ = NextExtraCapacity();
        mostSize_ = MostExtraCapacity();
        size_ = 0;
        sawUnknown_ = false;
    }
    if (judging_) Step();
}

bool LossWatch::KeepsKnownWin() {
    // After a move along the known win its rest wins; after an undo, more of it does. Any
    // sequence of moves that wins from here is a proof, whichever board it was found for.
    const std::span<const LevelMove> win(knownWin);
    auto keepFrom = [&](size_t first) {
        if (!puzzle::WinsBy(*judging_, win.subspan(first))) return false;
        knownWin.erase(knownWin.begin(), knownWin.begin() + std::ptrdiff_t(first));
        return true;
    };
    if (win.empty()) return false;
    if (win.size() > 1 && keepFrom(1)) return true;
    for (size_t first = 0; first < win.size(); ++first)
        if (first != 1 && keepFrom(first)) return true;
    return false;
}

// The verdict of CanStillWin, one solve a frame: the board as it stands, then the extra pole at
// each size it can still reach while the board stays lost.
void LossWatch::Step() {
    auto decide = [this](const char* verdict) {
        judging_.reset();
        verdict_ = verdict;
        if (verdict_ == "lost") {
            ShowLoss();
        } else if (cardShown()) {
            card->SetActive(false); // an undo or the extra pole made it winnable again
        }
    };
    if (size_ == 0) {
        puzzle::SolveResult result = puzzle::Solve(*judging_, puzzle::kVerdictBudget);
        const puzzle::Verdict v = result.verdict;
        if (v == puzzle::Verdict::Solved) {
            knownWin = std::move(result.moves);
            return decide("winnable");
        }
        if (v == puzzle::Verdict::Unknown) return decide("unknown");
        if (nextSize_ <= 0) return decide("lost");
        size_ = nextSize_;
        return;
    }
    if (size_ > mostSize_) return decide(sawUnknown_ ? "unknown" : "lost");
    bool fits = true;
    const std::optional<puzzle::LevelBoard> bigger = puzzle::WithExtraAt(*judging_, size_++, &fits);
    if (!fits) return decide(sawUnknown_ ? "unknown" : "lost");
    if (!bigger) return;
    const puzzle::Verdict v = puzzle::Solve(*bigger, puzzle::kVerdictBudget).verdict;
    if (v == puzzle::Verdict::Solved) return decide("winnable");
    if (v == puzzle::Verdict::Unknown) sawUnknown_ = true;
}
