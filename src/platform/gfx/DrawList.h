// One frame as plain data: camera, light, background, meshes, shadows, particles, 3D text, UI.
//
// Sections:
//   Ids         mesh ids (built-in shapes and registered ones), picture ids
//   Scene       camera, light, background gradient
//   Meshes      one lit mesh draw: shape, model matrix, material
//   Effects     soft contact shadows, particles, 3D text, pictures in the world
//   Screen UI   images and text in screen pixels, drawn in list order
//
// Whoever walks the scene fills one of these per frame; the renderer only reads it, so the
// same frame can be drawn, dumped or counted without a scene graph.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/PaintedPicture.h"

namespace eng::gfx {

// ---- Ids -------------------------------------------------------------------------------

// Meshes are built once when the renderer starts. The built-in shapes have fixed ids; a host
// may register more (a ring of its own proportions, a base of its own size) and gets ids above.
using MeshId = uint16_t;
enum BuiltinMesh : MeshId {
    kMeshNone = 0,
    kMeshRing = 1,   // torus, major radius 0.5, minor radius 0.16, axis +Y, centred at the origin
    kMeshPole = 2,   // cylinder radius 0.5 from y = 0 to y = 1, flat top; scale it
    kMeshBase = 3,   // rounded box, 1 x 1 x 1 centred at the origin, edge radius 0.1
    kMeshBox = 4,    // plain box, 1 x 1 x 1 centred at the origin (blockers)
    kMeshSphere = 5, // radius 0.5
    kMeshQuad = 6,   // 1 x 1 in the XY plane facing +Z
    kBuiltinMeshCount = 7,
};

// Pictures live in one atlas drawn by code at start (see Pictures.h for the names).
using PictureId = uint16_t;
constexpr PictureId kNoPicture = 0;

// ---- Scene -----------------------------------------------------------------------------

struct Camera {
    Vec3 eye{0, 6, 11};
    Vec3 target{0, 1.2f, 0};
    Vec3 up{0, 1, 0};
    float fovYDeg = 40;
    float zNear = 0.1f, zFar = 100;
    // When set, view and proj are used as they are (eye is still used for specular light).
    bool useMatrices = false;
    Mat4 view, proj;
};

struct Light {
    Vec3 toLight{-0.35f, 0.85f, 0.45f}; // direction from the surface towards the light
    Color color{1, 0.98f, 0.94f};
    Color skyAmbient{0.55f, 0.58f, 0.68f};    // ambient from above
    Color groundAmbient{0.30f, 0.26f, 0.26f}; // ambient from below
};

struct Background {
    Color top{0.55f, 0.78f, 0.98f};
    Color bottom{0.98f, 0.85f, 0.92f};
    // When set, drawn over the gradient covering the screen (cut at two sides to keep its shape).
    PaintedPictureRef picture;
};

// ---- Meshes ----------------------------------------------------------------------------

enum class Look : uint8_t {
    Lit,   // Blinn-Phong with a fresnel rim and a soft reflection of the sky and the ground
    Unlit, // flat colour (markers, helpers)
    Satin, // a soft sheen without the mirror highlight (covers, frosted plastic)
    Metal, // a dark body that mirrors the studio in its own colour, a hard tinted highlight
};

struct Material {
    Color color{1, 1, 1, 1};
    float gloss = 0.6f;    // 0 matte .. 1 mirror-like highlight
    float emissive = 0.0f; // adds the colour on top of the lighting (a lifted ring's glow)
    Look look = Look::Lit;
};

struct MeshDraw {
    MeshId mesh = kMeshRing;
    Mat4 model;
    Material material;
};

// ---- Effects ---------------------------------------------------------------------------

// A dark soft ellipse lying flat at `centre` (its y is the floor height).
struct Shadow {
    Vec3 centre;
    float radiusX = 0.6f, radiusZ = 0.6f;
    float strength = 0.35f; // alpha at the middle
};

enum class ParticleKind : uint8_t { Sparkle, Confetti, Star, Fog };

// A camera-facing sprite; `rotation` turns it in the screen plane (radians).
struct Particle {
    Vec3 position;
    float size = 0.1f; // world units, full width
    Color color{1, 1, 1, 1};
    ParticleKind kind = ParticleKind::Sparkle;
    float rotation = 0;
};

// Text laid out in the local XY plane of `model`, centred at its origin, `height` world
// units tall (the cap height of a digit), reading along +X and facing +Z.
struct Text3D {
    std::string text;
    Mat4 model;
    float height = 0.3f;
    Color color{1, 1, 1, 1};
    bool bold = true;
    bool billboard = false; // when set only the model's translation counts: it faces the camera
};

// A picture standing in the world: camera-facing, `size` world units wide, centred at
// `position`, drawn with the depth test so what stands in front hides it.
struct Billboard {
    Vec3 position;
    float size = 0.2f;
    PictureId picture = kNoPicture;
    Color color{1, 1, 1, 1};
};

// ---- Screen UI -------------------------------------------------------------------------

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0; // pixels, top-left origin, y down
};

