// Draws a DrawList with OpenGL ES 2.0 (WebGL 1 in the browser): lit meshes, sprites, UI.
//
// A frame is a handful of draw calls whatever the board: the gradient, one call per mesh
// shape and group of up to kInstances copies (the copies' matrices and materials travel in
// a uniform array indexed by a per-vertex copy number, since WebGL 1 has no instancing
// without an extension), one call for every shadow, particle and 3D letter, one for the UI.
#include "platform/gfx/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/Log.h"
#include "platform/gfx/GlslText.h"
#include "platform/gfx/PaintedTextures.h"

namespace eng::gfx {

namespace {

// Turns one DrawList into GL calls in a fixed order: new pictures into the atlas, the background,
// meshes, world sprites, then the screen UI. Init has to succeed with a GL context current before
// Render is called; Render works out the camera's matrices once and hands them to each pass in a
// View. The passes gather vertices in vectors kept in Impl, which are emptied and reused from
// frame to frame. They also share GL state: the picture atlas rests on texture unit 0 and the font
// on unit 1, and a pass that changes a binding, blending or depth writes puts it back for the
// next.
constexpr int kInstances = 12;         // copies per mesh draw: 12 x 5 vec4 fit the 128 that GLES2 guarantees
// The mesh vertex shader repeats these sizes as plain numbers, u_inst[60] and `* 5`, and
// DrawMeshSlots fills the same layout by offset. All of them have to change together.
constexpr int kInstanceVec4s = 5;      // model rows x3, colour, material
// Four vertices a quad: 16383 * 4 = 65532, so the highest index is 65531 and fits 16 bits.
constexpr int kMaxQuads = 16383;       // 16-bit indices
constexpr float kEdgeFringePx = 0.75f; // how far past a mesh's outline its smoothing fringe reaches
// The round shapes whose outlines are smoothed: rings, poles and spheres a hundred buffer pixels
// or so across, whose long curved outlines show their steps. A fringe for every small ring of a
// large board, or one over a whole shelf, cost a third of the frame on a software rasteriser, for
// steps too short to see or straight edges that hardly step.
constexpr float kFringeFromPx = 100;

// Pasted in front of the fragment shaders by joining string literals. GLSL ES gives fragment
// floats no default precision, and highp is optional there, so mediump is the fallback.
#define RINGLET_PRECISION                                                                                    \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n"

// Each vertex finds its instance by copy number: copy 3 starts at u_inst[15]. The half added
// before int() guards against a copy number that arrives slightly low. Only three matrix rows
// travel, so the model matrix has to be affine. For normals, a column scaled by 2 has squared
// length 4: dividing by 4 and multiplying by the matrix leaves 1/2, the inverse scale. The 1e-8
// floor keeps a column scaled to zero from dividing by zero. BuildEdgeProgram compiles the same
// text with EDGE defined.
const char* kMeshVs = Glsl<R"(
attribute vec3 a_pos;
attribute vec3 a_nrm;
attribute float a_copy;
uniform mat4 u_viewProj;
uniform vec4 u_inst[60];
#ifdef EDGE
uniform vec3 u_edgeEye;
uniform vec2 u_edgeGrow; // how far the fringe reaches out, in buffer pixels; pixels per unit at depth 1
#endif
varying vec3 v_nrm;
varying vec3 v_world;
varying vec4 v_color;
varying vec3 v_mat;
void main() {
    int b = int(a_copy + 0.5) * 5;
    vec4 r0 = u_inst[b];
    vec4 r1 = u_inst[b + 1];
    vec4 r2 = u_inst[b + 2];
    vec4 p = vec4(a_pos, 1.0);
    vec3 w = vec3(dot(r0, p), dot(r1, p), dot(r2, p));
    // Inverse-transpose of a rotate-scale matrix: each column divided by its squared length.
    vec3 colLen2 = vec3(r0.x * r0.x + r1.x * r1.x + r2.x * r2.x,
                        r0.y * r0.y + r1.y * r1.y + r2.y * r2.y,
                        r0.z * r0.z + r1.z * r1.z + r2.z * r2.z);
    vec3 n = a_nrm / max(colLen2, vec3(1e-8));
    v_nrm = vec3(dot(r0.xyz, n), dot(r1.xyz, n), dot(r2.xyz, n));
#ifdef EDGE
    // The fringe is the surface grown by a pixel or so where it turns edge-on to the view, and set
    // back along the view: only where it stands out past the outline is it in front of what was
    // drawn. The parts facing the view stay where they are (grown there, a surface seen at a
    // slant would come out in front of itself), and so do those facing away (a flat cap's edge
    // would open into a dark seam).
    vec3 toEye = normalize(u_edgeEye - w);
    vec3 outward = normalize(v_nrm);
    float turn = 1.0 - abs(dot(outward, toEye));
    float unitsPerPx = (u_viewProj * vec4(w, 1.0)).w / u_edgeGrow.y;
    w += (outward * (turn * turn) - 6.0 * toEye) * (u_edgeGrow.x * unitsPerPx);
#endif
    v_world = w;
    v_color = u_inst[b + 3];
    v_mat = u_inst[b + 4].xyz;
    gl_Position = u_viewProj * vec4(w, 1.0);
}
)">;

// v_mat carries gloss, emissive and look. The look arrives as a float, so it is compared against
// halves, and the branches rely on the order of the Look enum: Lit 0, Unlit 1, Satin 2, Metal 3.
// Unlit returns before the lighting and the emissive term; gloss is read only by Lit. The colour's
// alpha is not read, so it cannot make a mesh see-through. With EDGE defined, Out gives
// premultiplied half cover in place of an opaque pixel.
const char* kMeshFs = Glsl<RINGLET_PRECISION R"(
uniform vec3 u_eye;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_sky;
uniform vec3 u_ground;
varying vec3 v_nrm;
varying vec3 v_world;
varying vec4 v_color;
varying vec3 v_mat;
#ifdef EDGE
// Half covering: between the outline and the fringe's own, a pixel gets half the surface, which
// splits each step of the outline in two.
vec4 Out(vec3 c, vec3 n, vec3 v) {
    return vec4(c * 0.5, 0.5);
}
#else
vec4 Out(vec3 c, vec3 n, vec3 v) {
    return vec4(c, 1.0);
}
#endif
void main() {
    vec3 n = normalize(v_nrm);
    vec3 v = normalize(u_eye - v_world);
    vec3 base = v_color.rgb;
    float look = v_mat.z;
    if (look > 0.5 && look < 1.5) {
        gl_FragColor = Out(base, n, v);
        return;
    }
    float ndl = max(dot(n, u_toLight), 0.0);
    float ndv = max(dot(n, v), 0.0);
    vec3 amb = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    vec3 h = normalize(u_toLight + v);
    float ndh = max(dot(n, h), 0.0);
    float fres = pow(1.0 - ndv, 3.0);
    vec3 r = reflect(-v, n);
    // A soft studio around the board: a bright sky, a horizon band, a darker floor.
    vec3 env = mix(u_ground * 0.8, u_sky * 1.3, smoothstep(-0.35, 0.55, r.y)) + vec3(0.18) * exp(-abs(r.y) * 6.0);
    vec3 c;
    if (look > 2.5) {
        // Metal: a body a little darker than paint, so each colour keeps its lightness; the
        // studio mirrored in the metal's own colour, with a bright band where the horizon's
        // lights pass and a dark floor below; a hard highlight tinted by the metal.
        float wrap = max((dot(n, u_toLight) + 0.3) / 1.3, 0.0);
        c = base * (amb * 0.55 + u_lightColor * wrap * 0.68);
        float band = exp(-abs(r.y - 0.12) * 9.0);
        vec3 mirror = mix(u_ground * 0.2, u_sky * 0.9, smoothstep(-0.3, 0.5, r.y)) + vec3(0.6) * band;
        c += base * mirror * 0.45 + mix(base, vec3(1.0), 0.3) * fres * 0.3;
        c += mix(base, vec3(1.0), 0.4) * u_lightColor * pow(ndh, 90.0) * 1.8 * step(0.0, ndl);
    } else if (look > 1.5) {
        // Satin: a broad sheen and a pale rim, no mirror highlight.
        c = base * (amb * 0.8 + u_lightColor * (0.2 + 0.7 * ndl));
        c += u_lightColor * pow(ndh, 14.0) * 0.22 * step(0.0, ndl);
        c += env * fres * 0.45;
    } else {
        float gloss = v_mat.x;
        float shin = mix(10.0, 120.0, gloss);
        float specular = pow(ndh, shin) * (0.25 + gloss * 1.1) * step(0.0, ndl);
        // Wrapped diffuse keeps the shaded side coloured rather than grey.
        float wrap = max((dot(n, u_toLight) + 0.3) / 1.3, 0.0);
        c = base * (amb * 0.7 + u_lightColor * wrap * 0.82);
        c += env * (fres * (0.15 + 0.35 * gloss) + 0.03 * gloss);
        c += u_lightColor * specular;
    }
    c += base * v_mat.y;
    gl_FragColor = Out(c, n, v);
}
)">;

