// The move history: one record per launched move, last move on top.
#pragma once
#include <optional>
#include <vector>

#include "board/RingList.h"
#include "platform/Engine.h"

class GameObjectData {
  public:
    GameObjectData(eng::GameObject* first, eng::GameObject* second, RingList rings)
        : firstPole(first), secondPole(second), RingsMoved(std::move(rings)) {}
    eng::GameObject* firstPole;
    eng::GameObject* secondPole;
    RingList RingsMoved; // the lifted group's own list: the first pole's top ring first
};

class TransferData : public eng::Component {
  public:
    static TransferData* instance;
    std::vector<GameObjectData> stackList; // oldest first
    // Moves launched in this scene: an undo takes a record off the list but not off this count.
    int movesPlayed = 0;

    void Push(eng::GameObject* firstPole, eng::GameObject* secondPole, RingList RingsMoved);
    std::optional<GameObjectData> PopData();
    std::optional<GameObjectData> PeekData();
    void RemoveTravalData();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
