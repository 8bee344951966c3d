// The scene list.
#include "scenes/GameScenes.h"

#include <memory>

#include "platform/Log.h"
#include "save/PreferenceKeys.h"
#include "scenes/BootScene.h"
#include "scenes/GameSounds.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"

namespace scenes {

void InstallGameScenes(eng::Engine& engine) {
    // Stored values no play can produce are brought into range as the game reads them.
    InstallPreferenceChecks();
    // The game's clips are made once per engine, before any scene looks them up by name.
    for (const auto& recipe : ringlet::GameSoundRecipes())
        if (!engine.FindClip(std::string(recipe.name)))
            engine.RegisterClip(ringlet::MakeGameSound(recipe.name));

    std::vector<eng::SceneInfo> list;
    list.push_back({"Boot", BuildBootScene});
    list.push_back(MainMenuScene());
    int k = 1;
    for (const EmbeddedLevel& file : ShippedLevels()) {
        LevelParseResult parsed = ParseLevel(file.text, file.fileName);
        if (!parsed.ok()) {
            eng::Logger::Error(parsed.error.message());
            continue;
        }
        auto level = std::make_shared<LevelDefinition>(std::move(*parsed.level));
        list.push_back(
            {"Level " + std::to_string(k++), [level](eng::Engine& e) { BuildLevelScene(e, *level); }});
    }
    engine.SetBuildScenes(std::move(list));
}

void LoadLevel(eng::Engine& engine, const LevelDefinition& level, int reportedIndex) {
    auto copy = std::make_shared<LevelDefinition>(level);
    engine.LoadScene(
        {copy->name.empty() ? "Level" : copy->name, [copy](eng::Engine& e) { BuildLevelScene(e, *copy); }},
        reportedIndex);
}

bool LoadLevelFromFile(eng::Engine& engine, const std::string& path, int reportedIndex) {
    LevelParseResult parsed = LoadLevelFile(path);
    if (!parsed.ok()) {
        eng::Logger::Error(parsed.error.message());
        return false;
    }
    LoadLevel(engine, *parsed.level, reportedIndex);
    return true;
}

} // namespace scenes