// Sprites in the world: soft shadows, particles and 3D letters, one vertex layout for all.
const char* kSpriteVs = Glsl<R"(
attribute vec3 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_extra;
uniform mat4 u_viewProj;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_extra;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_extra = a_extra;
    gl_Position = u_viewProj * vec4(a_pos, 1.0);
}
)">;

// extra: x mode (0 soft ellipse, 1 picture, 2 text), y edge, z smoothing.
const char* kSpriteFs = Glsl<RINGLET_PRECISION R"(
uniform sampler2D u_pictures;
uniform sampler2D u_font;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_extra;
void main() {
    float mode = v_extra.x;
    if (mode < 0.5) {
        // A flat dark core under the stack fading out to the rim.
        float r = length(v_uv);
        gl_FragColor = v_color * (1.0 - smoothstep(0.3, 1.0, r));
    } else if (mode < 1.5) {
        gl_FragColor = texture2D(u_pictures, v_uv) * v_color;
    } else {
        float d = texture2D(u_font, v_uv).a;
        gl_FragColor = v_color * smoothstep(v_extra.y - v_extra.z, v_extra.y + v_extra.z, d);
    }
}
)">;

// Maps pixels with y down to clip space with y up: on a 540 x 960 screen, (270, 0) becomes (0, 1),
// the middle of the top edge. The depth is a constant 0, so what covers what depends on draw order
// alone.
const char* kUiVs = Glsl<R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_shape;
attribute vec4 a_extra;
uniform vec2 u_screen;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_shape;
varying vec4 v_extra;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_shape = a_shape;
    v_extra = a_extra;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)">;

// shape: xy pixel offset from the item's centre, zw half size. extra: x corner radius or
// text edge, y mode (0 rounded rectangle, 1 picture, 2 text), z radial fill amount, w edge
// softness in pixels (text: field smoothing). Rectangles keep their gloss in uv.x.
const char* kUiFs = Glsl<RINGLET_PRECISION R"(
uniform sampler2D u_pictures;
uniform sampler2D u_font;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_shape;
varying vec4 v_extra;
void main() {
    float mode = v_extra.y;
    vec2 local = v_shape.xy;
    vec4 c;
    if (mode < 0.5) {
        vec2 halfSize = v_shape.zw;
        float r = min(v_extra.x, min(halfSize.x, halfSize.y));
        vec2 q = abs(local) - halfSize + vec2(r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        float a = clamp(0.5 - d / max(v_extra.w, 1.0), 0.0, 1.0);
        float t = local.y / max(halfSize.y, 1.0);
        float g = v_uv.x;
        float shade = 1.0 + g * (0.16 - 0.22 * t) - g * 0.25 * smoothstep(halfSize.y - 7.0, halfSize.y - 5.0, local.y);
        c = vec4(v_color.rgb * shade, v_color.a) * a;
    } else if (mode < 1.5) {
        c = texture2D(u_pictures, v_uv) * v_color;
    } else {
        float d = texture2D(u_font, v_uv).a;
        c = v_color * smoothstep(v_extra.x - v_extra.w, v_extra.x + v_extra.w, d);
    }
    if (v_extra.z < 0.999) {
        float ang = atan(local.x, -local.y) / 6.2831853;
        if (ang < 0.0) ang += 1.0;
        c *= step(ang, v_extra.z);
    }
    gl_FragColor = c;
}
)">;

// Gives 0 when the source does not compile, after logging the driver's message cut to 1023
// characters; otherwise the caller owns the shader.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Logger::Error(std::string("Shader failed to compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A linked vertex and fragment pair. The id stays 0 until Build gets past compiling, which the
// renderer's destructor uses to tell whether there is a program to delete.
struct Program {
    GLuint id = 0;
    bool Build(const char* vs, const char* fs, std::initializer_list<const char*> attributes) {
        GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
        if (!v || !f) return false;
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        GLuint loc = 0;
        // An attribute's place in the list becomes its location, and the vertex layouts below use
        // those numbers directly. Reordering a list means reordering its glVertexAttribPointer
        // calls. The binding takes effect at linking, so it has to come before glLinkProgram.
        for (const char* a : attributes)
            glBindAttribLocation(id, loc++, a);
        glLinkProgram(id);
        // Deleting here only marks the shaders: GL keeps them while they are attached, and they go
        // when the program does.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            Logger::Error(std::string("Shader failed to link: ") + log);
            return false;
        }
        return true;
    }
    // A uniform the linker removed as unused gives -1, and glUniform calls ignore that location
    // without an error.
    GLint U(const char* name) const { return glGetUniformLocation(id, name); }
};

// One shape on the GPU, repeated `copies` times in both buffers. A vertex is seven floats:
// position, normal and copy number, 28 bytes in all, the stride DrawMeshSlots uses.
struct GpuMesh {
    GLuint vbo = 0, ibo = 0;
    int indicesPerCopy = 0;
    int copies = 0; // how many copies the buffers hold (<= kInstances)
};

// World sprite vertex.
struct SpriteVertex {
    // Sent to GL as raw bytes, 40 a vertex, with the offsets taken in DrawWorldSprites. The last
    // four floats arrive together as a_extra: mode, edge and smooth are its x, y and z, and pad
    // fills the fourth.
    float x, y, z, u, v;
    uint8_t r, g, b, a;
    float mode, edge, smooth, pad;
};
// Screen vertex.
struct UiVertex {
    // Sent as raw bytes with the offsets taken in BindUiLayout. The run lx to hh arrives as
    // a_shape and the run e0 to soft as a_extra, so the fields inside each run have to stay
    // together and in this order.
    float x, y, u, v;
    uint8_t r, g, b, a;
    float lx, ly, hw, hh;
    float e0, mode, fill, soft;
};

uint8_t Byte(float v) {
    // Clamped first, so an overbright colour stops at 255 and does not wrap round; then rounded:
    // 0.5 * 255 = 127.5 gives 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

struct Premul {
    uint8_t r, g, b, a;
};
// Multiplies the colour by its alpha, as the blend mode GL_ONE, GL_ONE_MINUS_SRC_ALPHA expects.
// (1, 0.5, 0) at alpha 0.5 becomes 128, 64, 0, 128.
Premul Pre(Color c) {
    return {Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), Byte(c.a)};
}

