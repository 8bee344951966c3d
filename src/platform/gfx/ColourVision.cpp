// Colour-vision simulation and perceptual distance.
#include "platform/gfx/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace eng::gfx {

namespace {
// Converts sRGB colours to linear light, where both the simulation matrices and the OKLab
// conversion work. Only the simulation converts back; distances are taken in OKLab.
float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}
} // namespace

Color SimulateColourVision(Color c, ColourVision v) {
    // One row-major matrix per deficiency, in enum order after Normal. Each row sums to about 1,
    // so greys stay grey.
    static const float kMatrices[3][9] = {
        {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f},
        {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f,
         1.051998f},
        {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f,
         0.303900f},
    };
    if (v == ColourVision::Normal) return c;
    const float* m = kMatrices[static_cast<int>(v) - 1];
    float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    auto out = [&](int row) {
        // The matrices can leave 0..1: pure red under the first gives blue -0.0118, which is
        // clamped to 0 before the sRGB curve.
        return ToSrgb(std::clamp(m[row * 3] * r + m[row * 3 + 1] * g + m[row * 3 + 2] * b, 0.0f, 1.0f));
    };
    return {out(0), out(1), out(2), c.a};
}

OkLab ToOkLab(Color c) {
    // The matrix rows expect linear input, and white comes out near L = 1, a = b = 0.
    float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

float PerceptualDistance(Color a, Color b) {
    OkLab p = ToOkLab(a), q = ToOkLab(b);
    // Black against white gives about 100.
    return 100 * std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

} // namespace eng::gfx
