// The runner's hooks into the game this build has: its scene list's level loading, where each
// pole is on the screen, the board in the state dump, and the board's invariants after every frame.
#pragma once
#include "host/runner/ScriptHooks.h"

namespace ringlet::headless {

void InstallGameHooks(script::ScriptHooks& hooks);

} // namespace ringlet::headless
