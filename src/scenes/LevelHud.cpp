// Level screen controls, laid out on a 1080x1920 portrait canvas from one table of controls.
#include "scenes/LevelHud.h"

#include <algorithm>

#include "app/SceneIndices.h"
#include "level/LevelHint.h"
#include "level/LevelManager.h"
#include "level/LevelScore.h"
#include "level/SkipButton.h"
#include "level/SoundManager.h"
#include "looks/UiStyle.h"
#include "meta/DailyProgress.h"
#include "meta/LifeSystem.h"
#include "platform/Clipboard.h"
#include "platform/PlayerPrefs.h"
#include "scenes/CameraRig.h"
#include "scenes/SolutionReplay.h"

namespace scenes {
namespace {

using eng::kit::At;
using eng::kit::ButtonKind;
using eng::kit::Kit;
using eng::kit::Place;
using eng::kit::TextRole;

// The panels a control stands on.
enum class On { Bar, Pause, Restart, Home, Win };

// How a control is drawn: a kit button, a power-up button (child 0 its count badge, child 1 its
// video mark), a limited-time offer over its power-up, a switch, a card's close control, or a
// win-panel button with the gems it grants.
enum class Shape { Action, PowerUp, Offer, Switch, Close, Reward };

struct LevelControl {
    const char* name;      // the button object's name
    const char* operation; // the screen controller's operation it runs (FindLevelControl's key)
    void (SoundManager::*op)();
    On on;
    Shape shape;
    Place place; // ignored by the close controls, which sit where the kit puts them
    const char* icon;
    const char* label;
    ButtonKind kind;
};

constexpr eng::Vec2 kTop{0.5f, 0}, kBottom{0.5f, 1}, kTopLeft{0, 0}, kTopRight{1, 0};
constexpr eng::Vec2 kBottomLeft{0, 1}, kBottomRight{1, 1}, kMiddle{0.5f, 0.5f};
constexpr float kOfferSize = kOfferBandHeight - 20;
constexpr float kOfferBandCentre = kPowerUpBandHeight + kOfferBandHeight * 0.5f;

// Every control of the level's screen. The skip and next-scene controls run operations of
// other objects (SkipButton, LevelManager) and have no screen-controller member.
const LevelControl kControls[] = {
    {"Pause", "PauseButton", &SoundManager::PauseButton, On::Bar, Shape::Action,
     At(kTopLeft, {110, 150}, {150, 150}), "Pause", "", ButtonKind::Secondary},
    {"Restart", "OpenRestartPanel", &SoundManager::OpenRestartPanel, On::Bar, Shape::Action,
     At(kTopRight, {-110, 150}, {150, 150}), "Restart", "", ButtonKind::Secondary},
    {"Undo", "Reverse", &SoundManager::Reverse, On::Bar, Shape::PowerUp,
     At(kBottomLeft, {160, -150}, {190, 190}), "Undo", "", ButtonKind::Secondary},
    {"NewPole", "NewPole", &SoundManager::NewPole, On::Bar, Shape::PowerUp,
     At(kBottomRight, {-160, -150}, {190, 190}), "ExtraPole", "", ButtonKind::Secondary},
    // The hint stands beside the restart control, in the top band the board keeps clear (the
    // bottom row has no room beside the skip control on a narrow phone).
    {"Hint", "Hint", nullptr, On::Bar, Shape::PowerUp, At(kTopRight, {-285, 150}, {140, 140}), "MarkBolt", "",
     ButtonKind::Secondary},
    // The offers stand in the band over the power-ups that the camera keeps free of the board.
    {"UndoOffer", "Get_Undo_Rewarded", &SoundManager::Get_Undo_Rewarded, On::Bar, Shape::Offer,
     At(kBottomLeft, {160, -kOfferBandCentre}, {kOfferSize, kOfferSize}), "Undo", "+2",
     ButtonKind::Secondary},
    {"NewPoleOffer", "Get_NewPole_Rewarded", &SoundManager::Get_NewPole_Rewarded, On::Bar, Shape::Offer,
     At(kBottomRight, {-160, -kOfferBandCentre}, {kOfferSize, kOfferSize}), "ExtraPole", "+2",
     ButtonKind::Secondary},
    // The next-scene and skip controls are muted: smaller and quieter than the main ones. The
    // next-scene one stands on the bar under the level text: a load from the pause panel would
    // start the next scene with the game time still stopped.
    {"Skip", "SkipButton.NextScene", nullptr, On::Bar, Shape::Action, At(kBottom, {0, -130}, {230, 96}), "",
     "Skip", ButtonKind::Muted},
    {"NextScene", "NextScene", nullptr, On::Bar, Shape::Action, At(kTop, {0, 262}, {180, 80}), "", "Next",
     ButtonKind::Muted},

    {"Sound", "ToggleSound", &SoundManager::ToggleSound, On::Pause, Shape::Switch,
     At(kTopRight, {-170, 280}, {200, 200}), "SoundOn", "Sound", ButtonKind::Secondary},
    {"Vibration", "ToggleVibration", &SoundManager::ToggleVibration, On::Pause, Shape::Switch,
     At(kTopRight, {-170, 430}, {200, 200}), "VibrationOn", "Vibration", ButtonKind::Secondary},
    {"Home", "OpenHomePanel", &SoundManager::OpenHomePanel, On::Pause, Shape::Action,
     At(kTop, {0, 570}, {240, 150}), "Home", "", ButtonKind::Secondary},
    {"Resume", "ClosePauseGame", &SoundManager::ClosePauseGame, On::Pause, Shape::Action,
     At(kBottom, {0, -150}, {520, 150}), "", "Resume", ButtonKind::Primary},

    // On the confirmations the way back is the one to take, and what costs a life is quiet.
    {"RestartKeepPlaying", "RestartKeepPlaying", &SoundManager::CloseRestart, On::Restart, Shape::Action,
     At(kBottom, {0, -320}, {620, 150}), "", "Keep playing", ButtonKind::Secondary},
    {"ConfirmRestart", "ConfirmRestart", &SoundManager::ConfirmRestart, On::Restart, Shape::Action,
     At(kBottom, {0, -140}, {520, 130}), "", "Restart", ButtonKind::Muted},
    {"CloseRestart",
     "CloseRestart",
     &SoundManager::CloseRestart,
     On::Restart,
     Shape::Close,
     {},
     "Close",
     "",
     ButtonKind::Muted},
    {"HomeKeepPlaying", "HomeKeepPlaying", &SoundManager::CloseHomePanel, On::Home, Shape::Action,
     At(kBottom, {0, -320}, {620, 150}), "", "Keep playing", ButtonKind::Secondary},
    {"HomeAndLoseLife", "HomeAndLoseLife", &SoundManager::HomeAndLoseLife, On::Home, Shape::Action,
     At(kBottom, {0, -140}, {520, 130}), "", "Leave", ButtonKind::Muted},
    {"CloseHome",
     "CloseHomePanel",
     &SoundManager::CloseHomePanel,
     On::Home,
     Shape::Close,
     {},
     "Close",
     "",
     ButtonKind::Muted},

    {"NextLevel", "NextLevel", &SoundManager::NextLevel, On::Win, Shape::Reward,
     At(kBottom, {0, -330}, {620, 150}), "", "Next|+10", ButtonKind::Primary},
    {"WatchSolution", "WatchBestSolution", nullptr, On::Win, Shape::Action,
     At(kBottom, {0, -495}, {700, 100}), "Play", "Watch the best solution", ButtonKind::Secondary},
    {"DoubleReward", "DoubleReward", &SoundManager::DoubleReward, On::Win, Shape::Reward,
     At(kBottom, {0, -140}, {620, 150}), "Video", "Double|+20", ButtonKind::Secondary},
};

// A centred card on a dimmed screen, hidden at start. Returns the screen; `card` is its card.
eng::GameObject* Panel(Kit& kit, eng::GameObject* canvas, eng::kit::Str name, eng::kit::Str title,
                       const eng::Vec2& size, eng::GameObject** card) {
    eng::GameObject* screen = kit.Shade(canvas, name);
    *card = kit.Card(screen, std::string(name.chars) + " Card", At(kMiddle, {}, size));
    kit.CardTitle(*card, std::string(name.chars) + " Title", title);
    screen->SetActive(false);
    return screen;
}

// A power-up button: child 0 is its count badge, child 1 its video mark.
eng::Button* PowerUpButton(Kit& kit, eng::GameObject* parent, const LevelControl& c, eng::Text** count) {
    eng::Button* b = kit.Blank(parent, c.name, c.place, c.kind, {});
    b->gameObject()->GetComponent<eng::Image>()->color = looks::Tints().powerUp;
    *count = kit.Badge(b->gameObject(), "Count", At(kTopRight, {-14, 14}, {78, 78}), "1");
    eng::Image* video = kit.Picture(b->gameObject(), "Video", At(kTopRight, {-14, 14}, {84, 84}), "Video",
                                    kit.colour().onColour, 42);
    video->gameObject()->SetActive(false);
    kit.Icon(b->gameObject(), std::string(c.name) + " Icon", At(kMiddle, {}, {120, 120}), c.icon);
    return b;
}

// A limited-time offer over its power-up button: a ring that fills in 5 s, the power-up's icon
// and "+2" for a video. Hidden until an offer opens. Returns the ring.
eng::Image* OfferButton(Kit& kit, eng::GameObject* parent, const LevelControl& c) {
    eng::Button* b = kit.Blank(parent, c.name, c.place, c.kind, {});
    eng::Image* ring = b->gameObject()->GetComponent<eng::Image>();
    ring->color = looks::Tints().offer;
    ring->cornerRadius = c.place.size.x * 0.5f;
    ring->fillMethod = eng::FillMethod::Radial360;
    ring->fillAmount = 0;
    const std::string name = c.name;
    const float side = c.place.size.x - 28; // the filling ring shows round the face
    eng::Image* face = kit.Picture(b->gameObject(), name + " Face", At(kMiddle, {}, {side, side}), "",
                                   kit.FaceOf(c.kind), side * 0.5f);
    kit.Icon(face->gameObject(), name + " Icon", At({0.5f, 0.42f}, {}, {side * 0.6f, side * 0.6f}), c.icon);
    kit.Label(face->gameObject(), name + " Amount", At({0.5f, 0.82f}, {}, {side, 44}), c.label,
              TextRole::Caption, kit.colour().onColour);
    kit.Picture(b->gameObject(), name + " Video", At(kTopRight, {-10, 10}, {64, 64}), "Video",
                kit.colour().onColour);
    b->gameObject()->SetActive(false);
    return ring;
}

// A switch row: its icon and word on the left of the card, the switch on the right.
eng::Button* SwitchRow(Kit& kit, eng::GameObject* card, const LevelControl& c, eng::kit::Str onPicture) {
    const float y = c.place.position.y;
    const std::string name = c.name;
    kit.Picture(card, name + "Icon", At(kTopLeft, {150, y}, {90, 90}), c.icon, kit.colour().ink);
    kit.Label(card, name + "Label", At(kTopLeft, {360, y}, {300, 80}), c.label, TextRole::Heading,
              kit.colour().ink, eng::TextAlign::Left);
    return kit.Switch(card, name, c.place, onPicture, {});
}

// A win-panel button: its word on the left, the gems it grants on the right, and its video mark
// when it needs one. `label` is "word|amount".
eng::Button* RewardButton(Kit& kit, eng::GameObject* card, const LevelControl& c) {
    eng::Button* b = kit.Blank(card, c.name, c.place, c.kind, {});
    eng::GameObject* o = b->gameObject();
    const std::string name = c.name, label = c.label;
    const size_t bar = label.find('|');
    const eng::Color ink = kit.InkOf(c.kind);
    kit.Label(o, name + " Label", At({0, 0.5f}, {250, 0}, {300, 80}), label.substr(0, bar), TextRole::Heading,
              ink);
    kit.Picture(o, name + " Gem", At({1, 0.5f}, {-200, 0}, {84, 84}), "Gem", ink);
    kit.Label(o, name + " Amount", At({1, 0.5f}, {-90, 0}, {130, 80}), label.substr(bar + 1),
              TextRole::Heading, ink);
    if (*c.icon) kit.Picture(o, name + " Video", At({0, 0.5f}, {70, 0}, {84, 84}), c.icon, ink);
    return b;
}

// The first time a level with hidden rings, and the first time a level with a blocker, opens:
// a card saying in a line what they are. It takes no presses (the board under it plays on),
// and goes at the first touch or after a few seconds; the store remembers it has shown.
class IntroCard : public eng::Component {
  public:
    static constexpr float kSeconds = 6;
    // Set by BuildLevelHud right after the component is added; until then it is null and Update
    // does nothing.
    eng::GameObject* card = nullptr;

