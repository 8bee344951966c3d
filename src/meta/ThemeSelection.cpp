// The themes tab: the first-run set-up, preview, choice, unlock by video or at random for gems.
#include "meta/ThemeSelection.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "meta/BGHandler.h"
#include "meta/LifeSystem.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "save/PlayerPrefsManager.h"

using eng::PlayerPrefs;

// Gives nullptr for an index without a button, such as a stored choice past the end of the list,
// so each caller tests the result before marking it.
ThemeButtonUI* ThemeSelection::Button(int index) const {
    return index >= 0 && index < int(ThemeButtons.size()) ? ThemeButtons[size_t(index)] : nullptr;
}

bool ThemeSelection::Unlocked(int index) const {
    return PlayerPrefs::GetInt(shop::OwnedKey(kind, index), 0) != 0;
}

void ThemeSelection::Apply(eng::Image* image, const TabLook& look) {
    if (!image) return;
    image->sprite = look.sprite;
    image->color = look.color;
}

// ---- start ---------------------------------------------------------------------------------

void ThemeSelection::Start() {
    // Themes: "NewUser" says the set-up has run. Skins came later: their first one is owned
    // once the store says so, whatever "NewUser" holds.
    const shop::Shelf& shelf = shop::ShelfOf(kind);
    // A kind without a first-run key is judged by its first item instead: skins run the set-up
    // while "Skin0" is not stored as 1.
    const bool firstRun = shelf.firstRunKey.empty()
                              ? !Unlocked(0)
                              : PlayerPrefs::GetInt(std::string(shelf.firstRunKey), 0) == 0;
    if (firstRun) {
        PlayerPrefs::SetInt(shop::OwnedKey(kind, 0), 1);
        PlayerPrefs::SetInt(shop::ChosenKey(kind), 0);
        if (!shelf.firstRunKey.empty()) PlayerPrefs::SetInt(std::string(shelf.firstRunKey), 1);
        PlayerPrefs::Save();
    }
    // The order matters: InitializeTheme hides every mark, so it must run before the chosen and
    // previewed marks are set, and SelectTempTheme needs the index that GetSelectedTheme has just
    // read.
    InitializeTheme();
    GetSelectedTheme();
    SelectTempTheme(selectedThemeIndex);
    OpenThemesPanel();
}

void ThemeSelection::InitializeTheme() {
    // Rebuilt from the store in ascending order; without the clear, a second run would list each
    // locked theme twice.
    lockedThemeList.clear();
    for (int i = 0; i < int(ThemeButtons.size()); ++i) {
        ThemeButtonUI* button = ThemeButtons[size_t(i)];
        button->InitTheme();
        if (Unlocked(i)) {
            button->UnlockTheme();
        } else {
            button->LockTheme();
            lockedThemeList.push_back(i);
        }
    }
}

void ThemeSelection::GetSelectedTheme() {
    selectedThemeIndex = PlayerPrefs::GetInt(shop::ChosenKey(kind), 0);
    if (ThemeButtonUI* button = Button(selectedThemeIndex)) button->SelectTheme();
}

// ---- preview and choice --------------------------------------------------------------------

void ThemeSelection::SelectTempTheme(int no) {
    // The old mark must go before tempThemeIndex is overwritten. Previewing the same theme again
    // works too, as its mark is set once more at the end.
    if (ThemeButtonUI* previous = Button(tempThemeIndex)) previous->UnSelectTempTheme();
    // The chosen theme is tested before ownership, so just one of the three buttons is shown:
    // selected, select (owned) or claim (locked).
    if (no == selectedThemeIndex) {
        Show(SelectedThemeButton, true);
        Show(SelectThemeButton, false);
        Show(ClaimThemeButton, false);
    } else {
        Show(SelectedThemeButton, false);
        const bool unlocked = Unlocked(no);
        Show(SelectThemeButton, unlocked);
        Show(ClaimThemeButton, !unlocked);
    }
    tempThemeIndex = no;
    if (ThemeButtonUI* button = Button(no)) button->SelectTempTheme();
}

