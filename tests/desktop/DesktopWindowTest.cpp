// The game drawn in a real window (under Xvfb in CI): rings where their slots project, a
// background that is not blank, screen controls drawn where their presses land, and the
// board clear of the controls on a tall, a phone-shaped and a wide window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "board/PoleScript.h"
#include "board/Ring_Movement.h"
#include "host/desktop/DesktopView.h"
#include "host/desktop/DesktopWindow.h"
#include "host/headless/HeadlessHost.h"
#include "looks/RingPalette.h"
#include "looks/RingSkins.h"
#include "meta/ShopCatalogue.h"
#include "platform/Components.h"
#include "platform/PlayerPrefs.h"
#include "platform/UI.h"
#include "platform/UiKit.h"
#include "platform/ads/StandInAds.h"
#include "scenes/AdObjects.h"
#include "scenes/GameScenes.h"

using namespace ringlet;
using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

std::string SourceDir() {
    const char* d = std::getenv("RINGLET_SOURCE_DIR");
    return d ? d : ".";
}

// How far a lit pixel is from a colour: shading moves lightness most, so hue and chroma
// count fully and lightness a third.
float ShadedDistance(Color seen, Color colour) {
    const eng::gfx::OkLab a = eng::gfx::ToOkLab(seen), b = eng::gfx::ToOkLab(colour);
    const float dl = (a.L - b.L) * 0.3f, da = a.a - b.a, db = a.b - b.b;
    return 100 * std::sqrt(dl * dl + da * da + db * db);
}

// With RINGLET_DESKTOP_TEST_SHOTS set to a folder, each case leaves its frame there to look at.
void KeepShot(const ringlet::desktop::DesktopView& view, const std::string& name) {
    const char* dir = std::getenv("RINGLET_DESKTOP_TEST_SHOTS");
    if (!dir || !*dir) return;
    std::string error;
    view.WritePng(std::string(dir) + "/" + name + ".png", error);
}

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{540, 960}, {720, 1280}, {1280, 720}};

class DesktopWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        window_ = new desktop::DesktopWindow();
        std::string error;
        if (!window_->Open(540, 960, "Ringlet test", error)) {
            skipWhy_ = error;
            delete window_;
            window_ = nullptr;
            return;
        }
        view_ = new desktop::DesktopView();
        if (!view_->Init(error)) skipWhy_ = error;
    }
    static void TearDownTestSuite() {
        delete view_;
        delete window_;
        view_ = nullptr;
        window_ = nullptr;
    }

    void SetUp() override {
        if (!window_ || !skipWhy_.empty()) GTEST_SKIP() << "no window: " << skipWhy_;
        StartHost(false);
    }
    // A new game; with `ads`, with the stand-in ad clients the apps install.
    void StartHost(bool ads) {
        if (window_) window_->Attach(nullptr);
        host_.reset();
        headless::HeadlessOptions o;
        o.print = [](std::string_view) {};
        o.installScenes = [ads](eng::Engine& e) {
            if (ads) scenes::InstallAdClients(e, nullptr);
            scenes::InstallGameScenes(e);
            window_->Attach(&e);
            e.onDraw = [](eng::Engine& en) { view_->Draw(en); };
        };
        host_ = std::make_unique<headless::HeadlessHost>(std::move(o));
    }
    void TearDown() override {
        if (window_) window_->Attach(nullptr);
        host_.reset();
    }

    eng::Engine& engine() { return host_->engine(); }

    // Sizes the window's framebuffer and waits until the window system has done it.
    void Resize(Size s) {
        window_->RequestFramebufferSize(s.w, s.h);
        int w = 0, h = 0;
        for (int i = 0; i < 400; ++i) {
            window_->WaitEvents(0.01);
            window_->FramebufferSize(w, h);
            // The engine hears of it from the size event, which may come after the size itself.
            if (w == s.w && h == s.h && engine().screenSize == Vec2{float(s.w), float(s.h)}) break;
        }
        // Mesa sizes the back buffer to the window at a swap: until then it keeps the old size.
        window_->SwapBuffers();
        ASSERT_EQ(w, s.w);
        ASSERT_EQ(h, s.h);
        ASSERT_EQ(engine().screenSize, (Vec2{float(s.w), float(s.h)}));
    }

    void Level(const std::string& file, double seconds = 1) {
        ASSERT_TRUE(scenes::LoadLevelFromFile(engine(), SourceDir() + "/data/levels/" + file));
        Frames(int(seconds * 120));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            host_->Frame();
        pixels_ = view_->Pixels();
    }

    Color Pixel(Vec2 p) const {
        const auto& f = view_->lastFrame();
        const int x = std::clamp(int(p.x), 0, f.width - 1), y = std::clamp(int(p.y), 0, f.height - 1);
        const uint8_t* c = &pixels_[size_t(y * f.width + x) * 4];
        return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
    }
    // What the background shows at a pixel: the scene's painted backdrop, covering the screen
    // and cut at two sides to keep its shape, else the drawer's gradient.
    Color BackgroundAt(Vec2 p) const {
        const auto& f = view_->lastFrame();
        if (const auto& pic = f.background.picture) {
            if (backdropOf_ != pic.get()) {
                backdrop_.assign(size_t(pic->width) * size_t(pic->height) * 4, 0);
                pic->paint(backdrop_, pic->width, pic->height);
                backdropOf_ = pic.get();
            }
            const float screenAspect = float(f.width) / float(f.height),
                        aspect = float(pic->width) / float(pic->height);
            float u = p.x / float(f.width), v = p.y / float(f.height);
            if (aspect > screenAspect)
                u = (1 - screenAspect / aspect) * 0.5f + u * screenAspect / aspect;
            else
                v = (1 - aspect / screenAspect) * 0.5f + v * aspect / screenAspect;
            const int x = std::clamp(int(u * float(pic->width)), 0, pic->width - 1);
            const int y = std::clamp(int(v * float(pic->height)), 0, pic->height - 1);
            const uint8_t* c = &backdrop_[size_t(y * pic->width + x) * 4];
            return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
        }
        const float t = std::clamp(p.y / float(f.height), 0.0f, 1.0f);
        const Color a = f.background.top, b = f.background.bottom;
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
    }
    Vec2 Screen(Vec3 world) const {
        const Vec3 s = eng::Camera::main->WorldToScreenPoint(world, host_->engine().screenSize);
        return {s.x, s.y};
    }

    // The HUD's buttons a press can reach now: active, switched on and on top at their centre.
    std::vector<eng::Button*> ReachableButtons() {
        std::vector<eng::Button*> out;
        for (auto* b : engine().FindObjectsOfType<eng::Button>()) {
            auto* r = b->gameObject()->GetComponent<eng::UIRect>();
            if (!r || !b->isActiveAndEnabled() || !b->interactable) continue;
            const eng::Rect rc = r->ScreenRect(engine().screenSize);
            if (engine().ButtonAt({rc.x + rc.w / 2, rc.y + rc.h / 2}) == b) out.push_back(b);
        }
        return out;
    }

    // The screen rectangle of the live object of that name.
    eng::Rect RectOf(const std::string& name) {
        for (auto* o : engine().objects())
            if (!o->destroyed() && o->name == name)
                if (auto* r = o->GetComponent<eng::UIRect>()) return r->ScreenRect(engine().screenSize);
        ADD_FAILURE() << "no " << name;
        return {};
    }

    static desktop::DesktopWindow* window_;
    static desktop::DesktopView* view_;
    static std::string skipWhy_;
    std::unique_ptr<headless::HeadlessHost> host_;
    std::vector<uint8_t> pixels_;
    mutable std::vector<uint8_t> backdrop_; // the painted backdrop of the last frame, as painted
    mutable const eng::PaintedPicture* backdropOf_ = nullptr;
};

