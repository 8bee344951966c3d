// Builds the "MainMenu" scene: the level map with the player's token, the lives-and-gems
// display, the play button showing the level it starts, and the shop and reward-track buttons
// with the count of rewards still open on the track.
#include "scenes/MenuScene.h"

#include "looks/UiStyle.h"
#include "meta/DailyProgress.h"
#include "meta/LevelSelectionManager.h"
#include "meta/LifeSystem.h"
#include "platform/PlayerPrefs.h"
#include "save/PlayerPrefsManager.h"
#include "scenes/AdObjects.h"
#include "scenes/LifeSystemView.h"
#include "scenes/MenuMap.h"
#include "scenes/MetaPanels.h"

namespace {

using eng::kit::At;
using eng::kit::ButtonKind;
using eng::kit::Kit;
using eng::kit::TextRole;

std::function<void(eng::Engine&)>& DailyOpener() {
    static std::function<void(eng::Engine&)> open;
    return open;
}

// The daily button's badge shows while today's puzzle is not solved (the date turns over while
// the menu is open, too).
class DailyBadge : public eng::Component {
  public:
    eng::GameObject* badge = nullptr;

  protected:
    void Update() override {
        const bool open = !daily::Solved(daily::Today());
        if (badge && badge->activeSelf() != open) badge->SetActive(open);
    }
};

// The play button's words: the level it starts, or just "PLAY" past the last level scene,
// where every press picks a level at random. With no life left it says so before a press
// does: greyed, a heart with 0 where its arrow was, and the countdown to the next life.
class PlayButtonLabel : public eng::Component {
  public:
    eng::Text* label = nullptr;
    eng::GameObject* arrow = nullptr;
    eng::GameObject* noLives = nullptr; // the heart with 0 and the countdown, over the button
    eng::Text* countdown = nullptr;     // so that they keep their colours

  protected:
    void Start() override {
        const int level = eng::PlayerPrefs::GetInt(PlayerPrefsManager::Level, 1);
        const bool inBuild = level < eng::SceneManager::sceneCountInBuildSettings() - 1;
        words_ = inBuild ? "LEVEL " + std::to_string(level) : "PLAY";
        Update();
    }
    void Update() override {
        const LifeSystem* lives = LifeSystem::instance;
        const bool out = lives && lives->currentLives <= 0;
        eng::kit::SetGreyed(gameObject(), out);
        if (arrow && arrow->activeSelf() == out) arrow->SetActive(!out);
        if (noLives && noLives->activeSelf() != out) noLives->SetActive(out);
        if (!label) return;
        const std::string timer = out && lives->timerText ? lives->timerText->text : "";
        label->text = out && !timer.empty() ? timer : words_;
        // The countdown stands beside the greyed face in the card's ink, to be read.
        if (label->enabled() == out) label->SetEnabled(!out);
        if (countdown) countdown->text = label->text;
    }

  private:
    std::string words_;
};

// The open-reward badge shows only while its count is above zero.
class RewardBadge : public eng::Component {
  public:
    eng::Text* count = nullptr;
    eng::Image* disc = nullptr;

  protected:
    void Update() override {
        const bool open = count && !count->text.empty() && count->text != "0";
        if (disc && disc->enabled() != open) disc->SetEnabled(open);
        if (count && count->enabled() != open) count->SetEnabled(open);
    }
};

// A round menu button with its icon over its word, in the colour of what it opens.
eng::Button* RoundButton(Kit& kit, eng::kit::Str name, eng::GameObject* parent, const eng::kit::Place& place,
                         eng::kit::Str icon, eng::kit::Str word, const eng::Color& face,
                         std::function<void()> operation) {
    eng::Button* b = kit.Blank(parent, name, place, ButtonKind::Secondary, std::move(operation));
    b->gameObject()->GetComponent<eng::Image>()->color = face;
    kit.Icon(b->gameObject(), "Icon", At({0.5f, 0}, {0, 70}, {100, 100}), icon);
    kit.Label(b->gameObject(), "Label", At({0.5f, 1}, {0, -28}, {170, 44}), word, TextRole::Caption,
              kit.colour().onColour)
        ->bold = true;
    return b;
}

} // namespace

void SetMenuDailyOpener(std::function<void(eng::Engine&)> open) {
    DailyOpener() = std::move(open);
}

