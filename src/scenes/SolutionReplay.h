// "Watch the best solution": the level's stored shortest solution played again through the real
// taps at the game's speed, in the level reloaded with a "Replay" label. Nothing is spent, won
// or stored on the way; a tap on the screen or the back control ends it, and the win panel comes
// back for its next step.
#pragma once
#include <vector>

#include "platform/Engine.h"
#include "platform/UI.h"
#include "puzzle/LevelFile.h"

namespace scenes {

// From the win panel: reloads the level for the replay.
void WatchBestSolution(eng::Engine& engine);
// Whether the level scene being built is a replay (the request is taken, once); `moves` is the
// win's move count that the panel shows again after it.
bool TakeReplayRequest(eng::Engine& engine, int* moves);

class SolutionReplay : public eng::Component {
  public:
    static SolutionReplay* instance;
    static constexpr float kStartSeconds = 1.0f; // the board shown still before the first tap
    static constexpr float kTapGap = 0.35f;      // between the two taps of a move

    std::vector<LevelMove> moves;
    eng::GameObject* label = nullptr; // "Replay"
    eng::Button* back = nullptr;

    int played() const { return played_; }
    bool running() const { return running_; }
    // Stops the replay and brings the win panel back.
    void Leave();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    eng::Routine Play();
    void Tap(int pole);

    int played_ = 0;
    bool running_ = false;
    bool left_ = false;
    std::uint64_t ownPressFrame_ = 0; // the frame the replay's own press arrives in
    eng::RoutineHandle routine_;
};

} // namespace scenes
