// The level map's start, numbering, reward object and shift.
#include "meta/LevelMapController.h"

#include <algorithm>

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
    const int i = k - pageFirst_ - 1;
    return i >= 0 && size_t(i) < platforms.size() ? platforms[size_t(i)] : nullptr;
}

int LevelMapController::PlatformCount() const {
    int n = 0;
    for (PlatformsController* group : allPlatforms)
        n += int(group->childPlatforms.size());
    return n;
}

int LevelMapController::PageLast() const {
    const int last = pageFirst_ + PlatformCount();
    const bool paged = currentUnlockedLevel > kLastNumberedLevel;
    return paged && lastPlatform_ > 0 ? std::min(last, lastPlatform_) : last;
}

void LevelMapController::ChoosePage() {
    const int L = currentUnlockedLevel;
    mapLevel_ = L;
    page_ = 0;
    pageFirst_ = 0;
    // Level k is the scene firstLevelBuildIndex + k; the current platform of the last level is
    // the one after it.
    const int levels = eng::SceneManager::sceneCountInBuildSettings() - 1 - firstLevelBuildIndex;
    lastPlatform_ = levels >= 1 ? levels + 1 : 0;
    if (L <= kLastNumberedLevel) return;
    // Past the last level every press of play picks one at random: the map stays at the end.
    if (levels >= 1) mapLevel_ = std::min(L, levels);
    const int n = PlatformCount();
    if (n < 2) return;
    // Pages overlap by one platform, so platforms L and L + 1 are always on the same page.
    page_ = (mapLevel_ - 1) / (n - 1);
    pageFirst_ = page_ * (n - 1);
}

void LevelMapController::Start() {
    eng::GameObject* root = gameObject();
    eng::GameObject* token = playerObject();

    currentUnlockedLevel = eng::PlayerPrefs::GetInt(PlayerPrefsManager::Level, 1);
    ChoosePage();
    // A stored height belongs to the page it was stored on: a page seen for the first time opens
    // at the map's own height, as the first page does on a first visit.
    const bool ownPage = eng::PlayerPrefs::GetInt("MapPage", 0) == page_;

    eng::Vec3 at = root->position();
    if (ownPage) at.y = eng::PlayerPrefs::GetFloat("mapY", at.y);
    root->SetPosition(at);
    if (token && token->position().y > 7) {
        eng::Vec3 lower = root->position();
        lower.y -= 5;
        root->SetPosition(lower);
    }
    eng::Logger::Info("Y Value is" +
                      eng::FloatText(ownPage ? eng::PlayerPrefs::GetFloat("mapY", root->position().y)
                                             : root->position().y));

    const int L = mapLevel_;
    InitialiseLevelNumbers();
    PlaceSummit();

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
    const int L = mapLevel_;
    // The first page up to kLastNumberedLevel, else the page that holds the current platform;
    // numbered with their true numbers either way.
    count = pageFirst_;
    const int last = PageLast();
    for (PlatformsController* group : allPlatforms) {
        for (Platform* p : group->childPlatforms) {
            if (count >= last) {
                // No level of the build stands behind it.
                p->gameObject()->SetActive(false);
                continue;
            }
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

void LevelMapController::PlaceSummit() {
    if (!summit || currentUnlockedLevel <= kLastNumberedLevel) return;
    Platform* last = lastPlatform_ > 0 ? PlatformNumbered(lastPlatform_) : nullptr;
    summit->SetActive(last != nullptr);
    if (last) summit->SetPosition(last->gameObject()->position() + summitOffset);
}

void LevelMapController::InstantiateBlastObject() {
    const int L = mapLevel_;
    eng::GameObject* anchor = PlatformNumbered(L + 1)->BlastObjectTransform();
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
    auto store = [id, page = page_] {
        if (eng::GameObject* o = eng::Engine::Current().Get(id)) {
            eng::PlayerPrefs::SetFloat("mapY", o->position().y);
            // The first page needs no page key: stores from before pages read as the first page.
            if (page > 0)
                eng::PlayerPrefs::SetInt("MapPage", page);
            else if (eng::PlayerPrefs::HasKey("MapPage"))
                eng::PlayerPrefs::DeleteKey("MapPage");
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