// The field as the shader samples it, 0 to 1: the outline is at 160 / 255, about 0.627. Values
// fall outwards by 160 / 4 = 40 steps a bake pixel, so a lower edge draws a fatter letter. Bold's
// 0.3 of a pixel is 12 steps, which puts its edge at 148, and the rim limit of 48 lies 2.8 bake
// pixels out.
constexpr float kTextEdge = FontAtlas::kOnEdge / 255.0f;
// The field's last texel of reach is kept coarsely (only a shadow's soft tail reads it).
constexpr float kTextRimLimit = (FontAtlas::kOnEdge / FontAtlas::kSpread + 8) / 255.0f;
// Display text is drawn heavier from the same field: its edge stands this much further out.
constexpr float kTextBold = 0.3f * FontAtlas::kOnEdge / FontAtlas::kSpread / 255.0f;

// How far (in buffer pixels) a chord may stand inside the true outline of a round shape.
constexpr float kOutlineTolerancePx = 0.5f;

// The largest length of the model's columns `from` .. `to`: the scale a shape's round outline
// is seen at (a pole's radius is its x and z, a stretched base's edge rounds on every axis).
float ColumnScale(const Mat4& model, int from, int to) {
    // Works with squared lengths and takes one root at the end. Both ends of the range count, so 0
    // to 2 covers all three axes.
    float most = 0;
    for (int c = from; c <= to; ++c)
        most = std::max(most, model.at(0, c) * model.at(0, c) + model.at(1, c) * model.at(1, c) +
                                  model.at(2, c) * model.at(2, c));
    return std::sqrt(most);
}

// The mesh's vertices and indices repeated for as many copies as one call draws.
GpuMesh UploadMesh(const MeshData& data) {
    const size_t nv = data.positions.size();
    GpuMesh g;
    // 16-bit indices limit the copies: a mesh of 10000 vertices gets 65535 / 10000 = 6, one of
    // 3000 gets the full 12. The mesh must have vertices, or this divides by zero; RegisterMesh
    // turns an empty one away, and the built-in details come here directly.
    g.copies = std::max(1, std::min(kInstances, static_cast<int>(65535 / nv)));
    g.indicesPerCopy = static_cast<int>(data.indices.size());
    std::vector<float> verts;
    verts.reserve(nv * 7 * static_cast<size_t>(g.copies));
    std::vector<uint16_t> idx;
    idx.reserve(data.indices.size() * static_cast<size_t>(g.copies));
    for (int c = 0; c < g.copies; ++c) {
        // Every copy has the same positions and normals; only the last float differs, and with it
        // the shader picks the copy's matrix and material.
        for (size_t i = 0; i < nv; ++i) {
            const Vec3 p = data.positions[i], n = data.normals[i];
            verts.insert(verts.end(), {p.x, p.y, p.z, n.x, n.y, n.z, static_cast<float>(c)});
        }
        // Shifts each copy's triangles to its own vertices. Copies lie one after another, so
        // drawing the first n of them is just a matter of a shorter index count.
        for (uint16_t i : data.indices)
            idx.push_back(static_cast<uint16_t>(i + c * static_cast<int>(nv)));
    }
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(),
                 GL_STATIC_DRAW);
    return g;
}

} // namespace

// Holds the GL names and the vectors reused by each frame. The pointers in byMesh and fringed lead
// into the DrawList being drawn, so they mean nothing once that list changes or goes away.
struct GlRenderer::Impl {
    Program mesh, sprite, ui;
    Program edge; // the meshes' fringes, where the framebuffer is not multisampled
    GLint edgeViewProj = -1, edgeInst = -1, edgeEye = -1, edgeGrow = -1, edgeEyeVs = -1, edgeToLight = -1,
          edgeLight = -1, edgeSky = -1, edgeGround = -1;
    GLint meshViewProj = -1, meshInst = -1, meshEye = -1, meshToLight = -1, meshLight = -1, meshSky = -1,
          meshGround = -1;
    GLint spriteViewProj = -1, spritePictures = -1, spriteFont = -1;
    GLint uiScreen = -1, uiPictures = -1, uiFont = -1;
    std::vector<GpuMesh> meshes; // index = MeshId
    // The round built-in shapes' coarser details, from coarserAt[id] on (detail 1 first); detail
    // 0 is the mesh itself.
    std::vector<GpuMesh> coarser;
    // Filled by Init: detail d of shape id, for d of 1 and up, is at coarser[coarserAt[id] + d -
    // 1].
    int coarserAt[kBuiltinMeshCount] = {};
    GLuint pictureTex = 0, fontTex = 0;
    GLuint quadIbo = 0, spriteVbo = 0, uiVbo = 0;
    std::vector<SpriteVertex> sprites;
    std::vector<UiVertex> uiVerts;
    std::vector<GlyphQuad> glyphs;
    std::vector<float> instanceData;
    std::vector<std::vector<const MeshDraw*>> byMesh;
    // The same slots holding only the draws whose outlines are smoothed.
    std::vector<std::vector<const MeshDraw*>> fringed;
    PaintedTextures painted;                     // pictures painted by code: backdrops, their previews
    std::array<bool, kMarkEnd> pictureInAtlas{}; // painted into the atlas texture already
};

// The programs, meshes and buffers wait for Init, so the renderer can be constructed before they
// can be made.
GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

// Needs the GL context still current, since it deletes GL names. The tests for zero let it run
// after an Init that stopped halfway. It is defined here because the unique_ptr can destroy Impl
// only where that type is complete.
GlRenderer::~GlRenderer() {
    Impl& m = *impl_;
    for (auto* list : {&m.meshes, &m.coarser})
        for (GpuMesh& g : *list) {
            if (g.vbo) glDeleteBuffers(1, &g.vbo);
            if (g.ibo) glDeleteBuffers(1, &g.ibo);
        }
    GLuint bufs[] = {m.quadIbo, m.spriteVbo, m.uiVbo};
    for (GLuint b : bufs)
        if (b) glDeleteBuffers(1, &b);
    if (m.pictureTex) glDeleteTextures(1, &m.pictureTex);
    if (m.fontTex) glDeleteTextures(1, &m.fontTex);
    for (GLuint p : {m.mesh.id, m.sprite.id, m.ui.id, m.edge.id})
        if (p) glDeleteProgram(p);
}

