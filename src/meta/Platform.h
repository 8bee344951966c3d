// Platform: one numbered platform of the level map: its number, check mark or question mark,
// its plate (which swells when it is the current one) and the anchor where the reward object
// and the player's token stand.
#pragma once
#include <memory>
#include <string>

#include "platform/Components.h"
#include "platform/Engine.h"

class BlastObjectAnimations;

class Platform : public eng::Component {
  public:
    eng::TextMesh* _levelIdx = nullptr;                // shows the platform's number
    BlastObjectAnimations* _animation = nullptr;       // starts the platform's idle animation
    eng::GameObject* _blastObjectPos = nullptr;        // anchor of the reward object and the token
    eng::GameObject* checkMark = nullptr;              // shown on a passed level
    eng::MeshRenderer* platformMeshRenderer = nullptr; // takes the completed or upcoming look
    eng::GameObject* plateTransform = nullptr;         // swells on the current platform
    eng::GameObject* questionMark = nullptr;           // shown on a level still ahead

    std::string _LevelIdx() const { return _levelIdx ? _levelIdx->text : std::string(); }
    void _LevelIdx(const std::string& text) {
        if (_levelIdx) _levelIdx->text = text;
    }
    eng::GameObject* BlastObjectTransform() const { return _blastObjectPos; }

    void SetLevelIdx(int levelIdx);
    // Check mark on (question mark off) or the other way round; plays the map's tick either way.
    void ToggleCheckMark(bool val);
    void ToggleAnimation(bool val);
    void ChangePlatformColor(std::shared_ptr<eng::Material> mat);
};
