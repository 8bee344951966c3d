// The desktop window: a GLFW window with an OpenGL ES 2.0 context (MSAA 4), whose mouse,
// size, focus, iconify and close reach the engine attached to it.
#pragma once
#include <functional>
#include <string>

#include "platform/Engine.h"

struct GLFWwindow;

namespace ringlet::desktop {

class DesktopWindow {
  public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // width x height in screen coordinates. False, with the reason in `error`, when there is
    // no display or no OpenGL ES 2.0 context.
    bool Open(int width, int height, const char* title, std::string& error);
    // Swap interval 1 (vsync) or 0.
    void SetVsync(bool on);

    // Where input, the screen size and the lifecycle go (nullptr: nowhere). The engine's
    // screen size becomes the framebuffer's at once.
    void Attach(eng::Engine* engine);

    void PollEvents();
    // Sleeps until an event arrives (while iconified, the game does not run).
    void WaitEvents(double seconds);
    void SwapBuffers();
    bool closeRequested() const;
    bool iconified() const { return iconified_; }

    // The framebuffer in pixels (on a scaled display it is larger than the window).
    void FramebufferSize(int& width, int& height) const;
    // Resizes the window so that its framebuffer becomes width x height pixels.
    void RequestFramebufferSize(int width, int height);

    // Called with the new state when the window is iconified or restored.
    std::function<void(bool iconified)> onIconify;

  private:
    static void OnFramebufferSize(GLFWwindow* w, int width, int height);
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursorPos(GLFWwindow* w, double x, double y);
    static void OnFocus(GLFWwindow* w, int focused);
    static void OnIconify(GLFWwindow* w, int iconified);
    eng::Vec2 ToFramebuffer(double x, double y) const;

    GLFWwindow* window_ = nullptr;
    eng::Engine* engine_ = nullptr;
    bool buttonHeld_ = false;
    bool iconified_ = false;
};

} // namespace ringlet::desktop
