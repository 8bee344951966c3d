// The browser host: context, devices, frame loop, input, lifecycle and the test API.
#include "host/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "board/BoardState.h"
#include "host/web/WebPage.h"
#include "level/LevelManager.h"
#include "level/SoundManager.h"
#include "meta/DailyProgress.h"
#include "meta/LifeSystem.h"
#include "platform/Clipboard.h"
#include "platform/Components.h"
#include "platform/HostDevices.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "puzzle/Daily.h"
#include "scenes/AdObjects.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "scenes/SolverPlayDump.h"

namespace ringlet::web {
namespace {

constexpr const char* kCanvas = "#canvas";
WebHost* g_host = nullptr;

class WebHaptics final : public eng::HapticsDevice {
  public:
    void Vibrate(int milliseconds) override { PageVibrate(milliseconds); }
};

TouchRouter::TouchKind KindOf(int eventType) {
    switch (eventType) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        return TouchRouter::TouchKind::Start;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        return TouchRouter::TouchKind::Move;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        return TouchRouter::TouchKind::End;
    default:
        return TouchRouter::TouchKind::Cancel;
    }
}

// Picking happens here and only here: emscripten's own touch-to-mouse translation (GLFW's)
// is not in this build, and returning true stops the browser's compatibility mouse events.
EM_BOOL OnTouchEvent(int eventType, const EmscriptenTouchEvent* e, void* data) {
    auto* host = static_cast<WebHost*>(data);
    TouchPoint points[32];
    const int n = std::min(e->numTouches, 32);
    for (int i = 0; i < n; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        points[i].id = t.identifier;
        points[i].position = host->ToFramebuffer(double(t.targetX), double(t.targetY));
        points[i].changed = t.isChanged;
    }
    host->input().OnTouch(KindOf(eventType), points, n, emscripten_get_now());
    return EM_TRUE;
}

EM_BOOL OnMouseEvent(int eventType, const EmscriptenMouseEvent* e, void* data) {
    auto* host = static_cast<WebHost*>(data);
    if (e->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const eng::Vec2 at = host->ToFramebuffer(double(e->targetX), double(e->targetY));
    switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        host->input().OnMouseDown(at, emscripten_get_now());
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        host->input().OnMouseMove(at);
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        host->input().OnMouseUp(at);
        break;
    default:
        return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    static_cast<WebHost*>(data)->OnVisibility(e->hidden);
    return EM_FALSE;
}

EM_BOOL OnFocusEvent(int eventType, const EmscriptenFocusEvent*, void* data) {
    static_cast<WebHost*>(data)->OnFocus(eventType == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

// Every animation frame, for as long as the page lives (Tick itself does nothing once the page
// has gone for good).
EM_BOOL TickThunk(double, void* data) {
    static_cast<WebHost*>(data)->Tick();
    return EM_TRUE;
}

} // namespace

bool WebHost::Start(app::AppDesc app) {
    app_ = std::move(app);
    eng::Logger::SetSink(
        [](const eng::LogLine& line) { PageLog(line.level == eng::LogLevel::Error, line.text.c_str()); });

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    // A software rasteriser pays for every sample and every pixel: there the picture is drawn
    // without multisampling into a smaller buffer, which the page scales up.
    if (PageDrawLight()) {
        antialias_ = false;
        maxBufferRatio_ = kLightBufferPixelRatio;
        stepsJudged_ = true;
    }
    attrs.antialias = antialias_ ? EM_TRUE : EM_FALSE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    context_ = static_cast<int>(emscripten_webgl_create_context(kCanvas, &attrs));
    if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
        PageFail("This browser cannot draw the game: WebGL is switched off or missing.");
        return false;
    }

    // The store loads before the engine exists: a damaged saving's error line comes first.
    prefs_ = std::make_unique<eng::PreferenceStore>(eng::MakeDefaultPreferenceBackend());
    audio_ = std::make_unique<eng::WebAudioDevice>();
    haptics_ = std::make_unique<WebHaptics>();
    renderer_ = std::make_unique<eng::gfx::GlRenderer>();
    engine_ =
        eng::MakeEngine({audio_.get(), haptics_.get(), &clock_, prefs_.get(), std::nullopt, std::nullopt});
    eng::Engine& e = *engine_;
    e.onDraw = [this](eng::Engine& en) { Draw(en); };
    g_host = this; // the test API answers from here on

    // The renderer paints its picture atlas as it starts: the pictures go in first.
    if (app_.registerPictures) app_.registerPictures();
    if (!renderer_->Init()) {
        PageFail("The game's drawing could not start in this browser (a shader failed; see the console).");
        return false;
    }
    // The stand-in ad clients, set by the address's ?ad.KEY=VALUE parameters; a bad one is
    // reported on the console and left out.
    if (app_.adSettings)
        for (const std::string& pair : PageAdParameters()) {
            std::string error;
            if (!app_.adSettings->SetPair(pair, error)) eng::Logger::Error(error);
        }
    app::InstallApp(e, app_);
    chores_ = std::make_unique<app::AppChores>(app_);
    e.AddSceneLoaded(
        [](int index, const std::string&) { PageLevelOpen(index >= scenes::LevelSceneIndex(1)); });
    LevelManager::levelWon = [] { PageLevelWon(); };
    FitCanvas();

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocusEvent);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocusEvent);
    PageWatchUnload();
    PageUnlockAudioOnGesture();
    PageInstallApi();

