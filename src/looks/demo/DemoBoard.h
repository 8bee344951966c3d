// A hand-built level board, HUD and panels for looking at the renderer (no scene graph).
#pragma once
#include <string>
#include <vector>

#include "platform/gfx/DrawList.h"
#include "platform/gfx/ParticleSim.h"

namespace eng::gfx {
class GlRenderer;

namespace demo {

enum class Screen { Board, Pause, Win, Celebration, Palette };

struct Options {
    Screen screen = Screen::Board;
    int poles = 6;     // 6: one row; 14: the largest board, two rows of seven
    bool marks = true; // colour symbols on the rings
    float time = 1.0f; // seconds of effects simulated before the picture
};

class DemoBoard {
  public:
    // Registers the demo's own meshes (the base slab of each row) with the renderer.
    void Setup(GlRenderer& renderer, const Options& options);
    void Advance(float dt) { sim_.Advance(dt); }
    void Fill(DrawList& out) const;

    // Screen points whose colour is known from the frame: the background's top and the
    // front of each pole's top ring (ring colour index, or -1 for the background).
    struct Probe {
        float x, y;
        int colour;
        Color expected;
    };
    std::vector<Probe> Probes(const DrawList& frame) const;

  private:
    void FillBoard(DrawList& out) const;
    void FillHud(DrawList& out) const;
    void FillPause(DrawList& out) const;
    void FillWin(DrawList& out) const;
    void FillCelebration(DrawList& out) const;
    void FillPalette(DrawList& out) const;

    Options options_;
    MeshId baseMesh_ = 0, poleMesh_ = 0;
    ParticleSim sim_;
};

} // namespace demo
} // namespace eng::gfx
