// Lifecycle order, frame order, deferred destruction and scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "TestWorld.h"
#include "platform/Components.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/UiKit.h"
#include "platform/render/SceneDrawer.h"

using test::Journal;

namespace {

Journal* AddJournal(eng::Engine& e, std::vector<std::string>& log, const std::string& tag,
                    eng::GameObject* parent = nullptr) {
    auto* go = e.CreateObject(tag, parent);
    return go->AddComponent<Journal>(&log, tag);
}

// Records the phase in which each kind of callback runs within one frame.
class PhaseProbe : public eng::Component {
  public:
    std::vector<std::string>* log = nullptr;
    bool askLoad = false;

  protected:
    void Start() override { StartCoroutine(Seq()); }
    void Update() override {
        log->push_back("update");
        eng::Tween::DelayedCall(0.0f, [this] { log->push_back("tween"); });
        if (askLoad) eng::SceneManager::LoadScene(1);
    }
    void OnMouseDown() override { log->push_back("tap"); }
    eng::Routine Seq() {
        for (;;) {
            co_await eng::NextFrame();
            log->push_back("routine");
        }
    }
};

} // namespace

TEST(Engine, SceneObjectsAreAllCreatedAndAwokenBeforeAnyIsEnabledThenStartedBeforeUpdate) {
    std::vector<std::string> log; // outlives the world, which logs as it tears down
    test::TestWorld w;
    w.engine.SetBuildScenes({{"Level", [&](eng::Engine& e) {
                                  AddJournal(e, log, "a");
                                  AddJournal(e, log, "b");
                              }}});
    w.engine.LoadScene(0);
    w.Frame();
    std::vector<std::string> want = {"a:awake", "b:awake", "a:enable", "b:enable",
                                     "a:start", "b:start", "a:update", "b:update"};
    EXPECT_EQ(log, want);
}

TEST(Engine, FrameRunsTapsThenUpdatesThenRoutinesThenTweensThenTheLoad) {
    std::vector<std::string> log; // outlives the world, which logs as it tears down
    test::TestWorld w;
    PhaseProbe* probe = nullptr;
    w.engine.SetBuildScenes({{"S",
                              [&](eng::Engine& e) {
                                  auto* cam = e.CreateObject("Camera");
                                  cam->localPosition = {0, 0, 10};
                                  cam->AddComponent<eng::Camera>()->lookAt = eng::Vec3{0, 0, 0};
                                  auto* pole = e.CreateObject("Pole");
                                  pole->AddComponent<eng::CapsuleCollider>();
                                  probe = pole->AddComponent<PhaseProbe>();
                                  probe->log = &log;
                              }},
                             {"Next", [&](eng::Engine&) { log.push_back("load"); }}});
    w.engine.LoadScene(0);
    w.Frame();
    log.clear();
    probe->askLoad = true;
    w.engine.PointerDown({540, 960}); // the middle of the screen, where the pole stands
    w.Frame();
    std::vector<std::string> want = {"tap", "update", "routine", "tween", "load"};
    EXPECT_EQ(log, want);
}