    // ?level=N opens a shipped level directly (the last one for a number past the end).
    const int levels = e.sceneCountInBuildSettings() - scenes::LevelSceneIndex(1);
    if (const int level = PageLevelParameter(app_.shippedLevelCount ? app_.shippedLevelCount() : 0);
        level > 0)
        app_.start.shippedLevel = std::min(level, levels);
    // ?daily=YYYY-MM-DD opens that date's daily puzzle; a date still to come, or no date, is
    // said on the console and the game starts at the boot scene as usual.
    daily::SetShareLinkBase(PageAddress());
    eng::Clipboard::SetSink(PageCopyToClipboard);
    bool dailyOpened = false;
    if (const auto given = PageDailyParameter(); given && app_.start.shippedLevel == 0 && app_.openDaily) {
        if (const auto date = puzzle::ParseDate(*given); !date) {
            PageLog(true, "?daily= wants a date YYYY-MM-DD; starting at the menu");
        } else if (const std::string why =
                       app_.openDaily(e, eng::DateTime{date->year, date->month, date->day});
                   !why.empty()) {
            PageLog(true, (why + "; starting at the menu").c_str());
        } else {
            dailyOpened = true;
        }
    }
    if (dailyOpened) {
        // The daily puzzle is the start.
    } else if (const std::string why = app::OpenStart(e, app_); !why.empty()) {
        PageFail(("The game could not start: " + why + ".").c_str());
        return false;
    }

    emscripten_request_animation_frame_loop(TickThunk, this);
    return true;
}

void WebHost::FitCanvas() {
    double box[4] = {0, 0, 0, 0}, ratio = 1, insets[4] = {0, 0, 0, 0};
    PageCanvasBox(box, &ratio);
    PageSafeInsets(insets);
    // The insets are the window's edges; a canvas standing in the middle of a wide window
    // is clear of the side ones by its distance from them.
    auto inside = [this](double inset, double clear) {
        return float(std::max(0.0, inset - clear) * cssScale_);
    };
    if (box[2] != cssWidth_ || box[3] != cssHeight_ || ratio != pixelRatio_ || bufferWidth_ == 0) {
        cssWidth_ = box[2];
        cssHeight_ = box[3];
        pixelRatio_ = ratio;
        // Two buffer pixels per CSS pixel at most: a DPR 3 phone's page scales the picture up by
        // half, which keeps it sharp at less than half the fill of a full-resolution buffer.
        const double drawn = std::min(ratio, maxBufferRatio_);
        bufferWidth_ = std::max(1, int(std::lround(cssWidth_ * drawn)));
        bufferHeight_ = std::max(1, int(std::lround(cssHeight_ * drawn)));
        emscripten_set_canvas_element_size(kCanvas, bufferWidth_, bufferHeight_);
        cssScale_ = cssWidth_ > 0 ? bufferWidth_ / cssWidth_ : drawn;
        engine_->screenSize = {float(bufferWidth_), float(bufferHeight_)};
        PageNoteDrawing(antialias_, drawn);
    }
    engine_->safeInsets = {inside(insets[0], box[1]), inside(insets[1], box[0]), inside(insets[2], 0),
                           inside(insets[3], box[0])};
}

