// Script commands that game layers add of their own (the ad stand-ins' outcomes, ...): a layer
// defines this in a library named ringlet_script_hooks, and the headless host calls it after
// wiring the board and the scenes (GameHooks.h).
#pragma once

namespace ringlet::script {
struct ScriptHooks;
}

namespace ringlet {

void InstallScriptHooks(script::ScriptHooks& hooks);

} // namespace ringlet
