// ThemeButtonUI: the marks of one theme button in the shop: locked, chosen, previewed.
#pragma once
#include "platform/GameObject.h"

class ThemeButtonUI : public eng::Component {
  public:
    eng::GameObject* _lock = nullptr;       // the theme is locked
    eng::GameObject* _selected = nullptr;   // the theme is the chosen one
    eng::GameObject* _tempSelect = nullptr; // the theme is the one previewed
    bool isLock = false;                    // kept for the scene data; nothing reads it

    void InitTheme(); // hides all three marks
    void LockTheme();
    void UnlockTheme();
    void SelectTheme();
    void UnSelectTheme();
    void SelectTempTheme();
    void UnSelectTempTheme();

    bool locked() const { return Shown(_lock); }
    bool selected() const { return Shown(_selected); }
    bool previewed() const { return Shown(_tempSelect); }

  private:
    static void Set(eng::GameObject* mark, bool shown) {
        if (mark) mark->SetActive(shown);
    }
    static bool Shown(const eng::GameObject* mark) { return mark && mark->activeSelf(); }
};