desktop::DesktopWindow* DesktopWindowTest::window_ = nullptr;
desktop::DesktopView* DesktopWindowTest::view_ = nullptr;
std::string DesktopWindowTest::skipWhy_;

TEST_F(DesktopWindowTest, BackgroundIsDrawnAndNotBlank) {
    // The level's backdrop is the chosen theme's picture: the corners and the side show it,
    // placed to cover the screen on a tall and on a wide window, not the clear colour.
    for (Size size : {kSizes[2], kSizes[0]}) {
        Resize(size);
        Level("level-003.json");
        const auto& f = view_->lastFrame();
        ASSERT_TRUE(f.background.picture) << "the theme's backdrop";
        for (Vec2 p : {Vec2{4, 4}, Vec2{float(f.width - 5), 4}, Vec2{4, float(f.height - 5)},
                       Vec2{float(f.width - 5), float(f.height) * 0.6f}})
            EXPECT_LT(eng::gfx::PerceptualDistance(Pixel(p), BackgroundAt(p)), 6)
                << size.w << "x" << size.h << " at " << p.x << ", " << p.y;
    }
    const auto& f = view_->lastFrame();
    const Vec2 low{4, float(f.height) * 0.7f};
    EXPECT_LT(eng::gfx::PerceptualDistance(Pixel(low), BackgroundAt(low)), 6);
    EXPECT_GT(eng::gfx::PerceptualDistance(Pixel({4, 4}), Pixel(low)), 5)
        << "the gradient should change down the screen";
    // And the frame is not one colour: a row through the board crosses rings and poles.
    int changes = 0;
    Color last = Pixel({0, float(f.height) / 2});
    for (int x = 1; x < f.width; x += 4) {
        Color c =
            Pixel({float(x), Screen(engine().FindObjectOfType<PoleScript>()->ChildPolePos[0]->position()).y});
        if (eng::gfx::PerceptualDistance(c, last) > 10) ++changes;
        last = c;
    }
    EXPECT_GT(changes, 6);
}

// Each ring's colour shows where its slot projects, on either side of the ring's front (the
// middle carries the colour's symbol), on every window shape.
TEST_F(DesktopWindowTest, RingColoursShowWhereTheirSlotsProject) {
    struct Case {
        const char* level;
        Size size;
        int skin = 0; // every ring skin keeps every colour where it shows
    };
    const Case cases[] = {{"level-003.json", kSizes[0]},    {"level-003.json", kSizes[2]},
                          {"level-059.json", kSizes[0]},    {"level-059.json", kSizes[1]},
                          {"level-059.json", kSizes[2]},    {"level-059.json", kSizes[0], 1},
                          {"level-059.json", kSizes[0], 2}, {"level-059.json", kSizes[0], 3}};
    static_assert(looks::kRingSkinCount == 4, "a case for each skin");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " at " + std::to_string(c.size.w) + "x" +
                     std::to_string(c.size.h) + " in skin " + std::to_string(c.skin));
        Resize(c.size);
        eng::PlayerPrefs::SetInt(shop::ChosenKey(shop::Kind::Skin), c.skin);
        Level(c.level);
        eng::PlayerPrefs::DeleteKey(shop::ChosenKey(shop::Kind::Skin));
        KeepShot(*view_, std::string("rings-") + c.level + "-" + std::to_string(c.size.w) + "x" +
                             std::to_string(c.size.h) + "-skin" + std::to_string(c.skin));
        auto rings = engine().FindObjectsOfType<Ring_Movement>();
        ASSERT_FALSE(rings.empty());
        // What a sample may be taken for: the level's ring colours, the background, the rod, a base.
        std::vector<int> colours;
        for (auto* r : rings)
            if (std::find(colours.begin(), colours.end(), int(r->Colour)) == colours.end())
                colours.push_back(int(r->Colour));
        const Vec3 eye = eng::Camera::main->gameObject()->position();
        int checked = 0;
        for (auto* r : rings) {
            ASSERT_NE(r->ChildPolePosition, nullptr);
            const Vec3 slot = r->ChildPolePosition->position();
            Vec3 toCam = eye - slot;
            toCam.y = 0;
            const Vec3 front = eng::Normalize(toCam), across = {-front.z, 0, front.x};
            // The tube's outer face, turned 30 degrees from the front towards the light (the
            // front itself carries the colour's symbol) and 10 degrees up it: lit, and below the
            // mirror highlight, which the camera's look down from above moves up the tube.
            auto* mesh = r->child->GetComponent<eng::MeshRenderer>();
            ASSERT_NE(mesh, nullptr);
            const float major = mesh->mesh.a * r->child->lossyScale().x,
                        minor = mesh->mesh.b * r->child->lossyScale().x;
            const Vec3 at =
                slot + (front * 0.866f + across * 0.5f) * (major + 0.98f * minor) + Vec3{0, 0.17f * minor, 0};
            const Vec2 p = Screen(at);
            const Color seen = Pixel(p);
            int nearest = -1;
            float best = ShadedDistance(seen, BackgroundAt(p));
            for (int k : colours) {
                const float d = ShadedDistance(seen, looks::SkinColour(c.skin, k));
                if (d < best) best = d, nearest = k;
            }
            EXPECT_EQ(nearest, int(r->Colour))
                << "ring of colour " << int(r->Colour) << " on its slot at (" << p.x << ", " << p.y
                << ") shows " << int(seen.r * 255) << " " << int(seen.g * 255) << " " << int(seen.b * 255);
            ++checked;
        }
        EXPECT_EQ(checked, int(rings.size()));
    }
}