// Makes the previewed theme the chosen one. It does not look at ownership itself: the select
// button shows only for an owned theme, and UnlockTheme stores ownership before calling here.
void ThemeSelection::SelectTheme() {
    if (ThemeButtonUI* old = Button(selectedThemeIndex)) old->UnSelectTheme();
    selectedThemeIndex = tempThemeIndex;
    if (ThemeButtonUI* button = Button(selectedThemeIndex)) button->SelectTheme();
    PlayerPrefs::SetInt(shop::ChosenKey(kind), selectedThemeIndex);
    PlayerPrefs::Save();
    // The scene behind the shop shows the new theme at once; a skin shows from the next level.
    if (kind == shop::Kind::Theme)
        for (BGHandler* background : gameObject()->engine().FindObjectsOfType<BGHandler>())
            background->SetBG();
}

// ---- unlocking -----------------------------------------------------------------------------

void ThemeSelection::UnlockThemeByReward() {
    if (!AdManager::instance) {
        eng::Logger::Error("No ad coordinator: the rewarded video cannot be asked for");
        return;
    }
    AdManager::instance->ShowRewardedAdWithDelegate(eng::CallWhileAlive(this, &ThemeSelection::UnlockTheme));
}

void ThemeSelection::UnlockTheme() {
    // Written without a save of its own: the Save in SelectTheme below flushes this value together
    // with the choice.
    PlayerPrefs::SetInt(shop::OwnedKey(kind, tempThemeIndex), 1);
    // Does nothing after a random unlock, which has already taken the theme off the list.
    std::erase(lockedThemeList, tempThemeIndex);
    if (ThemeButtonUI* button = Button(tempThemeIndex)) button->UnlockTheme();
    SelectTheme();
    // Previewing again after the choice makes the index equal selectedThemeIndex, which swaps the
    // claim button for the selected one.
    SelectTempTheme(tempThemeIndex);
}

void ThemeSelection::UnlockRandomTheme() {
    LifeSystem* gems = LifeSystem::instance;
    const int owned = PlayerPrefs::GetInt(PlayerPrefsManager::Currency, 0); // what GetCurrency reads
    // Exactly 150 gems are enough; 149 open the gems panel instead. This comes before the
    // empty-list test, so a poor player gets the panel even with every theme owned.
    if (owned < kRandomUnlockPrice) {
        if (gems)
            gems->OpenGemsPanel();
        else
            eng::Logger::Error("No lives and gems display: the gems panel cannot open");
        return;
    }
    // Every theme owned: nothing to sell, no gems taken.
    if (lockedThemeList.empty()) return;

    // The draw is a position in the locked list, not a theme index: with {2, 4, 5} a draw of 1
    // unlocks theme 4.
    const int at = eng::Random::Range(0, int(lockedThemeList.size()));
    const int theme = lockedThemeList[size_t(at)];
    lockedThemeList.erase(lockedThemeList.begin() + at);

    if (gems)
        gems->DeductCurrency(kRandomUnlockPrice);
    else
        PlayerPrefs::SetInt(PlayerPrefsManager::Currency, owned - kRandomUnlockPrice);
    // UnlockTheme works on tempThemeIndex, so the drawn theme has to become the previewed one
    // first.
    SelectTempTheme(theme);
    UnlockTheme();
}

// ---- tabs ----------------------------------------------------------------------------------

void ThemeSelection::OpenThemesPanel() {
    Show(ThemesPanel, true);
    Show(SkinsPanel, false);
    Apply(themesBtn, themeSelected);
    Apply(skinsBtn, skinsUnSelected);
}

void ThemeSelection::OpenSkins() {
    Show(SkinsPanel, true);
    Show(ThemesPanel, false);
    Apply(themesBtn, themeUnSelected);
    Apply(skinsBtn, skinsSelected);
}
