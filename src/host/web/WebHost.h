// The browser host: the game on a WebGL 1 canvas that fills the page, driven by
// requestAnimationFrame, with touch and mouse input, localStorage preferences, the vibration
// API, the page's visibility as background and foreground, and Web Audio.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/app/AppDesc.h"
#include "host/web/TouchRouter.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/WallClock.h"
#include "platform/audio/WebAudioDevice.h"
#include "platform/gfx/DrawList.h"
#include "platform/gfx/GlRenderer.h"
#include "platform/render/SceneDrawer.h"

namespace ringlet::web {

class WebHost {
  public:
    // Longest real-time step of one frame: after a stall (a hidden tab, a slow phone) the game
    // goes on from where it was instead of jumping ahead.
    static constexpr double kMaxFrameSeconds = 0.1;
    // The most drawing-buffer pixels per CSS pixel (the page scales the canvas to its box).
    static constexpr double kMaxBufferPixelRatio = 2;
    // ... where the device draws slowly (a software renderer, or slow first frames).
    static constexpr double kLightBufferPixelRatio = 1.5;
    // The first frames timed to tell a slow device, and the median step that counts as slow.
    static constexpr int kTimedFrames = 60;
    static constexpr double kSlowFrameSeconds = 1.0 / 40;

    // Makes the WebGL context, the engine and its devices, installs the app and opens what it
    // starts with. False (after telling the page why) when the browser cannot run the game.
    bool Start(app::AppDesc app);
    // One requestAnimationFrame tick.
    void Tick();

    eng::Engine& engine() { return *engine_; }
    eng::PreferenceStore& prefs() { return *prefs_; }
    TouchRouter& input() { return input_; }

    // CSS pixels of the canvas (relative to its own corner) to framebuffer pixels, and back.
    eng::Vec2 ToFramebuffer(double cssX, double cssY) const;

    void OnVisibility(bool hidden);
    void OnFocus(bool focused);
    void OnPageHide(bool unloading);

  private:
    void FitCanvas();
    void WatchFirstFrames(double dt);
    void Draw(eng::Engine& e);

    std::unique_ptr<eng::PreferenceStore> prefs_;
    std::unique_ptr<eng::WebAudioDevice> audio_;
    std::unique_ptr<eng::HapticsDevice> haptics_;
    eng::SystemWallClock clock_;
    std::unique_ptr<eng::gfx::GlRenderer> renderer_;
    eng::render::SceneDrawer drawer_;
    eng::gfx::DrawList frame_;
    TouchRouter input_;
    app::AppDesc app_;
    std::unique_ptr<app::AppChores> chores_; // storage full or off: the player is told, saves are tried again
    // Last, so it goes first: objects that go with it may still log and use the store.
    std::unique_ptr<eng::Engine> engine_;

    int context_ = 0;
    int bufferWidth_ = 0, bufferHeight_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0, pixelRatio_ = 0;
    double cssScale_ = 1; // framebuffer pixels per CSS pixel
    double maxBufferRatio_ = kMaxBufferPixelRatio;
    bool antialias_ = true;
    // The first frames until they have been judged: how many were timed, how many came slowly.
    int timedSteps_ = 0, slowSteps_ = 0;
    bool stepsJudged_ = false;
    double lastTickMs_ = -1;
    bool firstFrameDrawn_ = false;
    bool quit_ = false;
};

} // namespace ringlet::web
