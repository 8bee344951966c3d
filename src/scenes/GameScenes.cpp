// The scene list.
#include "scenes/GameScenes.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "looks/GamePictures.h"
#include "meta/DailyProgress.h"
#include "platform/Log.h"
#include "save/PreferenceKeys.h"
#include "scenes/BootScene.h"
#include "scenes/DailyScene.h"
#include "scenes/GameSounds.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ShippedLevels.h"

namespace scenes {

namespace {

// The shipped level a host opened directly, by number or by its file. It rides on an object
// that outlives scene loads, so a restart of that level still shows its number; any other
// scene of the build forgets it.
constexpr const char* kDirectLevelName = "DirectLevel";
struct DirectLevelMark : eng::Component {
    int number = 0;
};

DirectLevelMark* FindDirectLevel(eng::Engine& e) {
    eng::GameObject* o = e.Find(kDirectLevelName);
    return o ? o->GetComponent<DirectLevelMark>() : nullptr;
}

void MarkDirectLevel(eng::Engine& e, int number) {
    DirectLevelMark* mark = FindDirectLevel(e);
    if (!mark) {
        eng::GameObject* o = e.CreateObject(kDirectLevelName);
        e.DontDestroyOnLoad(o);
        mark = o->AddComponent<DirectLevelMark>();
    }
    mark->number = number;
}

// The number scene `number`'s level text shows: its own when it was opened directly.
int ShownNumberFor(eng::Engine& e, int number) {
    DirectLevelMark* mark = FindDirectLevel(e);
    if (!mark) return 0;
    if (mark->number == number) return number;
    mark->number = 0;
    return 0;
}

eng::SceneInfo ForgettingDirectLevel(eng::SceneInfo scene) {
    auto build = std::move(scene.build);
    scene.build = [build](eng::Engine& e) {
        ShownNumberFor(e, 0);
        build(e);
    };
    return scene;
}

} // namespace

void InstallGameScenes(eng::Engine& engine) {
    // Stored values no play can produce are brought into range as the game reads them.
    InstallPreferenceChecks();
    // The scenes ask for the game's pictures by name (a host with a renderer has registered
    // them already, before its atlas was painted; again changes nothing).
    looks::RegisterGamePictures();
    // The game's clips are named once per engine, before any scene looks them up by name; each
    // one's samples are made when it first plays.
    for (const auto& recipe : ringlet::GameSoundRecipes())
        if (!engine.FindClip(std::string(recipe.name)))
            engine.RegisterClip(std::string(recipe.name),
                                float(eng::synth::SampleCount(recipe)) /
                                    float(std::max(1, recipe.sampleRate)),
                                [name = std::string(recipe.name)] { return ringlet::MakeGameSound(name); });

    SetMenuDailyOpener([](eng::Engine& e) {
        const std::string why = OpenDaily(e, daily::Today());
        if (!why.empty()) eng::Logger::Error(why);
    });

    std::vector<eng::SceneInfo> list;
    list.push_back(ForgettingDirectLevel({"Boot", BuildBootScene}));
    list.push_back(ForgettingDirectLevel(MainMenuScene()));
    // Each level is read when it is first opened, not at every start: the shipped files are
    // checked when the game is built (a test reads every one), so none is expected to fail; one
    // that does says why and shows the menu in its place.
    for (int number = 1; number <= ShippedLevelCount(); ++number) {
        auto level = std::make_shared<std::optional<LevelDefinition>>();
        list.push_back({"Level " + std::to_string(number), [level, number](eng::Engine& e) {
                            if (!*level) {
                                LevelParseResult parsed = ShippedLevel(number);
                                if (!parsed.ok()) {
                                    eng::Logger::Error(parsed.error.message());
                                    MainMenuScene().build(e);
                                    return;
                                }
                                *level = std::move(*parsed.level);
                            }
                            BuildLevelScene(e, **level, ShownNumberFor(e, number), number);
                        }});
    }
    engine.SetBuildScenes(std::move(list));
}

void LoadLevel(eng::Engine& engine, const LevelDefinition& level, int reportedIndex, int shownNumber) {
    auto copy = std::make_shared<LevelDefinition>(level);
    engine.LoadScene({copy->name.empty() ? "Level" : copy->name,
                      [copy, shownNumber](eng::Engine& e) {
                          if (shownNumber == 0) ShownNumberFor(e, 0);
                          BuildLevelScene(e, *copy, shownNumber, shownNumber);
                      }},
                     reportedIndex);
}

void OpenShippedLevel(eng::Engine& engine, int number) {
    MarkDirectLevel(engine, number);
    engine.LoadScene(LevelSceneIndex(number));
}

bool LoadLevelFromFile(eng::Engine& engine, const std::string& path, int reportedIndex) {
    std::string text;
    LevelParseResult parsed = LoadLevelFile(path, &text);
    if (!parsed.ok()) {
        eng::Logger::Error(parsed.error.message());
        return false;
    }
    // A shipped level's file stands where that level stands in the build and shows its number.
    if (const int number = ShippedLevelNumber(std::filesystem::path(path).filename().string(), text);
        number > 0) {
        MarkDirectLevel(engine, number);
        LoadLevel(engine, *parsed.level, LevelSceneIndex(number), number);
        return true;
    }
    LoadLevel(engine, *parsed.level, reportedIndex);
    return true;
}

} // namespace scenes
