// The engine: owns the scene objects, the scene list, time, the scheduler of timed
// sequences, tweens, input, and the devices a host plugs in. One frame, in order:
//   1. advance time (game time = real time x time scale)
//   2. start components enabled since the last frame
//   3. deliver taps: screen controls first, then the nearest enabled collider
//   4. per-frame steps
//   5. resume timed sequences whose wait is over
//   6. advance tweens and delayed calls
//   7. remove destroyed objects, then apply a requested scene load
//   8. draw (the host's callback)
// No threads: hosts call Frame() from their loop.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AudioDevice.h"
#include "GameObject.h"
#include "Math.h"
#include "Random.h"
#include "Routine.h"

namespace eng {

class WallClock;
class PreferenceStore;
class Canvas;
class Button;
class Collider;
class AudioClip;

// ---- Scenes -----------------------------------------------------------------------------
struct SceneInfo {
    std::string name;
    std::function<void(Engine&)> build; // creates the scene's objects
};

struct ActiveScene {
    int buildIndex = -1;
    std::string name;
};

class AsyncOperation {
  public:
    bool isDone = false;
    float progress = 0;
};

// ---- Devices a host provides ---------------------------------------------------------------
class HapticsDevice {
  public:
    virtual ~HapticsDevice() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// ---- Input --------------------------------------------------------------------------------
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
};

struct InputState {
    int touchCount = 0;
    Touch firstTouch;
    Vec2 pointer;
    bool pointerDown = false; // pressed this frame
    bool pointerUp = false;   // released this frame
    bool pointerHeld = false;
};

// ---- Audio ----------------------------------------------------------------------------------
class AudioClip {
  public:
    std::string name;
    int handle = 0;
    float length = 0; // seconds
    // A clip made on demand: its samples are made and loaded the first time it plays.
    std::function<AudioClipData()> make;
};

// ---- The engine -----------------------------------------------------------------------------
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game's static helpers (Time, Random, Tween, ...) talk to: the last one made.
    static Engine& Current();
    static bool HasCurrent();

    // -- frame loop
    void Frame(double realDeltaSeconds);
    std::function<void(Engine&)> onDraw;

    // -- time
    double time() const { return time_; }                 // game seconds
    double realtime() const { return realtime_; }         // real seconds since start
    float deltaTime() const { return float(deltaTime_); } // game seconds of this frame
    float unscaledDeltaTime() const { return float(unscaledDelta_); }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    uint64_t frameCount() const { return frame_; }
    int targetFrameRate = -1;

    RandomSource& random() { return random_; }

    // -- scene objects
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Find(const std::string& name) const; // first active object of that name
    GameObject* Get(ObjectId id) const;              // nullptr once destroyed
    bool IsAlive(ObjectId id) const { return Get(id) != nullptr; }
    const std::vector<GameObject*>& objects() const { return order_; }
    template <class T> T* FindObjectOfType() const {
        for (auto* o : order_)
            if (!o->destroyed() && o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto* o : order_)
            if (!o->destroyed() && o->activeInHierarchy())
                for (auto& c : o->components())
                    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }

    // The scene's components of the kinds that taps and drawing look for, in the order of their
    // objects' creation, made again when a component comes or goes. Objects destroyed and
    // switched off are in them too: users skip those.
    const std::vector<Collider*>& colliders() const;
    const std::vector<Canvas*>& canvases() const;
    const std::vector<Button*>& buttons() const;
    // Mesh renderers, particle emitters, 3D texts, billboards, screen badges and backdrops.
    const std::vector<Component*>& renderers() const;

    // -- scenes
    void SetBuildScenes(std::vector<SceneInfo> scenes) { buildScenes_ = std::move(scenes); }
    int sceneCountInBuildSettings() const { return int(buildScenes_.size()); }
    const SceneInfo* BuildScene(int index) const;
    // Takes effect at the end of the frame (or now, between frames). The running scene's own
    // index while it runs a scene not from the build list reloads that scene (a restart).
    void LoadScene(int buildIndex);
    // Loads a scene that is not in the build list (a level file from the command line), as
    // if it stood at `reportedIndex`.
    void LoadScene(SceneInfo scene, int reportedIndex);
    // Completes over asyncLoadFrames frames; progress rises meanwhile.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Counts the scene loads: the handle of the objects the running scene made.
    int sceneHandle() const { return currentSceneHandle_; }
    int asyncLoadFrames = 6;
    ActiveScene activeScene() const { return active_; }
    // Scene-loaded listeners; a listener tied to an object is dropped when that object goes.
    int AddSceneLoaded(std::function<void(int, const std::string&)> listener, GameObject* owner = nullptr);
    void RemoveSceneLoaded(int token);