TEST(Engine, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> log; // outlives the world, which logs as it tears down
    test::TestWorld w;
    struct Killer : eng::Component {
        eng::GameObject* victim = nullptr;
        void Update() override {
            if (victim) eng::Destroy(victim);
            victim = nullptr;
        }
    };
    auto* killer = w.engine.CreateObject("killer")->AddComponent<Killer>();
    Journal* victim = AddJournal(w.engine, log, "v");
    AddJournal(w.engine, log, "child", victim->gameObject());
    w.Frame();
    killer->victim = victim->gameObject();
    eng::ObjectId id = victim->gameObject()->id();
    log.clear();
    w.Frame();
    // The victim was asked to go before its own update: it is skipped, then torn down
    // children first at the end of the frame.
    std::vector<std::string> want = {"child:disable", "child:destroy", "v:disable", "v:destroy"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(w.engine.Get(id), nullptr);
}

// A copy that removes itself while its scene is built, and a second load before any frame: the
// load tears the scene down and the earlier request must not reach the object again.
TEST(Engine, AnObjectAskedToGoThenTornDownByALoadIsNotDestroyedTwice) {
    test::TestWorld w;
    struct SelfRemoving : eng::Component {
        void Awake() override { eng::Destroy(gameObject()); }
    };
    w.engine.SetBuildScenes(
        {{"A", [](eng::Engine& e) { e.CreateObject("copy")->AddComponent<SelfRemoving>(); }},
         {"B", nullptr}});
    w.engine.LoadScene(0);
    w.engine.LoadScene(1);
    w.Frame();
    EXPECT_EQ(w.engine.activeScene().name, "B");
}

// Per-frame steps run in the order of their objects' creation, whenever a component joined.
TEST(Engine, AComponentAddedDuringAFrameStepsFromTheNextInItsObjectsPlace) {
    std::vector<std::string> log;
    test::TestWorld w;
    eng::GameObject* first = w.engine.CreateObject("first");
    first->AddComponent<eng::Component>(); // no per-frame step of its own
    struct Adder : eng::Component {
        eng::GameObject* onto = nullptr;
        std::vector<std::string>* log = nullptr;
        void Update() override {
            log->push_back("adder:update");
            if (onto) onto->AddComponent<Journal>(log, "late");
            onto = nullptr;
        }
    };
    auto* adder = w.engine.CreateObject("adder")->AddComponent<Adder>();
    adder->log = &log;
    w.Frame();
    adder->onto = first;
    log.clear();
    w.Frame();
    w.Frame();
    std::vector<std::string> want = {"adder:update", "late:awake",  "late:enable",
                                     "late:start",   "late:update", "adder:update"};
    EXPECT_EQ(log, want);
}

TEST(Engine, DeactivationDisablesTheSubtreeAndReactivationEnablesWithoutAnotherStart) {
    std::vector<std::string> log; // outlives the world, which logs as it tears down
    test::TestWorld w;
    Journal* root = AddJournal(w.engine, log, "r");
    AddJournal(w.engine, log, "c", root->gameObject());
    w.Frame();
    log.clear();
    root->gameObject()->SetActive(false);
    w.Frame();
    root->gameObject()->SetActive(true);
    w.Frame();
    std::vector<std::string> want = {"r:disable", "c:disable", "r:enable",
                                     "c:enable",  "r:update",  "c:update"};
    EXPECT_EQ(log, want);
}

TEST(Engine, AnInactiveObjectIsAwokenOnlyWhenFirstActivated) {
    std::vector<std::string> log; // outlives the world, which logs as it tears down
    test::TestWorld w;
    w.engine.SetBuildScenes({{"S", [&](eng::Engine& e) {
                                  auto* j = AddJournal(e, log, "hidden");
                                  j->gameObject()->SetActive(false);
                              }}});
    w.engine.LoadScene(0);
    w.Frame();
    EXPECT_TRUE(log.empty());
    w.engine.Find("missing"); // finding by name skips inactive objects
    EXPECT_EQ(w.engine.Find("hidden"), nullptr);
    w.engine.objects()[0]->SetActive(true);
    w.Frame();
    std::vector<std::string> want = {"hidden:awake", "hidden:enable", "hidden:start", "hidden:update"};
    EXPECT_EQ(log, want);
}

TEST(Engine, SceneLoadKeepsSurvivorsAndNotifiesWithIndexAndName) {
    std::vector<std::string> log; // outlives the world, which logs as it tears down
    test::TestWorld w;
    w.engine.SetBuildScenes({{"Boot",
                              [&](eng::Engine& e) {
                                  auto* keep = e.CreateObject("Keeper");
                                  e.DontDestroyOnLoad(keep);
                                  e.CreateObject("Gone");
                              }},
                             {"MainMenu", [&](eng::Engine& e) { e.CreateObject("Menu"); }}});
    std::vector<std::pair<int, std::string>> loaded;
    w.engine.AddSceneLoaded([&](int i, const std::string& n) { loaded.push_back({i, n}); });
    w.engine.LoadScene(0);
    w.Frame();
    w.engine.LoadScene(1);
    EXPECT_NE(w.engine.Find("Keeper"), nullptr);
    EXPECT_EQ(w.engine.Find("Gone"), nullptr);
    EXPECT_NE(w.engine.Find("Menu"), nullptr);
    EXPECT_EQ(w.engine.activeScene().buildIndex, 1);
    EXPECT_EQ(w.engine.activeScene().name, "MainMenu");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1], (std::pair<int, std::string>{1, "MainMenu"}));
    EXPECT_EQ(w.engine.sceneCountInBuildSettings(), 2);
}

