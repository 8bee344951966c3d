// Builds the "MainMenu" scene: the level map with the player's token, the lives-and-gems
// display, the play button showing the level it starts, and the shop and reward-track buttons
// with the count of rewards still open on the track.
#include "scenes/MenuScene.h"

#include "meta/DailyProgress.h"
#include "meta/LevelSelectionManager.h"
#include "meta/LifeSystemView.h"
#include "meta/ScreenWidgets.h"
#include "platform/PlayerPrefs.h"
#include "save/PlayerPrefsManager.h"
#include "scenes/AdObjects.h"
#include "scenes/MenuMap.h"
#include "scenes/MetaPanels.h"

namespace {

using widgets::At;

const eng::Color kPlayGreen{0.30f, 0.78f, 0.38f, 1};
const eng::Color kShopViolet{0.55f, 0.38f, 0.92f, 1};
const eng::Color kTrackOrange{1.0f, 0.6f, 0.2f, 1};
const eng::Color kBadgeRed{0.92f, 0.2f, 0.28f, 1};
const eng::Color kDailyBlue{0.22f, 0.55f, 0.95f, 1};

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
// where every press picks a level at random.
class PlayButtonLabel : public eng::Component {
  public:
    eng::Text* label = nullptr;

  protected:
    void Start() override {
        const int level = eng::PlayerPrefs::GetInt(PlayerPrefsManager::Level, 1);
        const bool inBuild = level < eng::SceneManager::sceneCountInBuildSettings() - 1;
        if (label) label->text = inBuild ? "LEVEL " + std::to_string(level) : "PLAY";
    }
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

// A round menu button with its icon over its word.
eng::Button* RoundButton(eng::Engine& e, const std::string& name, eng::GameObject* parent,
                         const widgets::Place& place, const std::string& icon, const std::string& word,
                         eng::Color color, std::function<void()> operation) {
    eng::Button* b = widgets::PushButton(e, name, parent, place, "", color, 48, std::move(operation));
    widgets::Picture(e, "Icon", b->gameObject(), At({0.5f, 0}, {0, 70}, {100, 100}), icon, {1, 1, 1, 1})
        ->raycastTarget = false;
    widgets::Label(e, "Label", b->gameObject(), At({0.5f, 1}, {0, -28}, {170, 44}), word, 32, {1, 1, 1, 1});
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

    eng::GameObject* root = e.CreateObject("MainMenu");
    root->AddComponent<eng::Canvas>();
    BuildThemeBackground(e);
    eng::GameObject* panel = widgets::Rect(e, "MenuPanel", root, widgets::Fill());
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

    eng::Button* play = widgets::PushButton(e, "PlayButton", panel, At({0.5f, 1}, {0, -210}, {520, 200}), "",
                                            kPlayGreen, 64, [menu] { menu->LoadNextLevel(); });
    widgets::Picture(e, "Icon", play->gameObject(), At({0, 0.5f}, {78, 0}, {96, 96}), "Play", {1, 1, 1, 1})
        ->raycastTarget = false;
    auto* label = play->gameObject()->AddComponent<PlayButtonLabel>();
    label->label =
        widgets::Label(e, "Label", play->gameObject(), At({0.5f, 0.5f}, {62, 0}, {380, 130}), "LEVEL 1", 84);

    RoundButton(e, "ShopButton", panel, At({0, 1}, {120, -210}, {170, 190}), "Star", "SHOP", kShopViolet,
                [menu] { menu->OpenShop(); });
    eng::Button* track = RoundButton(e, "TrackButton", panel, At({1, 1}, {-120, -210}, {170, 190}), "Gift",
                                     "REWARDS", kTrackOrange, [menu] { menu->OpenDailyRewards(); });
    eng::GameObject* icon = track->gameObject()->FindChild("Icon");
    auto* badge = icon->AddComponent<RewardBadge>();
    badge->disc = widgets::Picture(e, "Badge", icon, At({1, 0}, {-26, 26}, {52, 52}), "", kBadgeRed, 26);
    badge->disc->raycastTarget = false;
    badge->count = widgets::Label(e, "Count", badge->disc->gameObject(), widgets::Fill(), "0", 36);
    menu->DailyRewardItemsText = badge->count;

    if (DailyOpener()) {
        // Above the shop button: today's puzzle, with a badge until it is solved.
        eng::Button* day = RoundButton(e, "DailyButton", panel, At({0, 1}, {120, -440}, {170, 190}), "Star",
                                       "DAILY", kDailyBlue, [] {
                                           if (DailyOpener()) DailyOpener()(eng::Engine::Current());
                                       });
        eng::GameObject* dayIcon = day->gameObject()->FindChild("Icon");
        auto* dayBadge = dayIcon->AddComponent<DailyBadge>();
        eng::Image* disc =
            widgets::Picture(e, "DailyBadge", dayIcon, At({1, 0}, {-26, 26}, {52, 52}), "", kBadgeRed, 26);
        disc->raycastTarget = false;
        widgets::Label(e, "Mark", disc->gameObject(), widgets::Fill(), "!", 36);
        dayBadge->badge = disc->gameObject();
    }
}
