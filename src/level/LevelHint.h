// The solver in the player's hand: the hint power-up, which points at the first move of a
// shortest win from the board as it is, and the watch that shows "No win from here" once a
// settled board is proven lost. Both read the board through the board's bridge and never move
// a ring; neither names a hidden ring's colour (they point at poles).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/UI.h"
#include "puzzle/Hint.h"

class PoleScript;

// True while rings fly or an undo runs: the board the player sees is about to change.
bool BoardInMotion();
// The slots the extra pole would have after its next use (0: no use left), and at most.
int NextExtraCapacity();
int MostExtraCapacity();

class HintPowerUp : public eng::Component {
  public:
    static HintPowerUp* instance;
    static constexpr float kShowSeconds = 4;   // the pointer stays this long without a tap
    static constexpr float kSettleSeconds = 3; // the longest a press waits for the board to settle
    static constexpr const char* kStockKey = "HintCount";
    static constexpr int kStartStock = 2;

    eng::Button* button = nullptr;
    eng::Text* countText = nullptr;
    eng::GameObject* hand = nullptr; // the tutorial's pointer, moved from pole to pole
    // Where over a pole the pointer stands, in the pole's own space.
    std::function<eng::Vec3(PoleScript*)> pointOver;

    // The button: waits for the board to settle, then answers.
    void Press();
    // A rewarded video's reward: one more in stock, and the hint it was asked for.
    void Rewarded();

    int Stock() const;
    // What the last answer was, for the state dump: "none", "move", "lost", "won", "unknown".
    const std::string& lastAnswer() const { return lastAnswer_; }
    std::optional<LevelMove> shownMove() const { return shown_; }
    int pointing() const {
        return stage_ == Stage::Source ? shown_->from : stage_ == Stage::Target ? shown_->to : -1;
    }
    bool waiting() const { return waiting_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    enum class Stage { None, Source, Target };
    eng::Routine Answer();
    void ShowStock();
    void PointAt(int boardPole);
    void Hide();

    std::string lastAnswer_ = "none";
    std::optional<LevelMove> shown_;
    std::vector<PoleScript*> poles_; // the board's poles when the answer came
    Stage stage_ = Stage::None;
    float shownFor_ = 0;
    int movesAtShow_ = 0;
    bool waiting_ = false;
};

// After every move settles, asks whether the board can still be won (the extra pole counted
// while it can still be shown); only a proven loss brings up the card.
class LossWatch : public eng::Component {
  public:
    static LossWatch* instance;

    eng::GameObject* card = nullptr;
    eng::GameObject* undoRow = nullptr; // shown when the history holds a move
    // A win known for the board as the level starts (its stored solution), if any: while the
    // player keeps to a known win, the verdict needs no search.
    std::vector<LevelMove> knownWin;

    // The verdict of the last settled board: "unknown", "winnable", "lost"; "none" before one.
    const std::string& verdict() const { return verdict_; }
    bool cardShown() const { return card && card->activeSelf(); }
    // Brings the card up for a proven loss (the hint's own proof, too).
    void ShowLoss();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Runs one solve of the verdict under way; the next frame runs the next.
    void Step();

    long long seen_ = -1; // the board's move count and history size when last judged
    // The verdict under way: the board, and the extra pole's sizes still to try (0: the board
    // as it stands first).
    std::optional<puzzle::LevelBoard> judging_;
    int nextSize_ = 0, mostSize_ = 0, size_ = 0;
    bool sawUnknown_ = false;
    // Whether the rest of the known win (or of it less its first moves) still wins the board
    // under judgement; keeps what is left of it when it does.
    bool KeepsKnownWin();
    std::string verdict_ = "none";
    bool shownThisFrame_ = false;
};
