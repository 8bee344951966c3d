// The level map's scene content: camera rig, platforms, token and reward objects.
#include "scenes/MenuMap.h"

#include <cmath>
#include <memory>
#include <string>

#include "meta/BlastObjectAnimations.h"
#include "meta/CameraScroller.h"
#include "meta/Platform.h"
#include "meta/PlatformStars.h"
#include "meta/PlatformsController.h"
#include "meta/PlayerRingController.h"
#include "platform/Components.h"
#include "platform/NumberText.h"

namespace menu_map {
namespace {

using eng::Color;
using eng::MeshKind;
using eng::Vec3;

// An object named by a literal: its name's string is built here, not at each call of the builders.
[[gnu::noinline]] eng::GameObject* Create(eng::Engine& e, const char* name,
                                          eng::GameObject* parent = nullptr) {
    return e.CreateObject(name, parent);
}

// Each call makes a new material, so parts share a look only when the caller keeps the returned
// pointer and hands it to several of them, as the platforms do with the materials of MakeLooks.
std::shared_ptr<eng::Material> Mat(const char* name, const Color& c, float gloss = 0.6f) {
    auto m = std::make_shared<eng::Material>();
    m->name = name;
    m->color = c;
    m->gloss = gloss;
    return m;
}

// Position, scale and angles are relative to `parent`, so a design scales and turns as a whole
// with the object it hangs under. `a` goes into the mesh as its first size; the callers set it for
// a torus, as the ring's radius, and leave it 0 for the other shapes.
eng::GameObject* Part(eng::Engine& e, eng::GameObject* parent, const char* name, MeshKind kind,
                      const Vec3& at, const Vec3& scale, const std::shared_ptr<eng::Material>& mat,
                      float a = 0, const Vec3& euler = {}) {
    eng::GameObject* o = Create(e, name, parent);
    o->localPosition = at;
    o->localScale = scale;
    o->localEulerAngles = euler;
    auto* r = o->AddComponent<eng::MeshRenderer>();
    r->mesh = {kind, a, 0};
    r->material = mat;
    return o;
}

constexpr Vec3 Uniform(float s) {
    return {s, s, s};
}

// Turns the reward object slowly about its upright axis, so it reads as a thing to win.
class Turntable : public eng::Component {
  public:
    // At 45 a full turn takes 8 seconds. The summit sets 30, a turn in 12 seconds.
    float degreesPerSecond = 45;

  protected:
    // Scaling by the frame's time keeps the speed the same at every frame rate. The angle is added
    // to what is there, so a tilt about the other axes stays as it was set.
    void Update() override { gameObject()->localEulerAngles.y += degreesPerSecond * eng::Time::deltaTime(); }
};

// Leaves out of the drawing what stands far above or below the camera: of sixty platforms and
// their stepping stones only a dozen are on the screen at a time. Only renderers are switched,
// never objects, so nothing the map does with its platforms changes.
class MapCulling : public eng::Component {
  public:
    eng::GameObject* camera = nullptr;
    // With the camera at its starting height of 7.9, objects between -2.1 and 15.9 are drawn. Both
    // limits must clear the visible part of the map with room for an object's own size, since only
    // its origin is tested.
    float below = 10, above = 8; // world units from the camera's height still drawn

  protected:
    // The walk goes two levels down from the map's root: the platforms in their groups, but also
    // the cup under the summit and the trail rings under the token. The token's own renderer sits
    // one level up and is not touched. A platform's path stones are its children, so they come and
    // go with the platform's height, not their own.
    void Update() override {
        if (!camera) return;
        const float y = camera->position().y;
        for (eng::GameObject* group : gameObject()->children())
            for (eng::GameObject* o : group->children()) {
                const float h = o->position().y;
                const bool shown = h > y - below && h < y + above;
                // The list is shared by all objects of the walk, so it is emptied first; otherwise
                // renderers of the object before could be switched by this one's height.
                renderers_.clear();
                o->GetComponentsInChildren(renderers_, true);
                // A renderer is written only when its state differs. This also means that a
                // renderer disabled elsewhere comes back on while its object is in range, so to
                // hide a part for good, deactivate its object instead.
                for (eng::MeshRenderer* r : renderers_)
                    if (r->enabled() != shown) r->SetEnabled(shown);
            }
    }