// Stops with false at the first thing the renderer cannot do without. The edge program comes last
// and does not count: without it, meshes are drawn with unsmoothed outlines.
bool GlRenderer::Init() {
    Impl& m = *impl_;
    if (!m.mesh.Build(kMeshVs, kMeshFs, {"a_pos", "a_nrm", "a_copy"}) ||
        !m.sprite.Build(kSpriteVs, kSpriteFs, {"a_pos", "a_uv", "a_color", "a_extra"}) ||
        !m.ui.Build(kUiVs, kUiFs, {"a_pos", "a_uv", "a_color", "a_shape", "a_extra"}))
        return false;
    m.meshViewProj = m.mesh.U("u_viewProj");
    m.meshInst = m.mesh.U("u_inst");
    m.meshEye = m.mesh.U("u_eye");
    m.meshToLight = m.mesh.U("u_toLight");
    m.meshLight = m.mesh.U("u_lightColor");
    m.meshSky = m.mesh.U("u_sky");
    m.meshGround = m.mesh.U("u_ground");
    m.spriteViewProj = m.sprite.U("u_viewProj");
    m.spritePictures = m.sprite.U("u_pictures");
    m.spriteFont = m.sprite.U("u_font");
    m.uiScreen = m.ui.U("u_screen");
    m.uiPictures = m.ui.U("u_pictures");
    m.uiFont = m.ui.U("u_font");

    // Resets the list to the empty slot of kMeshNone, so a host registers its own meshes after
    // Init: ones added earlier would be dropped here.
    m.meshes.assign(1, GpuMesh{});
    // The fixed ids hold only if the shapes are registered in order from 1. A refused shape
    // returns kMeshNone, so the same test catches that too.
    for (MeshId id = 1; id < kBuiltinMeshCount; ++id)
        if (RegisterMesh(BuiltinMeshData(id)) != id) return false;
    m.coarser.clear();
    // Packs the coarser details of all the shapes in one list. If shape 1 has three details and
    // shape 2 has two, shape 1 starts at 0 with two entries and shape 2 starts at 2. Detail 0 is
    // left out because it is already in meshes.
    for (MeshId id = 1; id < kBuiltinMeshCount; ++id) {
        m.coarserAt[id] = static_cast<int>(m.coarser.size());
        for (int detail = 1; detail < BuiltinDetailCount(id); ++detail)
            m.coarser.push_back(UploadMesh(BuiltinMeshDetail(id, detail)));
    }

    if (!font_.Build()) {
        Logger::Error("The embedded font could not be read");
        return false;
    }
    auto upload = [](GLuint& tex, GLenum format, int w, int h, const uint8_t* data) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        // Rows are packed with no padding. At GL's default alignment of 4, a one-byte-a-texel
        // image whose width is not a multiple of 4 would be read skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // ES 2.0 wants the internal format and the data format to be the same, hence one parameter
        // for both.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, format, GL_UNSIGNED_BYTE, data);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping stops filtering at one border from pulling in the opposite one, and ES 2.0
        // requires it for textures whose sides are not powers of two.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    // The atlas starts cleared (GL leaves a new texture's pixels undefined) and each picture is
    // painted into it the first time a frame shows it: the start paints none of them and no
    // copy of the whole atlas is kept.
    upload(m.pictureTex, GL_RGBA, PictureAtlas::kSize, PictureAtlas::kSize, nullptr);
    {
        // Cleared in strips so that the zero buffer stays small. The last strip fits only if kSize
        // is a multiple of 64; otherwise it would reach past the texture and GL would refuse it.
        constexpr int kRows = 64;
        const std::vector<uint8_t> clear(static_cast<size_t>(PictureAtlas::kSize) * kRows * 4, 0);
        for (int y = 0; y < PictureAtlas::kSize; y += kRows)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, PictureAtlas::kSize, kRows, GL_RGBA, GL_UNSIGNED_BYTE,
                            clear.data());
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    m.pictureInAtlas.fill(false);
    // A GL_ALPHA texture puts its byte in the alpha channel, which is why the shaders read the
    // font with `.a`. The upload leaves this texture bound, and the filter change after it depends
    // on that.
    upload(m.fontTex, GL_ALPHA, font_.width(), font_.height(), font_.pixels().data());
    // A distance field must not be averaged across glyphs: no mipmaps for the font.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

    std::vector<uint16_t> quadIdx(static_cast<size_t>(kMaxQuads) * 6);
    // Two triangles for each quad, sharing its first and third corners: quad 1 gets 4, 5, 6 and 4,
    // 6, 7. Corners therefore have to be written in order round the quad. The buffer never
    // changes, and both sprites and UI draw from it.
    for (int q = 0; q < kMaxQuads; ++q) {
        auto b = static_cast<uint16_t>(q * 4);
        uint16_t six[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                           b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
        std::copy(six, six + 6, quadIdx.begin() + q * 6);
    }
    glGenBuffers(1, &m.quadIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIdx.size() * 2), quadIdx.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.spriteVbo);
    glGenBuffers(1, &m.uiVbo);
    // Read from the framebuffer bound at this moment, and it has to come before BuildEdgeProgram,
    // which decides by it.
    glGetIntegerv(GL_SAMPLES, &samples_);
    BuildEdgeProgram();
    return true;
}

// Without multisampling the meshes' outlines are cut at whole pixels: a fringe drawn after them
// smooths the steps.
void GlRenderer::BuildEdgeProgram() {
    // Off until the program is ready, so each early return leaves plain outlines. A failed build
    // costs only the smoothing and Init still succeeds.
    Impl& m = *impl_;
    smoothEdges_ = false;
    if (samples_ > 1) return;
    // The define has to stand before the shader's first #ifdef, so it goes in front of the whole
    // text.
    const std::string vs = std::string("#define EDGE 1\n") + kMeshVs;
    const std::string fs = std::string("#define EDGE 1\n") + kMeshFs;
    if (!m.edge.Build(vs.c_str(), fs.c_str(), {"a_pos", "a_nrm", "a_copy"})) return;
    m.edgeViewProj = m.edge.U("u_viewProj");
    m.edgeInst = m.edge.U("u_inst");
    m.edgeEye = m.edge.U("u_eye");
    // The vertex stage has the eye under a name of its own. A uniform declared in both stages must
    // have the same precision in each to link, and the fragment stage may be at mediump.
    m.edgeEyeVs = m.edge.U("u_edgeEye");
    m.edgeGrow = m.edge.U("u_edgeGrow");
    m.edgeToLight = m.edge.U("u_toLight");
    m.edgeLight = m.edge.U("u_lightColor");
    m.edgeSky = m.edge.U("u_sky");
    m.edgeGround = m.edge.U("u_ground");
    smoothEdges_ = true;
}

// Uploads a mesh and returns its position in the list as its id; after Init the first one a host
// adds gets 7. The data is copied into GL buffers, so the caller may drop it afterwards. A refused
// mesh gives kMeshNone, which DrawMeshes skips.
MeshId GlRenderer::RegisterMesh(const MeshData& data) {
    Impl& m = *impl_;
    if (m.meshes.empty()) m.meshes.assign(1, GpuMesh{}); // id 0 stays empty
    const size_t nv = data.positions.size();
    // UploadMesh reads a normal for every position, so the two counts must agree. The upper limit
    // leaves room for at least one copy under 16-bit indices.
    if (nv == 0 || data.normals.size() != nv || data.indices.empty() || nv > 65535) {
        Logger::Error("A mesh was refused: no vertices, no triangles or more than 65535 vertices");
        return kMeshNone;
    }
    m.meshes.push_back(UploadMesh(data));
    return static_cast<MeshId>(m.meshes.size() - 1);
}

// Reads the bound framebuffer as RGBA bytes with the top row first. The call waits until the GPU
// has finished drawing, so it is slow to use on every frame.
std::vector<uint8_t> GlRenderer::ReadPixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    // GL returns the bottom row first, so rows are swapped in pairs from the outside in. With h =
    // 5 rows 0 and 4 change places, then 1 and 3, and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = px.data() + static_cast<size_t>(y) * row.size();
        uint8_t* b = px.data() + static_cast<size_t>(h - 1 - y) * row.size();
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }
    return px;
}

namespace {

// `ax` and `ay` are half the quad's width and height as world vectors, so their lengths set its
// size and their directions its slant. `v0` belongs to the top edge. The colour comes in with
// plain alpha and is premultiplied here.
void SpriteQuad(std::vector<SpriteVertex>& out, Vec3 c, Vec3 ax, Vec3 ay, float u0, float v0, float u1,
                float v1, Color col, float mode, float edge = 0, float smooth = 0) {
    Premul p = Pre(col);
    Vec3 corners[4] = {c - ax + ay, c + ax + ay, c + ax - ay, c - ax - ay}; // top-left, clockwise
    float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i)
        out.push_back({corners[i].x, corners[i].y, corners[i].z, us[i], vs[i], p.r, p.g, p.b, p.a, mode, edge,
                       smooth, 0});
}

// Rectangle quads: `r` is the shape, `pad` widens the drawn quad for soft edges.
void UiRect(std::vector<UiVertex>& out, ScreenRect r, float pad, Color col, float radius, float soft,
            float gloss, float fill) {
    Premul p = Pre(col);
    float hw = r.w * 0.5f, hh = r.h * 0.5f, cx = r.x + hw, cy = r.y + hh;
    // Only the drawn quad grows by the pad; the half size sent to the shader stays that of the
    // shape. A 100 x 40 rectangle with a pad of 1 is drawn 102 x 42 with half size 50 x 20, which
    // leaves the soft edge pixels to land on.
    float xs[2] = {-hw - pad, hw + pad}, ys[2] = {-hh - pad, hh + pad};
    const int order[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& o : order) {
        float lx = xs[o[0]], ly = ys[o[1]];
        out.push_back(
            {cx + lx, cy + ly, gloss, 0, p.r, p.g, p.b, p.a, lx, ly, hw, hh, radius, 0, fill, soft});
    }
}