TEST(Engine, ASceneLoadRightAfterAnObjectAskedToGoFreesItOnce) {
    // A copy that removes itself as it wakes (a second single instance), then another load
    // before any frame has run: the load takes it with its scene, and nothing touches it after.
    struct StandDown : eng::Component {
        void Awake() override { eng::Destroy(gameObject()); }
    };
    test::TestWorld w;
    w.engine.SetBuildScenes({{"A", [](eng::Engine& e) { e.CreateObject("Copy")->AddComponent<StandDown>(); }},
                             {"B", [](eng::Engine& e) { e.CreateObject("Menu"); }}});
    w.engine.LoadScene(0);
    w.engine.LoadScene(1);
    w.Frame();
    EXPECT_EQ(w.engine.Find("Copy"), nullptr);
    EXPECT_NE(w.engine.Find("Menu"), nullptr);
}

TEST(Engine, BackgroundLoadReportsProgressThenIsDone) {
    test::TestWorld w;
    w.engine.SetBuildScenes(
        {{"Boot", nullptr}, {"MainMenu", [](eng::Engine& e) { e.CreateObject("Menu"); }}});
    w.engine.LoadScene(0);
    w.engine.asyncLoadFrames = 4;
    auto op = w.engine.LoadSceneAsync(1);
    float last = -1;
    int frames = 0;
    while (!op->isDone && frames < 100) {
        w.Frame();
        ++frames;
        EXPECT_GE(op->progress, last);
        last = op->progress;
        if (!op->isDone) {
            EXPECT_EQ(w.engine.activeScene().buildIndex, 0);
        }
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(frames, 4);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(w.engine.activeScene().name, "MainMenu");
}

TEST(Engine, LoadOfAMissingSceneIsRefusedWithAnError) {
    test::TestWorld w;
    w.engine.SetBuildScenes({{"Boot", nullptr}});
    w.engine.LoadScene(0);
    w.engine.LoadScene(7);
    w.Frame();
    EXPECT_EQ(w.engine.activeScene().buildIndex, 0);
}

TEST(Engine, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRunsOn) {
    test::TestWorld w;
    w.Run(1.0);
    w.engine.SetTimeScale(0);
    w.Run(1.0);
    EXPECT_NEAR(w.engine.time(), 1.0, 1e-6);
    EXPECT_NEAR(w.engine.realtime(), 2.0, 1e-6);
    EXPECT_EQ(w.engine.deltaTime(), 0.0f);
    w.engine.SetTimeScale(0.5f);
    w.Frame();
    EXPECT_NEAR(w.engine.deltaTime(), 0.5 / 120, 1e-7);
}

// Loads with no frame between them: the objects a scene marks for destruction as it wakes are
// still waiting for the end of a frame when the next load tears the scene down.
TEST(Engine, AnyNumberOfSceneLoadsBetweenTwoFramesIsSafe) {
    std::vector<std::string> log; // outlives the world, which logs as it tears down
    test::TestWorld w;
    struct SelfDestroying : eng::Component {
        void Awake() override { eng::Destroy(gameObject()); }
    };
    auto scene = [&](const std::string& tag) {
        return eng::SceneInfo{tag, [&log, tag](eng::Engine& e) {
                                  AddJournal(e, log, tag);
                                  auto* doomed = e.CreateObject(tag + "-doomed");
                                  doomed->AddComponent<SelfDestroying>();
                                  e.CreateObject("child", doomed)->AddComponent<SelfDestroying>();
                              }};
    };
    w.engine.SetBuildScenes({scene("a"), scene("b"), scene("c")});
    w.engine.LoadScene(0);
    w.Frame();
    w.engine.LoadScene(1);
    w.engine.LoadScene(2);
    w.engine.LoadScene(1);
    w.engine.LoadScene(2);
    w.Frame();
    EXPECT_EQ(w.engine.activeScene().name, "c");
    EXPECT_NE(w.engine.Find("c"), nullptr);
    EXPECT_EQ(w.engine.Find("c-doomed"), nullptr);
    EXPECT_EQ(w.engine.objects().size(), 1u);
    // Every scene that came woke and went once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:awake"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:destroy"), 2);
}

#if !defined(NDEBUG)
// A timed sequence that throws would otherwise just stop halfway, its object left half done.
TEST(EngineDeathTest, ATimedSequenceThatThrowsStopsADevelopmentBuildWithWhatItThrew) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [] {
        test::TestWorld w;
        auto* owner = w.engine.CreateObject("owner")->AddComponent<eng::Component>();
        owner->StartCoroutine([]() -> eng::Routine {
            co_await eng::NextFrame();
            throw std::runtime_error("the slot is gone");
        }());
        w.Frames(2);
    };
    EXPECT_DEATH(run(), "timed sequence threw: the slot is gone");
}
#endif