eng::Vec2 WebHost::ToFramebuffer(double cssX, double cssY) const {
    return {float(cssX * cssScale_), float(cssY * cssScale_)};
}

void WebHost::Tick() {
    if (quit_) return;
    const double now = emscripten_get_now();
    double dt = lastTickMs_ < 0 ? 1.0 / 60 : (now - lastTickMs_) / 1000.0;
    lastTickMs_ = now;
    dt = std::clamp(dt, 0.0, kMaxFrameSeconds);
    WatchFirstFrames(dt);
    // Rotation, a resized window or a zoom change the canvas box; the buffer follows it.
    FitCanvas();
    input_.DeliverFrame(*engine_);
    engine_->Frame(dt);
    chores_->AfterFrame(*engine_);
}

// A device whose renderer did not give itself away may still draw slowly: when the first
// frames come slower than the display, the buffer shrinks (antialiasing stays as the context
// was made; the page goes on without a reload).
void WebHost::WatchFirstFrames(double dt) {
    if (stepsJudged_ || !firstFrameDrawn_) return;
    // The median step (the middle one of the sorted steps) is slow exactly when at least the
    // steps from the middle on are: a count, with no steps kept and no sort.
    ++timedSteps_;
    if (dt > kSlowFrameSeconds) ++slowSteps_;
    if (timedSteps_ < kTimedFrames) return;
    stepsJudged_ = true;
    if (slowSteps_ >= kTimedFrames - kTimedFrames / 2 && maxBufferRatio_ > kLightBufferPixelRatio) {
        maxBufferRatio_ = kLightBufferPixelRatio;
        bufferWidth_ = 0; // the next fit sizes the buffer again
        eng::Logger::Info("The first frames came slowly: the picture is drawn at a smaller scale");
    }
}

void WebHost::Draw(eng::Engine& e) {
    drawer_.Build(e, frame_);
    renderer_->Render(frame_);
    if (!firstFrameDrawn_) {
        firstFrameDrawn_ = true;
        PageFirstFrameDrawn();
    }
}

void WebHost::OnVisibility(bool hidden) {
    if (quit_) return;
    // A phone may end a hidden page without another word: what is not saved now can be lost.
    if (hidden) {
        engine_->SetApplicationPaused(true);
        prefs_->Flush();
    } else {
        lastTickMs_ = -1;
        engine_->SetApplicationPaused(false);
    }
}

void WebHost::OnFocus(bool focused) {
    if (!quit_) engine_->SetApplicationFocus(focused);
}

void WebHost::OnPageHide(bool unloading) {
    if (quit_) return;
    if (!unloading) {
        prefs_->Flush();
        return;
    }
    // The page goes for good: the app quits (the game is told, then the store is flushed).
    quit_ = true;
    engine_->Quit();
}

} // namespace ringlet::web