// Pictures (mode 1) and letters (mode 2) share this. `edge` and `smooth` matter only to letters.
// The offsets from the centre are sent for both, since the shader measures a radial fill's angle
// from them.
void UiTextured(std::vector<UiVertex>& out, ScreenRect r, float u0, float v0, float u1, float v1, Color col,
                float mode, float edge, float smooth, float fill) {
    Premul p = Pre(col);
    float hw = r.w * 0.5f, hh = r.h * 0.5f, cx = r.x + hw, cy = r.y + hh;
    const float lxs[4] = {-hw, hw, hw, -hw}, lys[4] = {-hh, -hh, hh, hh};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i)
        out.push_back({cx + lxs[i], cy + lys[i], us[i], vs[i], p.r, p.g, p.b, p.a, lxs[i], lys[i], hw, hh,
                       edge, mode, fill, smooth});
}

// The UI vertex layout on the UI buffer: position, uv, colour, shape, extra.
void BindUiLayout(GLuint vbo) {
    // The buffer has to be bound first: glVertexAttribPointer records whichever one is bound at
    // the call. Locations 0 to 4 follow the attribute list given to the UI program in Init, and
    // GL_TRUE turns the colour bytes into 0..1.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei st = sizeof(UiVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, st,
                          reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(UiVertex, lx)));
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(UiVertex, e0)));
    for (GLuint i = 0; i < 5; ++i)
        glEnableVertexAttribArray(i);
}

// The sprite a particle of each kind shows.
PictureId ParticlePicture(ParticleKind kind) {
    // PaintNewPictures and DrawWorldSprites both ask here, so the picture painted into the atlas
    // is the one the particle then samples. Sparkle shares the final return with any value outside
    // the enum.
    switch (kind) {
    case ParticleKind::Confetti:
        return kPicConfetti;
    case ParticleKind::Star:
        return kPicStarSoft;
    case ParticleKind::Fog:
        return kPicFogPuff;
    case ParticleKind::Sparkle:
        break;
    }
    return kPicSparkle;
}

} // namespace

// The camera of one frame, worked out once in Render and only read by the passes.
struct GlRenderer::View {
    int width = 1, height = 1;
    Mat4 proj, viewProj;
    Vec3 camRight, camUp;
    float pxPerUnitAt1 = 1;
};

// Paints into the atlas the pictures this frame shows for the first time.
void GlRenderer::PaintNewPictures(const DrawList& f) {
    Impl& m = *impl_;
    bool painted = false;
    auto need = [&](PictureId id) {
        // Ids from kMarkEnd up would run past the end of the flags. The flag is set before
        // painting, so a picture that yields no pixels is not tried again on each frame.
        if (id == kNoPicture || id >= kMarkEnd || m.pictureInAtlas[id]) return;
        m.pictureInAtlas[id] = true;
        const PictureTile t = PictureAtlas::Paint(id, font_);
        if (t.rgba.empty()) return;
        // Binds the atlas when the first new picture turns up; on most later frames nothing is new
        // and no GL call is made.
        if (!painted) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m.pictureTex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, t.x, t.y, t.w, t.h, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
        painted = true;
    };
    for (const Billboard& b : f.billboards)
        need(b.picture);
    for (const Particle& p : f.particles)
        need(ParticlePicture(p.kind));
    // A text item's picture id is never drawn, so it is not painted either.
    for (const UiItem& it : f.ui)
        if (it.kind == UiKind::Image) need(it.picture);
    // Once for however many pictures were added, because each call rebuilds the whole chain.
    // Without it, pictures drawn small would sample levels from before they were painted.
    if (painted) glGenerateMipmap(GL_TEXTURE_2D);
}

// Draws into the framebuffer bound by the caller. New pictures have to be in the atlas before any
// pass samples it, and the passes then run from back to front: background, meshes, world sprites,
// UI.
void GlRenderer::Render(const DrawList& f) {
    Impl& m = *impl_;
    drawCalls_ = 0;
    PaintNewPictures(f);
    // A frame with no size counts as 1 x 1, which keeps the aspect ratio and the UI's scaling from
    // dividing by zero.
    const int W = std::max(1, f.width), H = std::max(1, f.height);
    glViewport(0, 0, W, H);
    glClearColor(f.background.bottom.r, f.background.bottom.g, f.background.bottom.b, 1);
    // glClear obeys the depth mask: with writes off, the last frame's depths would remain and hide
    // parts of this one.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Mat4 view, proj;
    if (f.camera.useMatrices) {
        view = f.camera.view;
        proj = f.camera.proj;
    } else {
        view = Mat4::LookAt(f.camera.eye, f.camera.target, f.camera.up);
        proj = Mat4::Perspective(f.camera.fovYDeg, static_cast<float>(W) / static_cast<float>(H),
                                 f.camera.zNear, f.camera.zFar);
    }
    View pass;
    pass.width = W;
    pass.height = H;
    pass.proj = proj;
    // Read from right to left: a point goes from world to view, then from view to clip space.
    pass.viewProj = proj * view;
    // Camera axes in the world, for sprites that face the camera.
    pass.camRight = {view.at(0, 0), view.at(0, 1), view.at(0, 2)};
    // The rows of a view matrix's rotation are the camera's axes in world space. This holds as
    // long as the matrix has no scale; a scaled one given through useMatrices would scale the
    // sprites as well.
    pass.camUp = {view.at(1, 0), view.at(1, 1), view.at(1, 2)};
    // Divide by depth to get pixels. With H = 960 and proj(1, 1) = 2 this is 960, so one unit
    // covers 96 pixels at depth 10.
    pass.pxPerUnitAt1 = static_cast<float>(H) * 0.5f * proj.at(1, 1); // screen pixels per unit at depth 1

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.pictureTex);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m.fontTex);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // everything is premultiplied

    // ---- background: the gradient, unless an opaque backdrop hides all of it ----
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    m.uiVerts.clear();
    m.painted.DropUnused();
    // Painting a new backdrop binds its texture on unit 0: the atlas goes back before the UI.
    glActiveTexture(GL_TEXTURE0);
    // A backdrop whose texture cannot be had leaves the gradient in place, and so does one with
    // see-through parts, which the gradient then shows behind.
    const bool covered = m.painted.Get(f.background.picture) && m.painted.Opaque(f.background.picture);
    glBindTexture(GL_TEXTURE_2D, m.pictureTex);
    if (!covered) {
        Premul t = Pre(f.background.top), b = Pre(f.background.bottom);
        float fw = static_cast<float>(W), fh = static_cast<float>(H);
        auto v = [&](float x, float y, Premul c) {
            // The half size of 8000 with an offset of 0 puts every pixel deep inside the rounded
            // rectangle: the distance is -8000, so coverage is a full 1 and the screen's border
            // gets no soft edge.
            m.uiVerts.push_back({x, y, 0, 0, c.r, c.g, c.b, c.a, 0, 0, 8000, 8000, 0, 0, 1, 1});
        };
        v(0, 0, t);
        v(fw, 0, t);
        v(fw, fh, b);
        v(0, fh, b);
        // The gradient has to be drawn now, while it is still behind the backdrop and the meshes.
        FlushUi(pass);
    }
    DrawBackdrop(f, pass);

    DrawMeshes(f, pass);
    DrawWorldSprites(f, pass);
    DrawScreenUi(f, pass);
    glDisable(GL_BLEND);
}