// Taps and drawing look components up by kind in lists the engine keeps; they follow components
// as they come and go, and a lookup by a base class finds derived ones.
TEST(Engine, TheSceneKeepsItsCollidersCanvasesButtonsAndRenderersInCreationOrder) {
    test::TestWorld w;
    eng::GameObject* pole = w.engine.CreateObject("pole");
    auto* capsule = pole->AddComponent<eng::CapsuleCollider>();
    auto* mesh = pole->AddComponent<eng::MeshRenderer>();
    eng::GameObject* ui = w.engine.CreateObject("ui");
    auto* canvas = ui->AddComponent<eng::Canvas>();
    auto* button = w.engine.CreateObject("button", ui)->AddComponent<eng::Button>();
    w.Frame();
    EXPECT_EQ(w.engine.colliders(), (std::vector<eng::Collider*>{capsule}));
    EXPECT_EQ(w.engine.canvases(), (std::vector<eng::Canvas*>{canvas}));
    EXPECT_EQ(w.engine.buttons(), (std::vector<eng::Button*>{button}));
    EXPECT_EQ(w.engine.renderers(), (std::vector<eng::Component*>{mesh}));

    auto* box = pole->AddComponent<eng::BoxCollider>();
    eng::GameObject* text = w.engine.CreateObject("text");
    auto* label = text->AddComponent<eng::TextMesh>();
    EXPECT_EQ(w.engine.colliders(), (std::vector<eng::Collider*>{capsule, box}));
    EXPECT_EQ(w.engine.renderers(), (std::vector<eng::Component*>{mesh, label}));
    eng::Destroy(pole);
    w.Frame();
    EXPECT_TRUE(w.engine.colliders().empty());
    EXPECT_EQ(w.engine.renderers(), (std::vector<eng::Component*>{label}));

    // By class, and by a base class.
    eng::GameObject* other = w.engine.CreateObject("other");
    auto* second = other->AddComponent<eng::BoxCollider>();
    EXPECT_EQ(other->GetComponent<eng::Collider>(), second);
    EXPECT_EQ(other->GetComponent<eng::BoxCollider>(), second);
    EXPECT_EQ(other->GetComponent<eng::CapsuleCollider>(), nullptr);
    EXPECT_EQ(eng::ComponentCast<eng::Canvas>(second), nullptr);
    EXPECT_NE(eng::ComponentTypeOf<eng::BoxCollider>(), eng::ComponentTypeOf<eng::CapsuleCollider>());
}

namespace {
// The world matrix made the long way: every local matrix from the root down, multiplied in the
// engine's order.
eng::Mat4 ChainProduct(const eng::GameObject* o) {
    eng::Mat4 m = o->LocalMatrix();
    for (const eng::GameObject* p = o->parent(); p; p = p->parent())
        m = p->LocalMatrix() * m;
    return m;
}
void ExpectSameMatrix(const eng::Mat4& a, const eng::Mat4& b) {
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(a.m[i], b.m[i]) << "element " << i;
}
} // namespace

TEST(Engine, AWorldMatrixFollowsEveryChangeUpItsChainAndAReparent) {
    test::TestWorld w;
    eng::GameObject* top = w.engine.CreateObject("top");
    eng::GameObject* mid = w.engine.CreateObject("mid", top);
    eng::GameObject* leaf = w.engine.CreateObject("leaf", mid);
    eng::GameObject* other = w.engine.CreateObject("other");
    top->localPosition = {1, 2, 3};
    mid->localEulerAngles = {0, 90, 0};
    leaf->localPosition = {1, 0, 0};
    ExpectSameMatrix(leaf->WorldMatrix(), ChainProduct(leaf));
    EXPECT_NEAR(leaf->position().z, 2, 1e-5f);

    // The top moves: its grandchild follows, asked twice (the second answer is the kept one).
    top->localPosition = {5, 2, 3};
    EXPECT_NEAR(leaf->position().x, 5, 1e-5f);
    ExpectSameMatrix(leaf->WorldMatrix(), ChainProduct(leaf));
    ExpectSameMatrix(leaf->WorldMatrix(), ChainProduct(leaf));
    // The middle turns and grows; the leaf itself moves.
    mid->localEulerAngles = {0, 0, 0};
    EXPECT_NEAR(leaf->position().x, 6, 1e-5f);
    mid->localScale = {2, 2, 2};
    EXPECT_NEAR(leaf->position().x, 7, 1e-5f);
    leaf->localPosition = {0, 1, 0};
    EXPECT_NEAR(leaf->position().y, 4, 1e-5f);
    ExpectSameMatrix(leaf->WorldMatrix(), ChainProduct(leaf));

    // Under another parent, and back at the root, the chain is the new one.
    other->localPosition = {0, 0, -10};
    other->WorldMatrix(); // the new parent's matrix is older than the leaf's kept one
    leaf->WorldMatrix();
    leaf->SetParent(other, false);
    ExpectSameMatrix(leaf->WorldMatrix(), ChainProduct(leaf));
    EXPECT_NEAR(leaf->position().z, -10, 1e-5f);
    other->localPosition = {0, 0, -20};
    EXPECT_NEAR(leaf->position().z, -20, 1e-5f);
    leaf->SetParent(nullptr, false);
    ExpectSameMatrix(leaf->WorldMatrix(), leaf->LocalMatrix());
    // An object made under a moved parent starts from the parent as it is now.
    eng::GameObject* kid = w.engine.CreateObject("kid", mid);
    kid->localPosition = {0, 0, 1};
    ExpectSameMatrix(kid->WorldMatrix(), ChainProduct(kid));
    EXPECT_NEAR(kid->position().z, 5, 1e-5f);
}

