// The level controller: the level's poles (the extra pole last), pause state, the win's
// progress counter and the power-up hooks the board calls.
//
// Still to come in this class: the scene-start steps, restart, next scene and skip, the undo
// and extra-pole power-ups and the rewarded offers. What is here is what the board needs.
#pragma once
#include <vector>

#include "platform/Engine.h"

class LevelManager : public eng::Component {
  public:
    static LevelManager* instance;

    std::vector<eng::GameObject*> Poles;    // the extra pole last
    std::vector<eng::GameObject*> children; // the extra pole's slot markers, in order of use
    std::vector<eng::Vec3> NewPos;          // the wide layout: one position per pole of Poles
    bool isPaused = false;

    // "Level" plus one, at the win.
    void SaveLevel();
    // May open a limited-time power-up offer; offers are not built yet, so it opens none.
    void ShowRewardedWithProbability();
    // First activation of the extra pole. Only the extra-pole power-up asks for it (through a
    // pole's CheckUpward or CheckReceving), and that power-up is not built yet.
    eng::Routine FirstClickNewPOle();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