// A picture painted by code on its own texture, then back to the atlas.
void GlRenderer::DrawPainted(const View& v, const PaintedPictureRef& picture, ScreenRect r, float u0,
                             float v0, float u1, float v1, Color tint, float fill) {
    Impl& m = *impl_;
    // Quads gathered so far sample the atlas and belong underneath, so they go out before the
    // texture changes. The second flush draws this one quad while its own texture is bound. A
    // painted picture therefore splits the UI into more draw calls.
    FlushUi(v);
    glActiveTexture(GL_TEXTURE0); // the painting's upload binds here too; the font keeps unit 1
    const unsigned tex = m.painted.Get(picture);
    // With no texture the picture is left out, but the atlas still has to be bound again, since
    // asking for the picture may have changed unit 0.
    if (!tex) {
        glBindTexture(GL_TEXTURE_2D, m.pictureTex);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, tex);
    UiTextured(m.uiVerts, r, u0, v0, u1, v1, tint, 1, 0, 0, fill);
    FlushUi(v);
    glBindTexture(GL_TEXTURE_2D, m.pictureTex);
}

// The scene's painted backdrop over the gradient, covering the screen: the picture is cut at two
// sides so that it keeps its shape.
void GlRenderer::DrawBackdrop(const DrawList& f, const View& v) {
    if (!f.background.picture) return;
    const PaintedPicture& p = *f.background.picture;
    const float W = static_cast<float>(v.width), H = static_cast<float>(v.height);
    const float screenAspect = W / H;
    // A picture of height 0 counts as square and so avoids the division.
    const float aspect = p.height > 0 ? static_cast<float>(p.width) / static_cast<float>(p.height) : 1;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // A picture too wide for the screen loses its left and right. Square on 540 x 960: keep is
    // 0.5625, so u runs from 0.21875 to 0.78125 and the full height shows. In the other branch, a
    // picture of aspect 0.5 on a square screen keeps v from 0.25 to 0.75.
    if (aspect > screenAspect) {
        const float keep = screenAspect / aspect;
        u0 = (1 - keep) * 0.5f;
        u1 = 1 - u0;
    } else if (aspect < screenAspect) {
        const float keep = aspect / screenAspect;
        v0 = (1 - keep) * 0.5f;
        v1 = 1 - v0;
    }
    DrawPainted(v, f.background.picture, {0, 0, W, H}, u0, v0, u1, v1, {1, 1, 1, 1}, 1);
}

// Sends the UI vertices gathered so far, in as many calls as the 16-bit indices need.
void GlRenderer::FlushUi(const View& v) {
    Impl& m = *impl_;
    // Callers may flush whenever a binding is about to change; with nothing gathered it costs no
    // draw call.
    if (m.uiVerts.empty()) return;
    glUseProgram(m.ui.id);
    glUniform2f(m.uiScreen, static_cast<float>(v.width), static_cast<float>(v.height));
    glUniform1i(m.uiPictures, 0);
    glUniform1i(m.uiFont, 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.quadIbo);
    // Each part is uploaded to the start of the buffer, so the shared indices, which begin at 0,
    // fit every part. The step is a whole number of quads and never splits one.
    for (size_t at = 0; at < m.uiVerts.size(); at += static_cast<size_t>(kMaxQuads) * 4) {
        size_t n = std::min(m.uiVerts.size() - at, static_cast<size_t>(kMaxQuads) * 4);
        glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(UiVertex)), m.uiVerts.data() + at,
                     GL_STREAM_DRAW);
        BindUiLayout(m.uiVbo);
        // Four vertices give six indices: 8 vertices make 12.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
    // An array left enabled would still be read by later draws whose programs have fewer
    // attributes, against a buffer that may be too short for it.
    for (GLuint i = 0; i < 5; ++i)
        glDisableVertexAttribArray(i);
    // Without this the next flush would draw the same quads again. The memory is kept for reuse.
    m.uiVerts.clear();
}

// Lit meshes, grouped by shape: one call per shape and group of up to kInstances copies.
void GlRenderer::DrawMeshes(const DrawList& f, const View& v) {
    Impl& m = *impl_;
    const Mat4& viewProj = v.viewProj;
    // With no meshes the state stays as Render set it, blending on and depth test off; the sprites
    // turn on the depth test themselves.
    if (!f.meshes.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glUseProgram(m.mesh.id);
        glUniformMatrix4fv(m.meshViewProj, 1, GL_FALSE, viewProj.m);
        glUniform3f(m.meshEye, f.camera.eye.x, f.camera.eye.y, f.camera.eye.z);
        // Made unit length here because the shader uses it in dot products as it comes.
        Vec3 l = Normalize(f.light.toLight);
        glUniform3f(m.meshToLight, l.x, l.y, l.z);
        glUniform3f(m.meshLight, f.light.color.r, f.light.color.g, f.light.color.b);
        glUniform3f(m.meshSky, f.light.skyAmbient.r, f.light.skyAmbient.g, f.light.skyAmbient.b);
        glUniform3f(m.meshGround, f.light.groundAmbient.r, f.light.groundAmbient.g, f.light.groundAmbient.b);
        // Slots past the registered meshes hold the round shapes drawn at a coarser detail.
        const size_t registered = m.meshes.size();
        // Sized on every frame, since a host may have registered more meshes since the last one;
        // the coarser slots then move up with `registered`.
        m.byMesh.resize(registered + m.coarser.size());
        m.fringed.resize(m.byMesh.size());
        for (auto* slots : {&m.byMesh, &m.fringed})
            for (auto& list : *slots)
                list.clear();
        for (const MeshDraw& d : f.meshes) {
            // Ids that were never registered, and kMeshNone, are passed over without a message.
            if (d.mesh == 0 || d.mesh >= registered) continue;
            size_t slot = d.mesh;
            bool fringe = false;
            if (d.mesh < kBuiltinMeshCount && BuiltinDetailCount(d.mesh) > 1) {
                // The clip-space w of the model's origin: its depth in front of a perspective
                // camera, or 1 for an orthographic one.
                const float w = viewProj.at(3, 0) * d.model.at(0, 3) + viewProj.at(3, 1) * d.model.at(1, 3) +
                                viewProj.at(3, 2) * d.model.at(2, 3) + viewProj.at(3, 3);
                // A shape whose origin is at or behind the camera cannot be sized this way. It
                // keeps its finest mesh and gets no fringe.
                if (w > 1e-4f) {
                    // Rings and poles are round about their axis; a base and a sphere every way.
                    const bool aboutAxis = d.mesh == kMeshRing || d.mesh == kMeshPole;
                    const float scale = aboutAxis
                                            ? std::max(ColumnScale(d.model, 0, 0), ColumnScale(d.model, 2, 2))
                                            : ColumnScale(d.model, 0, 2);
                    // The shape's scale in screen pixels: scale 1 with 1000 pixels a unit at depth
                    // 1 is 100 pixels at w = 10, just enough for a fringe.
                    const float px = scale * v.pxPerUnitAt1 / w;
                    const int detail = BuiltinDetailFor(d.mesh, px, kOutlineTolerancePx);
                    fringe = smoothEdges_ && px >= kFringeFromPx && d.mesh != kMeshBase;
                    // Detail 0 stays in the mesh's own slot. With 7 registered meshes and a shape
                    // whose coarser details start at 2, detail 1 goes to slot 7 + 2 + 1 - 1 = 9.
                    if (detail > 0) slot = registered + static_cast<size_t>(m.coarserAt[d.mesh] + detail - 1);
                }
            }
            m.byMesh[slot].push_back(&d);
            // The same slot as the mesh itself, so the fringe grows from exactly the triangles
            // that were drawn.
            if (fringe) m.fringed[slot].push_back(&d);
        }
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        DrawMeshSlots(m.byMesh, registered, m.meshInst);
        if (smoothEdges_) {
            // The fringes go over the finished picture: what stands behind an outline is there
            // to be blended with, whatever order the meshes came in.
            glUseProgram(m.edge.id);
            glUniformMatrix4fv(m.edgeViewProj, 1, GL_FALSE, viewProj.m);
            glUniform3f(m.edgeEye, f.camera.eye.x, f.camera.eye.y, f.camera.eye.z);
            glUniform3f(m.edgeEyeVs, f.camera.eye.x, f.camera.eye.y, f.camera.eye.z);
            // The second value is the pixels a unit covers at depth 1; the shader divides depth by
            // it to turn the fringe's width in pixels into world units.
            glUniform2f(m.edgeGrow, kEdgeFringePx, v.pxPerUnitAt1);
            glUniform3f(m.edgeToLight, l.x, l.y, l.z);
            glUniform3f(m.edgeLight, f.light.color.r, f.light.color.g, f.light.color.b);
            glUniform3f(m.edgeSky, f.light.skyAmbient.r, f.light.skyAmbient.g, f.light.skyAmbient.b);
            glUniform3f(m.edgeGround, f.light.groundAmbient.r, f.light.groundAmbient.g,
                        f.light.groundAmbient.b);
            // Fringes are tested against the meshes' depths but leave none of their own, so a
            // half-covered pixel does not hide another fringe or a sprite drawn later.
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
            DrawMeshSlots(m.fringed, registered, m.edgeInst);
            glDepthMask(GL_TRUE);
        }
        for (GLuint i = 0; i < 3; ++i)
            glDisableVertexAttribArray(i);
        // The sprites and the UI rely on this state: blending for their soft edges, and no
        // culling, so that a quad shows whichever way it faces.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
    }
}