// The metallic skin reads as metal, not as the glossy paint whose colours it shares: across
// each ring's tube, from its top over its outer side to its bottom, where the glossy ring shows
// its lit paint the metal shows the mirrored sky, horizon and floor in its own colour.
TEST_F(DesktopWindowTest, TheMetallicSkinLooksApartFromTheGlossyInALevel) {
    int metallic = -1;
    for (int s = 0; s < looks::kRingSkinCount; ++s)
        if (looks::kRingSkins[size_t(s)].name == "Metallic") metallic = s;
    ASSERT_GE(metallic, 0);
    Resize(kSizes[0]);
    // Each ring's colour at five heights across its tube's outer side, turned towards the light.
    auto samples = [&](int skin) {
        eng::PlayerPrefs::SetInt(shop::ChosenKey(shop::Kind::Skin), skin);
        Level("level-059.json");
        eng::PlayerPrefs::DeleteKey(shop::ChosenKey(shop::Kind::Skin));
        KeepShot(*view_, "skin-" + std::to_string(skin));
        std::vector<eng::gfx::OkLab> out;
        const Vec3 eye = eng::Camera::main->gameObject()->position();
        for (auto* r : engine().FindObjectsOfType<Ring_Movement>()) {
            const Vec3 slot = r->ChildPolePosition->position();
            Vec3 toCam = eye - slot;
            toCam.y = 0;
            const Vec3 front = eng::Normalize(toCam), across = {-front.z, 0, front.x};
            auto* mesh = r->child->GetComponent<eng::MeshRenderer>();
            const float major = mesh->mesh.a * r->child->lossyScale().x,
                        minor = mesh->mesh.b * r->child->lossyScale().x;
            for (float deg : {-50.0f, -25.0f, 0.0f, 25.0f, 50.0f}) {
                const float a = deg * eng::kDegToRad;
                const Vec3 at = slot +
                                (front * 0.866f + across * 0.5f) * (major + 0.95f * minor * std::cos(a)) +
                                Vec3{0, 0.95f * minor * std::sin(a), 0};
                out.push_back(eng::gfx::ToOkLab(Pixel(Screen(at))));
            }
        }
        return out;
    };
    auto apart = [](const std::vector<eng::gfx::OkLab>& a, const std::vector<eng::gfx::OkLab>& b) {
        float sum = 0;
        for (size_t i = 0; i < a.size(); ++i)
            sum += 100 *
                   std::sqrt((a[i].L - b[i].L) * (a[i].L - b[i].L) + (a[i].a - b[i].a) * (a[i].a - b[i].a) +
                             (a[i].b - b[i].b) * (a[i].b - b[i].b));
        return sum / float(std::max<size_t>(1, a.size()));
    };
    const auto glossy = samples(0), metal = samples(metallic), glossyAgain = samples(0);
    ASSERT_FALSE(glossy.empty());
    ASSERT_EQ(glossy.size(), metal.size());
    // The same board draws the same (a fraction of a step); the metal is plainly apart, though
    // each of its rings keeps its colour's lightness where the colour is judged.
    EXPECT_LT(apart(glossy, glossyAgain), 0.5f);
    EXPECT_GT(apart(glossy, metal), 2.0f);
}

