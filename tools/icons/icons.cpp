// Writes the web game's home-screen icons as PNGs, painted by the game's own painter:
//   icons OUTDIR SIZE...      e.g. `icons site 192 512` writes site/icon-192.png and site/icon-512.png
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "looks/AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icons OUTDIR SIZE...\n");
        return 2;
    }
    const std::string dir = argv[1];
    stbi_write_png_compression_level = 9;
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (!end || *end || size < 16 || size > 1024) {
            std::fprintf(stderr, "icons: a size is a number of pixels from 16 to 1024 (got '%s')\n", argv[i]);
            return 2;
        }
        const int n = static_cast<int>(size);
        const auto rgba = looks::AppIconPixels(n);
        // The icon is opaque: without its alpha channel the file is a quarter smaller.
        std::vector<unsigned char> rgb;
        rgb.reserve(rgba.size() / 4 * 3);
        for (size_t p = 0; p < rgba.size(); p += 4) {
            if (rgba[p + 3] != 255) {
                std::fprintf(stderr, "icons: the icon has a pixel that is not opaque\n");
                return 1;
            }
            rgb.insert(rgb.end(), rgba.begin() + static_cast<long>(p),
                       rgba.begin() + static_cast<long>(p) + 3);
        }
        const std::string path = dir + "/icon-" + std::to_string(n) + ".png";
        if (!stbi_write_png(path.c_str(), n, n, 3, rgb.data(), n * 3)) {
            std::fprintf(stderr, "icons: could not write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
