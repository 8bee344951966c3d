// Script commands of the daily puzzle (docs/scripting.md, "The daily puzzle").
#pragma once

namespace ringlet::script {
struct ScriptHooks;
}

namespace ringlet {

void InstallDailyScriptHooks(script::ScriptHooks& hooks);

} // namespace ringlet
