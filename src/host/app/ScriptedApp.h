// The app's description as the hosts that run scripts take it: the game's, with the script
// commands, state dumps and checks of every layer. Apart from RingletApp() so that the page,
// which runs no scripts, does not carry the runner and the commands in its payload.
#pragma once
#include "host/app/AppDesc.h"

namespace ringlet::app {

// RingletApp() with its scriptHooks filled (InstallScriptHooks).
AppDesc ScriptedRingletApp();

// The scripted runs' hooks: the description's script commands, its level-file opener, and its
// chores after every frame.
void InstallAppHooks(const AppDesc& app, script::ScriptHooks& hooks);

} // namespace ringlet::app
