// Two-copies test child: a game that saves in a loop, a copy that holds the file, or a reader.
// Usage: prefs_race_child <preference file> writer <saves>   prints "ready", saves, then
//                                                            "saved S refused R errors E another A"
//        prefs_race_child <preference file> hold <stop file> prints "ready", holds the file until
//                              the stop file appears
//        prefs_race_child <preference file> reader <stop file> polls the file until the stop file
//                              appears, then prints "reads N missing M empty E damaged D"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace {

int Writer(const char* file, int saves) {
    int errors = 0, another = 0;
    eng::Logger::SetSink([&](const eng::LogLine& line) {
        if (line.level == eng::LogLevel::Error) ++errors;
        if (line.text == "Another Ringlet is using this saving; this one will not save") ++another;
        std::fprintf(stderr, "%s\n", line.text.c_str());
    });
    int saved = 0, refused = 0;
    {
        eng::PreferenceStore store(std::make_unique<eng::PreferenceFileBackend>(file));
        std::printf("ready\n");
        std::fflush(stdout);
        const int base = store.GetInt("Level", 0);
        for (int i = 1; i <= saves; ++i) {
            store.SetInt("Level", base + i);
            store.SetString("NextLifeTime", std::to_string(638000000000000000LL + i));
            if (store.Save())
                ++saved;
            else
                ++refused;
        }
    }
    eng::Logger::SetSink(nullptr);
    std::printf("saved %d refused %d errors %d another %d\n", saved, refused, errors, another);
    return 0;
}

int Hold(const char* file, const char* stop) {
    eng::PreferenceStore store(std::make_unique<eng::PreferenceFileBackend>(file));
    std::printf("ready\n");
    std::fflush(stdout);
    while (::access(stop, F_OK) != 0)
        ::usleep(1000);
    return 0;
}

int Reader(const char* file, const char* stop) {
    long reads = 0, missing = 0, empty = 0, damaged = 0;
    bool seen = false;
    std::string text;
    while (::access(stop, F_OK) != 0) {
        const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
        ++reads;
        if (fd < 0) {
            missing += seen; // before the first save there is nothing to read yet
            continue;
        }
        seen = true;
        text.clear();
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        ::close(fd);
        if (text.empty())
            ++empty;
        else if (!eng::DecodePreferences(text).ok())
            ++damaged;
    }
    std::printf("reads %ld missing %ld empty %ld damaged %ld\n", reads, missing, empty, damaged);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc >= 3 ? argv[2] : "";
    if (mode == "writer" && argc == 4) return Writer(argv[1], std::atoi(argv[3]));
    if (mode == "hold" && argc == 4) return Hold(argv[1], argv[3]);
    if (mode == "reader" && argc == 4) return Reader(argv[1], argv[3]);
    std::fprintf(stderr, "usage: %s <file> writer <saves> | hold <stop file> | reader <stop file>\n",
                 argv[0]);
    return 2;
}
