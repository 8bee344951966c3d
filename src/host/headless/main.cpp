// The `ringlet` headless executable: the game without a screen, for scripts, tests and quick runs.
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "host/app/ScriptedApp.h"

int main(int argc, char** argv) {
    return ringlet::headless::RunHeadless(std::vector<std::string>(argv + 1, argv + argc),
                                          ringlet::app::ScriptedRingletApp());
}
