// The desktop window's command line: the window's rows of the hosts' one option table.
#pragma once
#include <string>
#include <vector>

#include "host/app/HostOptions.h"

namespace ringlet::desktop {

using DesktopOptions = app::HostOptions;
using TimedShot = app::TimedShot;

// Fills `out`; false with the reason when the command line is not one the window takes.
inline bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out,
                                std::string& error) {
    return app::ParseHostOptions(app::kDesktop, args, out, error);
}

} // namespace ringlet::desktop
