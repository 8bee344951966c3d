// The renderer's demo: a hand-filled board, HUD and panels in a 540x960 window; can save a PNG.
//
//   gfx_demo [--screen board|pause|win|celebration|palette] [--poles 6|14] [--no-marks]
//            [--time seconds] [--screenshot out.png] [--atlas pictures.png]
//            [--check]   (probes known pixels; exits 1 when one shows the wrong colour)
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#else
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#endif

#include "looks/GamePictures.h"
#include "looks/RingPalette.h"
#include "looks/demo/DemoBoard.h"
#include "platform/Log.h"
#include "platform/gfx/GlRenderer.h"

using namespace eng;
using namespace eng::gfx;
using namespace looks;

namespace {

// All that one run keeps between frames. main fills it in, Frame uses it through g_app, and the
// count of failures ends up as the exit code.
struct App {
    GLFWwindow* window = nullptr;
    GlRenderer renderer;
    demo::DemoBoard board;
    DrawList frame;
    std::string screenshot, screenName = "board";
    bool check = false;
    int failures = 0;
    int frames = 0;
};

// Frame takes no arguments because the browser's loop accepts only a plain function, so it finds
// its state here. Must be set before the first Frame call.
App* g_app = nullptr;

// Draws one frame and returns false when the loop should end: after a check or screenshot, or once
// the window is asked to close.
bool Frame() {
    App& a = *g_app;
    // Read again for each frame, as the window can be resized and its framebuffer may be larger
    // than its size in screen units.
    glfwGetFramebufferSize(a.window, &a.frame.width, &a.frame.height);
    // A fixed step, so the effects do not depend on how fast frames come.
    a.board.Advance(1 / 60.0f);
    a.board.Fill(a.frame);
    a.renderer.Render(a.frame);
    ++a.frames;
    if (a.frames == 1)
        std::printf("%s: draw calls: %d (meshes %zu, particles %zu, ui items %zu), samples %d\n",
                    a.screenName.c_str(), a.renderer.DrawCallsLastFrame(), a.frame.meshes.size(),
                    a.frame.particles.size(), a.frame.ui.size(), a.renderer.Samples());
    // Pixels are read before the buffers are swapped, because the back buffer's contents are
    // undefined afterwards.
    if (a.check) {
        // Each probe must show its own colour: the ring nearest in the palette, the background near its
        // gradient.
        auto px = GlRenderer::ReadPixels(a.frame.width, a.frame.height);
        for (const auto& p : a.board.Probes(a.frame)) {
            int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            // Points outside the frame are skipped and count neither as right nor wrong.
            if (x < 0 || y < 0 || x >= a.frame.width || y >= a.frame.height) continue;
            // Four bytes per pixel, rows from the top: x 270, y 3 at width 540 starts at byte
            // 7560.
            const uint8_t* c = &px[static_cast<size_t>((y * a.frame.width + x) * 4)];
            Color seen{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
            int nearest = -1;
            float best = 1e9f;
            for (int i = 0; i < kRingColourCount; ++i) {
                float dist = PerceptualDistance(seen, RingPalette[static_cast<size_t>(i)].color);
                if (dist < best) best = dist, nearest = i;
            }
            // Lighting changes a ring's exact shade, so a ring passes when its own palette colour
            // is the nearest one. The background has no palette entry and must lie within a
            // distance of 6.
            bool ok = p.colour < 0 ? PerceptualDistance(seen, p.expected) < 6 : nearest == p.colour;
            std::printf("probe %4d %4d  %-10s seen %3d %3d %3d  %s\n", x, y,
                        p.colour < 0 ? "background"
                                     : std::string(RingPalette[static_cast<size_t>(p.colour)].name).c_str(),
                        c[0], c[1], c[2], ok ? "ok" : "WRONG");
            a.failures += !ok;
        }
    }
#ifndef __EMSCRIPTEN__
    // Both modes stop after a single frame; a check without a screenshot name saves nothing.
    if (!a.screenshot.empty() || a.check) {
        if (a.screenshot.empty()) return false;
        auto px = GlRenderer::ReadPixels(a.frame.width, a.frame.height);
        // Makes the picture opaque, whatever alpha drawing left in the framebuffer.
        for (size_t i = 3; i < px.size(); i += 4)
            px[i] = 255;
        bool ok = stbi_write_png(a.screenshot.c_str(), a.frame.width, a.frame.height, 4, px.data(),
                                 a.frame.width * 4);
        std::printf("%s %s\n", ok ? "wrote" : "could not write", a.screenshot.c_str());
        return false;
    }
#endif
    glfwSwapBuffers(a.window);
    glfwPollEvents();
    return !glfwWindowShouldClose(a.window);
}

} // namespace

int main(int argc, char** argv) {
    demo::Options opt;
    std::string shot, atlas;
    bool app_check = false;
    std::string app_screen = "board";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument and moves i past it. If there is none it gives an empty
        // string, which the number options read as 0.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--screenshot")
            shot = next();
        else if (arg == "--atlas")
            atlas = next();
        else if (arg == "--check")
            app_check = true;
        else if (arg == "--poles")
            opt.poles = std::atoi(next().c_str()) > 7 ? 14 : 6;
        else if (arg == "--no-marks")
            opt.marks = false;
        else if (arg == "--time")
            opt.time = static_cast<float>(std::atof(next().c_str()));
        else if (arg == "--screen") {
            std::string s = next();
            app_screen = s;
            // Any other name falls back to the board, though the printed name stays as typed.
            opt.screen = s == "pause"         ? demo::Screen::Pause
                         : s == "win"         ? demo::Screen::Win
                         : s == "celebration" ? demo::Screen::Celebration
                         : s == "palette"     ? demo::Screen::Palette
                                              : demo::Screen::Board;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (!glfwInit()) {
        std::fprintf(stderr, "GLFW could not start\n");
        return 1;
    }
    // Hints affect only windows created after them, so they come before glfwCreateWindow.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SAMPLES, 4);
    // Static, so that it outlives main's stack frame, which the browser build abandons when its
    // loop starts.
    static App app;
    g_app = &app;
    app.screenshot = shot;
    app.check = app_check;
    app.screenName = app_screen + (opt.poles > 7 ? " (14 poles)" : " (6 poles)");
    app.window = glfwCreateWindow(540, 960, "Ringlet renderer", nullptr, nullptr);
    if (!app.window) {
        std::fprintf(stderr, "no OpenGL ES 2.0 window\n");
        glfwTerminate();
        return 1;
    }
    // The context must be current before the renderer's Init, and Init must succeed before Setup
    // registers meshes.
    glfwMakeContextCurrent(app.window);
    glfwSwapInterval(1);
    looks::RegisterGamePictures();
    if (!app.renderer.Init()) return 1;
    app.board.Setup(app.renderer, opt);
#ifndef __EMSCRIPTEN__
    if (!atlas.empty()) {
        // The picture atlas on a grey checker, to look at every picture at once: painted whole
        // here, as the renderer paints each picture only when it first shows and keeps no copy.
        const int S = PictureAtlas::kSize;
        PictureAtlas whole;
        whole.Build(app.renderer.font());
        // A copy, as the loop below paints over the pixels.
        std::vector<uint8_t> px(whole.pixels());
        for (int i = 0; i < S * S; ++i) {
            uint8_t* p = &px[static_cast<size_t>(i) * 4];
            // Squares of 16 pixels: pixel (20, 3) gives (1 + 0) % 2 = 1, the lighter grey.
            int bg = (((i % S) / 16 + (i / S) / 16) % 2) ? 150 : 110;
            // The colours are already multiplied by alpha, so only the grey is weighted: 100 at
            // alpha 128 over 150 gives 100 + 74 = 174.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(p[c] + bg * (255 - p[3]) / 255);
            // Set last, since the blend above still needs the picture's own alpha.
            p[3] = 255;
        }
        stbi_write_png(atlas.c_str(), S, S, 4, px.data(), S * 4);
    }
#endif
#ifdef __EMSCRIPTEN__
    // 0 lets the browser choose the frame rate, and 1 means that the call does not return. Frame's
    // result is ignored here.
    emscripten_set_main_loop([] { Frame(); }, 0, 1);
#else
    while (Frame()) {
    }
    glfwDestroyWindow(app.window);
    glfwTerminate();
#endif
    // One wrong probe is enough for exit code 1.
    return app.failures ? 1 : 0;
}
