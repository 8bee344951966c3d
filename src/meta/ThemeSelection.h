// ThemeSelection: the shop's themes tab. Theme 0 is owned from the first run; the others are
// unlocked by a rewarded video for the previewed theme, or at random for 150 gems. An unlocked
// theme can be chosen; the choice is stored and every scene that starts shows it (BGHandler).
//
// The skins tab runs the same rules over the catalogue's skins: a second ThemeSelection whose
// `kind` is Skin (its keys "Skin<n>" and "SelectedSkin"; a level shows the chosen skin from its
// next start). The themes' one switches the two tabs.
#pragma once
#include <string>
#include <vector>

#include "meta/ShopCatalogue.h"
#include "meta/ThemeButtonUI.h"
#include "platform/Engine.h"
#include "platform/UI.h"

// A look of a tab button: its picture and colour.
struct TabLook {
    std::string sprite;
    eng::Color color{1, 1, 1, 1};
};

class ThemeSelection : public eng::Component {
  public:
    std::vector<ThemeButtonUI*> ThemeButtons; // the position is the theme index
    int selectedThemeIndex = 0;               // the chosen theme
    int tempThemeIndex = 0;                   // the previewed theme: the one last tapped
    eng::GameObject* RandomUnlockButton = nullptr;
    eng::GameObject* SelectThemeButton = nullptr;   // choose the previewed theme
    eng::GameObject* SelectedThemeButton = nullptr; // the previewed theme is the chosen one
    eng::GameObject* ClaimThemeButton = nullptr;    // unlock the previewed theme by video
    std::vector<int> lockedThemeList;               // locked themes in index order
    eng::GameObject* ThemesPanel = nullptr;
    eng::GameObject* SkinsPanel = nullptr;
    eng::Image* themesBtn = nullptr;
    eng::Image* skinsBtn = nullptr;
    TabLook themeSelected, themeUnSelected, skinsSelected, skinsUnSelected;
    shop::Kind kind = shop::Kind::Theme; // which of the catalogue's kinds this tab sells

    static constexpr int kRandomUnlockPrice = shop::kRandomUnlockPrice;

    void SelectTempTheme(int no);
    void SelectTheme();
    void UnlockThemeByReward();
    void UnlockRandomTheme();
    void OpenThemesPanel();
    void OpenSkins();

  protected:
    void Start() override;

  private:
    void InitializeTheme();
    void GetSelectedTheme();
    void UnlockTheme();

    ThemeButtonUI* Button(int index) const;
    bool Unlocked(int index) const;
    static void Show(eng::GameObject* o, bool shown) {
        if (o) o->SetActive(shown);
    }
    static void Apply(eng::Image* image, const TabLook& look);
};