// The meshes gathered by shape (and detail), one call per group of up to kInstances copies, with
// the current program's instance array at `inst`.
void GlRenderer::DrawMeshSlots(const std::vector<std::vector<const MeshDraw*>>& slots, size_t registered,
                               int inst) {
    // Used for both the solid meshes and their fringes. The caller has the program, its other
    // uniforms and attributes 0 to 2 switched on already; `inst` has to be a location in that same
    // program.
    Impl& m = *impl_;
    for (size_t id = 1; id < slots.size(); ++id) {
        const auto& list = slots[id];
        if (list.empty()) continue;
        // The reverse of the slot numbering in DrawMeshes: slots below `registered` are mesh ids,
        // the rest index the coarser details.
        const GpuMesh& g = id < registered ? m.meshes[id] : m.coarser[id - registered];
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        // 28 bytes is the seven floats UploadMesh writes: position at 0, normal at 12, copy number
        // at 24.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 28, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 28, reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 28, reinterpret_cast<void*>(24));
        // As many draws a call as the buffers hold copies: 30 rings at 12 copies go out as 12, 12
        // and 6.
        for (size_t at = 0; at < list.size(); at += static_cast<size_t>(g.copies)) {
            size_t n = std::min(list.size() - at, static_cast<size_t>(g.copies));
            m.instanceData.assign(static_cast<size_t>(kInstances * kInstanceVec4s * 4), 0);
            for (size_t i = 0; i < n; ++i) {
                const MeshDraw& d = *list[at + i];
                // 20 floats a copy: three matrix rows, the colour, then gloss, emissive and look.
                // The last float stays 0 from the assign above.
                float* o = &m.instanceData[i * kInstanceVec4s * 4];
                // Written by rows because the shader takes the dot product of each row with the
                // point. The fourth row is dropped.
                for (int row = 0; row < 3; ++row)
                    for (int col = 0; col < 4; ++col)
                        o[row * 4 + col] = d.model.at(row, col);
                const Color& c = d.material.color;
                o[12] = c.r, o[13] = c.g, o[14] = c.b, o[15] = c.a;
                o[16] = d.material.gloss;
                o[17] = d.material.emissive;
                o[18] = static_cast<float>(d.material.look);
            }
            // Only the n copies in use are sent. The rest of the array may hold old values, but
            // the index count below stops before any vertex that reads them.
            glUniform4fv(inst, static_cast<GLsizei>(n * kInstanceVec4s), m.instanceData.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(static_cast<size_t>(g.indicesPerCopy) * n),
                           GL_UNSIGNED_SHORT, nullptr);
            ++drawCalls_;
        }
    }
}

// World sprites in one pass: shadows first, then 3D letters, pictures and particles.
void GlRenderer::DrawWorldSprites(const DrawList& f, const View& v) {
    Impl& m = *impl_;
    const Mat4& viewProj = v.viewProj;
    const Mat4& proj = v.proj;
    const Vec3 camRight = v.camRight, camUp = v.camUp;
    const float pxPerUnitAt1 = v.pxPerUnitAt1;
    m.sprites.clear();
    // All kinds of sprite share one vertex list, and its order is the order they blend in; nothing
    // is sorted by distance.
    for (const Shadow& s : f.shadows) {
        Color c{0.02f, 0.03f, 0.08f, s.strength};
        // Raised by 0.002 so that the shadow does not flicker against the floor it lies on. The uv
        // runs from -1 to 1, so its length is 1 on the ellipse's rim, where the shader fades to
        // nothing.
        SpriteQuad(m.sprites, s.centre + Vec3{0, 0.002f, 0}, {s.radiusX, 0, 0}, {0, 0, -s.radiusZ}, -1, -1, 1,
                   1, c, 0);
    }
    for (const Text3D& t : f.texts3d) {
        Vec3 origin = t.model.Translation();
        // Unit axes, so any scale in the model is dropped and `height` alone sets the letters'
        // size.
        Vec3 ax = t.billboard ? camRight : Normalize(t.model.TransformDirection({1, 0, 0}));
        Vec3 ay = t.billboard ? camUp : Normalize(t.model.TransformDirection({0, 1, 0}));
        // Letters are laid out in pixels of a line `size` tall whose capitals are `height`.
        const float size = 100;
        // If capitals are 70 pixels tall at size 100, a height of 0.35 gives 0.005 units a pixel.
        const float unitsPerPx = t.height / font_.CapHeight(size);
        // Perspective shrinks with distance; an orthographic camera (w row 0 0 0 1) does not.
        const bool ortho = proj.at(3, 3) == 1;
        // The floor of 0.05 keeps text at the eye itself from dividing by zero.
        float dist = ortho ? 1 : std::max(0.05f, Distance(origin, f.camera.eye));
        float screenPx = size * unitsPerPx * pxPerUnitAt1 / dist;
        // Spreads the edge over roughly a pixel on screen, whatever the distance. Small, far
        // letters need a wider band of the field; the upper bound keeps it from washing the whole
        // letter out.
        float smooth = std::clamp(0.7f * FontAtlas::FieldPerPixel(std::max(screenPx, 1.0f)), 0.004f, 0.25f);
        m.glyphs.clear();
        float w = font_.Measure(t.text, size, t.bold);
        // Starting half the width to the left, with the baseline half a capital below the middle,
        // puts the text's centre on the origin.
        font_.Layout(t.text, size, t.bold, -w * 0.5f, font_.CapHeight(size) * 0.5f, m.glyphs);
        for (const GlyphQuad& q : m.glyphs) {
            // The layout's y points down and the world's up, hence the minus.
            float cx = (q.x0 + q.x1) * 0.5f * unitsPerPx, cy = -(q.y0 + q.y1) * 0.5f * unitsPerPx;
            float hw = (q.x1 - q.x0) * 0.5f * unitsPerPx, hh = (q.y1 - q.y0) * 0.5f * unitsPerPx;
            Vec3 c = origin + ax * cx + ay * cy;
            SpriteQuad(m.sprites, c, ax * hw, ay * hh, q.u0, q.v0, q.u1, q.v1, t.color, 2,
                       kTextEdge - (t.bold ? kTextBold : 0), smooth);
        }
    }
    for (const Billboard& b : f.billboards) {
        if (b.picture == kNoPicture) continue;
        PictureRegion r = pictures_.Region(b.picture);
        const float h = b.size * 0.5f;
        // The size sets the height, and the region's aspect stretches the width to match.
        SpriteQuad(m.sprites, b.position, camRight * (h * r.aspect), camUp * h, r.u0, r.v0, r.u1, r.v1,
                   b.color, 1);
    }
    for (const Particle& p : f.particles) {
        PictureRegion r = pictures_.Region(ParticlePicture(p.kind));
        float h = p.size * 0.5f, cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        // Turns both axes together, so the sprite stays square: at a quarter turn, right becomes
        // up and up becomes left.
        Vec3 ax = (camRight * cs + camUp * sn) * h, ay = (camUp * cs - camRight * sn) * h;
        SpriteQuad(m.sprites, p.position, ax, ay, r.u0, r.v0, r.u1, r.v1, p.color, 1);
    }
    if (!m.sprites.empty()) {
        // Meshes in front hide sprites, but sprites write no depth, so their transparent corners
        // cannot cut holes in one another.
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glUseProgram(m.sprite.id);
        glUniformMatrix4fv(m.spriteViewProj, 1, GL_FALSE, viewProj.m);
        glUniform1i(m.spritePictures, 0);
        glUniform1i(m.spriteFont, 1);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.quadIbo);
        for (GLuint i = 0; i < 4; ++i)
            glEnableVertexAttribArray(i);
        for (size_t at = 0; at < m.sprites.size(); at += static_cast<size_t>(kMaxQuads) * 4) {
            size_t n = std::min(m.sprites.size() - at, static_cast<size_t>(kMaxQuads) * 4);
            glBindBuffer(GL_ARRAY_BUFFER, m.spriteVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(SpriteVertex)),
                         m.sprites.data() + at, GL_STREAM_DRAW);
            const GLsizei st = sizeof(SpriteVertex);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st,
                                  reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, st,
                                  reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, st,
                                  reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, st,
                                  reinterpret_cast<void*>(offsetof(SpriteVertex, mode)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
            ++drawCalls_;
        }
        for (GLuint i = 0; i < 4; ++i)
            glDisableVertexAttribArray(i);
        // Writes go back on for whatever draws next.
        glDepthMask(GL_TRUE);
    }
}

