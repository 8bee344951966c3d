// The move history.
#include "board/TransferData.h"

#include "board/GameManager.h"
#include "platform/Log.h"

// Keeps the launched moves as a stack that an undo takes records from, the latest first. Push
// shares the caller's ring list instead of copying its rings. Emptying the stack, by the last
// PopData or by RemoveTravalData, dims the undo button through hooks that may be unset.
TransferData* TransferData::instance = nullptr;

namespace {
void DimUndoButton() {
    const board::BoardHooks& hooks = GameManager::Hooks();
    if (hooks.SetReverseActive) hooks.SetReverseActive(false);
    if (hooks.UpdateReverseButton) hooks.UpdateReverseButton();
}
} // namespace

void TransferData::Awake() {
    instance = this;
}
void TransferData::OnDestroy() {
    // Another instance may have taken over in Awake by now; its pointer must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

void TransferData::Push(eng::GameObject* firstPole, eng::GameObject* secondPole, RingList RingsMoved) {
    stackList.emplace_back(firstPole, secondPole, std::move(RingsMoved));
    ++movesPlayed;
}

std::optional<GameObjectData> TransferData::PopData() {
    if (stackList.empty()) {
        eng::Logger::Error("Stack is empty!");
        return std::nullopt;
    }
    // Copied out before pop_back destroys the element; the copy still shares the same ring list.
    GameObjectData record = stackList.back();
    stackList.pop_back();
    if (stackList.empty()) DimUndoButton();
    return record;
}

std::optional<GameObjectData> TransferData::PeekData() {
    if (stackList.empty()) {
        eng::Logger::Error("Stack is empty!");
        return std::nullopt;
    }
    return stackList.back();
}

void TransferData::RemoveTravalData() {
    stackList.clear();
    DimUndoButton();
}
