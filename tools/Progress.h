// The level commands' progress bar on standard error, for runs over many files.
#pragma once
#include <cstddef>
#include <cstdio>

namespace tools {

inline void Progress(std::size_t done, std::size_t total) {
    const int width = 30;
    const int filled = static_cast<int>(done * width / total);
    std::fprintf(stderr, "\r[%.*s%*s] %zu/%zu", filled, "##############################", width - filled, "",
                 done, total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

} // namespace tools
