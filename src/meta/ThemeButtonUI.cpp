// A theme button's marks, each shown or hidden on its own.
#include "meta/ThemeButtonUI.h"

void ThemeButtonUI::InitTheme() {
    Set(_lock, false);
    Set(_selected, false);
    Set(_tempSelect, false);
}

void ThemeButtonUI::LockTheme() {
    Set(_lock, true);
}

void ThemeButtonUI::UnlockTheme() {
    Set(_lock, false);
}

void ThemeButtonUI::SelectTheme() {
    Set(_selected, true);
}

void ThemeButtonUI::UnSelectTheme() {
    Set(_selected, false);
}

void ThemeButtonUI::SelectTempTheme() {
    Set(_tempSelect, true);
}

void ThemeButtonUI::UnSelectTempTheme() {
    Set(_tempSelect, false);
}
