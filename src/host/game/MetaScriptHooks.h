// The menu's hourly reward track and shop in the scripted runs' state dump.
#pragma once
#include "host/runner/ScriptHooks.h"

namespace ringlet {

//   dump /track   the hourly track: cooldown (timer text, seconds left), the free claim, each
//                 item's look, the fill, the open-reward count and the reward panel
//   dump /shop    the themes: chosen, previewed, locked list, each button's marks, the action
//                 buttons shown, the tabs, whether the gems panel is open; and the theme the
//                 scene's background shows
void InstallMetaScriptHooks(script::ScriptHooks& hooks);

} // namespace ringlet
