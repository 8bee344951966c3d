// Mesh shapes: sizes, unit normals, outward winding, the 16-bit index limit.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/Meshes.h"

using namespace eng;
using namespace eng::gfx;

namespace {

// Every triangle's face normal must agree with its vertices' normals (outward, counter-clockwise).
void ExpectOutwardAndUnit(const MeshData& m, const char* what) {
    ASSERT_EQ(m.positions.size(), m.normals.size()) << what;
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (const Vec3& n : m.normals)
        ASSERT_NEAR(Length(n), 1.0f, 1e-4f) << what;
    int agree = 0, triangles = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        Vec3 face = Cross(b - a, c - a);
        if (Length(face) < 1e-9f) continue; // collapsed rim cells at poles and corners
        ++triangles;
        Vec3 avg = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        agree += Dot(face, avg) > 0;
    }
    EXPECT_GT(triangles, 0) << what;
    EXPECT_EQ(agree, triangles) << what;
}

} // namespace

TEST(Meshes, TorusCountsNormalsAndShape) {
    const float R = 0.5f, r = 0.16f;
    MeshData t = MakeTorus(R, r, 48, 18);
    EXPECT_EQ(t.positions.size(), 49u * 19u);
    EXPECT_EQ(t.indices.size(), 48u * 18u * 6u);
    ExpectOutwardAndUnit(t, "torus");
    for (size_t i = 0; i < t.positions.size(); ++i) {
        // Every vertex lies on the tube: r from the centre circle, and its normal points away from it.
        Vec3 p = t.positions[i];
        Vec3 onCircle = Normalize(Vec3{p.x, 0, p.z}) * R;
        ASSERT_NEAR(Distance(p, onCircle), r, 1e-4f);
        ASSERT_NEAR(Dot(Normalize(p - onCircle), t.normals[i]), 1.0f, 1e-4f);
    }
}

TEST(Meshes, EveryBuiltinShapeIsClosedOutwardAndFitsSixteenBitIndices) {
    for (MeshId id = 1; id < kBuiltinMeshCount; ++id) {
        MeshData m = BuiltinMeshData(id);
        SCOPED_TRACE(id);
        EXPECT_FALSE(m.indices.empty());
        EXPECT_LE(m.positions.size(), 65535u);
        for (uint16_t i : m.indices)
            ASSERT_LT(i, m.positions.size());
        ExpectOutwardAndUnit(m, "builtin");
    }
}

TEST(Meshes, RoundedBoxKeepsItsExtentsAndRoundsItsCorners) {
    const Vec3 h{1.5f, 0.2f, 0.7f};
    MeshData m = MakeRoundedBox(h, 0.1f, 3);
    ExpectOutwardAndUnit(m, "rounded box");
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Vec3& p : m.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        // No vertex beyond the rounded corner: inside the inner box grown by the radius.
        Vec3 inner{std::max(0.0f, std::abs(p.x) - 1.4f), std::max(0.0f, std::abs(p.y) - 0.1f),
                   std::max(0.0f, std::abs(p.z) - 0.6f)};
        ASSERT_LE(Length(inner), 0.1f + 1e-4f);
    }
    EXPECT_NEAR(hi.x, h.x, 1e-4f);
    EXPECT_NEAR(lo.y, -h.y, 1e-4f);
    EXPECT_NEAR(hi.z, h.z, 1e-4f);
}

TEST(Meshes, PoleStandsOnItsFootAndReachesItsHeight) {
    MeshData m = MakePole(0.1f, 2.0f, 0.05f, 24);
    ExpectOutwardAndUnit(m, "pole");
    float lo = 1e9f, hi = -1e9f;
    for (const Vec3& p : m.positions) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        ASSERT_LE(std::hypot(p.x, p.z), 0.1f + 1e-5f);
    }
    EXPECT_NEAR(lo, 0.0f, 1e-5f);
    EXPECT_NEAR(hi, 2.0f, 1e-5f);
}

// A coarser shape stands in for the finest only while no edge of it sinks more than the
// tolerance inside the true surface, measured on the shape it is drawn for: a wrong radius
// or chord count in the detail table shows here as a dent on the screen.
TEST(Meshes, CoarserShapesKeepTheirOutlineWithinTolerance) {
    struct Case {
        MeshId id;
        const char* what;
        float (*depthInside)(Vec3); // how far a point lies inside the true surface (units)
    };
    const Case cases[] = {
        {kMeshRing, "ring",
         [](Vec3 p) {
             return 0.16f - Distance(p, Normalize(Vec3{p.x, 0, p.z}) * 0.5f);
         }},
        {kMeshPole, "pole",
         [](Vec3 p) { return p.y > 1e-4f && p.y < 1 - 1e-4f ? 0.5f - std::hypot(p.x, p.z) : 0; }},
        {kMeshSphere, "sphere", [](Vec3 p) { return 0.5f - Length(p); }},
    };
    const float tolerancePx = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(BuiltinDetailCount(c.id), 1);
        size_t lastTriangles = SIZE_MAX;
        for (int detail = 0; detail < BuiltinDetailCount(c.id); ++detail) {
            MeshData m = BuiltinMeshDetail(c.id, detail);
            ExpectOutwardAndUnit(m, c.what);
            EXPECT_LT(m.indices.size(), lastTriangles) << "detail " << detail << " is no coarser";
            lastTriangles = m.indices.size();
        }
        EXPECT_EQ(BuiltinMeshDetail(c.id, 0).indices.size(), BuiltinMeshData(c.id).indices.size());
        EXPECT_EQ(BuiltinDetailFor(c.id, 5000, tolerancePx), 0)
            << "a shape filling the screen keeps every triangle";
        EXPECT_EQ(BuiltinDetailFor(c.id, 4, tolerancePx), BuiltinDetailCount(c.id) - 1);
        for (float pxPerUnit : {20.0f, 60.0f, 150.0f, 400.0f}) {
            const int detail = BuiltinDetailFor(c.id, pxPerUnit, tolerancePx);
            MeshData m = BuiltinMeshDetail(c.id, detail);
            // The deepest edge along the grid (a cell's diagonal cuts two chords at once).
            float deepest = 0;
            for (size_t i = 0; i < m.indices.size(); i += 6) {
                const Vec3 a = m.positions[m.indices[i]];
                for (size_t j : {i + 1, i + 2})
                    deepest = std::max(deepest, c.depthInside((a + m.positions[m.indices[j]]) * 0.5f));
            }
            // The finest shape is what it is: only the ones standing in for it are held to the tolerance.
            if (detail > 0) {
                EXPECT_LE(deepest * pxPerUnit, tolerancePx) << pxPerUnit << " px a unit, detail " << detail;
            }
            EXPECT_GE(BuiltinDetailFor(c.id, pxPerUnit * 0.25f, tolerancePx), detail) << "smaller, yet finer";
        }
    }
}
