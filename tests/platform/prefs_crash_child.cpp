// Crash-test child: saves the preference file in a loop until it is killed.
// Usage: prefs_crash_child <preference file> <report fd>
// Writes one byte 'R' to the report fd when about to save, then the counter of every finished save.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <unistd.h>

#include "PrefsCrashValues.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <preference file> <report fd>\n", argv[0]);
        return 2;
    }
    const int report = std::atoi(argv[2]);
    eng::PreferenceStore store(std::make_unique<eng::PreferenceFileBackend>(argv[1]));
    int counter = store.GetInt("counter", 0) + 1;
    // The values are made before the ready signal, so the parent's kill delays count from the
    // start of the first save itself.
    prefs_crash::Apply(store, prefs_crash::ValuesFor(counter));
    if (::write(report, "R", 1) != 1) return 3;
    while (true) {
        if (!store.Save()) return 4;
        if (::write(report, &counter, sizeof counter) != sizeof counter) return 5;
        ++counter;
        prefs_crash::Apply(store, prefs_crash::ValuesFor(counter));
    }
}
