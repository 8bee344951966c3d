// Script commands and the state dump of the menu scene (see MenuScriptCommands.cpp).
#pragma once

namespace ringlet::script {
struct ScriptHooks;
}

namespace ringlet {

void InstallMenuScriptHooks(script::ScriptHooks& hooks);

} // namespace ringlet
