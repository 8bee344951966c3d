// Wires the runner's hooks to the scenes layer and the board.
#include "GameHooks.h"

#include <memory>

#include "board/BoardState.h"
#include "host/game/LevelStateDump.h"
#include "host/game/SaveNotice.h"
#include "platform/PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"

namespace ringlet::headless {

void InstallGameHooks(script::ScriptHooks& hooks) {
    hooks.polePosition = [](eng::Engine& e, int index) { return scenes::PoleScreenPoint(e, index); };
    hooks.loadLevel = [](eng::Engine& e, const std::string& path) -> std::string {
        // The refusal itself is on the error line the scenes layer logs (file, field, reason).
        if (!scenes::LoadLevelFromFile(e, path)) return "the level file " + path + " was refused";
        return {};
    };
    hooks.AddDump([](eng::Engine& e, nlohmann::json& state) { state["board"] = board::DumpBoard(e); });
    hooks.AddAfterFrame([](eng::Engine& e) { return board::CheckBoardInvariants(e); });
    // When poles start and stop receiving and complete, and whether a blocker rises (the dump's
    // /level/poles and /level/blockers).
    hooks.AddAfterFrame(level::WatchLevel);
    // As the browser and desktop hosts do after each frame; the store is the host's current one.
    hooks.AddAfterFrame([notice = std::make_shared<SaveNotice>()](eng::Engine& e) {
        if (eng::PreferenceStore* store = eng::PlayerPrefs::Current()) notice->Update(e, *store);
        return std::string();
    });
}

} // namespace ringlet::headless