// A press at a button's centre runs its handlers, and the button's own colour is drawn inside
// its rectangle (beside the icon or label, which sit in the middle).
TEST_F(DesktopWindowTest, ButtonsAreDrawnWhereTheirPressesLand) {
    for (Size s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Resize(s);
        Level("level-003.json");
        const auto names = [&] {
            std::vector<std::string> n;
            for (auto* b : ReachableButtons())
                n.push_back(b->gameObject()->name);
            return n;
        }();
        ASSERT_GE(names.size(), 4u) << "pause, restart, the power-ups and skip should be on the screen";
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            Level("level-003.json", 0.5);
            eng::Button* b = nullptr;
            for (auto* c : ReachableButtons())
                if (c->gameObject()->name == name) b = c;
            ASSERT_NE(b, nullptr);
            const eng::Rect rc =
                b->gameObject()->GetComponent<eng::UIRect>()->ScreenRect(engine().screenSize);
            const Color own = b->gameObject()->GetComponent<eng::Image>()->color;
            const Vec2 inside{rc.x + rc.w * 0.1f, rc.y + rc.h * 0.5f};
            const Color seen = Pixel(inside);
            // A greyed control (the unlit undo) shows the kit's grey over the scene instead.
            if (!eng::kit::IsGreyed(b->gameObject()))
                EXPECT_LT(eng::gfx::PerceptualDistance(seen, own),
                          eng::gfx::PerceptualDistance(seen, BackgroundAt(inside)))
                    << "at (" << inside.x << ", " << inside.y << ") seen " << int(seen.r * 255) << " "
                    << int(seen.g * 255) << " " << int(seen.b * 255);
            int clicks = 0;
            b->AddListener([&clicks] { ++clicks; });
            const Vec2 centre{rc.x + rc.w / 2, rc.y + rc.h / 2};
            engine().PointerDown(centre);
            Frames(1);
            engine().PointerUp(centre);
            Frames(1);
            EXPECT_EQ(clicks, 1);
            // A power-up at stock 0 asks for a video: its waiting screen, which outlives the
            // level, is closed before the next button.
            if (AdManager::instance) AdManager::instance->CloseRewardedVideoLoading();
        }
    }
}

