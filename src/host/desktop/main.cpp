// The `ringlet-desktop` executable: the game in a window.
#include <string>
#include <vector>

#include "DesktopApp.h"
#include "host/app/ScriptedApp.h"

int main(int argc, char** argv) {
    return ringlet::desktop::RunDesktop(std::vector<std::string>(argv + 1, argv + argc),
                                        ringlet::app::ScriptedRingletApp());
}
