// LevelMapController: the level map of the menu scene, on the map's root object. At each visit
// it numbers the platforms from the stored "Level" (passed ones completed with a check mark, the
// current one swelling with its reward object), sends the player's token onto the current
// platform, and shifts the map down so that it follows the player's progress ("mapY").
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Components.h"
#include "platform/Engine.h"

class Platform;
class PlatformsController;
class PlayerRingController;

// A reward object as scene data: its name and the builder that makes a copy of it. A copy is a
// root object whose first child holds what is drawn.
struct BlastObjectTemplate {
    std::string name;
    std::function<eng::GameObject*(eng::Engine&)> build;
};

class LevelMapController : public eng::Component {
  public:
    // The scene index of level 0: level k is the scene at firstLevelBuildIndex + k.
    explicit LevelMapController(int firstLevelBuildIndex = 1) : firstLevelBuildIndex(firstLevelBuildIndex) {}

    // From this stored level on the map numbers nothing; it shows its top with every platform passed.
    static constexpr int kLastNumberedLevel = 49;

  private:
    int firstLevelBuildIndex = 1;
    int currentUnlockedLevel = 1; // the stored "Level", L
    int count = 0;                // running platform number while numbering

  public:
    float ringScale = 1;
    std::vector<PlatformsController*> allPlatforms; // groups in map order, bottom first
    std::vector<Platform*> platforms;               // filled at start: entry k is platform k + 1
    std::vector<BlastObjectTemplate> blastObjects;  // entry L - 1 stands on the current platform
    PlayerRingController* playerRing = nullptr;
    eng::GameObject* currentBlastObject = nullptr;
    std::shared_ptr<eng::Material> completed; // look of passed platforms
    std::shared_ptr<eng::Material> upcoming;  // look of the current platform
    std::shared_ptr<eng::AudioClip> tickClip;
    // Height at which the token stands when the map shows its top (a stored level of 50 or more).
    float mapTopTokenHeight = 3;

  private:
    eng::AudioSource* _audioSource = nullptr;

  public:
    void PlayTickSound();
    // Loads the current level's scene, then a 10 ms pulse when vibration is switched on.
    void LoadNextLevel();

    int unlockedLevel() const { return currentUnlockedLevel; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void InitialiseLevelNumbers();
    eng::Routine ScaleUpCurrentPlatform(eng::GameObject* plate);
    void InstantiateBlastObject();
    eng::Routine MoveTransform();
    void ShowMapTop();
    eng::GameObject* playerObject() const;
    Platform* PlatformNumbered(int k) const; // 1-based; nullptr when the map has no such platform
};
