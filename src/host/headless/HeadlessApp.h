// The headless front end: reads the command line (the hosts' option table), then runs the app's
// description with a script, or from a scene or level for a few seconds of frames, printing the log.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/app/AppDesc.h"

namespace ringlet::headless {

// args without the program name. Returns the process status: 0 passed (or ran), 1 a command,
// check or expectation failed, 2 the command line or the script could not be used.
int RunHeadless(const std::vector<std::string>& args, app::AppDesc app,
                std::function<void(std::string_view)> print = {});

} // namespace ringlet::headless
