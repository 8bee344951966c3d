// The solver features' part of the state.
#include "scenes/SolverPlayDump.h"

#include <cmath>

#include "platform/UI.h"

#include "level/LevelHint.h"
#include "level/LevelScore.h"
#include "scenes/SolutionReplay.h"

namespace scenes {
namespace {

bool Shown(eng::GameObject* o) {
    return o && o->activeInHierarchy();
}

double Round3(double x) {
    return std::round(x * 1000.0) / 1000.0;
}

// A power-up button: its stock text and which of badge (child 0) and video mark (child 1) shows.
nlohmann::json Button(eng::Button* b, eng::Text* count) {
    if (!b) return nullptr;
    eng::GameObject* o = b->gameObject();
    const eng::Image* img = o->GetComponent<eng::Image>();
    const nlohmann::json colour = img ? nlohmann::json::array({Round3(img->color.r), Round3(img->color.g),
                                                               Round3(img->color.b), Round3(img->color.a)})
                                      : nlohmann::json(nullptr);
    return {{"shown", Shown(o)},
            {"colour", colour},
            {"count", count ? count->text : std::string()},
            {"badge", o->child(0) && o->child(0)->activeSelf()},
            {"video", o->child(1) && o->child(1)->activeSelf()}};
}

} // namespace

nlohmann::json DumpSolverPlay(eng::Engine&) {
    using nlohmann::json;
    json out = json::object();
    if (HintPowerUp* hint = HintPowerUp::instance) {
        const auto move = hint->shownMove();
        out["hint"] = {{"button", Button(hint->button, hint->countText)},
                       {"stock", hint->Stock()},
                       {"waiting", hint->waiting()},
                       {"answer", hint->lastAnswer()},
                       {"move", move ? json::array({move->from, move->to}) : json(nullptr)},
                       {"pointing", hint->pointing() >= 0 ? json(hint->pointing()) : json(nullptr)}};
    }
    if (LossWatch* loss = LossWatch::instance) {
        out["verdict"] = {{"answer", loss->verdict()},
                          {"card", loss->cardShown()},
                          {"undo", loss->cardShown() && loss->undoRow && loss->undoRow->activeSelf()}};
    }
    if (SolutionReplay* replay = SolutionReplay::instance) {
        out["replay"] = {{"running", replay->running()},
                         {"played", replay->played()},
                         {"of", replay->moves.size()},
                         {"label", Shown(replay->label)}};
    }
    if (LevelScore* score = LevelScore::instance) {
        const std::optional<int> par = score->ShownPar();
        out["score"] = {{"moves", score->Moves()},
                        {"par", par ? json(*par) : json(nullptr)},
                        {"stars", score->Stars()},
                        {"wonStars", score->wonStars()},
                        {"best", score->BestStars(score->levelNumber)},
                        {"levelNumber", score->levelNumber},
                        {"movesText", score->movesRow && Shown(score->movesRow) ? json(score->movesLine())
                                                                                : json(nullptr)}};
    }
    return out;
}

} // namespace scenes
