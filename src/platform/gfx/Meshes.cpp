// Mesh shapes built on the CPU once: ring (torus), pole, rounded base, box, sphere, quad.
#include "platform/gfx/Meshes.h"

#include <algorithm>
#include <cmath>

namespace eng::gfx {

namespace {

// Builds positions, unit normals and triangle indices for the basic shapes from their dimensions.
// The makers lay vertices out as rows of a grid, and AddGridIndices joins neighbouring rows into
// triangles; the plain quad writes the same index pattern by hand. Columns have to run rightwards
// and rows upwards as seen from outside, or the triangles face inwards. BuiltinMeshData picks a
// maker and its sizes by mesh id, and TorusFront relies on the ring sizes given there.
void AddGridIndices(MeshData& m, int base, int cols, int rows) {
    // (cols + 1) x (rows + 1) vertices laid out row by row.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Indices have 16 bits, so a mesh must stay within 65536 vertices; past that the cast
            // wraps and joins the wrong points. The built-in ring has 49 x 19 = 931.
            auto i0 = static_cast<uint16_t>(base + r * (cols + 1) + c);
            auto i1 = static_cast<uint16_t>(i0 + 1);
            auto i2 = static_cast<uint16_t>(i0 + cols + 1);
            auto i3 = static_cast<uint16_t>(i2 + 1);
            m.indices.insert(m.indices.end(), {i0, i1, i2, i1, i3, i2});
        }
}

} // namespace

MeshData MakeTorus(float R, float r, int segments, int sides) {
    MeshData m;
    for (int s = 0; s <= sides; ++s) {
        float v = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
        for (int g = 0; g <= segments; ++g) {
            // The angle runs backwards so that columns go rightwards seen from outside: from +X
            // the next one lies towards -Z. The last column repeats the first one's place, which
            // closes the ring without wrapping indices.
            float u = -2 * kPi * static_cast<float>(g) / static_cast<float>(segments);
            Vec3 dir{std::cos(u), 0, std::sin(u)};
            Vec3 n = dir * std::cos(v) + Vec3{0, std::sin(v), 0};
            // dir * R reaches the tube's centre line and n * r its surface: with 0.5 and 0.16 the
            // ring spans radii 0.34 to 0.66.
            m.positions.push_back(dir * R + n * r);
            m.normals.push_back(Normalize(n));
        }
    }
    AddGridIndices(m, 0, segments, sides);
    return m;
}

MeshData MakePole(float radius, float height, float capRadius, int segments) {
    MeshData m;
    // The clamp needs a radius of at least 0. The height is not checked against the cap, so it
    // must be at least capRadius.
    capRadius = std::clamp(capRadius, 0.0f, radius);
    // Profile from the bottom centre up the side, round the cap, to the top centre.
    struct P {
        float rad, y, nr, ny;
    };
    std::vector<P> profile;
    profile.push_back({0, 0, 0, -1});
    profile.push_back({radius, 0, 0, -1});
    // Same point as the one before with a sideways normal: sharing one vertex would smooth the
    // shading over the bottom edge. The strip between the two has no area.
    profile.push_back({radius, 0, 1, 0});
    float sideTop = height - capRadius;
    profile.push_back({radius, sideTop, 1, 0});
    const int capSteps = capRadius > 0 ? 6 : 0;
    // Starts at 1 because step 0 would repeat the side's top point with the same normal. Step 6
    // ends at 90 degrees, at full height and radius - capRadius from the axis.
    for (int i = 1; i <= capSteps; ++i) {
        float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(capSteps);
        float nr = std::cos(a), ny = std::sin(a);
        profile.push_back({radius - capRadius + capRadius * nr, sideTop + capRadius * ny, nr, ny});
    }
    if (capSteps == 0) profile.push_back({radius, height, 0, 1});
    profile.push_back({0, height, 0, 1});
    for (const P& p : profile)
        for (int g = 0; g <= segments; ++g) {
            float u = -2 * kPi * static_cast<float>(g) / static_cast<float>(segments);
            float c = std::cos(u), s = std::sin(u);
            m.positions.push_back({c * p.rad, p.y, s * p.rad});
            m.normals.push_back(Normalize(Vec3{c * p.nr, p.ny, s * p.nr}));
        }
    AddGridIndices(m, 0, segments, static_cast<int>(profile.size()) - 1);
    return m;
}

