// State dump of the hourly reward track, the themes shop and the themed background.
#include "host/game/MetaScriptHooks.h"

#include <algorithm>

#include "meta/BGHandler.h"
#include "meta/DailyRewardSystem.h"
#include "meta/LifeSystem.h"
#include "meta/ThemeSelection.h"

namespace ringlet {

namespace {

using nlohmann::json;

// Shown by its own switch, whether or not its panel is open.
bool Shown(const eng::GameObject* o) {
    return o && o->activeSelf();
}

// Needs every parent active as well, so it tells whether a panel can really be open, where Shown
// tells only how its own switch stands.
bool OnScreen(const eng::GameObject* o) {
    return o && o->activeInHierarchy();
}

// Null means there is no label, which keeps it apart from a label with empty text.
json Text(const eng::Text* t) {
    return t ? json(t->text) : json(nullptr);
}

json DumpTrack(eng::Engine& e) {
    auto* track = e.FindObjectOfType<DailyRewardSystem>();
    // "track" is then null in the dump, but the key is still there.
    if (!track) return nullptr;
    json out;
    out["timeRemaining"] = track->timeRemaining;
    out["timer"] = Text(track->timerText);
    out["timerShown"] = Shown(track->timerObject);
    // Claimable means the button exists, is switched on and accepts presses; a closed panel around
    // it does not matter.
    out["freeClaim"] =
        track->rewardButton && Shown(track->rewardButton->gameObject()) && track->rewardButton->interactable;
    json items = json::array();
    for (const DailyRewardItem* item : track->dailyRewardItems)
        items.push_back(item->look());
    out["items"] = items;
    out["totalRewardsClaimed"] = track->totalRewardsClaimed;
    out["available"] = track->GetRewardsAvailable();
    out["fill"] = track->Rewardedfill ? json(track->Rewardedfill->fillAmount) : json(nullptr);
    out["open"] = OnScreen(track->Holder);
    json panel;
    panel["shown"] = Shown(track->RewardRecieved);
    // The first prize switched on wins, in the order gems, newPole, undo. "count" below must test
    // in the same order, or it would give another prize's number. Both go by own switches, so read
    // them together with "shown".
    panel["content"] = Shown(track->Gems)      ? json("gems")
                       : Shown(track->NewPole) ? json("newPole")
                       : Shown(track->Undo)    ? json("undo")
                                               : json(nullptr);
    panel["count"] = Shown(track->Gems)      ? Text(track->GemsCount)
                     : Shown(track->NewPole) ? Text(track->newPoleCount)
                     : Shown(track->Undo)    ? Text(track->undoCount)
                                             : json(nullptr);
    out["panel"] = panel;
    return out;
}

// One tab of the shop: its items' marks and the actions the previewed item offers.
json DumpTab(const ThemeSelection* tab) {
    json out;
    // The item in use and the one being looked at are separate indices and may differ.
    out["selected"] = tab->selectedThemeIndex;
    out["previewed"] = tab->tempThemeIndex;
    out["locked"] = tab->lockedThemeList;
    json buttons = json::array();
    for (const ThemeButtonUI* b : tab->ThemeButtons)
        buttons.push_back(
            {{"lock", b->locked()}, {"selected", b->selected()}, {"previewed", b->previewed()}});
    out["buttons"] = buttons;
    out["select"] = Shown(tab->SelectThemeButton);
    out["inUse"] = Shown(tab->SelectedThemeButton);
    out["claim"] = Shown(tab->ClaimThemeButton);
    return out;
}

json DumpShop(eng::Engine& e) {
    // Starts as null and becomes an object at the first write, so a scene with no tab, life system
    // or background gives null.
    json out;
    for (const ThemeSelection* tab : e.FindObjectsOfType<ThemeSelection>()) {
        if (tab->kind != shop::Kind::Theme) {
            // The two kinds of tab write to different keys, so the order in which they are found
            // makes no difference.
            out["skins"] = DumpTab(tab);
            continue;
        }
        const json themes = DumpTab(tab);
        // The theme tab's keys are lifted to the top level, while the other tab's stay under
        // "skins".
        for (auto& [key, value] : themes.items())
            out[key] = value;
        // With the shop closed on its themes tab, "open" is false while "themesTab" is still true.
        out["open"] = OnScreen(tab->ThemesPanel);
        out["themesTab"] = Shown(tab->ThemesPanel);
        out["skinsTab"] = Shown(tab->SkinsPanel);
        out["skinsOpen"] = OnScreen(tab->SkinsPanel);
    }
    // Where a random unlock without the gems sends the player.
    if (LifeSystem* ls = LifeSystem::instance) out["gemsPanel"] = OnScreen(ls->GetMoreGemsPanel);
    // Which theme's picture the scene's background shows (-1: the scene's own).
    if (auto* bg = e.FindObjectOfType<BGHandler>()) {
        int shown = -1;
        if (bg->BG && bg->BG->picture) {
            // The position in BGS is the theme's index: the third picture gives 2. A picture not
            // in the list leaves -1.
            auto it = std::find(bg->BGS.begin(), bg->BGS.end(), bg->BG->picture);
            if (it != bg->BGS.end()) shown = int(it - bg->BGS.begin());
        }
        out["background"] = shown;
    }
    return out;
}

} // namespace

void InstallMetaScriptHooks(script::ScriptHooks& hooks) {
    hooks.AddDump([](eng::Engine& e, json& state) {
        state["track"] = DumpTrack(e);
        state["shop"] = DumpShop(e);
    });
}

} // namespace ringlet