TEST(SceneDrawer, EachScreenControlIsDrawnWhereItsRectangleIsAfterItsParentsChange) {
    test::TestWorld w;
    w.engine.screenSize = {1080, 1920};
    eng::GameObject* root = w.engine.CreateObject("canvas");
    root->AddComponent<eng::Canvas>()->referenceResolution = {720, 1280};
    // A panel, a bar in it, a plain holder without a rectangle in the bar, a button under that,
    // and a nested canvas with a label of its own.
    std::vector<eng::GameObject*> drawn;
    auto add = [&](const std::string& name, eng::GameObject* parent, bool rect = true) {
        eng::GameObject* o = w.engine.CreateObject(name, parent);
        if (!rect) return o;
        auto* r = o->AddComponent<eng::UIRect>();
        r->anchorMin = {0.1f, 0.2f};
        r->anchorMax = {0.9f, 0.7f};
        r->sizeDelta = {-30, 12};
        r->anchoredPosition = {7, -11};
        r->pivot = {0.25f, 0.75f};
        o->AddComponent<eng::Image>()->color = {1, 0, 0, 1};
        drawn.push_back(o);
        return o;
    };
    eng::GameObject* panel = add("panel", root);
    eng::GameObject* bar = add("bar", panel);
    eng::GameObject* holder = add("holder", bar, false);
    eng::GameObject* button = add("button", holder);
    eng::GameObject* inner = add("inner", button);
    inner->AddComponent<eng::Canvas>()->referenceResolution = {1000, 1000};
    add("label", inner);
    w.Frame();

    eng::render::SceneDrawer drawer;
    eng::gfx::DrawList list;
    auto expectPlaced = [&] {
        drawer.Build(w.engine, list);
        // The nested canvas is walked inside its parent's tree and again on its own.
        ASSERT_EQ(list.ui.size(), drawn.size() + 2);
        for (size_t i = 0; i < drawn.size(); ++i) {
            const eng::Rect r = drawn[i]->GetComponent<eng::UIRect>()->ScreenRect(w.engine.screenSize);
            EXPECT_EQ(list.ui[i].rect.x, r.x) << drawn[i]->name;
            EXPECT_EQ(list.ui[i].rect.y, r.y) << drawn[i]->name;
            EXPECT_EQ(list.ui[i].rect.w, r.w) << drawn[i]->name;
            EXPECT_EQ(list.ui[i].rect.h, r.h) << drawn[i]->name;
        }
    };
    expectPlaced();
    const eng::gfx::ScreenRect buttonBefore = list.ui[2].rect;
    // The panel grows, the bar and the plain holder shrink: everything under them follows.
    panel->GetComponent<eng::UIRect>()->sizeDelta = {200, 90};
    bar->localScale = {0.5f, 0.8f, 1};
    holder->localScale = {1.5f, 1.25f, 1};
    expectPlaced();
    EXPECT_NE(list.ui[2].rect.w, buttonBefore.w);
    EXPECT_NE(list.ui[2].rect.x, buttonBefore.x);
    w.engine.screenSize = {800, 600};
    expectPlaced();
}

