// The skins' shop pictures: a stack of four rings seen from the side, lit as the skin's finish
// lights them (a mirror highlight, a soft satin sheen, a metal's hard highlight, glass's rim light).
#include "looks/RingSkins.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace looks {
namespace {

// The stack's colours, bottom first: warm, cool, light and dark, so every finish shows.
constexpr int kStack[] = {0, 2, 3, 6};

void PaintSkin(int skin, std::vector<std::uint8_t>& rgba, int w, int h) {
    const RingSkin& s = Skin(skin);
    rgba.assign(size_t(w) * size_t(h) * 4, 0);
    // The rings stand on a light ground, as the picture stands on the shop's light card.
    const float halfW = 0.40f * float(w), tube = 0.085f * float(h);
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f; // light from the upper left, in front
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = float(x) + 0.5f - 0.5f * float(w);
            float r = 0.90f, g = 0.89f, b = 0.96f; // the picture's ground
            for (int k = 0; k < 4; ++k) {
                const float cy = float(h) * (0.80f - 0.19f * float(k));
                const float dy = float(y) + 0.5f - cy;
                // A ring seen from the side: a band with round ends, its tube's normal from
                // where the pixel stands across the band.
                const float ex = std::max(0.0f, std::fabs(fx) - (halfW - tube));
                const float d2 = (ex * ex + dy * dy) / (tube * tube);
                if (d2 > 1) continue;
                const float nx = (fx < 0 ? -ex : ex) / tube, ny = dy / tube,
                            nz = std::sqrt(std::max(0.0f, 1 - d2));
                const eng::Color c = SkinColour(skin, kStack[k]);
                const float diffuse = std::max(0.0f, -(nx * lx + ny * ly) + nz * lz);
                float light = 0.35f + 0.65f * diffuse;
                // A metal mirrors the room: a bright sky above its middle, a dark floor below.
                if (s.metal) light = 0.25f + 1.1f * (0.5f - 0.5f * std::tanh(ny * 4.0f + 0.6f));
                float highlight = 0;
                const float hz = nz * 0.83f - ny * 0.55f; // the half vector, towards the light and the eye
                if (s.satin)
                    highlight = 0.22f * std::pow(std::max(0.0f, hz), 3.0f);
                else
                    highlight = s.gloss * std::pow(std::max(0.0f, hz), 8.0f + 60.0f * s.gloss);
                const float rim = s.glow > 0 ? 0.6f * std::pow(1 - nz, 3.0f) : 0.0f;
                // Glass lets a little of the ground through its thin middle.
                const float through = s.glow > 0 ? 0.3f * nz : 0.0f;
                r = std::min(1.0f,
                             (c.r * light + highlight + rim + c.r * s.glow) * (1 - through) + r * through);
                g = std::min(1.0f,
                             (c.g * light + highlight + rim + c.g * s.glow) * (1 - through) + g * through);
                b = std::min(1.0f,
                             (c.b * light + highlight + rim + c.b * s.glow) * (1 - through) + b * through);
            }
            std::uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = std::uint8_t(std::lround(r * 255));
            p[1] = std::uint8_t(std::lround(g * 255));
            p[2] = std::uint8_t(std::lround(b * 255));
            p[3] = 255;
        }
}

} // namespace

eng::PaintedPictureRef SkinPreview(int skin) {
    static const std::vector<eng::PaintedPictureRef> pictures = [] {
        std::vector<eng::PaintedPictureRef> all;
        for (int i = 0; i < kRingSkinCount; ++i) {
            auto p = std::make_shared<eng::PaintedPicture>();
            p->width = kSkinPreviewWidth;
            p->height = kSkinPreviewHeight;
            p->paint = [i](std::vector<std::uint8_t>& rgba, int w, int h) { PaintSkin(i, rgba, w, h); };
            all.push_back(p);
        }
        return all;
    }();
    return pictures[size_t(std::clamp(skin, 0, kRingSkinCount - 1))];
}

} // namespace looks
