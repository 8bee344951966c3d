// The desktop front end: the game in a resizable window, stepped on a monotonic clock (or a
// fixed 1/120 s), with OpenAL sound, the player's preference file and the system clock; or a
// script of the runner's language played in the window. Screenshots at game times. It runs the
// app's one description; the command line is the hosts' option table.
#pragma once
#include <string>
#include <vector>

#include "host/app/AppDesc.h"
#include "platform/HostDevices.h"

namespace ringlet::desktop {

// args without the program name. Returns 0 when the run (or the script) passed, 1 when
// something failed (a script, a screenshot not taken), 2 when the command line could not be
// used, 3 when there is no window to open (no display).
int RunDesktop(const std::vector<std::string>& args, app::AppDesc app);

// The haptics of a desktop: there is no motor, so a pulse does nothing.
class NoHaptics final : public eng::HapticsDevice {
  public:
    void Vibrate(int) override {}
};

} // namespace ringlet::desktop
