// Level screen controls, laid out on a 1080x1920 portrait canvas.
#include "scenes/LevelHud.h"

#include "level/LevelManager.h"
#include "level/SkipButton.h"
#include "level/SoundManager.h"
#include "platform/PlayerPrefs.h"
#include "scenes/CameraRig.h"
#include "scenes/UiBuild.h"

namespace scenes {
namespace {

using namespace scenes::ui;

const eng::Color kButton{0.36f, 0.27f, 0.78f, 1};
const eng::Color kSecondary{0.52f, 0.46f, 0.84f, 1};
const eng::Color kPowerUp{0.98f, 0.62f, 0.16f, 1};
const eng::Color kGreen{0.2f, 0.72f, 0.38f, 1};
const eng::Color kPanel{0.98f, 0.97f, 1.0f, 1};
const eng::Color kInk{0.2f, 0.16f, 0.36f, 1};
const eng::Color kDim{0.05f, 0.03f, 0.12f, 0.62f};

// A power-up button: child 0 is its count badge, child 1 its video mark.
eng::Button* PowerUpButton(eng::Engine& e, eng::GameObject* parent, const std::string& name, float ax,
                           float x, const std::string& icon, eng::Text** count) {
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
eng::GameObject* Panel(eng::Engine& e, eng::GameObject* canvas, const std::string& name,
                       const std::string& title, float h, eng::GameObject** body, float w = 860) {
    auto* screen = Fill(e, canvas, name);
    AddImage(screen, kDim);
    auto* card = Rect(e, screen, name + " Card", 0.5f, 0.5f, 0, 0, w, h);
    AddImage(card, kPanel, "", 60);
    auto* t = Rect(e, card, name + " Title", 0.5f, 0.0f, 0, 110, 760, 110);
    AddText(t, title, 84, kInk);
    *body = card;
    screen->SetActive(false);
    return screen;
}

// The first time a level with hidden rings, and the first time a level with a blocker, opens:
// a card saying in a line what they are. It takes no presses (the board under it plays on),
// and goes at the first touch or after a few seconds; the store remembers it has shown.
class IntroCard : public eng::Component {
  public:
    static constexpr float kSeconds = 6;
    eng::GameObject* card = nullptr;

  protected:
    void Update() override {
        if (!card || !card->activeSelf()) return;
        shown_ += eng::Time::deltaTime();
        if (shown_ >= kSeconds || eng::Input::GetMouseButtonDown(0)) card->SetActive(false);
    }

  private:
    float shown_ = 0;
};

} // namespace

void BuildLevelHud(eng::Engine& e, SoundManager* sm, const LevelDefinition& level) {
    auto* canvas = MakeCanvas(e, "LevelCanvas");
    canvas->GetComponent<eng::Canvas>()->contentSize = scenes::kLevelControlsSize;
    auto bind = [](eng::Button* b, SoundManager* s, void (SoundManager::*op)()) {
        b->AddListener([s, op] { (s->*op)(); });
    };

    // The controls keep inside the safe area; the panels' backdrops cover the whole screen.
    auto* titleArea = SafeFill(e, canvas, "TitleArea");
    auto* levelText = Rect(e, titleArea, "LevelNumber", 0.5f, 0.0f, 0, 150, 600, 110);
    sm->CanvaslevelNumberText = AddText(levelText, "Level", 80);

    auto* bar = SafeFill(e, canvas, "ButtonsPanel");
    sm->ButtonsPanel = bar;
    bind(MakeButton(e, bar, "Pause", 0.0f, 0.0f, 110, 150, 150, 150, kButton, "Pause"), sm,
         &SoundManager::PauseButton);
    bind(MakeButton(e, bar, "Restart", 1.0f, 0.0f, -110, 150, 150, 150, kButton, "Restart"), sm,
         &SoundManager::OpenRestartPanel);
    sm->ReverseButton = PowerUpButton(e, bar, "Undo", 0.0f, 160, "Undo", &sm->ReverseCount);
    bind(sm->ReverseButton, sm, &SoundManager::Reverse);
    sm->newPoleButton = PowerUpButton(e, bar, "NewPole", 1.0f, -160, "ExtraPole", &sm->NewPoleCount);
    bind(sm->newPoleButton, sm, &SoundManager::NewPole);
    // The limited-time offers, over their power-up buttons: a ring that fills in 5 s, the
    // power-up's icon and "+2" for a video. Hidden until an offer opens.
    auto offer = [&](const std::string& name, float ax, float x, const std::string& icon,
                     void (SoundManager::*tap)()) {
        auto* o = Rect(e, bar, name, ax, 1.0f, x, -370, 170, 170);
        eng::Image* ring = AddImage(o, {1.0f, 0.82f, 0.22f, 1}, "", 85);
        ring->fillMethod = eng::FillMethod::Radial360;
        ring->fillAmount = 0;
        bind(o->AddComponent<eng::Button>(), sm, tap);
        auto* face = Rect(e, o, name + " Face", 0.5f, 0.5f, 0, 0, 140, 140);
        AddImage(face, {0.36f, 0.27f, 0.78f, 1}, "", 70)->raycastTarget = false;
        auto* ic = Rect(e, face, name + " Icon", 0.5f, 0.42f, 0, 0, 84, 84);
        AddImage(ic, {1, 1, 1, 1}, icon)->raycastTarget = false;
        auto* plus = Rect(e, face, name + " Amount", 0.5f, 0.82f, 0, 0, 140, 44);
        AddText(plus, "+2", 40);
        auto* video = Rect(e, o, name + " Video", 1.0f, 0.0f, -10, 10, 64, 64);
        AddImage(video, {1, 1, 1, 1}, "Video")->raycastTarget = false;
        o->SetActive(false);
        return ring;
    };
    sm->UndoRewarded = offer("UndoOffer", 0.0f, 160, "Undo", &SoundManager::Get_Undo_Rewarded);
    sm->NewPoleRewarded = offer("NewPoleOffer", 1.0f, -160, "ExtraPole", &SoundManager::Get_NewPole_Rewarded);
    // The next-scene and skip controls are secondary: smaller and quieter than the main ones.
    auto* skip = MakeButton(e, bar, "Skip", 0.5f, 1.0f, 0, -130, 230, 96, kSecondary, "", "Skip");
    auto* skipper = skip->gameObject()->AddComponent<SkipButton>();
    skip->AddListener([skipper] { skipper->NextScene(); });
    // Under the level text, on the bar: a load from the pause panel would start the next scene
    // with the game time still stopped.
    auto* next = MakeButton(e, bar, "NextScene", 0.5f, 0.0f, 0, 262, 180, 80, kSecondary, "", "Next");
    next->AddListener([] {
        if (LevelManager::instance) LevelManager::instance->NextScene();
    });
    sm->UpdateReverseButton();

    eng::GameObject* body = nullptr;
    sm->pausePanel = Panel(e, canvas, "PausePanel", "Paused", 900, &body);
    // Two switches, each drawn on or off; one pair of looks serves both, their labels and
    // icons tell them apart.
    sm->soundOnSprite = "SwitchOn";
    sm->soundOffSprite = "SwitchOff";
    auto toggle = [&](const std::string& name, float y, const std::string& icon, void (SoundManager::*op)()) {
        AddImage(Rect(e, body, name + "Icon", 0.0f, 0.0f, 150, y, 90, 90), kInk, icon)->raycastTarget = false;
        auto* label = Rect(e, body, name + "Label", 0.0f, 0.0f, 360, y, 300, 80);
        AddText(label, name, 54, kInk)->align = eng::TextAlign::Left;
        auto* o = Rect(e, body, name, 1.0f, 0.0f, -170, y, 200, 200);
        AddImage(o, {1, 1, 1, 1}, "SwitchOn");
        auto* b = o->AddComponent<eng::Button>();
        bind(b, sm, op);
        return b;
    };
    sm->soundButton = toggle("Sound", 280, "SoundOn", &SoundManager::ToggleSound);
    sm->vibrationButton = toggle("Vibration", 430, "VibrationOn", &SoundManager::ToggleVibration);
    bind(MakeButton(e, body, "Home", 0.5f, 0.0f, 0, 570, 240, 150, kButton, "Home"), sm,
         &SoundManager::OpenHomePanel);
    bind(MakeButton(e, body, "Resume", 0.5f, 1.0f, 0, -150, 520, 150, kGreen, "", "Resume"), sm,
         &SoundManager::ClosePauseGame);

    // The confirmations open over the pause panel, which stays open under them: their cards
    // are larger than its card, so it is never seen beside them.
    constexpr float kConfirmW = 920, kConfirmH = 980;
    sm->RestartPanel = Panel(e, canvas, "RestartPanel", "Restart?", kConfirmH, &body, kConfirmW);
    AddText(Rect(e, body, "RestartNote", 0.5f, 0.0f, 0, 300, 760, 90), "It costs one life", 56, kInk);
    AddImage(Rect(e, body, "RestartHeart", 0.5f, 0.5f, 0, 20, 200, 200), {0.93f, 0.25f, 0.35f, 1}, "Heart");
    bind(MakeButton(e, body, "ConfirmRestart", 0.5f, 1.0f, 0, -150, 520, 150, kGreen, "", "Restart"), sm,
         &SoundManager::ConfirmRestart);
    bind(MakeButton(e, body, "CloseRestart", 1.0f, 0.0f, -80, 80, 110, 110, kButton, "Close"), sm,
         &SoundManager::CloseRestart);
    sm->HomePanel = Panel(e, canvas, "HomePanel", "Leave level?", kConfirmH, &body, kConfirmW);
    AddText(Rect(e, body, "HomeNote", 0.5f, 0.0f, 0, 300, 760, 90), "It costs one life", 56, kInk);
    AddImage(Rect(e, body, "HomeHeart", 0.5f, 0.5f, 0, 20, 200, 200), {0.93f, 0.25f, 0.35f, 1}, "Heart");
    bind(MakeButton(e, body, "HomeAndLoseLife", 0.5f, 1.0f, 0, -150, 520, 150, kGreen, "", "Leave"), sm,
         &SoundManager::HomeAndLoseLife);
    bind(MakeButton(e, body, "CloseHome", 1.0f, 0.0f, -80, 80, 110, 110, kButton, "Close"), sm,
         &SoundManager::CloseHomePanel);

    struct Intro {
        bool applies;
        const char* key;
        const char* title;
        const char* lines[2];
    };
    const Intro intros[] = {
        {level.hiidenRings,
         "HiddenRingsCardShown",
         "Hidden rings",
         {"A ? ring shows its colour once", "the rings above it move away."}},
        {!level.blockers.empty(),
         "BlockerCardShown",
         "Locked rings",
         {"Rings under a lock stay until both", "locked poles are cleared down to it."}},
    };
    for (const Intro& intro : intros) {
        if (!intro.applies || eng::PlayerPrefs::GetInt(intro.key, 0) != 0) continue;
        eng::PlayerPrefs::SetInt(intro.key, 1);
        eng::PlayerPrefs::Save();
        auto* card = Rect(e, titleArea, "IntroCard", 0.5f, 0.5f, 0, 0, 900, 380);
        AddImage(card, {0.12f, 0.09f, 0.26f, 0.9f}, "", 60)->raycastTarget = false;
        AddImage(Rect(e, card, "IntroIcon", 0.0f, 0.0f, 120, 110, 120, 120), {1, 1, 1, 1},
                 intro.key[0] == 'H' ? "MarkQuestion" : "LockBadge")
            ->raycastTarget = false;
        AddText(Rect(e, card, "IntroTitle", 0.0f, 0.0f, 500, 110, 620, 100), intro.title, 72);
        AddText(Rect(e, card, "IntroLine 0", 0.5f, 0.0f, 0, 230, 840, 70), intro.lines[0], 50);
        AddText(Rect(e, card, "IntroLine 1", 0.5f, 0.0f, 0, 300, 840, 70), intro.lines[1], 50);
        titleArea->AddComponent<IntroCard>()->card = card;
        break; // one card a level
    }

    auto* celebration = Fill(e, canvas, "CelebrationScreen");
    AddImage(celebration, {0.05f, 0.03f, 0.12f, 0.35f});
    auto* pic = Rect(e, celebration, "CelebrationImage", 0.5f, 0.4f, 0, 0, 900, 450);
    sm->celebrationImage = AddImage(pic, {1, 1, 1, 1}, "BannerGreat");
    sm->celebrationImage->raycastTarget = false;
    sm->celebrations = {"BannerGreat", "BannerAwesome", "BannerAmazing", "BannerPerfect"};
    sm->CelebrationScreen = celebration;
    celebration->SetActive(false);

    sm->WinPanel = Panel(e, canvas, "WinPanel", "Level Complete!", 980, &body);
    // Three stars, the middle one raised, and the gems each button grants.
    auto* stars = Rect(e, body, "Stars", 0.5f, 0.0f, 0, 330, 600, 240);
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 230 : 180;
        auto* star = Rect(e, stars, "Star " + std::to_string(i), 0.5f, 0.5f, float(i - 1) * 200,
                          i == 1 ? -20 : 20, size, size);
        AddImage(star, {1, 1, 1, 1}, "Star")->raycastTarget = false;
    }
    auto rewardButton = [&](const std::string& name, float y, eng::Color colour, const std::string& label,
                            const std::string& amount, void (SoundManager::*op)()) {
        eng::Button* b = MakeButton(e, body, name, 0.5f, 1.0f, 0, y, 620, 150, colour, "", "");
        AddText(Rect(e, b->gameObject(), name + " Label", 0.0f, 0.5f, 250, 0, 300, 80), label, 58);
        AddImage(Rect(e, b->gameObject(), name + " Gem", 1.0f, 0.5f, -200, 0, 84, 84), {1, 1, 1, 1}, "Gem")
            ->raycastTarget = false;
        AddText(Rect(e, b->gameObject(), name + " Amount", 1.0f, 0.5f, -90, 0, 130, 80), amount, 58);
        bind(b, sm, op);
        return b->gameObject();
    };
    rewardButton("NextLevel", -330, kGreen, "Next", "+10", &SoundManager::NextLevel);
    eng::GameObject* doubled =
        rewardButton("DoubleReward", -140, kPowerUp, "Double", "+20", &SoundManager::DoubleReward);
    AddImage(Rect(e, doubled, "DoubleReward Video", 0.0f, 0.5f, 70, 0, 84, 84), {1, 1, 1, 1}, "Video")
        ->raycastTarget = false;
}

eng::Button* FindLevelControl(eng::Engine& e, const std::string& operation) {
    // Operation name -> the button object bound to it.
    static const std::pair<const char*, const char*> kControls[] = {{"PauseButton", "Pause"},
                                                                    {"ClosePauseGame", "Resume"},
                                                                    {"OpenRestartPanel", "Restart"},
                                                                    {"CloseRestart", "CloseRestart"},
                                                                    {"ConfirmRestart", "ConfirmRestart"},
                                                                    {"OpenHomePanel", "Home"},
                                                                    {"CloseHomePanel", "CloseHome"},
                                                                    {"HomeAndLoseLife", "HomeAndLoseLife"},
                                                                    {"ToggleSound", "Sound"},
                                                                    {"ToggleVibration", "Vibration"},
                                                                    {"Reverse", "Undo"},
                                                                    {"NewPole", "NewPole"},
                                                                    {"NextLevel", "NextLevel"},
                                                                    {"DoubleReward", "DoubleReward"},
                                                                    {"NextScene", "NextScene"},
                                                                    {"SkipButton.NextScene", "Skip"}};
    for (auto& [op, object] : kControls)
        if (operation == op)
            for (auto* o : e.objects())
                if (!o->destroyed() && o->name == object)
                    if (auto* b = o->GetComponent<eng::Button>()) return b;
    return nullptr;
}

} // namespace scenes
