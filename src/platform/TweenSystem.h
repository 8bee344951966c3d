// Engine-private: the running tweens and delayed calls.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine.h"
#include "Tween.h"

namespace eng {

struct Engine::TweenSystem {
    struct Item {
        uint64_t id = 0;
        ObjectId target = 0; // 0: no target (a free delayed call)
        bool hasTarget = false;
        float duration = 0, elapsed = 0, delay = 0;
        Ease ease = kDefaultEase;
        bool realTime = false;
        bool killed = false;
        std::function<void(float /*eased*/, float /*raw t*/)> apply;
        std::function<void()> onComplete;
        std::function<bool(float)> drive; // a per-frame step instead of a timed curve (Tween::Drive)
    };
    explicit TweenSystem(Engine& e) : engine(e) {}
    Item& Add(GameObject* target, float duration, std::function<void(float, float)> apply);
    Item* Find(uint64_t id);
    void Step(float gameDelta, float realDelta);
    int KillTarget(ObjectId target, bool complete);
    int KillAll();
    int ActiveCount() const;

    Engine& engine;
    std::vector<std::unique_ptr<Item>> items;
    std::vector<std::unique_ptr<Item>> incoming;
    uint64_t nextId = 1;
    bool stepping = false;
};

} // namespace eng