MeshData MakeRoundedBox(Vec3 h, float radius, int edgeSegments) {
    // Each face is a grid; every grid point is pushed out from the shrunk inner box by
    // `radius` along its own direction, which rounds the edges and corners.
    MeshData m;
    // A radius above the smallest half extent would turn the inner box inside out.
    radius = std::min({radius, h.x, h.y, h.z});
    Vec3 inner{h.x - radius, h.y - radius, h.z - radius};
    // Two cells cover the flat middle and edgeSegments each rim; edgeSegments must be at least 1,
    // since coord divides by it. With 3 there are 8 cells, with lines at -2, -1.67, -1.33, -1, 0,
    // 1, 1.33, 1.67 and 2.
    const int n = 2 + 2 * edgeSegments; // grid cells per face side
    // Outward normal, column direction, row direction. The second crossed with the third gives the
    // first, which keeps the winding outward on all six faces.
    const Vec3 axes[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    auto coord = [&](int i) {
        // Grid lines: the flat middle spans one cell, the rounded rim gets edgeSegments each.
        if (i <= edgeSegments)
            return -1.0f - static_cast<float>(edgeSegments - i) / static_cast<float>(edgeSegments);
        if (i >= n - edgeSegments)
            return 1.0f + static_cast<float>(i - (n - edgeSegments)) / static_cast<float>(edgeSegments);
        return -1.0f + 2.0f * static_cast<float>(i - edgeSegments) / static_cast<float>(n - 2 * edgeSegments);
    };
    for (const auto& ax : axes) {
        int base = static_cast<int>(m.positions.size());
        for (int r = 0; r <= n; ++r)
            for (int c = 0; c <= n; ++c) {
                float a = coord(c), b = coord(r);
                // a, b in [-2, 2]: |value| > 1 bends round the rim by up to 45 degrees, where the
                // neighbouring face's bend meets it.
                auto bend = [](float t) {
                    float over = std::max(0.0f, std::abs(t) - 1.0f);
                    return std::pair<float, float>{std::copysign(std::sin(over * 0.25f * kPi), t),
                                                   std::cos(over * 0.25f * kPi)};
                };
                auto [sa, ca] = bend(a);
                auto [sb, cb] = bend(b);
                float ia = std::clamp(a, -1.0f, 1.0f), ib = std::clamp(b, -1.0f, 1.0f);
                // The weights are in the ratio 1 : tan(a's bend) : tan(b's bend). At a = 2 the
                // first two are equal, so the neighbouring face gets the same direction there and
                // the surfaces meet without a gap.
                Vec3 dir = Normalize(ax[0] * (ca * cb) + ax[1] * (sa * cb) + ax[2] * (sb * ca));
                Vec3 onInner = ax[0] + ax[1] * ia + ax[2] * ib;
                // For half extents of 0.5 and radius 0.1 the inner box reaches 0.4, so a face
                // centre lands at 0.4 + 0.1 = 0.5.
                Vec3 p = Scale(onInner, inner) + dir * radius;
                m.positions.push_back(p);
                m.normals.push_back(dir);
            }
        AddGridIndices(m, base, n, n);
    }
    return m;
}

MeshData MakeBox(Vec3 h) {
    MeshData m;
    const Vec3 axes[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& ax : axes) {
        int base = static_cast<int>(m.positions.size());
        for (int r = 0; r <= 1; ++r)
            for (int c = 0; c <= 1; ++c) {
                Vec3 p = ax[0] + ax[1] * (c ? 1.0f : -1.0f) + ax[2] * (r ? 1.0f : -1.0f);
                m.positions.push_back(Scale(p, h));
                // Corners are not shared between faces, hence 24 vertices: each needs its own
                // face's normal for hard edges.
                m.normals.push_back(ax[0]);
            }
        AddGridIndices(m, base, 1, 1);
    }
    return m;
}

MeshData MakeSphere(float radius, int stacks, int slices) {
    MeshData m;
    for (int s = 0; s <= stacks; ++s) {
        float v = kPi * static_cast<float>(s) / static_cast<float>(stacks) - 0.5f * kPi;
        // The poles' rows meet in one point, not in a speck of rounding.
        const float around = s == 0 || s == stacks ? 0.0f : std::cos(v);
        for (int g = 0; g <= slices; ++g) {
            float u = -2 * kPi * static_cast<float>(g) / static_cast<float>(slices);
            Vec3 n{around * std::cos(u), std::sin(v), around * std::sin(u)};
            m.positions.push_back(n * radius);
            m.normals.push_back(Normalize(n));
        }
    }
    AddGridIndices(m, 0, slices, stacks);
    return m;
}

MeshData MakeQuad(float w, float h) {
    MeshData m;
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 1; ++c) {
            m.positions.push_back({(c ? 0.5f : -0.5f) * w, (r ? 0.5f : -0.5f) * h, 0});
            m.normals.push_back({0, 0, 1});
        }
    m.indices = {0, 1, 2, 1, 3, 2};
    return m;
}