// No screen control covers a pole, its rings or its lift point, whatever the window's shape;
// nor do the limited-time offers when they open.
TEST_F(DesktopWindowTest, BoardStaysClearOfTheScreenControls) {
    for (const char* level : {"level-003.json", "level-060.json"}) {
        for (Size s : kSizes) {
            SCOPED_TRACE(std::string(level) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            Resize(s);
            Level(level);
            // The limited-time offers, which open in the band over the power-ups, shown too.
            for (auto* o : engine().objects())
                if (!o->destroyed() && (o->name == "UndoOffer" || o->name == "NewPoleOffer"))
                    o->SetActive(true);
            Frames(1);
            for (auto* pole : engine().FindObjectsOfType<PoleScript>()) {
                if (!pole->gameObject()->activeInHierarchy()) continue;
                // The pole's outline on the screen: from its base to its lift point, a ring wide.
                const Vec3 foot = pole->gameObject()->position();
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (Vec3 w :
                     {foot + Vec3{-0.5f, 0, 0}, foot + Vec3{0.5f, 0, 0},
                      pole->StartingPos + Vec3{-0.5f, 0.2f, 0}, pole->StartingPos + Vec3{0.5f, 0.2f, 0}}) {
                    const Vec2 p = Screen(w);
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
                    y1 = std::max(y1, p.y);
                }
                EXPECT_GE(x0, 0);
                EXPECT_LE(x1, float(s.w));
                EXPECT_GE(y0, 0);
                EXPECT_LE(y1, float(s.h));
                for (auto* b : ReachableButtons()) {
                    const eng::Rect rc =
                        b->gameObject()->GetComponent<eng::UIRect>()->ScreenRect(engine().screenSize);
                    const bool overlap = rc.x < x1 && x0 < rc.x + rc.w && rc.y < y1 && y0 < rc.y + rc.h;
                    EXPECT_FALSE(overlap) << b->gameObject()->name << " covers " << pole->gameObject()->name;
                }
            }
        }
    }
}

// A phone's notch and home bar (simulated): every control and the whole board keep out of
// them, on each window shape; the small banner stands over the home bar with the controls over
// it, and a full-screen stand-in keeps its marks and controls out of both.
TEST_F(DesktopWindowTest, ControlsAndBoardKeepOutOfTheSafeAreaInsets) {
    StartHost(true);
    for (Size s : kSizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Resize(s);
        // About an iPhone's 47 and 34 points at 390 wide, scaled to this window.
        const float k = float(std::min(s.w, s.h)) / 390;
        engine().safeInsets = {47 * k, 12 * k, 34 * k, 12 * k};
        Level("level-060.json");
        const auto& in = engine().safeInsets;
        const auto buttons = ReachableButtons();
        ASSERT_GE(buttons.size(), 4u);
        for (auto* b : buttons) {
            const eng::Rect rc =
                b->gameObject()->GetComponent<eng::UIRect>()->ScreenRect(engine().screenSize);
            EXPECT_GE(rc.y, in.top - 0.5f) << b->gameObject()->name;
            EXPECT_LE(rc.y + rc.h, float(s.h) - in.bottom + 0.5f) << b->gameObject()->name;
            EXPECT_GE(rc.x, in.left - 0.5f) << b->gameObject()->name;
            EXPECT_LE(rc.x + rc.w, float(s.w) - in.right + 0.5f) << b->gameObject()->name;
        }
        for (auto* pole : engine().FindObjectsOfType<PoleScript>()) {
            if (!pole->gameObject()->activeInHierarchy()) continue;
            const Vec2 foot = Screen(pole->gameObject()->position()), lift = Screen(pole->StartingPos);
            EXPECT_GT(lift.y, in.top);
            EXPECT_LT(foot.y, float(s.h) - in.bottom);
        }
        // The small banner: its strip over the home bar, every control over the strip.
        ASSERT_NE(AdManager::instance, nullptr);
        AdManager::instance->ShowSmallBanner(); // the first call loads it, unless it has
        Frames(240);
        AdManager::instance->ShowSmallBanner();
        Frames(2);
        auto* ads = eng::ads::FindStandInAds(engine());
        ASSERT_NE(ads, nullptr);
        ASSERT_TRUE(ads->bannerShowing(false));
        const eng::Rect banner = RectOf("BannerAd");
        EXPECT_LE(banner.y + banner.h, float(s.h) - in.bottom + 0.5f);
        EXPECT_GT(banner.h, 10.0f);
        const auto aboveBanner = ReachableButtons();
        ASSERT_GE(aboveBanner.size(), 4u);
        for (auto* b : aboveBanner) {
            if (b->gameObject()->name == "BannerAd") continue;
            const eng::Rect rc =
                b->gameObject()->GetComponent<eng::UIRect>()->ScreenRect(engine().screenSize);
            EXPECT_LE(rc.y + rc.h, banner.y + 0.5f) << b->gameObject()->name << " under the banner";
        }
        // A full-screen stand-in: its mark, notice, timer and close control inside the insets.
        ads->OpenFullScreen({eng::ads::FullScreen::Interstitial});
        Frames(1);
        for (const char* name : {"AdMark", "AdNotice", "AdCountdown", "AdCloseButton", "AdTitle"}) {
            const eng::Rect rc = RectOf(name);
            EXPECT_GE(rc.y, in.top - 0.5f) << name;
            EXPECT_LE(rc.y + rc.h, float(s.h) - in.bottom + 0.5f) << name;
            EXPECT_GE(rc.x, in.left - 0.5f) << name;
            EXPECT_LE(rc.x + rc.w, float(s.w) - in.right + 0.5f) << name;
        }
        ads->CloseFullScreen();
        AdManager::instance->HideSmallBanner();
        Frames(2);
        engine().safeInsets = {};
    }
}

// A pole that refuses the lifted group flashes its base, twice and briefly; no other pole does.
TEST_F(DesktopWindowTest, ARefusedMoveFlashesTheRefusingPolesBase) {
    Resize(kSizes[0]);
    Level("level-003.json");
    auto poles = engine().FindObjectsOfType<PoleScript>();
    auto flashOf = [&](int i) {
        for (auto* p : poles)
            if (p->gameObject()->name == "Pole " + std::to_string(i))
                return p->gameObject()->FindChild("RefusalFlash");
        return static_cast<eng::GameObject*>(nullptr);
    };
    auto tap = [&](int i) {
        for (auto* p : poles)
            if (p->gameObject()->name == "Pole " + std::to_string(i)) {
                const Vec2 at = Screen(p->gameObject()->position() + Vec3{0, 0.8f, 0});
                engine().PointerDown(at);
                Frames(1);
                engine().PointerUp(at);
                Frames(1);
            }
    };
    ASSERT_NE(flashOf(1), nullptr);
    tap(0);
    Frames(70); // the reds are up
    tap(1);     // yellow on top and no room: refused
    EXPECT_TRUE(flashOf(1)->activeSelf());
    EXPECT_FALSE(flashOf(0)->activeSelf());
    {
        // The base's front, lit, shows the flash's red rather than the base's own colour.
        Frames(1);
        auto* flash = flashOf(1);
        const Color red = flash->GetComponent<eng::MeshRenderer>()->material->color;
        const Color own =
            flash->parent()->FindChild("Base")->GetComponent<eng::MeshRenderer>()->material->color;
        const Vec3 front = flash->position() + Vec3{0, 0, flash->lossyScale().z * 0.5f - 0.02f};
        const Color seen = Pixel(Screen(front));
        EXPECT_LT(ShadedDistance(seen, red), ShadedDistance(seen, own));
    }
    Frames(60); // half a second: over
    EXPECT_FALSE(flashOf(1)->activeSelf());
    // A move that is taken does not flash.
    tap(0);
    Frames(70);
    tap(3);
    EXPECT_FALSE(flashOf(3)->activeSelf());
}

// The first hidden-ring level shows its card once; a touch puts it away; the next opening of
// such a level shows none.
TEST_F(DesktopWindowTest, TheHiddenRingsCardShowsOnceAndGoesAtATouch) {
    Resize(kSizes[0]);
    auto card = [&]() -> eng::GameObject* {
        for (auto* o : engine().objects())
            if (!o->destroyed() && o->name == "IntroCard") return o;
        return nullptr;
    };
    Level("level-028.json", 0.5);
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(card()->activeInHierarchy());
    KeepShot(*view_, "hidden-rings-card");
    engine().PointerDown({5, 5});
    Frames(1);
    engine().PointerUp({5, 5});
    Frames(1);
    EXPECT_FALSE(card()->activeInHierarchy());
    Level("level-032.json", 0.5);
    EXPECT_EQ(card(), nullptr);
}

} // namespace