  protected:
    void Update() override {
        // Once the card is hidden the component stays attached but idle, and the timer no longer
        // advances.
        if (!card || !card->activeSelf()) return;
        shown_ += eng::Time::deltaTime();
        // The press is read straight from the input, not from the card, so a touch anywhere closes
        // it. The same touch can still act on the board, since the card's background is no raycast
        // target.
        if (shown_ >= kSeconds || eng::Input::GetMouseButtonDown(0)) card->SetActive(false);
    }

  private:
    float shown_ = 0;
};

struct Intro {
    bool applies;
    const char* key;
    const char* icon;
    const char* title;
    const char* lines[2];
};

} // namespace

void BuildLevelHud(eng::Engine& e, SoundManager* sm, const LevelDefinition& level, int scoredNumber) {
    Kit kit(e, looks::UiStyle());
    const eng::kit::Palette& colour = kit.colour();
    eng::GameObject* canvas = kit.MakeCanvas("LevelCanvas");
    canvas->GetComponent<eng::Canvas>()->contentSize = scenes::kLevelControlsSize;

    // The controls keep inside the safe area; the panels' backdrops cover the whole screen.
    eng::GameObject* titleArea = kit.SafeFill(canvas, "TitleArea");
    // The title keeps to the middle of the band between the pause control and the hint.
    sm->CanvaslevelNumberText = kit.Label(titleArea, "LevelNumber", At(kTop, {-85, 150}, {500, 110}), "Level",
                                          TextRole::Title, colour.onColour);

    eng::GameObject* bar = kit.SafeFill(canvas, "ButtonsPanel");
    sm->ButtonsPanel = bar;
    eng::GameObject* body = nullptr;
    sm->pausePanel = Panel(kit, canvas, "PausePanel", "Paused", {860, 900}, &body);
    eng::GameObject* pauseCard = body;
    // The confirmations open over the pause panel, which stays open under them: their cards
    // are larger than its card, so it is never seen beside them.
    const eng::Vec2 confirmSize{920, 980};
    sm->RestartPanel = Panel(kit, canvas, "RestartPanel", "Restart?", confirmSize, &body);
    eng::GameObject* restartCard = body;
    sm->HomePanel = Panel(kit, canvas, "HomePanel", "Leave level?", confirmSize, &body);
    eng::GameObject* homeCard = body;
    for (auto [card, name] : {std::pair{restartCard, "Restart"}, std::pair{homeCard, "Home"}}) {
        kit.Label(card, std::string(name) + "Note", At(kTop, {0, 250}, {760, 90}), "It costs one life",
                  TextRole::Heading, colour.ink);
        kit.Picture(card, std::string(name) + "Heart", At(kTop, {0, 420}, {180, 180}), "Heart",
                    looks::Tints().heart);
    }

    // The celebration dims the board lightly: the banner is the thing to see.
    eng::Image* cheer = kit.Picture(canvas, "CelebrationScreen", eng::kit::Fill(), "",
                                    {colour.shade.r, colour.shade.g, colour.shade.b, 0.35f});
    cheer->raycastTarget = true;
    eng::GameObject* celebration = cheer->gameObject();
    sm->celebrationImage = kit.Picture(celebration, "CelebrationImage", At({0.5f, 0.4f}, {}, {900, 450}),
                                       "BannerGreat", {1, 1, 1, 1});
    sm->celebrations = {"BannerGreat", "BannerAwesome", "BannerAmazing", "BannerPerfect"};
    sm->CelebrationScreen = celebration;
    celebration->SetActive(false);

    // The moves line and the replay's button stand between the stars and the rewards.
    sm->WinPanel = Panel(kit, canvas, "WinPanel", "Level Complete!", {860, 980}, &body);
    eng::GameObject* winCard = body;
    // Three stars, the middle one raised; the win lights as many as the moves earned against
    // par, and the line under them says how many moves it took.
    auto* score = e.CreateObject("LevelScore")->AddComponent<LevelScore>();
    score->par = level.par;
    score->levelNumber = scoredNumber;
    eng::GameObject* stars = kit.Rect(winCard, "Stars", At(kTop, {0, 250}, {600, 200}));
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 190 : 150;
        score->stars.push_back(kit.Picture(
            stars, "Star " + std::to_string(i),
            At(kMiddle, {float(i - 1) * 175, i == 1 ? -20.0f : 20.0f}, {size, size}), "Star", {1, 1, 1, 1}));
    }
    score->movesRow = kit.Rect(winCard, "WinMoves", At(kTop, {0, 385}, {760, 80}));
    score->movesText = kit.Label(score->movesRow, "WinMovesCount", At({0.5f, 0.5f}, {-180, 0}, {320, 80}), "",
                                 TextRole::Heading, colour.ink, eng::TextAlign::Right);
    score->dot = kit.Picture(score->movesRow, "WinMovesDot", At(kMiddle, {}, {18, 18}), "", colour.ink, 9)
                     ->gameObject();
    score->parText = kit.Label(score->movesRow, "WinPar", At({0.5f, 0.5f}, {180, 0}, {320, 80}), "",
                               TextRole::Heading, colour.ink, eng::TextAlign::Left);