// A greyed control is drawn grey at half opacity with everything on it, and only while the
// state is on; it keeps taking presses.
TEST(SceneDrawer, AGreyedControlAndWhatIsOnItAreDrawnGreyAtHalfOpacity) {
    test::TestWorld w;
    eng::kit::Kit kit(w.engine, eng::kit::PlainStyle());
    eng::GameObject* canvas = kit.MakeCanvas("canvas");
    int presses = 0;
    eng::Button* b = kit.Action(canvas, "b", eng::kit::At({0.5f, 0.5f}, {}, {400, 200}),
                                eng::kit::ButtonKind::Primary, "Go", "", [&presses] { ++presses; });
    eng::Image* beside =
        kit.Picture(canvas, "beside", eng::kit::At({0.5f, 0}, {}, {100, 100}), "", {1, 0, 0, 1});
    w.Frame();
    eng::render::SceneDrawer drawer;
    eng::gfx::DrawList list;
    auto drawn = [&] {
        drawer.Build(w.engine, list);
        return list.ui;
    };
    const auto lit = drawn();
    ASSERT_EQ(lit.size(), 3u); // the face, its word, the picture beside it
    eng::kit::SetGreyed(b->gameObject(), true);
    EXPECT_TRUE(eng::kit::IsGreyed(b->gameObject()));
    const auto greyed = drawn();
    ASSERT_EQ(greyed.size(), 3u);
    for (size_t i : {size_t(0), size_t(1)}) {
        const eng::Color c = greyed[i].color;
        EXPECT_NEAR(c.a, lit[i].color.a * 0.5f, 1e-5f);
        EXPECT_NEAR(c.r, c.g, 1e-5f);
        EXPECT_NEAR(c.g, c.b, 1e-5f);
    }
    EXPECT_EQ(greyed[2].color, beside->color); // only the control and what stands on it
    const eng::Rect r = b->gameObject()->GetComponent<eng::UIRect>()->ScreenRect(w.engine.screenSize);
    const eng::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    w.engine.PointerDown(centre);
    w.Frame();
    w.engine.PointerUp(centre);
    w.Frame();
    EXPECT_EQ(presses, 1);
    eng::kit::SetGreyed(b->gameObject(), false);
    const auto again = drawn();
    EXPECT_EQ(again[0].color, lit[0].color);
    EXPECT_EQ(again[1].color, lit[1].color);
}

// Effects follow their objects' lives: one placed hidden shows nothing until its object shows,
// then bursts where the object is by then; hidden again, it is gone; an object destroyed
// before the others leaves their effects running as they were.
TEST(SceneDrawer, AnEffectShowsWithItsObjectBurstsWhereItIsAndLeavesTheOthersAlone) {
    test::TestWorld w;
    w.engine.screenSize = {1080, 1920};
    auto addEffect = [&](eng::ParticleKind kind, eng::Vec3 at) {
        eng::GameObject* o = w.engine.CreateObject("effect");
        o->localPosition = at;
        o->AddComponent<eng::ParticleEmitter>()->kind = kind;
        return o;
    };
    eng::GameObject* aura = addEffect(eng::ParticleKind::StarAura, {-20, 0, 0});
    eng::GameObject* confetti = addEffect(eng::ParticleKind::Confetti, {0, 0, 0});
    eng::GameObject* later = addEffect(eng::ParticleKind::StarAura, {20, 0, 0});
    confetti->SetActive(false);
    eng::render::SceneDrawer drawer;
    eng::gfx::DrawList list;
    auto count = [&](eng::gfx::ParticleKind kind, float nearX) {
        int n = 0;
        for (const eng::gfx::Particle& p : list.particles)
            n += p.kind == kind && std::fabs(p.position.x - nearX) < 8;
        return n;
    };
    auto run = [&](double seconds) {
        for (int i = 0; i < int(seconds * 120); ++i) {
            w.Frame();
            drawer.Build(w.engine, list);
        }
    };
    run(1.0);
    EXPECT_EQ(count(eng::gfx::ParticleKind::Confetti, 0), 0);
    EXPECT_GT(count(eng::gfx::ParticleKind::Star, -20), 0);
    EXPECT_GT(count(eng::gfx::ParticleKind::Star, 20), 0);

    confetti->localPosition = {6, 0, 0};
    confetti->SetActive(true);
    run(1.0 / 120);
    EXPECT_GT(count(eng::gfx::ParticleKind::Confetti, 6), 20);
    EXPECT_EQ(count(eng::gfx::ParticleKind::Confetti, -6), 0) << "the burst starts where its object is now";

    // The first aura goes; the confetti's burst and the last aura's stream go on.
    const int burst = count(eng::gfx::ParticleKind::Confetti, 6);
    w.engine.Destroy(aura);
    run(0.5);
    EXPECT_EQ(count(eng::gfx::ParticleKind::Confetti, 6), burst) << "no second burst";
    EXPECT_GT(count(eng::gfx::ParticleKind::Star, 20), 0);
    run(2.0);
    EXPECT_EQ(count(eng::gfx::ParticleKind::Star, -20), 0);
    EXPECT_GT(count(eng::gfx::ParticleKind::Star, 20), 0);

    confetti->SetActive(false);
    run(1.0 / 120);
    EXPECT_EQ(count(eng::gfx::ParticleKind::Confetti, 6), 0);
    later->SetActive(false);
    run(2.0);
    EXPECT_TRUE(list.particles.empty());
}