enum class Fill : uint8_t { None, Horizontal, Radial };
enum class Align : uint8_t { Left, Center, Right };

enum class UiKind : uint8_t { Image, Text };

struct UiItem {
    UiKind kind = UiKind::Image;
    ScreenRect rect;
    Color color{1, 1, 1, 1};
    // Image: a rounded rectangle when picture is kNoPicture, else the picture tinted by colour.
    PictureId picture = kNoPicture;
    PaintedPictureRef painted; // when set, drawn in place of `picture`
    float cornerRadius = 0;    // pixels
    Fill fill = Fill::None;
    float fillAmount = 1; // horizontal: from the left; radial: clockwise from the top
    // Text: laid out in rect, vertically centred.
    std::string text;
    float fontSize = 32; // pixels, the line height
    Align align = Align::Center;
    bool bold = true;
    bool shrinkToFit = false; // a line wider than rect is drawn smaller, to fit it
    // Both kinds: an outline (a border round a rectangle, a rim round text) and a drop shadow.
    Color outline{0, 0, 0, 0}; // alpha 0 = none
    float outlineWidth = 0;    // pixels
    Color shadow{0, 0, 0, 0};  // alpha 0 = none
    float shadowOffset = 0;    // pixels, straight down; a rectangle's shadow is also this soft
    float gloss = 0;           // rectangles: lighter top, darker lower lip (a pressable button), 0..1
};

// ---- The frame ---------------------------------------------------------------------------

struct DrawList {
    int width = 540, height = 960; // framebuffer pixels
    Camera camera;
    Light light;
    Background background;
    std::vector<MeshDraw> meshes;
    std::vector<Shadow> shadows;
    std::vector<Particle> particles;
    std::vector<Text3D> texts3d;
    std::vector<Billboard> billboards;
    std::vector<UiItem> ui; // drawn in this order, over the scene

    void Clear() {
        meshes.clear();
        shadows.clear();
        particles.clear();
        texts3d.clear();
        billboards.clear();
        ui.clear();
    }

    // Shorthands for building UI by hand.
    UiItem& AddRect(ScreenRect r, Color c, float radius = 0) {
        UiItem& it = ui.emplace_back();
        it.rect = r;
        it.color = c;
        it.cornerRadius = radius;
        return it;
    }
    UiItem& AddPicture(ScreenRect r, PictureId p, Color tint = {1, 1, 1, 1}) {
        UiItem& it = ui.emplace_back();
        it.rect = r;
        it.picture = p;
        it.color = tint;
        return it;
    }
    UiItem& AddText(ScreenRect r, std::string text, float size, Color c, Align a = Align::Center) {
        UiItem& it = ui.emplace_back();
        it.kind = UiKind::Text;
        it.rect = r;
        it.text = std::move(text);
        it.fontSize = size;
        it.color = c;
        it.align = a;
        return it;
    }
};

} // namespace eng::gfx
