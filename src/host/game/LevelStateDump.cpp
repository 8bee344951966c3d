// The level's part of the state dump.
#include "host/game/LevelStateDump.h"

#include <cmath>

#include "board/PoleScript.h"
#include "level/LevelManager.h"
#include "level/SoundManager.h"
#include "meta/LifeSystem.h"
#include "platform/UI.h"

namespace ringlet::level {
namespace {

bool Shown(eng::GameObject* o) {
    return o && o->activeInHierarchy();
}

std::string Sprite(eng::Button* b) {
    auto* img = b ? b->gameObject()->GetComponent<eng::Image>() : nullptr;
    return img ? img->sprite : std::string();
}

nlohmann::json Colour(eng::Color c) {
    auto r = [](float x) { return std::round(double(x) * 1000.0) / 1000.0; };
    return nlohmann::json::array({r(c.r), r(c.g), r(c.b), r(c.a)});
}

// A power-up button: its stock text and which of badge (child 0) and video mark (child 1) shows.
nlohmann::json PowerUpButton(eng::Button* b, eng::Text* count) {
    if (!b) return nullptr;
    eng::GameObject* o = b->gameObject();
    auto* img = o->GetComponent<eng::Image>();
    return {{"shown", Shown(o)},
            {"count", count ? count->text : std::string()},
            {"badge", o->child(0) && o->child(0)->activeSelf()},
            {"video", o->child(1) && o->child(1)->activeSelf()},
            {"colour", img ? Colour(img->color) : nlohmann::json(nullptr)}};
}

// A limited-time offer image: shown, and how far its 5 s fill has run.
nlohmann::json Offer(eng::Image* offer) {
    if (!offer) return nullptr;
    return {{"shown", Shown(offer->gameObject())},
            {"fill", std::round(double(offer->fillAmount) * 1000.0) / 1000.0}};
}

} // namespace

nlohmann::json DumpLevel(eng::Engine&) {
    using nlohmann::json;
    json out = json::object();
    if (LevelManager* lm = LevelManager::instance) {
        json markers = json::array();
        for (auto* m : lm->children)
            markers.push_back(m->activeSelf());
        PoleScript* extra = lm->Poles.empty() ? nullptr : PoleOf(lm->Poles.back());
        out["manager"] = {{"FirstClick", lm->FirstClick},
                          {"activatedChildren", lm->activatedChildren},
                          {"isPaused", lm->isPaused},
                          {"ReversingCount", lm->reversingCount()},
                          {"NewPoleActivated", lm->newPoleActivated()},
                          {"extraPoleAvailable", lm->extraPoleAvailable()},
                          {"poles", lm->Poles.size()},
                          {"markers", markers},
                          {"extraPoleShown", extra && Shown(extra->gameObject())},
                          {"fog", extra && Shown(extra->FogNewPole)},
                          {"showingRewardedLimited", lm->showingRewardedLimited},
                          {"videoCount", lm->videoCount},
                          {"videoshown", lm->videoshown}};
    }
    if (SoundManager* sm = SoundManager::instance) {
        out["hud"] = {
            {"levelText", sm->CanvaslevelNumberText ? sm->CanvaslevelNumberText->text : std::string()},
            {"isSoundOn", sm->soundOn()},
            {"isVibrationOn", sm->isVibrationOn},
            {"soundSprite", Sprite(sm->soundButton)},
            {"vibrationSprite", Sprite(sm->vibrationButton)},
            {"ReverseActive", sm->ReverseActive},
            {"undo", PowerUpButton(sm->ReverseButton, sm->ReverseCount)},
            {"newPole", PowerUpButton(sm->newPoleButton, sm->NewPoleCount)},
            {"ButtonsPanel", Shown(sm->ButtonsPanel)},
            {"pausePanel", Shown(sm->pausePanel)},
            {"RestartPanel", Shown(sm->RestartPanel)},
            {"HomePanel", Shown(sm->HomePanel)},
            {"WinPanel", Shown(sm->WinPanel)},
            {"NewPoleRewarded", Offer(sm->NewPoleRewarded)},
            {"UndoRewarded", Offer(sm->UndoRewarded)}};
    }
    if (LifeSystem* ls = LifeSystem::instance) {
        out["lives"] = ls->currentLives;
        out["lifeTimer"] = ls->timerText ? json(ls->timerText->text) : json(nullptr);
        out["gems"] = ls->gemsText ? json(ls->gemsText->text) : json(nullptr);
        out["message"] =
            Shown(ls->messageBox) && ls->messageText ? json(ls->messageText->text) : json(nullptr);
    }
    return out;
}

} // namespace ringlet::level
