// Mesh shapes built on the CPU once: ring (torus), pole, rounded base, box, sphere, quad.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/gfx/DrawList.h"

namespace eng::gfx {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;     // unit length, one per position
    std::vector<uint16_t> indices; // triangles, counter-clockwise seen from outside
};

// Torus around +Y. `segments` around the ring, `sides` around the tube.
MeshData MakeTorus(float majorRadius, float minorRadius, int segments, int sides);
// Cylinder along +Y from 0 to height, with a rounded top cap of `capRadius` (0 = flat top).
MeshData MakePole(float radius, float height, float capRadius, int segments);
// Box centred at the origin with bevelled edges of `radius`.
MeshData MakeRoundedBox(Vec3 halfExtents, float radius, int edgeSegments);
MeshData MakeBox(Vec3 halfExtents);
MeshData MakeSphere(float radius, int stacks, int slices);
MeshData MakeQuad(float w, float h);

// Where a mark on the built-in ring (scaled by `ringScale`, centred at `centre`) stands: on the
// front of the tube as seen from `eye`, a little towards the viewer.
Vec3 TorusFront(Vec3 centre, float ringScale, Vec3 eye);

// The shapes behind the built-in mesh ids (kMeshRing .. kMeshQuad).
MeshData BuiltinMeshData(MeshId id);

// The round built-in shapes (ring, pole, base, sphere) also come coarser: detail 0 is the shape
// itself, each further one has fewer triangles. A shape a few dozen pixels wide looks the same
// with a fraction of them, and a software rasteriser pays for every one.
int BuiltinDetailCount(MeshId id);
MeshData BuiltinMeshDetail(MeshId id, int detail);
// The coarsest detail whose outline stands within `tolerancePx` of the true one when one unit of
// the shape (at its largest scale) is `pxPerUnit` buffer pixels on the screen.
int BuiltinDetailFor(MeshId id, float pxPerUnit, float tolerancePx);

} // namespace eng::gfx
