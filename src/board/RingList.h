// A list of ring scene objects that several owners share by identity: the lifted group is
// the first pole's list, the game manager's moving list and the move record's list at once.
#pragma once
#include <memory>
#include <vector>

#include "platform/GameObject.h"

using RingList = std::shared_ptr<std::vector<eng::GameObject*>>;

inline RingList MakeRingList() {
    return std::make_shared<std::vector<eng::GameObject*>>();
}
