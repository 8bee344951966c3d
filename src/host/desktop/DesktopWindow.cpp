// The GLFW window and its callbacks.
#include "DesktopWindow.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

#include "scenes/BoardLayout.h"

namespace ringlet::desktop {

namespace {
// Opens a GLFW window with its OpenGL ES context and passes its events to the attached engine.
// GLFW calls back plain functions, so Open stores the object as the window's user pointer and each
// callback gets it back through Self. Open has to succeed before the calls that use the window or
// its context; Attach then chooses the engine, and without one input is dropped. Cursor positions
// are scaled to framebuffer pixels on the way, and buttonHeld_ pairs each press passed on with one
// release.
DesktopWindow* Self(GLFWwindow* w) {
    return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
}
// GLFW hands its error text to a callback, not to the failing call's caller; it is kept here for
// Open's messages.
std::string g_glfwError;
} // namespace

// When Open fails to create the window it shuts GLFW down itself and window_ stays null, so
// nothing is ended twice here.
DesktopWindow::~DesktopWindow() {
    if (window_) {
        glfwDestroyWindow(window_);
        glfwTerminate();
    }
}

bool DesktopWindow::Open(int width, int height, const char* title, std::string& error) {
    // Set before glfwInit, which GLFW allows, so that a failed start has its text too.
    glfwSetErrorCallback([](int, const char* text) { g_glfwError = text ? text : ""; });
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Either variable is enough, and one that is set but empty counts as missing.
    if ((!display || !*display) && (!wayland || !*wayland)) {
        error = "no display here (DISPLAY is not set)";
        return false;
    }
    if (!glfwInit()) {
        error = "the window system could not start: " + g_glfwError;
        return false;
    }
    // Hints act on windows created after them, and glfwInit resets them, so they belong between
    // the two calls.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SAMPLES, 4);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    window_ = glfwCreateWindow(width, height, title, nullptr, nullptr);
    if (!window_) {
        error = "no OpenGL ES 2.0 window: " + g_glfwError;
        glfwTerminate();
        return false;
    }
    // A window dragged smaller or larger stops where a level is still laid out whole.
    glfwSetWindowSizeLimits(window_, layout::kSmallestScreenSide, layout::kSmallestScreenSide,
                            layout::kLargestScreenSide, layout::kLargestScreenSide);
    // The pointer goes in before the callbacks, which use what Self returns without a null check.
    glfwSetWindowUserPointer(window_, this);
    glfwMakeContextCurrent(window_);
    glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetCursorPosCallback(window_, OnCursorPos);
    glfwSetWindowFocusCallback(window_, OnFocus);
    glfwSetWindowIconifyCallback(window_, OnIconify);
    return true;
}

// The interval belongs to the current context, so this comes after Open.
void DesktopWindow::SetVsync(bool on) {
    glfwSwapInterval(on ? 1 : 0);
}

void DesktopWindow::Attach(eng::Engine* engine) {
    engine_ = engine;
    // A press begun under the previous engine must not send its release to the new one.
    buttonHeld_ = false;
    if (engine_ && window_) {
        int w = 0, h = 0;
        FramebufferSize(w, h);
        if (w > 0 && h > 0) engine_->screenSize = {float(w), float(h)};
    }
}

void DesktopWindow::PollEvents() {
    glfwPollEvents();
}
// Returns after `seconds` even if no event came.
void DesktopWindow::WaitEvents(double seconds) {
    glfwWaitEventsTimeout(seconds);
}
void DesktopWindow::SwapBuffers() {
    glfwSwapBuffers(window_);
}
bool DesktopWindow::closeRequested() const {
    return window_ && glfwWindowShouldClose(window_);
}

void DesktopWindow::FramebufferSize(int& width, int& height) const {
    glfwGetFramebufferSize(window_, &width, &height);
}

void DesktopWindow::RequestFramebufferSize(int width, int height) {
    int fw = 0, fh = 0, ww = 0, wh = 0;
    glfwGetFramebufferSize(window_, &fw, &fh);
    glfwGetWindowSize(window_, &ww, &wh);
    // A framebuffer 1080 wide on a window 540 wide gives a scale of 2, so a request for 1080
    // pixels sets 540. The framebuffer sides are tested too because a scale of 0 would be divided
    // by below; the added 0.5 rounds to the nearest unit.
    const double sx = ww > 0 && fw > 0 ? double(fw) / ww : 1, sy = wh > 0 && fh > 0 ? double(fh) / wh : 1;
    glfwSetWindowSize(window_, int(width / sx + 0.5), int(height / sy + 0.5));
}

eng::Vec2 DesktopWindow::ToFramebuffer(double x, double y) const {
    // GLFW gives the cursor in window coordinates; the engine works in framebuffer pixels.
    int fw = 0, fh = 0, ww = 0, wh = 0;
    glfwGetFramebufferSize(window_, &fw, &fh);
    glfwGetWindowSize(window_, &ww, &wh);
    const double sx = ww > 0 ? double(fw) / ww : 1, sy = wh > 0 ? double(fh) / wh : 1;
    return {float(x * sx), float(y * sy)};
}

void DesktopWindow::OnFramebufferSize(GLFWwindow* w, int width, int height) {
    DesktopWindow* self = Self(w);
    // An iconified window reports 0 x 0: keep the last real size for the layout.
    if (self->engine_ && width > 0 && height > 0) self->engine_->screenSize = {float(width), float(height)};
}

// Only the left button acts as the finger. A release with no press on record is dropped, such as
// the real one arriving after OnFocus has already ended the touch.
void DesktopWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    DesktopWindow* self = Self(w);
    if (button != GLFW_MOUSE_BUTTON_LEFT || !self->engine_) return;
    double x = 0, y = 0;
    // The button callback carries no position, so it is asked for here.
    glfwGetCursorPos(w, &x, &y);
    const eng::Vec2 p = self->ToFramebuffer(x, y);
    if (action == GLFW_PRESS && !self->buttonHeld_) {
        self->buttonHeld_ = true;
        self->engine_->PointerDown(p);
    } else if (action == GLFW_RELEASE && self->buttonHeld_) {
        self->buttonHeld_ = false;
        self->engine_->PointerUp(p);
    }
}

void DesktopWindow::OnCursorPos(GLFWwindow* w, double x, double y) {
    DesktopWindow* self = Self(w);
    // A finger only moves while it is on the glass.
    if (self->engine_ && self->buttonHeld_) self->engine_->PointerMove(self->ToFramebuffer(x, y));
}

void DesktopWindow::OnFocus(GLFWwindow* w, int focused) {
    DesktopWindow* self = Self(w);
    if (!self->engine_) return;
    // A press held while the window loses focus may never see its release: end it off the
    // screen, as a cancelled touch, so no button under the cursor clicks.
    if (!focused && self->buttonHeld_) {
        self->buttonHeld_ = false;
        self->engine_->PointerUp({-1, -1});
    }
    // Told after the cancelled touch, so the engine sees the pointer lifted before it loses focus.
    self->engine_->SetApplicationFocus(focused == GLFW_TRUE);
}

void DesktopWindow::OnIconify(GLFWwindow* w, int iconified) {
    DesktopWindow* self = Self(w);
    // Recorded even with no engine attached; the engine hears of the change before the onIconify
    // hook runs.
    self->iconified_ = iconified == GLFW_TRUE;
    if (self->engine_) self->engine_->SetApplicationPaused(self->iconified_);
    if (self->onIconify) self->onIconify(self->iconified_);
}

} // namespace ringlet::desktop
