// Walks the engine's scene each frame and fills the renderer's frame description: the main
// camera, mesh renderers, contact shadows under bases, particle effects (simulated here on
// game time), 3D text and the screen UI of every canvas in sort order.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/gfx/DrawList.h"
#include "platform/gfx/ParticleSim.h"

namespace eng {
class Component;
}

namespace eng::render {

// Picture ids of the names the walk meets, kept by the address of the name's string: a name is
// looked up again only when the string at that address reads differently.
class PictureNames {
  public:
    gfx::PictureId Find(const std::string& name);
    void Clear() { byAddress_.clear(); }

  private:
    std::map<const std::string*, std::pair<std::string, gfx::PictureId>> byAddress_;
};

class SceneDrawer {
  public:
    // Fills `out` (cleared first) for a framebuffer of the engine's screen size.
    void Build(Engine& engine, gfx::DrawList& out);
    gfx::Background background; // the scene's gradient; themes set it

  private:
    struct EmitterState {
        int emitter = -1;
        ObjectId object = 0;
        bool wasActive = false;
        float lastPlayTime = 0;
        uint64_t seenFrame = 0;
    };
    // The state of the n-th emitter of this frame's walk: the one the last walk met n-th, or
    // found by its component.
    EmitterState& StateOf(const Component* emitter, size_t n);
    gfx::ParticleSim particles_;
    std::map<const Component*, EmitterState> emitters_;
    // The emitters in the order the last walk met them (the scene's list changes seldom), with
    // their states: the map keeps an entry where it is until that entry is erased.
    std::vector<std::pair<const Component*, EmitterState*>> emitterOrder_;
    uint64_t frame_ = 0;
    int sceneHandle_ = -1;
    PictureNames pictures_;
    std::vector<GameObject*> uiChain_; // the UI walk's objects below the nearest canvas, kept for its storage
};

} // namespace eng::render