    // Two switches, each drawn on or off; one pair of looks serves both, their labels and
    // icons tell them apart.
    sm->soundOnSprite = "SwitchOn";
    sm->soundOffSprite = "SwitchOff";

    auto parentOf = [&](On on) -> eng::GameObject* {
        switch (on) {
        case On::Bar:
            return bar;
        case On::Pause:
            return pauseCard;
        case On::Restart:
            return restartCard;
        case On::Home:
            return homeCard;
        case On::Win:
            return winCard;
        }
        return bar;
    };
    eng::GameObject* hintObject = e.CreateObject("LevelHint");
    auto* hint = hintObject->AddComponent<HintPowerUp>();
    auto* loss = hintObject->AddComponent<LossWatch>();
    loss->knownWin = level.solution;
    for (const LevelControl& c : kControls) {
        eng::GameObject* parent = parentOf(c.on);
        eng::Button* b = nullptr;
        switch (c.shape) {
        case Shape::Action:
            b = kit.Action(parent, c.name, c.place, c.kind, c.label, c.icon, {});
            break;
        case Shape::PowerUp:
            if (!c.op) { // the hint: its stock and button are its own
                b = PowerUpButton(kit, parent, c, &hint->countText);
                hint->button = b;
                break;
            }
            b = PowerUpButton(kit, parent, c,
                              c.op == &SoundManager::Reverse ? &sm->ReverseCount : &sm->NewPoleCount);
            (c.op == &SoundManager::Reverse ? sm->ReverseButton : sm->newPoleButton) = b;
            break;
        case Shape::Offer: {
            eng::Image* ring = OfferButton(kit, parent, c);
            (c.op == &SoundManager::Get_Undo_Rewarded ? sm->UndoRewarded : sm->NewPoleRewarded) = ring;
            b = ring->gameObject()->GetComponent<eng::Button>();
            break;
        }
        case Shape::Switch:
            b = SwitchRow(kit, parent, c, sm->soundOnSprite);
            (c.op == &SoundManager::ToggleSound ? sm->soundButton : sm->vibrationButton) = b;
            break;
        case Shape::Close:
            b = kit.Close(parent, c.name, {});
            break;
        case Shape::Reward:
            b = RewardButton(kit, parent, c);
            break;
        }
        if (c.op) {
            auto op = c.op;
            b->AddListener([sm, op] { (sm->*op)(); });
        } else if (std::string(c.operation) == "WatchBestSolution") {
            // Only a level that stores its solution has one to show.
            b->gameObject()->SetActive(!level.solution.empty());
            b->AddListener([&e] { WatchBestSolution(e); });
        } else if (std::string(c.operation) == "Hint") {
            b->AddListener([hint] { hint->Press(); });
        } else if (std::string(c.operation) == "SkipButton.NextScene") {
            auto* skipper = b->gameObject()->AddComponent<SkipButton>();
            b->AddListener([skipper] { skipper->NextScene(); });
        } else {
            b->AddListener([] {
                if (LevelManager::instance) LevelManager::instance->NextScene();
            });
        }
    }
    sm->UpdateReverseButton();