// ---- The test API (window.ringlet, see WebPage.cpp) --------------------------------------------
namespace {

std::string g_reply;

// The reply stays alive until the next call; a stored value with bytes that are not UTF-8 was
// written with U+FFFD in their place.
const char* Reply(eng::JsonWriter& j) {
    g_reply = j.Take();
    return g_reply.c_str();
}

void Pair(eng::JsonWriter& j, std::string_view key, eng::Vec2 v) {
    j.Key(key).BeginArray().Value(v.x).Value(v.y).EndArray();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ringlet_state() {
    using ringlet::web::g_host;
    if (!g_host) return nullptr;
    eng::Engine& e = g_host->engine();
    eng::JsonWriter j;
    j.BeginObject()
        .Field("scene", e.activeScene().name)
        .Field("index", e.activeScene().buildIndex)
        .Field("frame", e.frameCount())
        .Field("time", e.time())
        .Field("realtime", e.realtime())
        .Field("timeScale", e.timeScale());
    const eng::InputState& in = e.input();
    static constexpr const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    j.Field("touchCount", in.touchCount)
        .Key("touch")
        .BeginObject()
        .Field("phase", kPhases[int(in.firstTouch.phase)]);
    Pair(j, "position", in.firstTouch.position);
    Pair(j, "delta", in.firstTouch.deltaPosition);
    j.Field("held", in.pointerHeld).EndObject();
    Pair(j, "screen", e.screenSize);
    if (eng::Camera::main && eng::Camera::main->isActiveAndEnabled()) {
        const eng::Vec3 eye = eng::Camera::main->gameObject()->position();
        j.Key("camera").BeginArray().Value(eye.x).Value(eye.y).Value(eye.z).EndArray();
    }
    j.Key("board");
    board::DumpBoard(e, j);
    if (SoundManager* sm = SoundManager::instance; sm && sm->CanvaslevelNumberText)
        j.Field("levelText", sm->CanvaslevelNumberText->text);
    const eng::PreferenceStore& prefs = g_host->prefs();
    j.Field("invariants", board::CheckBoardInvariants(e))
        .Field("unsaved", prefs.HasUnsavedChanges())
        .Key("ads")
        .BeginObject();
    scenes::DumpAds(e, j);
    j.EndObject();
    // The hint, the verdict, the replay and the score, as in the scripts' state under /level.
    j.Key("level").BeginObject();
    scenes::DumpSolverPlay(e, j);
    j.EndObject()
        .Field("canSave", prefs.CanSave())
        .Field("usedByAnother", prefs.UsedByAnother())
        .Field("saveFailed", prefs.LastSaveFailed())
        .Key("message");
    // The game's message box, as the player sees it: its text while it is up.
    const LifeSystem* lives = LifeSystem::instance;
    if (lives && lives->messageBox && lives->messageBox->activeInHierarchy() && lives->messageText)
        j.Value(lives->messageText->text);
    else
        j.Null();
    return Reply(j.EndObject());
}

EMSCRIPTEN_KEEPALIVE const char* ringlet_pole_point(int index) {
    using ringlet::web::g_host;
    if (!g_host) return nullptr;
    auto at = scenes::PoleScreenPoint(g_host->engine(), index);
    if (!at) return nullptr;
    eng::JsonWriter j;
    return Reply(j.BeginArray().Value(at->x).Value(at->y).EndArray());
}

// The screen controls that can be pressed now, in framebuffer pixels.
EMSCRIPTEN_KEEPALIVE const char* ringlet_controls() {
    using ringlet::web::g_host;
    if (!g_host) return nullptr;
    eng::Engine& e = g_host->engine();
    eng::JsonWriter j;
    j.BeginArray();
    for (auto* b : e.FindObjectsOfType<eng::Button>()) {
        auto* rect = b->gameObject()->GetComponent<eng::UIRect>();
        if (!rect || !b->isActiveAndEnabled() || !b->interactable) continue;
        eng::Rect r = rect->ScreenRect(e.screenSize);
        eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        j.BeginObject()
            .Field("name", b->gameObject()->name)
            .Field("x", r.x)
            .Field("y", r.y)
            .Field("w", r.w)
            .Field("h", r.h)
            .Field("reachable", e.ButtonAt(centre) == b)
            .EndObject();
    }
    return Reply(j.EndArray());
}

EMSCRIPTEN_KEEPALIVE const char* ringlet_prefs() {
    using ringlet::web::g_host;
    if (!g_host) return nullptr;
    eng::JsonWriter j;
    j.BeginObject();
    for (const auto& [key, value] : g_host->prefs().values())
        std::visit([&, k = &key](const auto& v) { j.Field(*k, v); }, value);
    return Reply(j.EndObject());
}

// pagehide: unloading is 0 when the page only goes into the back-forward cache.
EMSCRIPTEN_KEEPALIVE void ringlet_page_hide(int unloading) {
    using ringlet::web::g_host;
    if (g_host) g_host->OnPageHide(unloading != 0);
}

EMSCRIPTEN_KEEPALIVE void ringlet_set_unsaved_int(const char* key, int value) {
    using ringlet::web::g_host;
    if (g_host && key) g_host->prefs().SetInt(key, value);
}

} // extern "C"