    // -- input (hosts feed events; they apply at the next frame's input step)
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    void SetTouchCount(int n) { pendingTouchCount_ = n; }
    const InputState& input() const { return input_; }
    Vec2 screenSize{1080, 1920};
    // The edges of the screen that a notch, rounded corners or a home bar may cover, in
    // screen pixels; screen controls keep inside them.
    struct Insets {
        float top = 0, right = 0, bottom = 0, left = 0;
    };
    Insets safeInsets;
    // Edges that an overlay drawn over the game keeps covered while it shows (an ad banner's
    // strip), in screen pixels. Screen controls keep clear of them as they do of the safe area.
    Insets overlayInsets;
    Insets UsableInsets() const {
        return {safeInsets.top + overlayInsets.top, safeInsets.right + overlayInsets.right,
                safeInsets.bottom + overlayInsets.bottom, safeInsets.left + overlayInsets.left};
    }
    // The screen control under a point, if any (topmost first).
    Button* ButtonAt(Vec2 screen) const;
    bool UIBlocksAt(Vec2 screen) const;
    // The object whose enabled collider a ray from the main camera through the point hits first.
    GameObject* PickObject(Vec2 screen) const;

    // -- devices
    void SetAudioDevice(AudioDevice* device) { audio_ = device; }
    AudioDevice* audioDevice() const { return audio_; }
    std::shared_ptr<AudioClip> RegisterClip(const AudioClipData& data);
    // A clip of `length` seconds whose samples `make` makes when it first plays: a host that
    // plays nothing (or not yet) pays nothing for it at start.
    std::shared_ptr<AudioClip> RegisterClip(std::string name, float length,
                                            std::function<AudioClipData()> make);
    std::shared_ptr<AudioClip> FindClip(const std::string& name) const;
    void PlayClip(const std::shared_ptr<AudioClip>& clip, float volume);
    void SetAudioPaused(bool paused);
    bool audioPaused() const { return audioPaused_; }
    void SetHaptics(HapticsDevice* device) { haptics_ = device; }
    void Vibrate(int milliseconds);
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    void SetWallClock(WallClock* clock) { wallClock_ = clock; }
    WallClock& wallClock() const;
    void SetPreferences(PreferenceStore* store);
    PreferenceStore* preferences() const { return prefs_; }

    // -- app lifecycle (hosts call these)
    void SetApplicationPaused(bool paused); // background (true) / foreground (false)
    void SetApplicationFocus(bool focused);
    void Quit(); // tells every component, then saves the preferences

    // -- timed sequences (used through Component::StartCoroutine)
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    bool RoutineRunning(RoutineHandle handle) const;
    int routineCount() const;

    struct TweenSystem;
    TweenSystem& tweens() { return *tweens_; }

  private:
    friend class GameObject;
    friend class Component;
    struct RoutineEntry;
    struct SceneLoadedListener;

    void ApplySceneLoad(int index);
    void ApplySceneLoad(const SceneInfo& info, int index);
    void AwakeAndEnableNew();
    void ComponentAdded(Component* c);
    void ActivationChanged(GameObject* o, bool wasActive);
    void SendEnable(GameObject* o);
    void AwakeThenEnable(const std::vector<GameObject*>& objects);
    void SendDisable(GameObject* o);
    void RunStarts();
    void DeliverInput();
    void RunUpdates();
    void ResumeRoutines();
    void SweepRoutines();
    void CancelEntry(RoutineEntry& e);
    void FlushDestroyed();
    void DestroyNow(GameObject* o);
    // DestroyNow in two steps: the tree's components told and the tree added to `gone`, then
    // the lists swept of every tree in `gone` and the objects freed.
    void TearDown(GameObject* root, std::vector<GameObject*>& gone);
    void Forget(const std::vector<GameObject*>& gone);
    void CollectTree(GameObject* o, std::vector<GameObject*>& out);

    double time_ = 0, realtime_ = 0, deltaTime_ = 0, unscaledDelta_ = 0;
    float timeScale_ = 1;
    uint64_t frame_ = 0;
    RandomSource random_;

