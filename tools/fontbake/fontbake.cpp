// Bakes the game's face into a distance-field atlas and writes it as C++ source, so the game
// starts with its glyphs ready and ships no font file and no rasteriser.
//   fontbake OUT.cpp BAKE_SIZE SPREAD ON_EDGE FONT.ttf CHARACTERS
// The character list names the glyphs kept (printable ASCII; `a-z` spans a range).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace {

constexpr float kFar = 1e20f;
// The outline is rasterised this many times finer than the bake, so edge texels place it well.
constexpr int kOversample = 4;

// Squared distance to the nearest zero along one row or column (Felzenszwalb and Huttenlocher's
// lower envelope of parabolas): `grid` holds squared distances, read and written in place.
void DistanceTransform1D(float* grid, int offset, int stride, int length, float* f, int* v, float* z) {
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    f[0] = grid[offset];
    for (int q = 1, k = 0; q < length; ++q) {
        f[q] = grid[offset + q * stride];
        const float q2 = float(q) * float(q);
        float s = 0;
        // Drop the parabolas the new one hides; k may run out below the first.
        do {
            const int r = v[k];
            s = (f[q] - f[r] + q2 - float(r) * float(r)) / float(q - r) / 2;
        } while (s <= z[k] && --k > -1);
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    for (int q = 0, k = 0; q < length; ++q) {
        while (z[k + 1] < float(q))
            ++k;
        const int r = v[k];
        const float qr = float(q - r);
        grid[offset + q * stride] = f[r] + qr * qr;
    }
}

void DistanceTransform2D(std::vector<float>& grid, int w, int h) {
    const int longest = std::max(w, h);
    std::vector<float> f(static_cast<size_t>(longest)), z(static_cast<size_t>(longest) + 1);
    std::vector<int> v(static_cast<size_t>(longest));
    for (int x = 0; x < w; ++x)
        DistanceTransform1D(grid.data(), x, w, h, f.data(), v.data(), z.data());
    for (int y = 0; y < h; ++y)
        DistanceTransform1D(grid.data(), y * w, 1, w, f.data(), v.data(), z.data());
}

struct Field {
    std::vector<unsigned char> bits;
    int w = 0, h = 0, xoff = 0, yoff = 0;
};

// One glyph's signed distance field: the outline rasterised with antialiasing at kOversample
// times the bake size, the exact distance to it from outside and from inside (the coverage of an
// edge texel places the outline within it), averaged down to the bake size: `spread` texels of
// margin, the value `onEdge` on the outline, higher inside, onEdge / spread per texel.
Field GlyphField(const stbtt_fontinfo& info, float scale, int codepoint, int spread, int onEdge) {
    Field out;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetCodepointBitmapBox(&info, codepoint, scale, scale, &ix0, &iy0, &ix1, &iy1);
    if (ix0 == ix1 || iy0 == iy1) return out;
    const int w = ix1 - ix0 + 2 * spread, h = iy1 - iy0 + 2 * spread;
    out.w = w, out.h = h, out.xoff = ix0 - spread, out.yoff = iy0 - spread;

    // The fine grid covers the same box: fine texel X lies in coarse texel X / kOversample.
    constexpr int S = kOversample;
    const int W = w * S, H = h * S;
    int fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0;
    stbtt_GetCodepointBitmapBox(&info, codepoint, scale * S, scale * S, &fx0, &fy0, &fx1, &fy1);
    const int ox = fx0 - out.xoff * S, oy = fy0 - out.yoff * S;
    const size_t n = static_cast<size_t>(W * H);
    std::vector<unsigned char> cover(n, 0);
    if (ox >= 0 && oy >= 0 && ox + (fx1 - fx0) <= W && oy + (fy1 - fy0) <= H)
        stbtt_MakeCodepointBitmap(&info, cover.data() + oy * W + ox, fx1 - fx0, fy1 - fy0, W, scale * S,
                                  scale * S, codepoint);

    std::vector<float> outer(n, kFar), inner(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const float a = cover[i] / 255.0f;
        if (a <= 0) continue;
        if (a >= 1) {
            outer[i] = 0;
            inner[i] = kFar;
        } else {
            const float d = 0.5f - a;
            outer[i] = d > 0 ? d * d : 0;
            inner[i] = d < 0 ? d * d : 0;
        }
    }
    DistanceTransform2D(outer, W, H);
    DistanceTransform2D(inner, W, H);

    const float perTexel = float(onEdge) / float(spread);
    out.bits.resize(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float outside = 0; // fine texels
            for (int dy = 0; dy < S; ++dy)
                for (int dx = 0; dx < S; ++dx) {
                    const size_t i = static_cast<size_t>((y * S + dy) * W + x * S + dx);
                    outside += std::sqrt(outer[i]) - std::sqrt(inner[i]);
                }
            outside /= float(S * S * S); // averaged, in coarse texels
            const float value = float(onEdge) - outside * perTexel;
            out.bits[static_cast<size_t>(y * w + x)] =
                static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
        }
    return out;
}

// "a-z0-9 !" -> the characters it names, sorted, each once.
std::string Characters(const std::string& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i + 2 < list.size() && list[i + 1] == '-') {
            for (char c = list[i]; c <= list[i + 2]; ++c)
                out += c;
            i += 2;
        } else {
            out += list[i];
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

bool ReadFile(const char* path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return !out.empty();
}

struct Face {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    std::string chars;
    float scale = 0;
    std::vector<Field> fields;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: fontbake OUT.cpp BAKE_SIZE SPREAD ON_EDGE FONT.ttf CHARACTERS\n");
        return 2;
    }
    const float bakeSize = std::strtof(argv[2], nullptr);
    const int spread = std::atoi(argv[3]), onEdge = std::atoi(argv[4]);
    constexpr int kFaces = 1;
    Face faces[kFaces];
    for (int f = 0; f < kFaces; ++f) {
        Face& face = faces[f];
        const char* path = argv[5 + 2 * f];
        if (!ReadFile(path, face.file) ||
            !stbtt_InitFont(&face.info, face.file.data(), stbtt_GetFontOffsetForIndex(face.file.data(), 0))) {
            std::fprintf(stderr, "fontbake: %s is not a font this tool can read\n", path);
            return 1;
        }
        face.chars = Characters(argv[6 + 2 * f]);
        for (char c : face.chars)
            if (c < 32 || c > 126 || !stbtt_FindGlyphIndex(&face.info, c)) {
                std::fprintf(stderr, "fontbake: %s has no glyph for '%c'\n", path, c);
                return 1;
            }
    }
    // A size is the line height.
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(&faces[0].info, 'H', &x0, &y0, &x1, &y1);
    faces[0].scale = stbtt_ScaleForPixelHeight(&faces[0].info, bakeSize);
    const float capHeight = static_cast<float>(y1) * faces[0].scale;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces[0].info, &ascent, &descent, &gap);

    for (Face& face : faces)
        for (char c : face.chars)
            face.fields.push_back(GlyphField(face.info, face.scale, c, spread, onEdge));

    // Shelf packing, tallest first, one texel of gap so bilinear sampling never bleeds.
    struct Item {
        int face, index;
    };
    std::vector<Item> order;
    for (int f = 0; f < kFaces; ++f)
        for (int i = 0; i < static_cast<int>(faces[f].chars.size()); ++i)
            if (faces[f].fields[static_cast<size_t>(i)].w > 0) order.push_back({f, i});
    auto field = [&](const Item& it) -> const Field& {
        return faces[it.face].fields[static_cast<size_t>(it.index)];
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const Item& a, const Item& b) { return field(a).h > field(b).h; });
    // The narrowest power-of-two width whose packing is no taller than it is wide.
    int width = 64, height = 0;
    std::vector<std::pair<int, int>> place(order.size());
    for (;; width *= 2) {
        int x = 1, y = 1, shelf = 0;
        for (size_t k = 0; k < order.size(); ++k) {
            const Field& b = field(order[k]);
            if (x + b.w + 1 > width) {
                x = 1;
                y += shelf + 1;
                shelf = 0;
            }
            place[k] = {x, y};
            x += b.w + 1;
            shelf = std::max(shelf, b.h);
        }
        height = 1;
        while (height < y + shelf + 1)
            height *= 2; // power of two: mipmaps and wrap work in WebGL 1
        if (height <= width) break;
    }
    std::vector<unsigned char> texels(static_cast<size_t>(width * height), 0);
    std::vector<std::pair<int, int>> at[kFaces];
    for (int f = 0; f < kFaces; ++f)
        at[f].assign(faces[f].chars.size(), {0, 0});
    for (size_t k = 0; k < order.size(); ++k) {
        const Field& b = field(order[k]);
        at[order[k].face][static_cast<size_t>(order[k].index)] = place[k];
        for (int row = 0; row < b.h; ++row)
            std::copy_n(b.bits.begin() + row * b.w, b.w,
                        texels.begin() + static_cast<long>((place[k].second + row) * width + place[k].first));
    }

    // The field to fewer levels: eighths of a texel's distance wherever an edge, an outline or a
    // shadow's edge may be drawn, one step for the last texel of reach, where only a shadow's
    // soft tail reads it. Fewer distinct bytes keep the shipped download small.
    const int fine = onEdge / spread / 5, tail = onEdge / spread;
    for (unsigned char& t : texels) {
        const int step = t >= tail ? fine : tail;
        t = static_cast<unsigned char>(std::min(255, (t + step / 2) / step * step));
    }

    std::ostringstream out;
    out << "// Written by tools/fontbake at build time; do not edit.\n"
           "#include \"platform/gfx/FontData.h\"\n\nnamespace eng::gfx {\nnamespace {\n";
    out << "const unsigned char kTexels[] = {";
    for (size_t i = 0; i < texels.size(); ++i) {
        if (i % 40 == 0) out << "\n";
        out << int(texels[i]) << ",";
    }
    // Advances in 64ths of a bake pixel, kerning in 16ths.
    auto fixed = [](float v) { return static_cast<int>(std::lround(v * 64)); };
    out << "};\nconst BakedGlyph kGlyphs[] = {\n";
    size_t glyphCount = 0;
    for (int f = 0; f < kFaces; ++f) {
        const Face& face = faces[f];
        for (size_t i = 0; i < face.chars.size(); ++i) {
            const Field& b = face.fields[i];
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&face.info, face.chars[i], &adv, &lsb);
            out << "{" << int(face.chars[i]) << "," << at[f][i].first << "," << at[f][i].second << "," << b.w
                << "," << b.h << "," << b.xoff << "," << b.yoff << ","
                << fixed(static_cast<float>(adv) * face.scale) << "},\n";
            ++glyphCount;
        }
    }
    out << "};\nconst BakedKern kKerns[] = {\n";
    size_t kernCount = 0;
    for (int f = 0; f < kFaces; ++f) {
        const Face& face = faces[f];
        for (char a : face.chars)
            for (char b : face.chars) {
                const int k = static_cast<int>(std::lround(
                    static_cast<float>(stbtt_GetCodepointKernAdvance(&face.info, a, b)) * face.scale * 16));
                if (k == 0) continue;
                if (k < -128 || k > 127) {
                    std::fprintf(stderr, "fontbake: the kerning of '%c%c' is out of range\n", a, b);
                    return 1;
                }
                out << "{" << int(a) << "," << int(b) << "," << k << "},\n";
                ++kernCount;
            }
    }
    if (kernCount == 0) out << "{0, 0, 0},\n";
    auto literal = [](float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6ff", static_cast<double>(v));
        return std::string(text);
    };
    out << "};\n} // namespace\n\nconst BakedFont kBakedFont{" << literal(bakeSize) << ", " << spread << ", "
        << onEdge << ", " << width << ", " << height << ", "
        << literal(static_cast<float>(ascent) * faces[0].scale) << ", " << literal(capHeight)
        << ", kTexels, kGlyphs, " << glyphCount << ", kKerns, " << kernCount << "};\n"
        << "} // namespace eng::gfx\n";

    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file) {
        std::fprintf(stderr, "fontbake: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("fontbake: %dx%d atlas, %zu glyphs, %zu kerning pairs\n", width, height, glyphCount,
                kernCount);
    return 0;
}