  private:
    std::vector<eng::MeshRenderer*> renderers_; // kept for its storage
};

// ---- reward objects -----------------------------------------------------------------------
// Each stands on its anchor, the token's resting height over the plate: its base is kBase below.

constexpr float kRewardScale = 1.35f;
// The shapes are drawn under an object scaled by kRewardScale, so the wanted drop of 0.13 is
// divided by it first: about -0.096 here becomes -0.13 again once scaled. Changing the scale thus
// leaves the base on the plate.
constexpr float kBase = -0.13f / kRewardScale;

struct Palette {
    const char* name;
    Color main, accent;
};
// RewardObjects takes its index modulo a literal 5, so a palette added here is not picked until
// that number changes too. The summit cup takes entry 3 by position, so reordering the rows
// recolours it.
const Palette kPalettes[] = {
    {"Rose", {0.96f, 0.36f, 0.55f, 1}, {1.0f, 0.86f, 0.35f, 1}},
    {"Sky", {0.30f, 0.62f, 0.98f, 1}, {1.0f, 1.0f, 1.0f, 1}},
    {"Mint", {0.27f, 0.82f, 0.62f, 1}, {1.0f, 0.62f, 0.30f, 1}},
    {"Gold", {1.0f, 0.77f, 0.22f, 1}, {0.86f, 0.24f, 0.36f, 1}},
    {"Violet", {0.62f, 0.42f, 0.95f, 1}, {0.55f, 0.95f, 1.0f, 1}},
};

using Design = void (*)(eng::Engine&, eng::GameObject*, const Palette&);

// A design's looks, each taken from its palette (its main or accent colour, scaled per channel)
// or fixed.
enum class Tint { Main, Accent, Fixed };
struct Look {
    const char* name;
    Tint tint;
    // For Tint::Fixed these are the colour itself; for Main and Accent they multiply the palette's
    // channels one by one, alpha included.
    Color colour; // the fixed colour, or the factors of the palette's
    float gloss;
};
// One part of a design: a shape of `kind` in look `look`, where the design stands.
struct Shape {
    const char* name;
    MeshKind kind;
    Vec3 at, scale;
    // Index into the looks array that goes with the design. It is not range-checked, so removing
    // or reordering a look means updating the shapes that point at it.
    int look;
    // The torus's ring radius; the shapes that are not tori leave it 0 and take their size from
    // `scale`.
    float a = 0;
    Vec3 euler = {};
};
using DesignLooks = std::vector<std::shared_ptr<eng::Material>>;

// Factors of one leave the palette's colour unchanged.
constexpr Color kAsIs{1, 1, 1, 1};

// The materials come out in the order of the looks, which is what lets Shape::look serve as an
// index into the result. They are made anew for each object built, so recolouring one reward does
// not touch another, while parts of one object in the same look share a material.
DesignLooks MakeDesignLooks(const Palette& p, const Look* first, const Look* last) {
    DesignLooks made;
    for (const Look* l = first; l != last; ++l) {
        // For a fixed look this picks the accent, but the value then goes unused.
        const Color& from = l->tint == Tint::Main ? p.main : p.accent;
        const Color& c = l->colour;
        // The gift's lid in the Rose palette, for example, has factors of 0.88 on a main colour of
        // (0.96, 0.36, 0.55), giving about (0.84, 0.32, 0.48): the box's colour, a little darker.
        made.push_back(
            Mat(l->name,
                l->tint == Tint::Fixed ? c : Color{from.r * c.r, from.g * c.g, from.b * c.b, from.a * c.a},
                l->gloss));
    }
    return made;
}
// The array's length comes from its type, so adding a look or a shape to a table needs no count to
// be kept in step.
template <size_t N> DesignLooks MakeDesignLooks(const Palette& p, const Look (&looks)[N]) {
    return MakeDesignLooks(p, looks, looks + N);
}

// The design's parts in order, each in its look.
void Parts(eng::Engine& e, eng::GameObject* m, const Shape* first, const Shape* last,
           const DesignLooks& looks) {
    for (const Shape* s = first; s != last; ++s)
        Part(e, m, s->name, s->kind, s->at, s->scale, looks[size_t(s->look)], s->a, s->euler);
}
template <size_t N>
void Parts(eng::Engine& e, eng::GameObject* m, const Shape (&shapes)[N], const DesignLooks& looks) {
    Parts(e, m, shapes, shapes + N, looks);
}

// A box with an overhanging lid, the ribbon crossing both, and a bow of two upright loops
// round a knot, with a tag hanging off it.
const Shape kGift[] = {
    {"Box", MeshKind::RoundedBox, {0, kBase + 0.16f, 0}, {0.38f, 0.32f, 0.38f}, 0},
    {"Lid", MeshKind::RoundedBox, {0, kBase + 0.35f, 0}, {0.44f, 0.1f, 0.44f}, 2},
    {"RibbonA", MeshKind::Box, {0, kBase + 0.2f, 0}, {0.08f, 0.41f, 0.45f}, 1},
    {"RibbonB", MeshKind::Box, {0, kBase + 0.2f, 0}, {0.45f, 0.41f, 0.08f}, 1},
    {"LoopL", MeshKind::Torus, {-0.085f, kBase + 0.47f, 0}, {1, 1, 0.6f}, 1, 0.075f, {90, 0, -30}},
    {"LoopR", MeshKind::Torus, {0.085f, kBase + 0.47f, 0}, {1, 1, 0.6f}, 1, 0.075f, {90, 0, 30}},
    {"Knot", MeshKind::Sphere, {0, kBase + 0.43f, 0}, {0.09f, 0.08f, 0.09f}, 1},
    {"TailL", MeshKind::Box, {-0.05f, kBase + 0.38f, 0.2f}, {0.05f, 0.12f, 0.02f}, 1, 0, {0, 0, -20}},
    {"TailR", MeshKind::Box, {0.05f, kBase + 0.38f, 0.2f}, {0.05f, 0.12f, 0.02f}, 1, 0, {0, 0, 20}},
};
const Look kGiftLooks[] = {{"reward/body", Tint::Main, kAsIs, 0.5f},
                           {"reward/ribbon", Tint::Accent, kAsIs, 0.8f},
                           {"reward/lid", Tint::Main, {0.88f, 0.88f, 0.88f, 1}, 0.6f}};
void Gift(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    Parts(e, m, kGift, MakeDesignLooks(p, kGiftLooks));
}

// A band with gold rims, five pointed tips each with a pearl, a jewel on the front and a
// velvet cushion showing inside.
const Shape kCrownBand[] = {
    {"Velvet", MeshKind::Sphere, {0, kBase + 0.22f, 0}, {0.38f, 0.3f, 0.38f}, 2},
    {"Band", MeshKind::Cylinder, {0, kBase + 0.11f, 0}, {0.44f, 0.18f, 0.44f}, 0},
    {"RimLow", MeshKind::Torus, {0, kBase + 0.03f, 0}, {1, 1, 1}, 0, 0.225f},
    {"RimHigh", MeshKind::Torus, {0, kBase + 0.195f, 0}, {1, 1, 1}, 0, 0.225f},
};
// The side jewels stand at 42 degrees to either side of the front, which matches their offsets:
// 0.15 across and 0.165 forward is about 0.223 from the axis, on the band's surface. Moving one
// means changing its angle with it.
const Shape kCrownJewels[] = {
    {"Jewel", MeshKind::Sphere, {0, kBase + 0.11f, 0.225f}, {0.09f, 0.09f, 0.05f}, 1},
    {"JewelL", MeshKind::Sphere, {-0.15f, kBase + 0.1f, 0.165f}, {0.06f, 0.06f, 0.04f}, 1, 0, {0, -42, 0}},
    {"JewelR", MeshKind::Sphere, {0.15f, kBase + 0.1f, 0.165f}, {0.06f, 0.06f, 0.04f}, 1, 0, {0, 42, 0}},
};
// Looks 0 and 3 are also taken by number in Crown's loop, for the points and the pearls.
const Look kCrownLooks[] = {{"reward/gold", Tint::Fixed, {1.0f, 0.78f, 0.24f, 1}, 0.95f},
                            {"reward/jewel", Tint::Accent, kAsIs, 1.0f},
                            {"reward/velvet", Tint::Main, kAsIs, 0.3f},
                            {"reward/pearl", Tint::Fixed, {1, 0.98f, 0.94f, 1}, 0.9f}};
void Crown(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    const DesignLooks looks = MakeDesignLooks(p, kCrownLooks);
    Parts(e, m, kCrownBand, looks);
    for (int i = 0; i < 5; ++i) {
        // The tips stand 72 degrees apart. Sine gives x and cosine gives z, so tip 0 is at the
        // front, above the jewel, and tip 1 is at about (0.19, 0.062). The same angle in degrees
        // turns each flat tip to face outwards.
        const float a = float(i) * 2 * eng::kPi / 5, deg = a * 180 / eng::kPi;
        const float x = 0.2f * std::sin(a), z = 0.2f * std::cos(a);
        // The 45 degree roll stands the square plate on a corner, which makes the upper half a
        // point. Half its diagonal is 0.12, so the tip ends at about 0.40 above the base, just
        // where the pearl centred at 0.43 begins.
        Part(e, m, "Point", MeshKind::RoundedBox, {x, kBase + 0.28f, z}, {0.17f, 0.17f, 0.04f}, looks[0], 0,
             {0, deg, 45});
        Part(e, m, "Pearl", MeshKind::Sphere, {x * 1.02f, kBase + 0.43f, z * 1.02f}, Uniform(0.075f),
             looks[3]);
    }
    Parts(e, m, kCrownJewels, looks);
}

// A goblet: a two-step plinth, a stem with a knop, a round bowl with a rolled rim and its dark
// inside, handles that face the player, and a star on the front.
const Shape kTrophy[] = {
    {"Foot", MeshKind::RoundedBox, {0, kBase + 0.035f, 0}, {0.32f, 0.07f, 0.32f}, 1},
    {"Step", MeshKind::Cylinder, {0, kBase + 0.09f, 0}, {0.2f, 0.04f, 0.2f}, 0},
    {"Stem", MeshKind::Cylinder, {0, kBase + 0.17f, 0}, {0.06f, 0.14f, 0.06f}, 0},
    {"Knop", MeshKind::Sphere, {0, kBase + 0.18f, 0}, {0.1f, 0.06f, 0.1f}, 0},
    {"Bowl", MeshKind::Sphere, {0, kBase + 0.37f, 0}, {0.38f, 0.3f, 0.38f}, 0},
    {"Wall", MeshKind::Cylinder, {0, kBase + 0.43f, 0}, {0.38f, 0.12f, 0.38f}, 0},
    {"Inside", MeshKind::Cylinder, {0, kBase + 0.485f, 0}, {0.33f, 0.01f, 0.33f}, 2},
    {"Rim", MeshKind::Torus, {0, kBase + 0.49f, 0}, {1, 1, 1}, 0, 0.185f},
    {"HandleL", MeshKind::Torus, {-0.2f, kBase + 0.41f, 0}, {1, 1, 1.3f}, 0, 0.07f, {90, 0, 0}},
    {"HandleR", MeshKind::Torus, {0.2f, kBase + 0.41f, 0}, {1, 1, 1.3f}, 0, 0.07f, {90, 0, 0}},
    {"Star", MeshKind::Sphere, {0, kBase + 0.39f, 0.185f}, {0.08f, 0.08f, 0.03f}, 3},
};
// The inside look lowers blue more than red, so the bowl's hollow is darker and warmer than the
// metal around it whichever palette is used.
const Look kTrophyLooks[] = {{"reward/metal", Tint::Main, kAsIs, 0.95f},
                             {"reward/foot", Tint::Accent, kAsIs, 0.5f},
                             {"reward/inside", Tint::Main, {0.55f, 0.5f, 0.4f, 1}, 0.4f},
                             {"reward/star", Tint::Accent, kAsIs, 0.9f}};
void Trophy(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    Parts(e, m, kTrophy, MakeDesignLooks(p, kTrophyLooks));
}

// 35.26 degrees is the arctangent of 1 over the square root of 2, the angle between a cube's long
// diagonal and its faces; with the 45 degree turn it tips the cube onto a corner. Half that
// diagonal is 0.26, so a centre at 0.3 clears the base at any angle.
const Shape kCrystal[] = {
    {"Crystal", MeshKind::Box, {0, kBase + 0.3f, 0}, {0.3f, 0.3f, 0.3f}, 0, 0, {45, 0, 35.26f}},
    {"Glint", MeshKind::Sphere, {0.1f, kBase + 0.45f, 0.12f}, {0.07f, 0.07f, 0.07f}, 1},
};
const Look kCrystalLooks[] = {{"reward/crystal", Tint::Main, kAsIs, 1.0f},
                              {"reward/glint", Tint::Accent, kAsIs, 1.0f}};
void Crystal(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    Parts(e, m, kCrystal, MakeDesignLooks(p, kCrystalLooks));
}

void Coins(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    auto coin = Mat("reward/coin", p.main, 0.9f), edge = Mat("reward/edge", p.accent, 0.6f);
    for (int i = 0; i < 3; ++i)
        Part(e, m, "Coin", MeshKind::Cylinder, {0.02f * float(i % 2), kBase + 0.035f + 0.07f * float(i), 0},
             {0.34f, 0.06f, 0.34f}, i == 1 ? edge : coin);
    // The quarter turn about x points the coin's round face along z, towards the front.
    Part(e, m, "Standing", MeshKind::Cylinder, {0, kBase + 0.38f, 0}, {0.3f, 0.06f, 0.3f}, coin, 0,
         {90, 0, 0});
}

const Shape kBalloon[] = {
    {"String", MeshKind::Cylinder, {0, kBase + 0.15f, 0}, {0.02f, 0.3f, 0.02f}, 1},
    {"Knot", MeshKind::Sphere, {0, kBase + 0.31f, 0}, {0.07f, 0.07f, 0.07f}, 0},
    {"Balloon", MeshKind::Sphere, {0, kBase + 0.52f, 0}, {0.34f, 0.4f, 0.34f}, 0},
};
const Look kBalloonLooks[] = {{"reward/balloon", Tint::Main, kAsIs, 0.9f},
                              {"reward/string", Tint::Accent, kAsIs, 0.2f}};
void Balloon(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    Parts(e, m, kBalloon, MakeDesignLooks(p, kBalloonLooks));
}

// The rings shrink as they rise: radii 0.12, 0.105 and 0.09 at heights 0.11, 0.21 and 0.31. Each
// has its own material, and the third colour is fixed, so it stays the same in every palette.
void RingTower(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    auto wood = Mat("reward/base", {0.97f, 0.95f, 1.0f, 1}, 0.4f);
    Part(e, m, "Base", MeshKind::RoundedBox, {0, kBase + 0.03f, 0}, {0.36f, 0.06f, 0.36f}, wood);
    Part(e, m, "Pole", MeshKind::Cylinder, {0, kBase + 0.3f, 0}, {0.05f, 0.54f, 0.05f}, wood);
    const Color rings[] = {p.main, p.accent, {0.45f, 0.85f, 1.0f, 1}};
    for (int i = 0; i < 3; ++i)
        Part(e, m, "Ring", MeshKind::Torus, {0, kBase + 0.11f + 0.1f * float(i), 0}, Uniform(1),
             Mat("reward/ring", rings[i], 0.8f), 0.12f - 0.015f * float(i));
}

const Shape kPotion[] = {
    {"Flask", MeshKind::Sphere, {0, kBase + 0.18f, 0}, {0.36f, 0.36f, 0.36f}, 0},
    {"Neck", MeshKind::Cylinder, {0, kBase + 0.39f, 0}, {0.12f, 0.14f, 0.12f}, 0},
    {"Cork", MeshKind::Cylinder, {0, kBase + 0.48f, 0}, {0.14f, 0.07f, 0.14f}, 1},
    {"Bubble", MeshKind::Sphere, {0.08f, kBase + 0.22f, 0.14f}, {0.06f, 0.06f, 0.06f}, 2},
};
// The bubble's look is the accent, unscaled, so it stands out against the flask's main colour.
const Look kPotionLooks[] = {{"reward/potion", Tint::Main, kAsIs, 1.0f},
                             {"reward/cork", Tint::Fixed, {0.72f, 0.5f, 0.32f, 1}, 0.2f},
                             {"reward/bubble", Tint::Accent, kAsIs, 1}};
void Potion(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    Parts(e, m, kPotion, MakeDesignLooks(p, kPotionLooks));
}

const Shape kPlanet[] = {
    {"Planet", MeshKind::Sphere, {0, kBase + 0.3f, 0}, {0.36f, 0.36f, 0.36f}, 0},
    {"Belt", MeshKind::Torus, {0, kBase + 0.3f, 0}, {1, 0.5f, 1}, 1, 0.27f, {18, 0, 14}},
};
const Look kPlanetLooks[] = {{"reward/planet", Tint::Main, kAsIs, 0.5f},
                             {"reward/belt", Tint::Accent, kAsIs, 0.7f}};
void Planet(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    Parts(e, m, kPlanet, MakeDesignLooks(p, kPlanetLooks));
}

void Donut(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    Part(e, m, "Donut", MeshKind::Torus, {0, kBase + 0.25f, 0}, {1.25f, 1.25f, 1.6f},
         Mat("reward/icing", p.main, 0.6f), 0.16f, {90, 0, 0});
    for (int i = 0; i < 4; ++i) {
        // The sprinkles stand at 0.4, 2.1, 3.8 and 5.5 radians round the ring, an uneven step that
        // keeps them from lining up. Multiplying by 57.3 turns radians into degrees, so the first
        // is rolled by about 23.
        const float a = float(i) * 1.7f + 0.4f;
        Part(e, m, "Sprinkle", MeshKind::Box, {0.2f * std::cos(a), kBase + 0.25f + 0.2f * std::sin(a), 0.09f},
             {0.06f, 0.02f, 0.02f}, Mat("reward/sprinkle", p.accent, 0.3f), 0, {0, 0, a * 57.3f});
    }
}

const Shape kCake[] = {
    {"Tier1", MeshKind::Cylinder, {0, kBase + 0.09f, 0}, {0.44f, 0.18f, 0.44f}, 1},
    {"Cream", MeshKind::Cylinder, {0, kBase + 0.19f, 0}, {0.46f, 0.03f, 0.46f}, 0},
    {"Tier2", MeshKind::Cylinder, {0, kBase + 0.27f, 0}, {0.3f, 0.14f, 0.3f}, 2},
    {"Cherry", MeshKind::Sphere, {0, kBase + 0.39f, 0}, {0.1f, 0.1f, 0.1f}, 3},
};
const Look kCakeLooks[] = {{"reward/cream", Tint::Fixed, {1.0f, 0.96f, 0.9f, 1}, 0.3f},
                           {"reward/cake", Tint::Main, kAsIs, 0.4f},
                           {"reward/cake2", Tint::Accent, kAsIs, 0.4f},
                           {"reward/cherry", Tint::Fixed, {0.9f, 0.12f, 0.2f, 1}, 0.9f}};
void Cake(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    Parts(e, m, kCake, MakeDesignLooks(p, kCakeLooks));
}

const Shape kMushroom[] = {
    {"Stem", MeshKind::Cylinder, {0, kBase + 0.12f, 0}, {0.15f, 0.24f, 0.15f}, 0},
    {"Cap", MeshKind::Sphere, {0, kBase + 0.28f, 0}, {0.46f, 0.26f, 0.46f}, 1},
};
// The spot look is not used by kMushroom's shapes; Mushroom's loop takes it as looks[2].
const Look kMushroomLooks[] = {{"reward/stem", Tint::Fixed, {1, 0.95f, 0.86f, 1}, 0.3f},
                               {"reward/cap", Tint::Main, kAsIs, 0.6f},
                               {"reward/spot", Tint::Fixed, {1, 1, 1, 1}, 0.3f}};
void Mushroom(eng::Engine& e, eng::GameObject* m, const Palette& p) {
    const DesignLooks looks = MakeDesignLooks(p, kMushroomLooks);
    Parts(e, m, kMushroom, looks);
    for (int i = 0; i < 3; ++i) {
        // 2.1 radians is about 120 degrees, so the three spots spread almost evenly round the cap,
        // the first one at the front.
        const float a = float(i) * 2.1f;
        Part(e, m, "Spot", MeshKind::Sphere, {0.13f * std::sin(a), kBase + 0.36f, 0.13f * std::cos(a)},
             Uniform(0.07f), looks[2]);
    }
}

struct NamedDesign {
    const char* name;
    Design draw;
};
// The order matters: RewardObjects picks a design by its position here, so inserting or moving a
// row changes what many of the rewards look like and are called. The name becomes part of the
// reward object's name.
const NamedDesign kDesigns[] = {
    {"Gift", Gift},
    {"Crown", Crown},
    {"Trophy", Trophy},
    {"Crystal", Crystal},
    {"Coins", Coins},
    {"Balloon", Balloon},
    {"Ring Tower", RingTower},
    {"Potion", Potion},
    {"Planet", Planet},
    {"Donut", Donut},
    {"Cake", Cake},
    {"Mushroom", Mushroom},
};
constexpr int kDesignCount = int(sizeof kDesigns / sizeof kDesigns[0]);

// ---- platforms ----------------------------------------------------------------------------

struct Looks {
    // One set serves all platforms of a map. The renderers keep shared pointers, so the materials
    // outlive this struct, and editing one changes every platform that wears it.
    std::shared_ptr<eng::Material> stem, edge, dot, completed, upcoming;
    std::vector<std::shared_ptr<eng::Material>> groupTops; // the scene's look of a level ahead, per group
};

Looks MakeLooks() {
    Looks l;
    l.stem = Mat("map/stem", {0.78f, 0.74f, 0.92f, 1}, 0.3f);
    l.edge = Mat("map/edge", {0.98f, 0.97f, 1.0f, 1}, 0.5f);
    l.dot = Mat("map/dot", {1.0f, 1.0f, 1.0f, 1}, 0.2f);
    l.completed = Mat("map/completed", {0.33f, 0.8f, 0.45f, 1}, 0.7f);
    l.upcoming = Mat("map/upcoming", {1.0f, 0.62f, 0.2f, 1}, 0.8f);
    // The array is sized by kGroups, so more colours than groups does not compile, but fewer would
    // leave the last groups with a default colour. BuildLevelMap indexes the result by group.
    const Color tops[kGroups] = {{0.74f, 0.7f, 0.95f, 1}, {0.62f, 0.78f, 0.98f, 1}, {0.66f, 0.88f, 0.86f, 1},
                                 {0.98f, 0.78f, 0.7f, 1}, {0.96f, 0.72f, 0.86f, 1}, {0.95f, 0.86f, 0.6f, 1}};
    for (const Color& c : tops)
        l.groupTops.push_back(Mat("map/ahead", c, 0.45f));
    return l;
}

// Builds platform `k`, counted from 1, under its group and stores in the Platform component the
// children that other code needs to reach. `top` is the group's look for a level ahead and goes on
// the plate's upper disc alone.
Platform* MakePlatform(eng::Engine& e, eng::GameObject* group, int k, const Looks& looks,
                       const std::shared_ptr<eng::Material>& top) {
    eng::GameObject* o = e.CreateObject("Platform " + std::to_string(k), group);
    o->localPosition = PlatformPosition(k);
    auto* p = o->AddComponent<Platform>();

    Part(e, o, "Stem", MeshKind::Cylinder, {0, -0.36f, 0}, {0.36f, 0.55f, 0.36f}, looks.stem);
    // The plate's disc and edge hang under their own object, so moving it leaves the stem, number,
    // marks and stars where they are.
    p->plateTransform = Create(e, "Plate", o);
    p->platformMeshRenderer =
        Part(e, p->plateTransform, "Top", MeshKind::Cylinder, {0, 0, 0}, {1.25f, 0.2f, 1.25f}, top)
            ->GetComponent<eng::MeshRenderer>();
    Part(e, p->plateTransform, "Edge", MeshKind::Cylinder, {0, -0.1f, 0}, {1.33f, 0.07f, 1.33f}, looks.edge);

    eng::GameObject* number = Create(e, "Number", o);
    number->localPosition = {0, -0.05f, 0.85f};
    p->_levelIdx = number->AddComponent<eng::TextMesh>();
    p->_levelIdx->size = 0.24f;
    p->_levelIdx->color = {0.26f, 0.15f, 0.48f, 1};
    p->SetLevelIdx(k);

    // Both marks share one parent, which the animator below takes as its target, so whichever is
    // showing moves with it.
    eng::GameObject* marks = Create(e, "Marks", o);
    marks->localPosition = {0, 0.62f, 0};
    // The drawer's round badge: green with the white tick, the same at every distance.
    p->checkMark = Create(e, "CheckMark", marks);
    p->checkMark->localScale = Uniform(0.5f);
    auto* tick = p->checkMark->AddComponent<eng::ScreenBadge>();
    tick->fill = {0.2f, 0.72f, 0.32f, 1};
    tick->picture = "Check";
    // A new platform shows its question mark, with the tick hidden.
    p->checkMark->SetActive(false);
    p->questionMark = Create(e, "QuestionMark", marks);
    auto* q = p->questionMark->AddComponent<eng::TextMesh>();
    q->text = "?";
    q->size = 0.36f;
    q->color = {0.98f, 0.95f, 1.0f, 1};

    // Platform k is passed by the win of level k - 1 (level 1 plays while platform 2 is current).
    auto* row = o->AddComponent<PlatformStars>();
    row->platform = p;
    // Platform 2 gets level 1, and so on; platform 1 gets 0, as no level's win leads to it.
    row->levelNumber = k - 1;
    eng::GameObject* starRow = Create(e, "Stars", o);
    starRow->localPosition = {0, 0.2f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* star = e.CreateObject("Star " + std::to_string(i), starRow);
        // The stars stand at x -0.3, 0 and 0.3, the middle one raised by 0.06 and drawn larger,
        // which gives a shallow arch. They start hidden and are stored from left to right.
        star->localPosition = {float(i - 1) * 0.3f, i == 1 ? 0.06f : 0.0f, 0};
        auto* b = star->AddComponent<eng::Billboard>();
        b->picture = "Star";
        b->size = i == 1 ? 0.32f : 0.26f;
        star->SetActive(false);
        row->stars.push_back(b);
    }

    p->_blastObjectPos = Create(e, "Anchor", o);
    // The token's start and the map's top token height use the same kAnchorHeight, so the three
    // stay in step when it changes.
    p->_blastObjectPos->localPosition = {0, kAnchorHeight, 0};

    auto* animator = o->AddComponent<PlatformAnimator>();
    animator->target = marks;
    // The animator starts switched off, so the marks stand still until something enables it.
    animator->SetEnabled(false);
    p->_animation = o->AddComponent<BlastObjectAnimations>();
    return p;
}

} // namespace

// The place depends on `k` alone, which lets platforms, path stones, token and summit be
// positioned separately and still agree. There is no upper limit: the summit asks for one platform
// past the last.
Vec3 PlatformPosition(int k) {
    // A winding climb: kRise higher per platform (the map shifts down 1 per visit and catches up
    // by 5 when the token has climbed past 7), swinging from side to side and slightly
    // towards and away from the camera.
    const float t = float(k - 1) * 0.8f;
    // Platform 1 has t = 0 and stands at (0, 1.4, 0); platform 2 has t = 0.8 and stands at about x
    // 1.15, z -0.12, kRise higher. x stays within 1.6 either side and z between -0.8 and 0, and
    // the swing repeats about every 7.9 platforms.
    return {1.6f * std::sin(t), 1.4f + float(k - 1) * kRise, -0.4f + 0.4f * std::cos(t)};
}

// Returns recipes, not objects: nothing is created in the scene until a template's function is
// called, and each call builds a separate object.
std::vector<BlastObjectTemplate> RewardObjects() {
    std::vector<BlastObjectTemplate> out;
    for (int i = 0; i < kRewardCount; ++i) {
        const NamedDesign& d = kDesigns[i % kDesignCount];
        // Each full round of the designs shifts the palette by one more step. Gift is Rose at i =
        // 0 and, at i = 12, takes (1 + 12) % 5 = 3, Gold. A design meets all five palettes before
        // a pairing repeats at i = 60.
        const Palette& p = kPalettes[(i / kDesignCount + i) % 5];
        std::string name = "Reward ";
        eng::AppendPadded(name, i + 1, 2);
        name = name + " " + d.name + " (" + p.name + ")";
        // Design, palette and name are captured by value, because the loop's name is gone by the
        // time the function runs.
        out.push_back({name, [d, p, n = name](eng::Engine& e) {
                           // Three nested objects split the work: the root is free for the map to
                           // place, the model under it turns, and the shape under that carries the
                           // scale. Putting them on one object would let the turning and the
                           // scaling get in the way of whoever moves the reward.
                           eng::GameObject* root = e.CreateObject(n);
                           eng::GameObject* model = Create(e, "Model", root);
                           model->localPosition = {0, 0.5f, 0}; // the map puts it on its anchor
                           model->AddComponent<Turntable>();
                           eng::GameObject* shape = Create(e, "Shape", model);
                           shape->localScale = Uniform(kRewardScale);
                           d.draw(e, shape, p);
                           return root;
                       }});
    }
    return out;
}

// Creates the rig first, since the culling needs the camera, then the map's root with its groups
// and platforms, the summit and the token. The scroller gets its player last, once the token
// exists. The returned parts point at objects the engine's scene holds.
MapParts BuildLevelMap(eng::Engine& e, int firstLevelBuildIndex) {
    MapParts parts;

    // The camera rig; the scroller sits on it, so that its position and the camera's are one.
    eng::GameObject* rig = Create(e, "Main Camera");
    rig->localPosition = {0, 7.9f, 11.5f};
    rig->localEulerAngles = {-16, 0, 0};
    rig->AddComponent<eng::Camera>()->fieldOfView = 56;
    auto* scroller = rig->AddComponent<CameraScroller>();
    scroller->virtualCamera = rig;
    parts.camera = rig;

    eng::GameObject* root = Create(e, "LevelMap");
    root->AddComponent<eng::AudioSource>();
    auto* map = root->AddComponent<LevelMapController>(firstLevelBuildIndex);
    parts.map = map;
    // The culling has to sit on the map's root, because it finds the platforms as the children of
    // its own object's children.
    root->AddComponent<MapCulling>()->camera = rig;
    const Looks looks = MakeLooks();
    map->completed = looks.completed;
    map->upcoming = looks.upcoming;
    map->tickClip = e.FindClip("tickSound");
    map->blastObjects = RewardObjects();
    // The height at which a token rests on platform 4: 1.4 plus three rises plus the anchor's
    // height. It is derived from the layout, so a change to kRise carries over.
    map->mapTopTokenHeight = PlatformPosition(4).y + kAnchorHeight;

    // `k` runs on across the groups instead of starting again, so platform numbers are unique over
    // the whole map and the winding path continues from one group to the next.
    int k = 1;
    for (int g = 0; g < kGroups; ++g) {
        eng::GameObject* group = e.CreateObject("Group " + std::to_string(g + 1), root);
        auto* pc = group->AddComponent<PlatformsController>();
        map->allPlatforms.push_back(pc);
        for (int i = 0; i < kPlatformsPerGroup; ++i, ++k) {
            Platform* p = MakePlatform(e, group, k, looks, looks.groupTops[size_t(g)]);
            pc->childPlatforms.push_back(p);
            // The first platform has none before it to draw a path from. The loop header still
            // advances both counters.
            if (k == 1) continue;
            // The dotted path from the platform before; it belongs to this platform, so that it
            // goes when the map leaves out a platform that stands for no level.
            const Vec3 a = PlatformPosition(k - 1), b = PlatformPosition(k);
            // The two stones lie at 36% and 64% of the way. They are children of the later
            // platform, so its position is subtracted to make theirs local: for platform 2 the
            // first stone's x is about 0.41 - 1.15 = -0.73. This holds because the platform object
            // itself is neither scaled nor turned.
            for (float f : {0.36f, 0.64f})
                Part(e, p->gameObject(), "PathStone", MeshKind::Cylinder,
                     eng::Lerp(a, b, f) + Vec3{0, 0.04f, 0} - b, {0.2f, 0.06f, 0.2f}, looks.dot);
        }
    }

    // The summit over the last platform: a golden cup that waits for the player who gets there.
    eng::GameObject* summit = Create(e, "Summit", root);
    // Standing one step past the last platform, the summit continues the same winding climb.
    summit->localPosition = PlatformPosition(kPlatformCount + 1) + Vec3{0, 0.2f, 0};
    summit->AddComponent<Turntable>()->degreesPerSecond = 30;
    eng::GameObject* cup = Create(e, "Cup", summit);
    cup->localScale = Uniform(2.4f);
    // The cup is the reward trophy in the Gold palette, drawn under its own scale of 2.4 instead
    // of kRewardScale. The base therefore falls about 0.23 below the summit's origin, which the
    // extra 0.2 of height nearly makes up for.
    Trophy(e, cup, kPalettes[3]);
    auto* glow = summit->AddComponent<eng::ParticleEmitter>();
    glow->kind = eng::ParticleKind::StarAura;
    glow->radius = 0.9f;
    glow->tint = {1.0f, 0.9f, 0.5f, 1};
    map->summit = summit;
    // Kept relative to the last platform, not to the map, so the summit's place can be worked out
    // from wherever a platform stands. It must be taken after the summit's position is set.
    map->summitOffset = summit->localPosition - PlatformPosition(kPlatformCount);

    // The token starts on the first platform; the map puts it where it belongs at start.
    eng::GameObject* token = Create(e, "PlayerRing", root);
    token->localPosition = PlatformPosition(1) + Vec3{0, kAnchorHeight, 0};
    auto* ring = token->AddComponent<PlayerRingController>();
    ring->_renderer = token->AddComponent<eng::MeshRenderer>();
    ring->_renderer->mesh = {MeshKind::Torus, 0.42f, 0};
    ring->_renderer->material = Mat("map/token", {1.0f, 0.45f, 0.66f, 1}, 0.9f);
    const float trail[] = {0.24f, 0.19f, 0.15f};
    for (int i = 0; i < 3; ++i) {
        // The temporary name lives until the whole call ends, long enough for Part to build the
        // object from it. Radii of 0.24, 0.19 and 0.15 against the token's 0.42 make the trail
        // taper.
        eng::GameObject* t = Part(e, token, ("Trail " + std::to_string(i + 1)).c_str(), MeshKind::Torus, {},
                                  Uniform(1), Mat("map/trail", {1.0f, 0.93f, 0.7f, 1}, 0.9f), trail[i]);
        // The trail rings start hidden and are stored from largest to smallest.
        t->SetActive(false);
        ring->obj.push_back(t);
    }
    map->playerRing = ring;
    map->ringScale = 1;
    scroller->player = token;
    return parts;
}

} // namespace menu_map
