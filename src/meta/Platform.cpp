// A platform of the level map.
#include "meta/Platform.h"

#include "meta/BlastObjectAnimations.h"
#include "meta/LevelMapController.h"

void Platform::SetLevelIdx(int levelIdx) {
    _LevelIdx(std::to_string(levelIdx));
}

// The parent climb ends at the topmost ancestor, where the map controller is looked up; a platform
// with no parent changes its marks silently.
void Platform::ToggleCheckMark(bool val) {
    if (checkMark) checkMark->SetActive(val);
    if (questionMark) questionMark->SetActive(!val);
    eng::GameObject* root = gameObject()->parent();
    if (!root) return;
    while (root->parent())
        root = root->parent();
    if (auto* map = root->GetComponent<LevelMapController>()) map->PlayTickSound();
}

void Platform::ToggleAnimation(bool val) {
    if (_animation) _animation->SetEnabled(val);
}

// Swaps the material on this renderer only. The previous material object is not altered, so other
// holders of it keep their look.
void Platform::ChangePlatformColor(std::shared_ptr<eng::Material> mat) {
    if (platformMeshRenderer) platformMeshRenderer->material = std::move(mat);
}