    ObjectId nextId_ = 1;
    std::map<ObjectId, std::unique_ptr<GameObject>> objects_;
    mutable std::array<std::pair<ObjectId, GameObject*>, 64> recentlyGot_{}; // see Get
    std::vector<GameObject*> order_;                                         // creation order
    std::vector<ObjectId> pendingDestroy_; // by id: a scene load may free an object before the flush
    std::vector<Component*> pendingStart_;
    std::vector<Component*> updaters_; // see RunUpdates
    // By the class a component was made as: true once one of that class showed it has no
    // per-frame step (the others of its class have none either; see RunUpdates).
    std::vector<std::uint8_t> stepless_;
    bool Stepless(const Component* c) const {
        return c->typeId() < stepless_.size() && stepless_[c->typeId()] != 0;
    }
    bool updatersDirty_ = true;
    struct ComponentLists {
        std::vector<Collider*> colliders;
        std::vector<Canvas*> canvases;
        std::vector<Button*> buttons;
        std::vector<Component*> renderers;
        bool dirty = true;
    };
    mutable ComponentLists lists_;
    const ComponentLists& Lists() const;
    bool building_ = false;
    std::vector<GameObject*> builtObjects_;
    int currentSceneHandle_ = 0;

    std::vector<SceneInfo> buildScenes_;
    ActiveScene active_;
    int pendingLoad_ = -1;
    std::unique_ptr<SceneInfo> pendingCustom_;
    std::unique_ptr<SceneInfo> activeOwnScene_; // the running scene, when it is not from the build list
    std::shared_ptr<AsyncOperation> asyncOp_;
    int asyncIndex_ = -1, asyncFramesDone_ = 0;
    std::vector<std::unique_ptr<SceneLoadedListener>> sceneLoaded_;
    int nextListenerToken_ = 1;

    struct PointerEvent {
        int kind; // 0 down, 1 move, 2 up
        Vec2 pos;
    };
    std::vector<PointerEvent> pointerEvents_;
    int pendingTouchCount_ = -1;
    InputState input_;
    Button* pressedButton_ = nullptr;
    ObjectId pressedButtonObject_ = 0;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<RoutineEntry>> incomingRoutines_;
    uint64_t nextRoutineId_ = 1;
    bool resumingRoutines_ = false;
    int resumeDepth_ = 0;
    bool inFrame_ = false;

    std::unique_ptr<TweenSystem> tweens_;

    AudioDevice* audio_ = nullptr;
    std::vector<std::shared_ptr<AudioClip>> clips_;
    bool audioPaused_ = false;
    HapticsDevice* haptics_ = nullptr;
    WallClock* wallClock_ = nullptr;
    PreferenceStore* prefs_ = nullptr;
    Engine* previousCurrent_ = nullptr;
};

// ---- Static helpers for game code ------------------------------------------------------------
struct Time {
    static float deltaTime() { return Engine::Current().deltaTime(); }
    static float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
    static double time() { return Engine::Current().time(); }
    static double realtimeSinceStartup() { return Engine::Current().realtime(); }
    static float timeScale() { return Engine::Current().timeScale(); }
    static void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
    static uint64_t frameCount() { return Engine::Current().frameCount(); }
};

struct SceneManager {
    static void LoadScene(int index) { Engine::Current().LoadScene(index); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int index) {
        return Engine::Current().LoadSceneAsync(index);
    }
    static ActiveScene GetActiveScene() { return Engine::Current().activeScene(); }
    static int sceneCountInBuildSettings() { return Engine::Current().sceneCountInBuildSettings(); }
};

struct Input {
    static int touchCount() { return Engine::Current().input().touchCount; }
    static Touch GetTouch(int) { return Engine::Current().input().firstTouch; }
    static bool GetMouseButtonDown(int) { return Engine::Current().input().pointerDown; }
    static bool GetMouseButtonUp(int) { return Engine::Current().input().pointerUp; }
    static Vec2 mousePosition() { return Engine::Current().input().pointer; }
};

struct Haptics {
    static void Init() {}
    static void Vibrate(int milliseconds) { Engine::Current().Vibrate(milliseconds); }
};

struct Application {
    static NetworkReachability internetReachability() { return Engine::Current().reachability; }
    static void SetTargetFrameRate(int fps) { Engine::Current().targetFrameRate = fps; }
};

struct AudioListener {
    static void SetPause(bool paused) { Engine::Current().SetAudioPaused(paused); }
    static bool pause() { return Engine::Current().audioPaused(); }
};

inline void Destroy(GameObject* o) {
    Engine::Current().Destroy(o);
}
inline void DontDestroyOnLoad(GameObject* o) {
    Engine::Current().DontDestroyOnLoad(o);
}

// A call of `operation` on `component` for a holder that may outlive it (an ad client keeps its
// reward callback after the scene has gone): once the component or its engine is gone, the call
// does nothing.
template <class T> std::function<void()> CallWhileAlive(T* component, void (T::*operation)()) {
    const ObjectId id = component->objectId();
    return [id, operation] {
        if (!Engine::HasCurrent()) return;
        if (GameObject* go = Engine::Current().Get(id))
            if (auto* self = go->GetComponent<T>()) (self->*operation)();
    };
}

} // namespace eng