void BuildMainMenuScene(eng::Engine& e) {
    // The ad objects outlive every scene and no copy removes itself, so the menu, which is
    // visited again and again, brings them only while there are none.
    scenes::BuildAdObjects(e);
    BuildLifeSystem(e);
    menu_map::BuildLevelMap(e, kFirstLevelBuildIndex);

    Kit kit(e, looks::UiStyle());
    eng::GameObject* root = kit.MakeCanvas("MainMenu");
    BuildThemeBackground(e);
    eng::GameObject* panel = kit.Rect(root, "MenuPanel", eng::kit::Fill());
    // Its buttons keep clear of the phone's home bar and of the small banner's strip.
    panel->AddComponent<eng::SafeArea>();

    auto* menu =
        e.CreateObject("LevelSelectionManager")->AddComponent<LevelSelectionManager>(kFirstLevelBuildIndex);
    menu->MenuPanel = panel;
    menu->clickSound = menu->gameObject()->AddComponent<eng::AudioSource>();
    menu->clickSound->clip = e.FindClip(lifesystem_view::kClickClip);

    // The hourly reward track and the shop have builders of their own; the menu opens them. Their
    // parent is the menu's root, which stays active while the shop hides the menu panel.
    DailyRewardSystem* rewardTrack = BuildTrackPanel(e, root);
    const eng::ObjectId trackId = rewardTrack->objectId();
    auto trackAlive = [trackId]() -> DailyRewardSystem* {
        if (!eng::Engine::HasCurrent()) return nullptr;
        eng::GameObject* o = eng::Engine::Current().Get(trackId);
        return o ? o->GetComponent<DailyRewardSystem>() : nullptr;
    };
    menu->dailyRewardSystem = {
        [trackAlive] { return trackAlive() ? int(trackAlive()->dailyRewardItems.size()) : 0; },
        [trackAlive] { return trackAlive() ? trackAlive()->totalRewardsClaimed : 0; },
        [trackAlive] {
            if (DailyRewardSystem* t = trackAlive()) t->OpenDailyRewards();
        },
        [trackAlive](std::function<void()> handler) -> std::function<void()> {
            DailyRewardSystem* t = trackAlive();
            if (!t) return [] {};
            const int token = t->VideoRewardRecieved.Add(std::move(handler));
            return [trackAlive, token] {
                if (DailyRewardSystem* t = trackAlive()) t->VideoRewardRecieved.Remove(token);
            };
        }};
    ShopParts shop = BuildShopPanel(e, root);
    menu->ShopPanel = shop.panel;
    shop.closeButton->onClick = {eng::CallWhileAlive(menu, &LevelSelectionManager::CloseShop)};

    eng::Button* play = kit.Blank(panel, "PlayButton", At({0.5f, 1}, {0, -210}, {520, 200}),
                                  ButtonKind::Primary, [menu] { menu->LoadNextLevel(); });
    eng::Image* arrow = kit.Icon(play->gameObject(), "Icon", At({0, 0.5f}, {78, 0}, {96, 96}), "Play");
    auto* label = play->gameObject()->AddComponent<PlayButtonLabel>();
    label->arrow = arrow->gameObject();
    label->label = kit.Label(play->gameObject(), "Label", At({0.5f, 0.5f}, {62, 0}, {380, 130}), "LEVEL 1",
                             TextRole::Title, kit.colour().onColour);
    eng::GameObject* noLives = kit.Rect(panel, "PlayNoLives", At({0.5f, 1}, {0, -210}, {520, 200}));
    eng::Image* heart = kit.Picture(noLives, "PlayNoLivesHeart", At({0, 0.5f}, {88, 0}, {120, 120}), "Heart",
                                    looks::Tints().heart);
    kit.Label(heart->gameObject(), "PlayNoLivesCount", eng::kit::Fill(), "0", TextRole::Heading,
              kit.colour().onColour);
    label->countdown = kit.Label(noLives, "PlayNoLivesTimer", At({0.5f, 0.5f}, {62, 0}, {380, 130}), "",
                                 TextRole::Title, kit.colour().ink);
    noLives->SetActive(false);
    label->noLives = noLives;

    RoundButton(kit, "ShopButton", panel, At({0, 1}, {120, -210}, {170, 190}), "Star", "SHOP",
                looks::Tints().shop, [menu] { menu->OpenShop(); });
    eng::Button* track = RoundButton(kit, "TrackButton", panel, At({1, 1}, {-120, -210}, {170, 190}), "Gift",
                                     "REWARDS", looks::Tints().track, [menu] { menu->OpenDailyRewards(); });
    eng::GameObject* icon = track->gameObject()->FindChild("Icon");
    auto* badge = icon->AddComponent<RewardBadge>();
    badge->count = kit.Badge(icon, "Badge", At({1, 0}, {-26, 26}, {52, 52}), "0");
    badge->disc = icon->FindChild("Badge")->GetComponent<eng::Image>();
    menu->DailyRewardItemsText = badge->count;

    if (DailyOpener()) {
        // Above the shop button: today's puzzle, with a badge until it is solved.
        eng::Button* day = RoundButton(kit, "DailyButton", panel, At({0, 1}, {120, -440}, {170, 190}), "Star",
                                       "DAILY", looks::Tints().daily, [] {
                                           if (DailyOpener()) DailyOpener()(eng::Engine::Current());
                                       });
        eng::GameObject* dayIcon = day->gameObject()->FindChild("Icon");
        auto* dayBadge = dayIcon->AddComponent<DailyBadge>();
        kit.Badge(dayIcon, "DailyBadge", At({1, 0}, {-26, 26}, {52, 52}), "!");
        dayBadge->badge = dayIcon->FindChild("DailyBadge");
    }
}
