// Script commands of the menu scene: a finger held on the screen and dragged, and the menu's part
// of the state dump.
//
//   finger down X Y            a finger touches the screen at (X, Y) pixels and stays there
//   finger move DX DY [FRAMES] it moves by (DX, DY) pixels, evenly over FRAMES frames (default 1)
//   finger up                  it lifts, in the next frame
//   dump /menu                 level, map height and the stored "mapY" (null when not set), camera
//                              height, the token's place and the platform it stands on, the listed
//                              platforms, the passed and current ones, the page shown, the reward
//                              object, the play button's words and the open-reward count
#include "host/game/MenuScriptCommands.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/runner/ScriptHooks.h"
#include "meta/CameraScroller.h"
#include "meta/LevelMapController.h"
#include "meta/LevelSelectionManager.h"
#include "meta/Platform.h"
#include "meta/PlatformStars.h"
#include "meta/PlatformsController.h"
#include "meta/PlayerRingController.h"
#include "platform/PlayerPrefs.h"
#include "platform/UI.h"

namespace ringlet {

namespace {

struct Finger {
    bool down = false;
    eng::Vec2 at;
};

bool ParseFloat(const std::string& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

nlohmann::json Triple(eng::Vec3 v) {
    auto r = [](float f) { return std::round(double(f) * 1000) / 1000; };
    return {r(v.x), r(v.y), r(v.z)};
}

nlohmann::json DumpMenu(eng::Engine& e) {
    nlohmann::json out = nlohmann::json::object();
    auto* map = e.FindObjectOfType<LevelMapController>();
    if (!map) return out;
    out["level"] = map->unlockedLevel();
    out["mapY"] = std::round(double(map->gameObject()->position().y) * 1000) / 1000;
    out["storedMapY"] = eng::PlayerPrefs::HasKey("mapY")
                            ? nlohmann::json(eng::PlayerPrefs::GetFloat("mapY", 0))
                            : nlohmann::json(nullptr);
    if (auto* scroller = e.FindObjectOfType<CameraScroller>())
        out["camera"] = std::round(double(scroller->gameObject()->position().y) * 1000) / 1000;
    out["listed"] = map->platforms.size();
    std::vector<Platform*> all;
    for (PlatformsController* g : map->allPlatforms)
        for (Platform* p : g->childPlatforms)
            all.push_back(p);
    int completed = 0;
    nlohmann::json current = nullptr;
    nlohmann::json stars = nlohmann::json::array();
    for (size_t i = 0; i < all.size(); ++i) {
        auto* look = all[i]->platformMeshRenderer ? all[i]->platformMeshRenderer->material.get() : nullptr;
        if (look && look == map->completed.get() && all[i]->checkMark && all[i]->checkMark->activeSelf())
            ++completed;
        if (look && look == map->upcoming.get()) current = map->NumberAt(int(i));
        auto* row = all[i]->gameObject()->GetComponent<PlatformStars>();
        stars.push_back(row ? std::max(0, row->shown()) : 0);
    }
    out["stars"] = std::move(stars);
    out["completed"] = completed;
    // The page of the map shown: its index (0 the first) and the numbers of its first and last
    // platforms, and every number shown, in map order.
    nlohmann::json numbers = nlohmann::json::array();
    for (Platform* p : all)
        if (p->gameObject()->activeSelf()) numbers.push_back(std::atoi(p->_LevelIdx().c_str()));
    out["page"] = {{"index", map->mapPage()},
                   {"first", map->NumberAt(0)},
                   {"last", map->PageLast()},
                   {"numbers", numbers}};
    out["current"] = current;
    out["reward"] =
        map->currentBlastObject ? nlohmann::json(map->currentBlastObject->name) : nlohmann::json(nullptr);
    if (map->playerRing) {
        const eng::Vec3 at = map->playerRing->gameObject()->position();
        out["token"] = Triple(at);
        // The platform whose anchor the token stands on, if it stands on one.
        nlohmann::json on = nullptr;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->gameObject()->activeSelf() &&
                eng::Distance(all[i]->BlastObjectTransform()->position(), at) < 0.01f)
                on = map->NumberAt(int(i));
        out["tokenOn"] = on;
    }
    if (auto* menu = e.FindObjectOfType<LevelSelectionManager>()) {
        if (menu->DailyRewardItemsText) out["openRewards"] = menu->DailyRewardItemsText->text;
        if (eng::GameObject* play = e.Find("PlayButton"))
            if (eng::GameObject* label = play->FindChild("Label"))
                if (auto* t = label->GetComponent<eng::Text>()) out["play"] = t->text;
    }
    return out;
}

} // namespace

void InstallMenuScriptHooks(script::ScriptHooks& hooks) {
    auto finger = std::make_shared<Finger>();
    hooks.Add(
        "finger",
        [finger](script::ScriptContext& ctx, const std::vector<std::string>& args) -> std::string {
            const char* usage = "finger takes: down X Y, move DX DY [FRAMES], up";
            eng::Engine& e = ctx.engine();
            std::string error;
            if (args.size() == 3 && args[0] == "down") {
                eng::Vec2 at;
                if (!ParseFloat(args[1], at.x) || !ParseFloat(args[2], at.y)) return usage;
                if (finger->down) return "finger down: a finger is already down";
                finger->down = true;
                finger->at = at;
                e.PointerDown(at);
                return ctx.RunFrames(1, error) ? std::string() : error;
            }
            if ((args.size() == 3 || args.size() == 4) && args[0] == "move") {
                eng::Vec2 by;
                float frames = 1;
                if (!ParseFloat(args[1], by.x) || !ParseFloat(args[2], by.y)) return usage;
                if (args.size() == 4 &&
                    (!ParseFloat(args[3], frames) || frames < 1 || frames != std::floor(frames)))
                    return usage;
                if (!finger->down) return "finger move: no finger is down";
                for (int i = 0; i < int(frames); ++i) {
                    finger->at = finger->at + by * (1 / frames);
                    e.PointerMove(finger->at);
                    if (!ctx.RunFrames(1, error)) return error;
                }
                return {};
            }
            if (args.size() == 1 && args[0] == "up") {
                if (!finger->down) return "finger up: no finger is down";
                finger->down = false;
                e.PointerUp(finger->at);
                return ctx.RunFrames(1, error) ? std::string() : error;
            }
            return usage;
        },
        "down X Y | move DX DY [FRAMES] | up", "a finger on the screen, held and moved (the map's drag)");
    hooks.AddDump([](eng::Engine& e, nlohmann::json& state) {
        nlohmann::json menu = DumpMenu(e);
        if (!menu.empty()) state["menu"] = std::move(menu);
    });
}

} // namespace ringlet