    // "No win from here": a card over the board that takes no presses, naming what can still
    // help; the bar's own controls stay in reach under it, and the next tap on the board ends it.
    loss->card = kit.Picture(titleArea, "LossCard", At(kMiddle, {0, -120}, {900, 430}), "", colour.scrim,
                             kit.style().size.cardCorner)
                     ->gameObject();
    kit.Label(loss->card, "LossTitle", At(kTop, {0, 90}, {840, 100}), "No win from here", TextRole::Title,
              colour.onColour);
    struct Way {
        const char* name;
        const char* icon;
        const char* text;
        float y;
    };
    const Way ways[] = {{"LossUndo", "Undo", "Undo a move", 210},
                        {"LossRestart", "Restart", "Restart the level", 320}};
    for (const Way& w : ways) {
        eng::GameObject* row = kit.Rect(loss->card, w.name, At(kTop, {0, w.y}, {700, 100}));
        kit.Icon(row, std::string(w.name) + " Icon", At({0, 0.5f}, {60, 0}, {90, 90}), w.icon);
        kit.Label(row, std::string(w.name) + " Label", At({0, 0.5f}, {430, 0}, {560, 90}), w.text,
                  TextRole::Heading, colour.onColour, eng::TextAlign::Left);
        if (std::string(w.name) == "LossUndo") loss->undoRow = row;
    }
    loss->card->SetActive(false);

