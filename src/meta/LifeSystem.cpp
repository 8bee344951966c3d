// Lives and gems: start-up from the store, regeneration on the wall clock, offers, the message box.
#include "meta/LifeSystem.h"

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "platform/PlayerPrefs.h"
#include "platform/Tween.h"
#include "save/PlayerPrefsManager.h"
#include "save/PreferenceKeys.h"

using eng::DateTime;
using eng::PlayerPrefs;

LifeSystem* LifeSystem::instance = nullptr;

namespace {

// The due time is stored as the decimal text of its tick count.
std::string TicksText(const DateTime& when) {
    return std::to_string(when.Ticks());
}

} // namespace

// ---- single instance -----------------------------------------------------------------------

void LifeSystem::Awake() {
    if (instance && instance != this) {
        // The kept copy already runs; this one goes before it reads or writes anything.
        duplicate_ = true;
        gameObject()->engine().Destroy(gameObject());
        return;
    }
    instance = this;
    gameObject()->engine().DontDestroyOnLoad(gameObject());
}

void LifeSystem::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// ---- start ---------------------------------------------------------------------------------

DateTime LifeSystem::Now() {
    return eng::Engine::Current().wallClock().Now();
}

void LifeSystem::Start() {
    if (duplicate_) return;
    ShowGems(GetCurrency());
    currentLives = PlayerPrefs::GetInt("Lives", maxLives);

    const DateTime now = Now();
    std::int64_t ticks = 0;
    // Only this class writes the key; text that is not a tick count reads as due now.
    if (ParseTicks(PlayerPrefs::GetString("NextLifeTime", TicksText(now)), ticks))
        nextLifeTime = DateTime::FromTicks(ticks);
    else
        nextLifeTime = now;

    canShowMessage = true;
    UpdateLifeUI();
    // The stored due time stands: time spent with the app closed counts towards it.
    if (currentLives < maxLives) isRegenerating = true;
}

void LifeSystem::Update() {
    if (duplicate_) return;
    if (isRegenerating) CheckLifeRegen();
}

void LifeSystem::OnApplicationQuit() {
    if (duplicate_) return;
    PlayerPrefs::SetInt("Lives", currentLives);
    PlayerPrefs::SetString("NextLifeTime", TicksText(nextLifeTime));
}

// ---- regeneration --------------------------------------------------------------------------

std::string LifeSystem::CountdownText(std::int64_t remainingTicks) {
    const std::int64_t totalSeconds = std::max<std::int64_t>(0, remainingTicks) / DateTime::TicksPerSecond;
    std::string text;
    eng::AppendPadded(text, int(totalSeconds / 60 % 60), 2);
    text.push_back(':');
    eng::AppendPadded(text, int(totalSeconds % 60), 2);
    return text;
}

void LifeSystem::StartLifeRegen() {
    nextLifeTime = Now().AddSeconds(lifeRegenTime);
    PlayerPrefs::SetString("NextLifeTime", TicksText(nextLifeTime));
    isRegenerating = true;
    // The new countdown shows at once rather than on the next frame.
    if (timerText) timerText->text = CountdownText(nextLifeTime.Ticks() - Now().Ticks());
}

void LifeSystem::CheckLifeRegen() {
    const std::int64_t now = eng::Engine::Current().wallClock().NowTicks();
    const double periodTicks =
        std::clamp(double(lifeRegenTime) * double(DateTime::TicksPerSecond), 0.0, double(DateTime::MaxTicks));
    const std::int64_t period = std::llround(periodTicks);
    std::int64_t remaining = nextLifeTime.Ticks() - now;

    // A due time more than one period ahead means the device clock was set back: without this
    // the player would wait for years. The countdown never runs longer than one period.
    if (remaining > period) {
        nextLifeTime = DateTime::FromTicks(now).AddTicks(period);
        PlayerPrefs::SetString("NextLifeTime", TicksText(nextLifeTime));
        remaining = nextLifeTime.Ticks() - now;
    }

    if (remaining > 0) {
        if (timerText) timerText->text = CountdownText(remaining);
        return;
    }
    // A due time that the calendar's end cut short never comes: a clock stopped at its last
    // moment would otherwise credit a life every frame.
    if (nextLifeTime == DateTime::FromTicks(DateTime::MaxTicks)) {
        if (timerText) timerText->text = CountdownText(0);
        return;
    }

    // Due: one life, and the next countdown runs a full period from now. However long the app
    // was closed, the time away is worth one life.
    currentLives = SaturatingAdd(currentLives, 1);
    UpdateLifeUI();
    if (currentLives < maxLives)
        StartLifeRegen();
    else
        ResetLives();
}

void LifeSystem::UpdateLifeUI() {
    if (lifeText) lifeText->text = std::to_string(currentLives);
    PlayerPrefs::SetInt("Lives", currentLives);
    if (currentLives >= maxLives && timerText) timerText->text = "FULL";
}

