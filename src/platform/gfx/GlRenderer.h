// Draws a DrawList with OpenGL ES 2.0 (WebGL 1 in the browser): lit meshes, sprites, UI.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/DrawList.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Meshes.h"
#include "platform/gfx/Pictures.h"

namespace eng::gfx {

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current GLES2 context. Compiles the shaders, builds the built-in meshes, bakes
    // the font and paints the pictures. False (with an error line) when a shader fails.
    bool Init();
    // A mesh of the host's own (built once); its id is above the built-in ones. 0 on failure.
    MeshId RegisterMesh(const MeshData& mesh);

    void Render(const DrawList& frame);

    int DrawCallsLastFrame() const { return drawCalls_; }
    // Multisampling of the current framebuffer (0 or 1 = none).
    int Samples() const { return samples_; }
    // Whether the meshes' outlines get a smoothing fringe (a framebuffer without multisampling).
    bool SmoothsEdges() const { return smoothEdges_; }
    const FontAtlas& font() const { return font_; }
    const PictureAtlas& pictures() const { return pictures_; }

    // The framebuffer as RGBA rows, top row first (read before the buffers are swapped).
    static std::vector<uint8_t> ReadPixels(int width, int height);

  private:
    struct Impl;
    struct View; // the frame's size and camera, as the passes need them
    void FlushUi(const View& v);
    void DrawPainted(const View& v, const PaintedPictureRef& picture, ScreenRect r, float u0, float v0,
                     float u1, float v1, Color tint, float fill);
    void DrawBackdrop(const DrawList& f, const View& v);
    void DrawMeshes(const DrawList& f, const View& v);
    void DrawMeshSlots(const std::vector<std::vector<const MeshDraw*>>& slots, size_t registered, int inst);
    void BuildEdgeProgram();
    void DrawWorldSprites(const DrawList& f, const View& v);
    void DrawScreenUi(const DrawList& f, const View& v);
    std::unique_ptr<Impl> impl_;
    FontAtlas font_;
    PictureAtlas pictures_;
    int drawCalls_ = 0;
    int samples_ = 0;
    bool smoothEdges_ = false;
};

} // namespace eng::gfx
