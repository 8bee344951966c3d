// The level screen controller's board-facing parts.
#include "level/SoundManager.h"

SoundManager* SoundManager::instance = nullptr;

void SoundManager::Awake() { instance = this; }
void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SoundManager::UpdateReverseButton() {
    if (!ReverseButton) return;
    if (auto* img = ReverseButton->gameObject()->GetComponent<eng::Image>())
        img->color.a = ReverseActive ? 1.0f : 0.5f;
}
