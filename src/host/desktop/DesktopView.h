// What the window shows: the engine's scene as a frame description, drawn with OpenGL ES 2.0,
// and that frame written as a PNG.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/app/AppDesc.h"
#include "platform/Engine.h"
#include "platform/gfx/DrawList.h"
#include "platform/gfx/GlRenderer.h"
#include "platform/render/SceneDrawer.h"

namespace ringlet::desktop {

class DesktopView {
  public:
    // Needs the window's context current. The app's pictures go into the renderer's atlas as it
    // starts (without an app: the game's). False, with the reason, when the renderer cannot start.
    bool Init(const app::AppDesc& app, std::string& error);
    bool Init(std::string& error) { return Init(app::RingletApp(), error); }

    // Builds the frame of the engine's scene and draws it into the back buffer.
    void Draw(eng::Engine& engine);
    // Draws the last frame again (after a swap the back buffer holds nothing we know).
    void Redraw();

    const eng::gfx::DrawList& lastFrame() const { return frame_; }
    int drawCalls() const { return renderer_.DrawCallsLastFrame(); }
    eng::gfx::GlRenderer& renderer() { return renderer_; }
    eng::render::SceneDrawer& drawer() { return drawer_; }

    // The back buffer as RGBA rows, top row first, alpha made opaque. Read before the swap.
    std::vector<std::uint8_t> Pixels() const;
    // Writes the back buffer as a PNG; false, with the reason, when the file cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;

  private:
    eng::gfx::GlRenderer renderer_;
    eng::render::SceneDrawer drawer_;
    eng::gfx::DrawList frame_;
};

} // namespace ringlet::desktop
