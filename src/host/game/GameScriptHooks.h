// The entry for every layer's script commands, state dumps and checks: the board's (where each
// pole is on the screen, the board in the dump, its invariants after every frame), the level's,
// the ads', the menu's and the meta layer's. The game's description (RingletApp) names it.
#pragma once

namespace ringlet::script {
struct ScriptHooks;
}

namespace ringlet {

void InstallScriptHooks(script::ScriptHooks& hooks);

} // namespace ringlet
