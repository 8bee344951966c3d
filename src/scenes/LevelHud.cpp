// Level screen controls, laid out on a 1080x1920 portrait canvas.
#include "scenes/LevelHud.h"

#include "level/SoundManager.h"
#include "scenes/UiBuild.h"

namespace scenes {
namespace {

using namespace scenes::ui;

const eng::Color kBar{0.16f, 0.13f, 0.32f, 0.0f};
const eng::Color kButton{0.36f, 0.27f, 0.78f, 1};
const eng::Color kPowerUp{0.98f, 0.62f, 0.16f, 1};
const eng::Color kGreen{0.2f, 0.72f, 0.38f, 1};
const eng::Color kPanel{0.98f, 0.97f, 1.0f, 1};
const eng::Color kInk{0.2f, 0.16f, 0.36f, 1};
const eng::Color kDim{0.05f, 0.03f, 0.12f, 0.62f};

// A power-up button: child 0 is its count badge, child 1 its video mark.
eng::Button* PowerUpButton(eng::Engine& e, eng::GameObject* parent, const std::string& name, float ax, float x,
                           const std::string& icon, eng::Text** count) {
    auto* o = Rect(e, parent, name, ax, 1.0f, x, -150, 190, 190);
    AddImage(o, kPowerUp, "", 56);
    auto* b = o->AddComponent<eng::Button>();
    auto* badge = Rect(e, o, "Count", 1.0f, 0.0f, -14, 14, 78, 78);
    AddImage(badge, {0.93f, 0.2f, 0.3f, 1}, "Badge", 39)->raycastTarget = false;
    auto* countText = Rect(e, badge, "Count Text", 0.5f, 0.5f, 0, 0, 78, 78);
    *count = AddText(countText, "1", 46);
    auto* video = Rect(e, o, "Video", 1.0f, 0.0f, -14, 14, 84, 84);
    AddImage(video, {1, 1, 1, 1}, "Video", 42)->raycastTarget = false;
    video->SetActive(false);
    auto* ic = Rect(e, o, name + " Icon", 0.5f, 0.5f, 0, 0, 120, 120);
    AddImage(ic, {1, 1, 1, 1}, icon)->raycastTarget = false;
    return b;
}

// A centred panel on a dimmed screen, hidden at start.
eng::GameObject* Panel(eng::Engine& e, eng::GameObject* canvas, const std::string& name, const std::string& title,
                       float h, eng::GameObject** body) {
    auto* screen = Fill(e, canvas, name);
    AddImage(screen, kDim);
    auto* card = Rect(e, screen, name + " Card", 0.5f, 0.5f, 0, 0, 860, h);
    AddImage(card, kPanel, "", 60);
    auto* t = Rect(e, card, name + " Title", 0.5f, 0.0f, 0, 110, 760, 110);
    AddText(t, title, 84, kInk);
    *body = card;
    screen->SetActive(false);
    return screen;
}

} // namespace

void BuildLevelHud(eng::Engine& e, SoundManager* sm, const LevelDefinition&) {
    auto* canvas = MakeCanvas(e, "LevelCanvas");

    auto* levelText = Rect(e, canvas, "LevelNumber", 0.5f, 0.0f, 0, 150, 600, 110);
    sm->CanvaslevelNumberText = AddText(levelText, "Level", 80);

    auto* bar = Fill(e, canvas, "ButtonsPanel");
    sm->ButtonsPanel = bar;
    MakeButton(e, bar, "Pause", 0.0f, 0.0f, 110, 150, 150, 150, kButton, "Pause");
    MakeButton(e, bar, "Restart", 1.0f, 0.0f, -110, 150, 150, 150, kButton, "Restart");
    sm->ReverseButton = PowerUpButton(e, bar, "Undo", 0.0f, 160, "Undo", &sm->ReverseCount);
    sm->newPoleButton = PowerUpButton(e, bar, "NewPole", 1.0f, -160, "ExtraPole", &sm->NewPoleCount);
    sm->UpdateReverseButton();

    eng::GameObject* body = nullptr;
    sm->pausePanel = Panel(e, canvas, "PausePanel", "Paused", 900, &body);
    MakeButton(e, body, "Resume", 0.5f, 1.0f, 0, -150, 520, 150, kGreen, "", "Resume");
    sm->RestartPanel = Panel(e, canvas, "RestartPanel", "Restart?", 760, &body);
    MakeButton(e, body, "ConfirmRestart", 0.5f, 1.0f, 0, -150, 520, 150, kGreen, "", "Restart");
    sm->HomePanel = Panel(e, canvas, "HomePanel", "Leave level?", 760, &body);
    MakeButton(e, body, "HomeAndLoseLife", 0.5f, 1.0f, 0, -150, 520, 150, kGreen, "", "Leave");

    auto* celebration = Fill(e, canvas, "CelebrationScreen");
    AddImage(celebration, {0.05f, 0.03f, 0.12f, 0.35f});
    auto* pic = Rect(e, celebration, "CelebrationImage", 0.5f, 0.4f, 0, 0, 900, 450);
    sm->celebrationImage = AddImage(pic, {1, 1, 1, 1}, "BannerGreat");
    sm->celebrationImage->raycastTarget = false;
    sm->celebrations = {"BannerGreat", "BannerAwesome", "BannerAmazing", "BannerPerfect"};
    sm->CelebrationScreen = celebration;
    celebration->SetActive(false);

    sm->WinPanel = Panel(e, canvas, "WinPanel", "Level Complete!", 980, &body);
    auto* stars = Rect(e, body, "Stars", 0.5f, 0.0f, 0, 330, 420, 140);
    AddImage(stars, {1, 0.8f, 0.2f, 1}, "Star")->raycastTarget = false;
    MakeButton(e, body, "NextLevel", 0.5f, 1.0f, 0, -330, 560, 150, kGreen, "Next", "Next  +10");
    MakeButton(e, body, "DoubleReward", 0.5f, 1.0f, 0, -140, 560, 150, kPowerUp, "Video", "Double  +20");
}

} // namespace scenes