namespace {

// One built-in shape at one detail: its tessellation, and the curves its outline is cut from,
// each a radius (in units of the shape) divided into `around` chords per full turn.
struct Curve {
    float radius;
    int around;
};
struct Detail {
    int a, b; // ring: segments, sides; pole: segments; base: edge segments; sphere: stacks, slices
    Curve curves[2];
};

// Finest first; the first is the shape every other version stands in for.
constexpr Detail kRingDetails[] = {{48, 18, {{0.66f, 48}, {0.16f, 18}}},
                                   {32, 14, {{0.66f, 32}, {0.16f, 14}}},
                                   {24, 12, {{0.66f, 24}, {0.16f, 12}}},
                                   {16, 8, {{0.66f, 16}, {0.16f, 8}}}};
constexpr Detail kPoleDetails[] = {
    {32, 0, {{0.5f, 32}, {0, 1}}}, {20, 0, {{0.5f, 20}, {0, 1}}}, {12, 0, {{0.5f, 12}, {0, 1}}}};
// A rounded edge turns a quarter in 2 x edge segments chords.
constexpr Detail kBaseDetails[] = {
    {3, 0, {{0.1f, 24}, {0, 1}}}, {2, 0, {{0.1f, 16}, {0, 1}}}, {1, 0, {{0.1f, 8}, {0, 1}}}};
// Stacks go half a turn: 2 x stacks chords a turn.
constexpr Detail kSphereDetails[] = {{16, 24, {{0.5f, 32}, {0.5f, 24}}},
                                     {10, 16, {{0.5f, 20}, {0.5f, 16}}},
                                     {6, 10, {{0.5f, 12}, {0.5f, 10}}}};

struct DetailList {
    const Detail* list;
    int count;
};

template <size_t N> constexpr DetailList ListOf(const Detail (&d)[N]) {
    return {d, static_cast<int>(N)};
}

DetailList DetailsOf(MeshId id) {
    switch (id) {
    case kMeshRing:
        return ListOf(kRingDetails);
    case kMeshPole:
        return ListOf(kPoleDetails);
    case kMeshBase:
        return ListOf(kBaseDetails);
    case kMeshSphere:
        return ListOf(kSphereDetails);
    default:
        return {nullptr, 0};
    }
}

// How far, in units of the shape, a chord of the detail's outline sinks inside the true curve.
float Sag(const Detail& d) {
    float worst = 0;
    for (const Curve& c : d.curves)
        worst = std::max(worst, c.radius * (1 - std::cos(kPi / static_cast<float>(c.around))));
    return worst;
}

} // namespace

MeshData BuiltinMeshData(MeshId id) {
    switch (id) {
    case kMeshBox:
        return MakeRoundedBox({0.5f, 0.5f, 0.5f}, 0.04f, 1);
    case kMeshQuad:
        return MakeQuad(1, 1);
    default:
        return BuiltinMeshDetail(id, 0);
    }
}

int BuiltinDetailCount(MeshId id) {
    return std::max(1, DetailsOf(id).count);
}

MeshData BuiltinMeshDetail(MeshId id, int detail) {
    const DetailList l = DetailsOf(id);
    if (l.count == 0) return detail == 0 ? BuiltinMeshData(id) : MeshData{};
    const Detail& d = l.list[std::clamp(detail, 0, l.count - 1)];
    switch (id) {
    case kMeshRing:
        return MakeTorus(0.5f, 0.16f, d.a, d.b);
    case kMeshPole:
        return MakePole(0.5f, 1.0f, 0.0f, d.a);
    case kMeshBase:
        return MakeRoundedBox({0.5f, 0.5f, 0.5f}, 0.1f, d.a);
    case kMeshSphere:
        return MakeSphere(0.5f, d.a, d.b);
    default:
        return {};
    }
}

int BuiltinDetailFor(MeshId id, float pxPerUnit, float tolerancePx) {
    const DetailList l = DetailsOf(id);
    int pick = 0;
    for (int i = 1; i < l.count; ++i) {
        if (Sag(l.list[i]) * pxPerUnit > tolerancePx) break;
        pick = i;
    }
    return pick;
}

// Goes sideways from the centre to the tube's centre line, then towards the eye by the tube radius
// plus 0.02, a gap that does not grow with ringScale. With scale 1 and the eye straight ahead on
// +Z, the mark stands 0.68 from the centre. The eye must not be on the ring's vertical axis, where
// `side` has no direction.
Vec3 TorusFront(Vec3 centre, float ringScale, Vec3 eye) {
    Vec3 toCam = Normalize(eye - centre);
    Vec3 side = Normalize(Vec3{toCam.x, 0, toCam.z});
    // The built-in ring: major radius 0.5, tube radius 0.16.
    return centre + side * (0.5f * ringScale) + toCam * (0.16f * ringScale + 0.02f);
}

} // namespace eng::gfx
