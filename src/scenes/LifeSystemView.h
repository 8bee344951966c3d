// The LifeSystem's scene object with its screen UI: the lives-and-gems display, the two offer
// panels and the message box, laid out on a portrait 1080x1920 canvas.
#pragma once
#include "meta/LifeSystem.h"

namespace lifesystem_view {
// The clips the LifeSystem plays, found by name among the engine's clips (a missing one plays
// nothing). The names are those of the game's synthesised sounds, which the level scene plays too.
inline constexpr const char* kClickClip = "clickSound";
inline constexpr const char* kLifeClip = "lifeSound";
// The UI draws over the scene's own canvases.
inline constexpr int kCanvasSortOrder = 10;
// The message box's top edge under the safe area's, in the canvas's reference units: below the
// level's top controls (which end at 302) and the lives-and-gems display (at 180).
inline constexpr float kMessageFromTop = 330;
} // namespace lifesystem_view

// Creates the "LifeSystem" root object (canvas, audio source, display, panels, message box) with
// its LifeSystem and the screen buttons bound to its operations. Call it while building a scene.
// A copy built while a kept instance exists removes itself, UI and all, before it starts.
LifeSystem* BuildLifeSystem(eng::Engine& engine);