    // The replay's label and its way back, shown only while the best solution plays.
    kit.Label(titleArea, "ReplayLabel", At(kTop, {0, 270}, {600, 100}), "Replay", TextRole::Title,
              colour.onColour)
        ->gameObject()
        ->SetActive(false);
    kit.Action(titleArea, "ReplayBack", At(kTopLeft, {110, 150}, {150, 150}), ButtonKind::Secondary, "",
               "Close", {})
        ->gameObject()
        ->SetActive(false);

    const Intro intros[] = {
        {level.hiidenRings,
         "HiddenRingsCardShown",
         "MarkQuestion",
         "Hidden rings",
         {"A ? ring shows its colour once", "the rings above it move away."}},
        {!level.blockers.empty(),
         "BlockerCardShown",
         "LockBadge",
         "Locked rings",
         {"Rings under a lock stay until both", "locked poles are cleared down to it."}},
    };
    for (const Intro& intro : intros) {
        if (!intro.applies || eng::PlayerPrefs::GetInt(intro.key, 0) != 0) continue;
        eng::PlayerPrefs::SetInt(intro.key, 1);
        eng::PlayerPrefs::Save();
        // A card on the scene, not a modal one: it takes no presses.
        eng::GameObject* card = kit.Picture(titleArea, "IntroCard", At(kMiddle, {}, {900, 380}), "",
                                            colour.scrim, kit.style().size.cardCorner)
                                    ->gameObject();
        kit.Icon(card, "IntroIcon", At(kTopLeft, {120, 110}, {120, 120}), intro.icon);
        kit.Label(card, "IntroTitle", At(kTopLeft, {500, 110}, {620, 100}), intro.title, TextRole::Title,
                  colour.onColour);
        for (int i = 0; i < 2; ++i)
            kit.Label(card, "IntroLine " + std::to_string(i),
                      At(kTop, {0, 230.0f + float(i) * 70}, {840, 70}), intro.lines[i], TextRole::Body,
                      colour.onColour);
        titleArea->AddComponent<IntroCard>()->card = card;
        break; // one card a level
    }
}