// The screen UI, in list order, over everything.
void GlRenderer::DrawScreenUi(const DrawList& f, const View& v) {
    Impl& m = *impl_;
    glDisable(GL_DEPTH_TEST);
    m.uiVerts.clear();
    for (const UiItem& it : f.ui) {
        if (it.kind == UiKind::Image) {
            ScreenRect r = it.rect;
            float fill = 1;
            PictureRegion reg = pictures_.Region(it.picture);
            // A bar at 0.25 of a 200 pixel width is drawn 50 wide, and u is cut by the same share,
            // so the picture is uncovered from the left and not squeezed.
            if (it.fill == Fill::Horizontal) {
                float a = std::clamp(it.fillAmount, 0.0f, 1.0f);
                r.w *= a;
                reg.u1 = reg.u0 + (reg.u1 - reg.u0) * a;
            } else if (it.fill == Fill::Radial) {
                // The shader measures each pixel's angle clockwise from the top as 0..1 and keeps
                // those up to this amount: 0.25 shows the upper right quarter.
                fill = std::clamp(it.fillAmount, 0.0f, 1.0f);
            }
            if (r.w <= 0 || r.h <= 0) continue;
            // Added before the item so that it lies below it. An offset of 4 gives a softness of 6
            // and corners of at least 3. Pictures get the same rounded-rectangle shadow, whatever
            // their outline.
            if (it.shadow.a > 0 && it.shadowOffset > 0) {
                ScreenRect s = r;
                s.y += it.shadowOffset;
                float soft = it.shadowOffset * 1.5f;
                UiRect(m.uiVerts, s, soft, it.shadow, std::max(it.cornerRadius, soft * 0.5f), soft, 0, fill);
            }
            if (it.picture == kNoPicture && !it.painted) {
                if (it.outline.a > 0 && it.outlineWidth > 0) {
                    // The border is a larger rectangle underneath, not a ring, so it shows through
                    // an item whose colour is see-through. Its radius grows by the same width to
                    // keep the corners parallel.
                    float ow = it.outlineWidth;
                    ScreenRect o{r.x - ow, r.y - ow, r.w + 2 * ow, r.h + 2 * ow};
                    UiRect(m.uiVerts, o, 1, it.outline, it.cornerRadius + ow, 1, 0, fill);
                }
                UiRect(m.uiVerts, r, 1, it.color, it.cornerRadius, 1, it.gloss, fill);
            } else if (it.painted) {
                // Drawn at once on its own texture. The vertices of earlier items, this one's
                // shadow among them, are flushed first, which keeps the list order.
                DrawPainted(v, it.painted, r, 0, 0,
                            it.fill == Fill::Horizontal ? std::clamp(it.fillAmount, 0.0f, 1.0f) : 1, 1,
                            it.color, fill);
            } else {
                UiTextured(m.uiVerts, r, reg.u0, reg.v0, reg.u1, reg.v1, it.color, 1, 0, 0, fill);
            }
        } else if (!it.text.empty()) {
            float size = it.fontSize;
            float w = font_.Measure(it.text, size, it.bold);
            // Widths grow in step with the size, so one division is enough: 300 pixels of text at
            // size 30 in a 200 pixel rectangle becomes size 20.
            if (it.shrinkToFit && w > it.rect.w && w > 0) {
                size *= it.rect.w / w;
                w = it.rect.w;
            }
            float x = it.rect.x;
            if (it.align == Align::Center)
                x = it.rect.x + (it.rect.w - w) * 0.5f;
            else if (it.align == Align::Right)
                x = it.rect.x + it.rect.w - w;
            // Centres the capitals, not the line box: in a rectangle at y 100 and 40 tall,
            // capitals 20 tall stand on 130.
            float baseline = it.rect.y + it.rect.h * 0.5f + font_.CapHeight(size) * 0.5f;
            const float fpp = FontAtlas::FieldPerPixel(size);
            // 0.7 of a pixel in field units, capped so that tiny text keeps some contrast.
            const float smooth = std::min(0.7f * fpp, 0.25f);
            m.glyphs.clear();
            font_.Layout(it.text, size, it.bold, x, baseline, m.glyphs);
            // Draws the same laid-out letters again with another offset, colour and edge, so
            // shadow, rim and letter line up exactly.
            auto emit = [&](float dy, Color c, float edge, float sm) {
                for (const GlyphQuad& q : m.glyphs)
                    UiTextured(m.uiVerts, {q.x0, q.y0 + dy, q.x1 - q.x0, q.y1 - q.y0}, q.u0, q.v0, q.u1, q.v1,
                               c, 2, edge, sm, 1);
            };
            // A rim shrinks with its text, and stays where the field is finely kept.
            const float ow = it.outline.a > 0 && it.fontSize > 0 ? it.outlineWidth * size / it.fontSize : 0;
            const float edge = kTextEdge - (it.bold ? kTextBold : 0);
            // A rim is the letter drawn with a lower edge. Bold at size 28 has its edge at 0.580
            // and a pixel is worth 0.157, so a 2 pixel rim sits at 0.267; 4 pixels would fall
            // below 0 and stops at the limit, 0.188.
            const float rimEdge = std::max(kTextRimLimit, edge - ow * fpp);
            // Shadow, rim, then letter: each covers the middle of the one before, leaving only its
            // outer part in view.
            if (it.shadow.a > 0 && it.shadowOffset > 0) emit(it.shadowOffset, it.shadow, rimEdge, smooth * 2);
            if (ow > 0) emit(0, it.outline, rimEdge, smooth);
            emit(0, it.color, edge, smooth);
        }
    }
    // Sends what is left after the last painted picture; without it those items would not appear.
    FlushUi(v);
}

} // namespace eng::gfx
