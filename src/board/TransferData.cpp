// The move history.
#include "board/TransferData.h"

#include "level/SoundManager.h"
#include "platform/Log.h"

TransferData* TransferData::instance = nullptr;

void TransferData::Awake() {
    instance = this;
}
void TransferData::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TransferData::Push(eng::GameObject* firstPole, eng::GameObject* secondPole, RingList RingsMoved) {
    stackList.emplace_back(firstPole, secondPole, std::move(RingsMoved));
    ++movesMade;
}

std::optional<GameObjectData> TransferData::PopData() {
    if (stackList.empty()) {
        eng::Logger::Error("Stack is empty!");
        return std::nullopt;
    }
    GameObjectData record = stackList.back();
    stackList.pop_back();
    if (stackList.empty())
        if (auto* sm = SoundManager::instance) {
            sm->ReverseActive = false;
            sm->UpdateReverseButton();
        }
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
    if (auto* sm = SoundManager::instance) {
        sm->ReverseActive = false;
        sm->UpdateReverseButton();
    }
}
