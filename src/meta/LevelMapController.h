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

    // Up to this stored level the map is its first page, numbered from 1. From the next level on
    // it shows the page that holds the current platform: pages as long as the map, each one
    // starting on the last platform of the page before, so that the token always has a platform
    // to jump from. The map goes on to the last level of the build.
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
    // Shown over the last level's platform, on the page that holds it.
    eng::GameObject* summit = nullptr;
    eng::Vec3 summitOffset{0, 1.7f, 0}; // from the last platform's position

  private:
    int page_ = 0;         // page of the map this visit shows (0: the first)
    int pageFirst_ = 0;    // number of the page's first platform, less one
    int mapLevel_ = 1;     // the stored level as the map shows it: past the last level, the last
    int lastPlatform_ = 0; // number of the last level's platform; 0 when the build lists no levels

  private:
    eng::AudioSource* _audioSource = nullptr;

  public:
    void PlayTickSound();
    // Loads the current level's scene, then a 10 ms pulse when vibration is switched on.
    void LoadNextLevel();

    int unlockedLevel() const { return currentUnlockedLevel; }
    int mapPage() const { return page_; }
    // Number shown on the page's platform at `index` (0-based, in map order).
    int NumberAt(int index) const { return pageFirst_ + index + 1; }
    // Number of the page's last platform that stands for a level of the build.
    int PageLast() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void InitialiseLevelNumbers();
    eng::Routine ScaleUpCurrentPlatform(eng::GameObject* plate);
    void InstantiateBlastObject();
    eng::Routine MoveTransform();
    void ShowMapTop();
    void PlaceSummit();
    void ChoosePage();
    int PlatformCount() const;
    eng::GameObject* playerObject() const;
    Platform* PlatformNumbered(int k) const; // 1-based; nullptr when the map has no such platform
};
