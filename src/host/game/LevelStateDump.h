// The level's part of the script runner's state dump: the level controller's power-up and offer
// state, the screen controller's switches, badges, panels and offers, lives with their countdown
// text, gems, and the message box; the blockers, the effects (fog, confetti, question marks,
// the celebration picture) and, per pole, the frames at which it last started and stopped
// receiving rings and at which it completed.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Json.h"

namespace ringlet::level {

// What a game dump wrote, as the runner's document.
nlohmann::json ReadDump(const eng::JsonWriter& written);

// An empty object when no level scene is loaded.
nlohmann::json DumpLevel(eng::Engine& engine);

// Run after every frame: notes the frames at which poles change what they do and where each
// blocker stands, which one dump alone cannot tell. Always returns an empty text.
std::string WatchLevel(eng::Engine& engine);

} // namespace ringlet::level