namespace {
// Counts what the engine loads and plays.
class CountingAudio final : public eng::AudioDevice {
  public:
    int LoadClip(const eng::AudioClipData& clip) override {
        loaded.push_back(clip.name);
        return int(loaded.size());
    }
    void Play(int clip, float) override { played.push_back(clip); }
    void SetPaused(bool) override {}
    std::vector<std::string> loaded;
    std::vector<int> played;
};
} // namespace

TEST(Engine, AClipMadeOnDemandIsMadeWhenItFirstPlaysAndOnlyThen) {
    eng::Engine e;
    CountingAudio audio;
    e.SetAudioDevice(&audio);
    int made = 0;
    auto clip = e.RegisterClip("chime", 0.5f, [&made] {
        ++made;
        return eng::AudioClipData{"chime", 8000, std::vector<int16_t>(4000, 0)};
    });
    EXPECT_EQ(e.FindClip("chime"), clip);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_EQ(made, 0);
    e.SetAudioPaused(true);
    e.PlayClip(clip, 1); // nothing sounds while paused: nothing to make yet
    EXPECT_EQ(made, 0);
    e.SetAudioPaused(false);
    e.PlayClip(clip, 1);
    e.PlayClip(clip, 1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(audio.loaded, std::vector<std::string>{"chime"});
    EXPECT_EQ(audio.played, (std::vector<int>{1, 1}));
}

TEST(Engine, ASceneTeardownTellsEachRootInTurnAndAGoneRootIsFoundNoMore) {
    std::vector<std::string> log;
    test::TestWorld w;
    // On its end, says what it still finds of the root torn down before it.
    struct Looker : eng::Component {
        std::vector<std::string>* log = nullptr;
        eng::ObjectId earlier = 0;
        void OnDestroy() override {
            eng::Engine& e = gameObject()->engine();
            const bool listed = std::any_of(e.objects().begin(), e.objects().end(), [&](eng::GameObject* o) {
                return o->id() == earlier && !o->destroyed();
            });
            log->push_back(std::string("looker:") +
                           (e.Get(earlier) || e.Find("first") || listed ? "found" : "gone"));
        }
    };
    w.engine.SetBuildScenes({{"One",
                              [&](eng::Engine& e) {
                                  Journal* first = AddJournal(e, log, "first");
                                  AddJournal(e, log, "child", first->gameObject());
                                  auto* looker =
                                      AddJournal(e, log, "second")->gameObject()->AddComponent<Looker>();
                                  looker->log = &log;
                                  looker->earlier = first->gameObject()->id();
                              }},
                             {"Two", [](eng::Engine& e) { e.CreateObject("next"); }}});
    w.engine.LoadScene(0);
    w.Frame();
    log.clear();
    w.engine.LoadScene(1);
    std::vector<std::string> want = {"child:disable",  "child:destroy",  "first:disable", "first:destroy",
                                     "second:disable", "second:destroy", "looker:gone"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(w.engine.objects().size(), 1u);
    EXPECT_NE(w.engine.Find("next"), nullptr);
}

TEST(Engine, ASafeAreaFollowsEveryChangeItIsMadeFrom) {
    test::TestWorld w;
    eng::Engine& e = w.engine;
    auto* canvasObject = e.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<eng::Canvas>();
    auto* other = e.CreateObject("Other")->AddComponent<eng::Canvas>();
    other->referenceResolution = {720, 1280};
    auto* panel = e.CreateObject("Panel", canvasObject);
    panel->AddComponent<eng::UIRect>();
    auto* safeObject = e.CreateObject("Safe", panel);
    auto* rect = safeObject->AddComponent<eng::UIRect>();
    auto* safe = safeObject->AddComponent<eng::SafeArea>();
    e.screenSize = {1080, 1920};
    e.safeInsets = {90, 0, 60, 0};
    w.Frame();
    struct Case {
        const char* change;
        std::function<void()> make;
        bool movesTheFit = true; // false: the fit puts the rectangle back as it was
    };
    const std::vector<Case> cases = {
        {"the screen changes",
         [&] {
             e.screenSize = {1170, 2532};
         }},
        {"the notch moves",
         [&] {
             e.safeInsets = {0, 90, 0, 60};
         }},
        {"a banner holds the bottom",
         [&] {
             e.overlayInsets = {0, 0, 150, 0};
         }},
        {"the area is the banner's own", [&] { safe->clearOfOverlays = false; }},
        {"the area keeps clear of the banner again", [&] { safe->clearOfOverlays = true; }},
        {"something else moved the rectangle",
         [&] {
             rect->sizeDelta = {10, 10};
         },
         false},
        {"something else moved its anchors",
         [&] {
             rect->anchorMax = {0.5f, 0.5f};
         },
         false},
        {"the canvas needs more room",
         [&] {
             canvas->contentSize = {1500, 1000};
         }},
        {"the canvas has another reference",
         [&] {
             canvas->referenceResolution = {2160, 3840};
         }},
        {"the panel goes to another canvas", [&] { panel->SetParent(other->gameObject(), false); }},
    };
    auto fields = [&] {
        return std::vector<float>{rect->anchorMin.x,        rect->anchorMin.y,       rect->anchorMax.x,
                                  rect->anchorMax.y,        rect->sizeDelta.x,       rect->sizeDelta.y,
                                  rect->anchoredPosition.x, rect->anchoredPosition.y};
    };
    for (const Case& c : cases) {
        const std::vector<float> before = fields();
        c.make();
        w.Frame();
        const std::vector<float> kept = fields();
        safe->Fit(); // what a fit made now gives
        EXPECT_EQ(kept, fields()) << c.change;
        EXPECT_EQ(kept != before, c.movesTheFit) << c.change;
    }
}

// Canvases are drawn and hit by sortOrder, last on top; those of one order keep the order they
// were made in, so a panel made after another of its order stays over it.
TEST(Canvas, CanvasesGoInSortOrderAndThoseOfOneOrderAsMade) {
    const std::vector<std::vector<int>> cases = {
        {}, {3}, {2, 0, 1, 0, 2}, {0, 0, 0}, {5, 4, 3, 2, 1}, {1, -1, 1, -1}};
    for (const std::vector<int>& orders : cases) {
        std::vector<eng::Canvas> made(orders.size());
        std::vector<eng::Canvas*> canvases;
        for (size_t i = 0; i < orders.size(); ++i) {
            made[i].sortOrder = orders[i];
            canvases.push_back(&made[i]);
        }
        std::vector<eng::Canvas*> expected = canvases;
        std::stable_sort(expected.begin(), expected.end(), [](const eng::Canvas* a, const eng::Canvas* b) {
            return a->sortOrder < b->sortOrder;
        });
        eng::SortForDrawing(canvases);
        EXPECT_EQ(canvases, expected) << ::testing::PrintToString(orders);
    }
}

// Objects are found by id however many share a place in the table of recent answers: asked
// once and again, before and after some of them go, a gone one is never answered.
TEST(Engine, ObjectsAreFoundByIdBeforeAndAfterOthersGo) {
    test::TestWorld w;
    std::vector<eng::GameObject*> made;
    for (int i = 0; i < 300; ++i)
        made.push_back(w.engine.CreateObject("o" + std::to_string(i)));
    std::vector<eng::ObjectId> ids;
    for (eng::GameObject* o : made)
        ids.push_back(o->id());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < made.size(); ++i)
            ASSERT_EQ(w.engine.Get(ids[i]), made[i]) << i;
    for (size_t i = 0; i < made.size(); i += 3)
        eng::Destroy(made[i]);
    for (size_t i = 0; i < made.size(); ++i) // asked for while going
        EXPECT_EQ(w.engine.Get(ids[i]), i % 3 == 0 ? nullptr : made[i]) << i;
    w.Frame();
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(w.engine.Get(ids[i]), i % 3 == 0 ? nullptr : made[i]) << i;
    EXPECT_EQ(w.engine.Get(ids.back() + 1), nullptr);
}
