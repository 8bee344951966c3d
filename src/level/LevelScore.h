// The level's score: the moves the player made against the level's proven par, the stars they
// earn on the win panel, and the best stars of each shipped level kept in the store.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/UI.h"

class LevelScore : public eng::Component {
  public:
    static LevelScore* instance;

    std::optional<int> par; // the level's stored fewest moves; none: moves only
    int levelNumber = 0;    // the shipped level whose best stars are kept (0: none are)
    // The panel's moves line, "Moves N · Par P" (or "Moves N" alone without a par). The font
    // is ASCII, so the line is drawn in parts: the moves, a dot picture, the par.
    eng::GameObject* movesRow = nullptr;
    eng::Text* movesText = nullptr;
    eng::GameObject* dot = nullptr;
    eng::Text* parText = nullptr;
    std::vector<eng::Image*> stars; // the win panel's three stars, left to right
    // The level replays its best solution: the panel shows the win it came from again
    // (`replayMoves`), and nothing is stored.
    bool replaying = false;
    int replayMoves = 0;

    // The moves made in this scene, the undone ones and the tutorial's guided one included.
    int Moves() const;
    // Par as the player sees it: none on a replay past the last level.
    std::optional<int> ShownPar() const { return replay_ ? std::nullopt : par; }
    // The stars of the moves so far against the shown par (0 without one).
    int Stars() const;
    // Stars of the win, once it came (0 before).
    int wonStars() const { return wonStars_; }

    // At the win: the panel's moves line and stars set, a better score than the stored best kept.
    void RecordWin();
    // The moves line as the panel shows it since the win; empty before.
    const std::string& movesLine() const { return movesLine_; }

    // "BestStars<n>": 0 for a level not won with a par yet.
    static int BestStars(int levelNumber);
    static std::string BestStarsKey(int levelNumber) { return "BestStars" + std::to_string(levelNumber); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool replay_ = false;
    int wonStars_ = 0;
    std::string movesLine_;
};