void BuildDailyWinPanel(eng::Engine& e, SoundManager* sm, DailyRun* run) {
    // The level's own win panel stands on the level's canvas.
    eng::GameObject* canvas = sm && sm->WinPanel ? sm->WinPanel->parent() : nullptr;
    if (!canvas || !run) return;
    Kit kit(e, looks::UiStyle());
    const eng::Color ink = kit.colour().ink;
    eng::GameObject* card = nullptr;
    eng::GameObject* panel = Panel(kit, canvas, "DailyWinPanel", "Daily Complete!", {860, 1180}, &card);
    // The level's own panel (its Next and Double buttons raise the level) never shows here.
    sm->WinPanel = panel;
    kit.Label(card, "DailyDate", At(kTop, {0, 200}, {760, 70}), puzzle::DateText(run->date),
              TextRole::Heading, ink);
    eng::GameObject* stars = kit.Rect(card, "DailyStars", At(kTop, {0, 360}, {600, 220}));
    std::vector<eng::Image*> starImages;
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 210 : 165;
        starImages.push_back(kit.Picture(
            stars, "DailyStar " + std::to_string(i),
            At(kMiddle, {float(i - 1) * 190, i == 1 ? -20.0f : 20.0f}, {size, size}), "Star", {1, 1, 1, 1}));
    }
    eng::Text* moves = kit.Label(card, "DailyMoves", At(kTop, {0, 540}, {760, 80}), "", TextRole::Title, ink);
    eng::Text* streak =
        kit.Label(card, "DailyStreak", At(kTop, {0, 630}, {760, 70}), "", TextRole::Heading, ink);
    eng::Text* reward =
        kit.Label(card, "DailyReward", At(kTop, {0, 715}, {760, 70}), "", TextRole::Heading, ink);
    const eng::ObjectId runId = run->objectId();
    kit.Action(card, "DailyShare", At(kBottom, {0, -330}, {620, 150}), ButtonKind::Secondary, "Share", "",
               [runId] {
                   eng::GameObject* o = eng::Engine::Current().Get(runId);
                   DailyRun* r = o ? o->GetComponent<DailyRun>() : nullptr;
                   if (!r || !r->won) return;
                   eng::Clipboard::Put(r->result.shareLine + " " + daily::ShareLink(r->date));
                   if (LifeSystem::instance) LifeSystem::instance->ShowMessage("Copied to the clipboard");
               });
    kit.Action(card, "DailyMenu", At(kBottom, {0, -150}, {620, 150}), ButtonKind::Primary, "Menu", "",
               [] { eng::SceneManager::LoadScene(kMenuSceneIndex); });
    run->onWon = [moves, streak, reward, starImages](const daily::DailyResult& r) {
        moves->text = std::to_string(r.moves) + " moves (par " + std::to_string(r.par) + ")";
        streak->text = "Streak: " + std::to_string(r.streak) + (r.streak == 1 ? " day" : " days");
        reward->text = r.rewarded ? "+" + std::to_string(daily::kRewardGems) + " gems"
                                  : "Best: " + std::to_string(r.best) + " moves";
        // Stars not earned stay as faint outlines of their place.
        for (int i = 0; i < 3; ++i)
            starImages[size_t(i)]->color =
                i < r.stars ? eng::Color{1, 1, 1, 1} : eng::Color{0.35f, 0.35f, 0.42f, 0.6f};
    };
}

eng::Button* FindLevelControl(eng::Engine& e, const std::string& operation) {
    for (const LevelControl& c : kControls)
        if (operation == c.operation)
            for (auto* o : e.objects())
                if (!o->destroyed() && o->name == c.name)
                    if (auto* b = o->GetComponent<eng::Button>()) return b;
    return nullptr;
}

} // namespace scenes
