// The menu's panels of the hourly reward track and the shop, and the themed background that
// every scene shows. The menu opens the panels with its own buttons:
//
//   DailyRewardSystem* track = BuildTrackPanel(engine, canvasObject);
//   track->OpenDailyRewards();                      // the track button
//   track->GetRewardsAvailable();                   // the open-reward badge
//   track->VideoRewardRecieved.Add(refreshBadge);   // refresh after each reward by video
//   ShopParts shop = BuildShopPanel(engine, canvasObject);
//   shop.panel->SetActive(true);                    // the shop button (OpenShop)
//   shop.closeButton->onClick = {...};              // CloseShop (by default: hides the panel)
#pragma once
#include "meta/BGHandler.h"
#include "meta/DailyRewardSystem.h"
#include "meta/ThemeSelection.h"
#include "platform/Engine.h"

namespace meta_panels {
// The panels draw over the menu and under the lives-and-gems display and its offer panels.
inline constexpr int kCanvasSortOrder = 5;
// The clips played (found by name among the engine's clips; a missing one plays nothing).
inline constexpr const char* kRewardClip = "lifeSound";
} // namespace meta_panels

// The track: its system (on an object that stays active) and its panel `Holder`, hidden, with
// the reward panel. `parent` is an object of a canvas, or nullptr for a canvas of its own.
DailyRewardSystem* BuildTrackPanel(eng::Engine& engine, eng::GameObject* parent);

struct ShopParts {
    eng::GameObject* panel = nullptr; // the ShopPanel, hidden
    ThemeSelection* themes = nullptr; // the themes tab, which switches the tabs
    ThemeSelection* skins = nullptr;  // the skins tab
    eng::Button* closeButton = nullptr;
};
// The shop with its themes and skins tabs, hidden. `parent` as above.
ShopParts BuildShopPanel(eng::Engine& engine, eng::GameObject* parent);

// The count the menu's badge shows: track items still open this hour (0 without a track).
int OpenRewardCount(const DailyRewardSystem* track);

// A "Background" object with the scene's backdrop and the BGHandler that paints the chosen
// theme on it when the scene starts. One call in each scene's builder.
BGHandler* BuildThemeBackground(eng::Engine& engine);