void LifeSystem::ResetLives() {
    currentLives = maxLives;
    UpdateLifeUI();
    isRegenerating = false;
    PlayerPrefs::DeleteKey("NextLifeTime");
}

void LifeSystem::LoseLife() {
    if (currentLives <= 0) {
        eng::Logger::Info("No lives left!");
        return;
    }
    --currentLives;
    UpdateLifeUI();
    // A countdown already running keeps its due time.
    if (currentLives < maxLives && !isRegenerating) StartLifeRegen();
}

// ---- offers --------------------------------------------------------------------------------

void LifeSystem::GetLifeReward() {
    PlaySound(clickSound);
    if (AdManager::instance)
        AdManager::instance->ShowRewardedAdWithDelegate(eng::CallWhileAlive(this, &LifeSystem::Get1Life));
    else
        eng::Logger::Error("No ad coordinator: the rewarded video cannot be asked for");
    ClosePanels();
}

void LifeSystem::Get1Life() {
    PlaySound(lifeSOund);
    currentLives = SaturatingAdd(currentLives, 1);
    UpdateLifeUI();
    if (currentLives < maxLives)
        StartLifeRegen();
    else
        ResetLives();
}

void LifeSystem::GetFullLife() {
    PlaySound(clickSound);
    const int gems = GetCurrency();
    if (gems < kFullLifePrice) {
        OpenGemsPanel();
        return;
    }
    PlaySound(lifeSOund);
    PlayerPrefs::SetInt(PlayerPrefsManager::Currency, gems - kFullLifePrice);
    ShowGems(gems - kFullLifePrice);
    ResetLives();
    ClosePanels();
}

void LifeSystem::GetGemsReward() {
    PlaySound(clickSound);
    if (AdManager::instance)
        AdManager::instance->ShowRewardedAdWithDelegate(eng::CallWhileAlive(this, &LifeSystem::Get10Gems));
    else
        eng::Logger::Error("No ad coordinator: the rewarded video cannot be asked for");
    if (GetMoreGemsPanel) GetMoreGemsPanel->SetActive(false);
}

void LifeSystem::Get10Gems() {
    PlaySound(lifeSOund);
    AddCurrency(10);
}

void LifeSystem::OpenLifePanel() {
    if (currentLives >= maxLives) {
        ShowMessage("Life is  Full");
        return;
    }
    PlaySound(clickSound);
    if (GetMoreLifePanel) GetMoreLifePanel->SetActive(true);
    if (GetMoreGemsPanel) GetMoreGemsPanel->SetActive(false);
}

void LifeSystem::OpenGemsPanel() {
    PlaySound(clickSound);
    if (GetMoreLifePanel) GetMoreLifePanel->SetActive(false);
    if (GetMoreGemsPanel) GetMoreGemsPanel->SetActive(true);
}

void LifeSystem::ClosePanels() {
    PlaySound(clickSound);
    if (GetMoreLifePanel) GetMoreLifePanel->SetActive(false);
    if (GetMoreGemsPanel) GetMoreGemsPanel->SetActive(false);
}

// ---- gems ----------------------------------------------------------------------------------

void LifeSystem::AddCurrency(int amount) {
    const int gems = SaturatingAdd(GetCurrency(), amount);
    PlayerPrefs::SetInt(PlayerPrefsManager::Currency, gems);
    ShowGems(gems);
}

void LifeSystem::DeductCurrency(int amount) {
    // Callers check first that enough gems are owned.
    const int gems = SaturatingAdd(GetCurrency(), -std::max(amount, -INT32_MAX));
    PlayerPrefs::SetInt(PlayerPrefsManager::Currency, gems);
    ShowGems(gems);
}

int LifeSystem::GetCurrency() const {
    return PlayerPrefs::GetInt(PlayerPrefsManager::Currency, 0);
}

void LifeSystem::ShowGems(int gems) {
    if (gemsText) gemsText->text = std::to_string(gems);
}

// ---- message box ---------------------------------------------------------------------------

void LifeSystem::ShowMessage(const std::string& msg) {
    if (!canShowMessage) return;
    canShowMessage = false;
    if (messageText) messageText->text = msg;
    if (messageBox) messageBox->SetActive(true);
    // Real time: a message shown while the game is paused still goes away.
    eng::Tween::DelayedCall(
        kMessageSeconds, [this] { HideMessage(); }, true, gameObject());
}

void LifeSystem::HideMessage() {
    PlaySound(clickSound);
    canShowMessage = true;
    if (messageBox) messageBox->SetActive(false);
}

void LifeSystem::PlaySound(const std::shared_ptr<eng::AudioClip>& clip) {
    if (sounds && clip) sounds->PlayOneShot(clip);
}
