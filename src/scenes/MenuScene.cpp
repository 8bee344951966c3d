// Builds the minimal main menu: title, lives and gems, play.
#include "scenes/MenuScene.h"

#include "ads/AdManager.h"
#include "meta/LevelSelectionManager.h"
#include "meta/LifeSystemView.h"
#include "meta/ScreenWidgets.h"
#include "platform/Tween.h"
#include "scenes/MetaPanels.h"

void BuildMainMenuScene(eng::Engine& e) {
    // The coordinator outlives every scene and no copy removes itself, so the menu, which is
    // visited again and again, brings one only while there is none.
    if (!AdManager::instance) BuildAdManager(e);
    BuildLifeSystem(e);

    eng::GameObject* root = e.CreateObject("MainMenu");
    root->AddComponent<eng::Canvas>();
    BuildThemeBackground(e);
    widgets::Label(e, "Title", root, widgets::At({0.5f, 0.3f}, {0, 0}, {960, 220}), "Ringlet", 180,
                   {1, 1, 1});
    widgets::Label(e, "Tagline", root, widgets::At({0.5f, 0.3f}, {0, 170}, {960, 90}), "Sort the rings", 60,
                   {1, 1, 1, 0.85f});

    eng::GameObject* panel = widgets::Rect(e, "MenuPanel", root, widgets::Fill());
    auto* menu =
        e.CreateObject("LevelSelectionManager")->AddComponent<LevelSelectionManager>(kFirstLevelBuildIndex);
    menu->MenuPanel = panel;
    menu->clickSound = menu->gameObject()->AddComponent<eng::AudioSource>();
    menu->clickSound->clip = e.FindClip(lifesystem_view::kClickClip);
    eng::Button* play =
        widgets::PushButton(e, "PlayButton", panel, widgets::At({0.5f, 0.72f}, {0, 0}, {580, 200}), "",
                            {0.30f, 0.74f, 0.36f}, 64, [menu] { menu->LoadNextLevel(); });
    widgets::Label(e, "Label", play->gameObject(), widgets::Fill(), "PLAY", 100, {1, 1, 1});

    // The shop and the hourly reward track, with the count of rewards still open on the track.
    DailyRewardSystem* track = BuildTrackPanel(e, nullptr);
    ShopParts shop = BuildShopPanel(e, nullptr);
    eng::Button* shopButton =
        widgets::PushButton(e, "ShopButton", panel, widgets::At({0.27f, 0.86f}, {0, 0}, {400, 150}), "",
                            {0.56f, 0.36f, 0.88f}, 56, [shop] { shop.panel->SetActive(true); });
    widgets::Label(e, "Label", shopButton->gameObject(), widgets::Fill(), "SHOP", 72, {1, 1, 1});
    eng::Button* trackButton =
        widgets::PushButton(e, "TrackButton", panel, widgets::At({0.73f, 0.86f}, {0, 0}, {400, 150}), "",
                            {0.98f, 0.62f, 0.18f}, 56, [track] { track->OpenDailyRewards(); });
    widgets::Label(e, "Label", trackButton->gameObject(), widgets::Fill(), "TRACK", 72, {1, 1, 1});
    eng::Image* badge =
        widgets::Picture(e, "OpenRewards", trackButton->gameObject(),
                         widgets::At({1, 0}, {-10, 10}, {76, 76}, {1, 0}), "", {0.9f, 0.2f, 0.25f}, 42);
    badge->raycastTarget = false;
    eng::Text* count = widgets::Label(e, "Count", badge->gameObject(), widgets::Fill(), "", 50, {1, 1, 1});
    auto refresh = [track, count] { count->text = std::to_string(OpenRewardCount(track)); };
    eng::Tween::DelayedCall(2, refresh, false, badge->gameObject());
    track->VideoRewardRecieved.Add(refresh);
}
