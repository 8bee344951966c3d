// The `ad` script command: the stand-in ad clients' settings, a rewarded video's outcome,
// banners and closing an ad (see AdScriptCommands.cpp).
#pragma once

namespace ringlet::script {
struct ScriptHooks;
}

namespace ringlet {

void InstallAdScriptCommands(script::ScriptHooks& hooks);

} // namespace ringlet
