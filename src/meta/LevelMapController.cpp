// The level map's start, numbering, reward object and shift.
#include "meta/LevelMapController.h"

#include "meta/Platform.h"
#include "meta/PlatformsController.h"
#include "meta/PlayerRingController.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"
#include "save/PlayerPrefsManager.h"

void LevelMapController::Awake() {
    _audioSource = gameObject()->GetComponent<eng::AudioSource>();
}

eng::GameObject* LevelMapController::playerObject() const {
    return playerRing ? playerRing->gameObject() : nullptr;
}

Platform* LevelMapController::PlatformNumbered(int k) const {
    return k >= 1 && size_t(k) <= platforms.size() ? platforms[size_t(k - 1)] : nullptr;
}

void LevelMapController::Start() {
    eng::GameObject* root = gameObject();
    eng::GameObject* token = playerObject();

    eng::Vec3 at = root->position();
    at.y = eng::PlayerPrefs::GetFloat("mapY", at.y);
    root->SetPosition(at);
    if (token && token->position().y > 7) {
        eng::Vec3 lower = root->position();
        lower.y -= 5;
        root->SetPosition(lower);
    }
    eng::Logger::Info("Y Value is" + eng::FloatText(eng::PlayerPrefs::GetFloat("mapY", root->position().y)));

    currentUnlockedLevel = eng::PlayerPrefs::GetInt(PlayerPrefsManager::Level, 1);
    const int L = currentUnlockedLevel;
    InitialiseLevelNumbers();

    // Past the numbered part of the map, or on a map with too few platforms for the stored
    // level, there is no journey to make.
    Platform* last = PlatformNumbered(L);
    Platform* current = PlatformNumbered(L + 1);
    if (!last || !current || blastObjects.empty() || !token) {
        ShowMapTop();
        return;
    }
    InstantiateBlastObject();
    token->SetPosition(last->BlastObjectTransform()->position());
    eng::Logger::Info(blastObjects[size_t(L - 1) % blastObjects.size()].name);
    StartCoroutine(
        playerRing->MoveRingToNextlevel(current->BlastObjectTransform(), currentBlastObject, ringScale));
    StartCoroutine(MoveTransform());
}

void LevelMapController::InitialiseLevelNumbers() {
    const int L = currentUnlockedLevel;
    if (L >= 50) return;
    count = 0;
    for (PlatformsController* group : allPlatforms) {
        for (Platform* p : group->childPlatforms) {
            if (L == count) {
                p->ChangePlatformColor(upcoming);
                StartCoroutine(ScaleUpCurrentPlatform(p->plateTransform));
                if (p->questionMark) p->questionMark->SetActive(false);
            }
            ++count;
            p->SetLevelIdx(count);
            if (count <= L) {
                p->ChangePlatformColor(completed);
                p->ToggleCheckMark(true);
            }
            platforms.push_back(p);
        }
    }
}

eng::Routine LevelMapController::ScaleUpCurrentPlatform(eng::GameObject* plate) {
    co_await eng::WaitForSeconds(1);
    if (plate) eng::Tween::Scale(plate, eng::Vec3{1.2f, 1.2f, 1.2f}, 0.5f);
}

void LevelMapController::InstantiateBlastObject() {
    const int L = currentUnlockedLevel;
    eng::GameObject* anchor = platforms[size_t(L)]->BlastObjectTransform();
    // A map with fewer reward objects than levels starts again from the first.
    const BlastObjectTemplate& tpl = blastObjects[size_t(L - 1) % blastObjects.size()];
    currentBlastObject = tpl.build(gameObject()->engine());
    currentBlastObject->SetParent(anchor, true);
    currentBlastObject->SetPosition(anchor->position());
    if (eng::GameObject* first = currentBlastObject->child(0)) first->localPosition = {};
    playerObject()->SetParent(currentBlastObject, true);
}

eng::Routine LevelMapController::MoveTransform() {
    eng::GameObject* token = playerObject();
    if (token->position().y < 2) co_return;
    co_await eng::WaitForSeconds(1.2f);
    eng::GameObject* root = gameObject();
    const eng::ObjectId id = root->id();
    auto store = [id] {
        if (eng::GameObject* o = eng::Engine::Current().Get(id)) {
            eng::PlayerPrefs::SetFloat("mapY", o->position().y);
            eng::PlayerPrefs::Save();
        }
    };
    eng::Tween::MoveY(root, root->position().y - 1, 1).OnComplete(store);
    // Both tweens run together; the later one sets the final height.
    if (token->position().y > 7) eng::Tween::MoveY(root, root->position().y - 5, 1).OnComplete(store);
}

void LevelMapController::ShowMapTop() {
    // Every platform shows as passed, without ticks, and the token stands on the last one with
    // the map lowered so that it sits where the current platform would; nothing is stored.
    std::vector<Platform*> all;
    for (PlatformsController* group : allPlatforms)
        for (Platform* p : group->childPlatforms)
            all.push_back(p);
    for (Platform* p : all) {
        p->ChangePlatformColor(completed);
        if (p->checkMark) p->checkMark->SetActive(true);
        if (p->questionMark) p->questionMark->SetActive(false);
    }
    eng::GameObject* token = playerObject();
    if (all.empty() || !token) return;
    eng::GameObject* anchor = all.back()->BlastObjectTransform();
    eng::GameObject* root = gameObject();
    eng::Vec3 at = root->position();
    at.y -= anchor->position().y - mapTopTokenHeight;
    root->SetPosition(at);
    token->SetParent(anchor, true);
    token->SetPosition(anchor->position());
}

void LevelMapController::PlayTickSound() {
    if (_audioSource && tickClip) _audioSource->PlayOneShot(tickClip);
}

void LevelMapController::LoadNextLevel() {
    eng::SceneManager::LoadScene(firstLevelBuildIndex + currentUnlockedLevel);
    // The menu has no level screen controller of its own: the switch is read where the level's
    // settings store it.
    if (eng::PlayerPrefs::GetInt("IsVibrationOn", 1) == 1) eng::Haptics::Vibrate(10);
}
