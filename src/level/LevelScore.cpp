// The level's moves, par and stars.
#include "level/LevelScore.h"

#include "board/TransferData.h"
#include "platform/PlayerPrefs.h"
#include "puzzle/Stars.h"
#include "save/PlayerPrefsManager.h"

LevelScore* LevelScore::instance = nullptr;

void LevelScore::Awake() {
    instance = this;
}
void LevelScore::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelScore::Start() {
    // Past the last level the roads draw random level scenes: a replay that earns no stars.
    const int count = eng::SceneManager::sceneCountInBuildSettings();
    replay_ = count > 0 && eng::PlayerPrefs::GetInt(PlayerPrefsManager::Level, 1) + 1 >= count;
    if (movesRow) movesRow->SetActive(false);
}

int LevelScore::Moves() const {
    return TransferData::instance ? TransferData::instance->movesPlayed : 0;
}

int LevelScore::Stars() const {
    const std::optional<int> p = ShownPar();
    return p ? puzzle::StarsForMoves(Moves(), *p) : 0;
}

int LevelScore::BestStars(int levelNumber) {
    return levelNumber > 0 ? eng::PlayerPrefs::GetInt(BestStarsKey(levelNumber), 0) : 0;
}

void LevelScore::RecordWin() {
    const int moves = replaying ? replayMoves : Moves();
    const std::optional<int> p = ShownPar();
    wonStars_ = p ? puzzle::StarsForMoves(moves, *p) : 0;
    movesLine_ = "Moves " + std::to_string(moves) + (p ? " \xC2\xB7 Par " + std::to_string(*p) : "");
    if (movesText) movesText->text = "Moves " + std::to_string(moves);
    if (parText) parText->text = p ? "Par " + std::to_string(*p) : "";
    if (dot) dot->SetActive(p.has_value());
    if (movesRow) movesRow->SetActive(true);
    // Without a par the panel keeps its stars as they were drawn: no measure, no rating.
    for (size_t i = 0; p && i < stars.size(); ++i)
        if (stars[i])
            stars[i]->color =
                int(i) < wonStars_ ? eng::Color{1, 1, 1, 1} : eng::Color{0.3f, 0.3f, 0.4f, 0.45f};
    if (wonStars_ > BestStars(levelNumber) && levelNumber > 0 && !replay_ && !replaying)
        eng::PlayerPrefs::SetInt(BestStarsKey(levelNumber), wonStars_); // saved when the win's progress is
}
