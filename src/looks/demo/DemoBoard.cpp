// A hand-built level board, HUD and panels for looking at the renderer (no scene graph).
#include "looks/demo/DemoBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "looks/BoardLooks.h"
#include "looks/GamePictures.h"
#include "looks/RingPalette.h"
#include "platform/gfx/GlRenderer.h"
#include "platform/gfx/Meshes.h"
#include "platform/gfx/Pictures.h"

namespace eng::gfx::demo {

using namespace ::looks;

namespace {

// Colour indices must stay below this, as code tells a covered ring by value >= kHidden. 4 +
// kHidden = 104 is colour 4, still covered.
constexpr int kHidden = 100; // added to a colour: the ring is still covered
constexpr float kSpacing = 1.12f, kRowGap = 2.3f;
// Ring k of a pole is centred at kFirstSlot + k * kSlotStep above the base, so the fourth ring, k
// = 3, sits at 0.17 + 0.855 = 1.025. Setup, FillBoard and Probes all use this formula and must
// agree, or sparkles and probes miss their rings.
constexpr float kRingScale = 0.84f, kSlotStep = 0.285f, kFirstSlot = 0.17f, kPoleRadius = 0.085f;

// One pole as MakeLayout describes it. Base is the foot of the pole in world units, and the pole's
// height follows from the capacity, not from how many rings it holds.
struct DemoPole {
    Vec3 base;
    int capacity;
    std::vector<int> rings; // bottom first; colour values, +kHidden when covered
    bool completed = false;
    // -1 means that no ring is held up.
    int lifted = -1; // colour of a ring held above the pole
};

// A whole board in world units, centred on x = 0. blockA and blockB index into poles and are -1
// when there is no blocker; perRow sets the slab's width and the camera's distance.
struct Layout {
    std::vector<DemoPole> poles;
    int blockA = -1, blockB = -1, blockSlot = 0;
    int rows = 1, perRow = 6;
};

// Builds the same board for the same count every time. Setup, FillBoard and Probes each call it
// afresh instead of sharing a stored layout, so anything random or time-dependent in here would
// pull the drawn rings, effects and probes apart.
Layout MakeLayout(int count) {
    Layout l;
    if (count <= 7) {
        l.perRow = count;
        // Each row is one pole, bottom ring first, and -1 stands for no ring. A seventh pole takes
        // the first row again through i % 6.
        const int stacks[6][4] = {{0, 1, 2, 3},   {4 + kHidden, 6 + kHidden, 7, 5},
                                  {9, 10, 11, 0}, {1, 2, 3, 4},
                                  {8, 8, 8, 8},   {6, 11, -1, -1}};
        for (int i = 0; i < count; ++i) {
            DemoPole p;
            // Centres the row on x = 0: with six poles the first stands at -2.5 * 1.12 = -2.8 and
            // the last at 2.8.
            p.base = {(static_cast<float>(i) - (count - 1) * 0.5f) * kSpacing, 0, 0};
            p.capacity = 4;
            for (int c : stacks[i % 6])
                if (c >= 0) p.rings.push_back(c);
            l.poles.push_back(p);
        }
        // The completed pole, the lifted ring and the blocker are set by fixed pole index, so they
        // appear only on the board of six. Pole 4 is the one whose rings all share a colour.
        if (count == 6) {
            l.poles[4].completed = true;
            l.poles[5].lifted = 7;
            l.blockA = 2, l.blockB = 3, l.blockSlot = 1;
        }
    } else {
        // The largest board: two rows of seven, five slots, twelve colours of five rings.
        l.rows = 2;
        // Rounds up, so an odd count puts the extra pole in the first row.
        l.perRow = (count + 1) / 2;
        std::vector<int> bag;
        for (int c = 0; c < kRingColourCount; ++c)
            for (int k = 0; k < 5; ++k)
                bag.push_back(c);
        // The fixed seed keeps the shuffle the same on each call, which the repeated calls of
        // MakeLayout depend on.
        uint32_t s = 12345;
        // Fisher-Yates shuffle from the end down. The index comes from s >> 8 because the low bits
        // of such a generator repeat after a short cycle; the unsigned multiply is meant to wrap.
        for (size_t i = bag.size() - 1; i > 0; --i) {
            s = s * 1664525u + 1013904223u;
            std::swap(bag[i], bag[(s >> 8) % (i + 1)]);
        }
        for (int i = 0; i < count; ++i) {
            int row = i / l.perRow, col = i % l.perRow;
            DemoPole p;
            p.base = {(static_cast<float>(col) - (l.perRow - 1) * 0.5f) * kSpacing, 0,
                      row == 0 ? -kRowGap * 0.5f : kRowGap * 0.5f};
            p.capacity = 5;
            // Pole i takes entries i * 5 to i * 5 + 4 of the bag, so twelve poles use 60 entries
            // and, with 14 poles, the last two stay empty. The bag must hold at least that many.
            if (i < 12)
                for (int k = 0; k < 5; ++k)
                    p.rings.push_back(bag[static_cast<size_t>(i * 5 + k)]);
            l.poles.push_back(p);
        }
    }
    return l;
}

// Pixels per layout unit: screens are laid out for a width of 540, so a frame 1080 wide gives 2.
// Only the width counts; the height never changes the size of things.
float Scale(const DrawList& d) {
    return static_cast<float>(d.width) / 540.0f;
}

// A glossy round-cornered button with a picture on it.
void Button(DrawList& d, ScreenRect r, Color face, PictureId icon, float iconFrac = 0.62f) {
    float s = Scale(d);
    // All changes through the returned reference are made before the next Add call, so nothing
    // relies on it staying valid after that.
    UiItem& b = d.AddRect(r, face, r.h * 0.28f);
    b.gloss = 1;
    b.shadow = {0.1f, 0.1f, 0.25f, 0.35f};
    b.shadowOffset = 5 * s;
    b.outline = {1, 1, 1, 0.9f};
    b.outlineWidth = 3 * s;
    // The picture is a centred square, measured from the shorter side so that it fits a button of
    // any shape: a 72 by 72 button gets one of about 44.6.
    float is = std::min(r.w, r.h) * iconFrac;
    d.AddPicture({r.x + (r.w - is) * 0.5f, r.y + (r.h - is) * 0.5f, is, is}, icon);
}

// White text with a dark outline. The rectangle is in pixels but the size is in layout units and
// is scaled here, so a caller that scales it too would enlarge it twice.
UiItem& Label(DrawList& d, ScreenRect r, const std::string& text, float size, Color c = {1, 1, 1, 1}) {
    float s = Scale(d);
    UiItem& t = d.AddText(r, text, size * s, c);
    t.outline = {0.12f, 0.16f, 0.35f, 1};
    t.outlineWidth = 2.5f * s;
    t.shadow = {0, 0, 0.2f, 0.35f};
    t.shadowOffset = 3 * s;
    return t;
}

// A stock badge at a button's top-right corner: the count, or the video mark at zero.
void Badge(DrawList& d, ScreenRect button, int count) {
    float s = Scale(d);
    float bs = 40 * s;
    // The 40 unit square hangs over the corner, 12 units past the button's right edge and 12 above
    // its top.
    ScreenRect r{button.x + button.w - bs * 0.7f, button.y - bs * 0.3f, bs, bs};
    if (count > 0) {
        d.AddPicture(r, kPicBadge);
        UiItem& t = d.AddText(r, std::to_string(count), 24 * s, {1, 1, 1, 1});
        t.shadow = {0.4f, 0, 0, 0.5f};
        t.shadowOffset = 1.5f * s;
    } else {
        // The video mark is wider than the count's badge, 52 units against 40. Moving it left by 6
        // keeps both centred on the same point.
        d.AddPicture({r.x - 6 * s, r.y, bs * 1.3f, bs}, kPicVideo);
    }
}

// A pill with a picture and a number: lives, gems.
void Counter(DrawList& d, ScreenRect r, PictureId icon, const std::string& value) {
    float s = Scale(d);
    UiItem& pill = d.AddRect(r, {0.1f, 0.14f, 0.35f, 0.55f}, r.h * 0.5f);
    pill.outline = {1, 1, 1, 0.35f};
    pill.outlineWidth = 2 * s;
    // The picture is larger than the pill and overhangs its left end: a 44 unit pill gets a 55
    // unit picture starting 16.5 units further left. The text's box begins 33 units in, clear of
    // most of the picture.
    float is = r.h * 1.25f;
    d.AddPicture({r.x - is * 0.3f, r.y + (r.h - is) * 0.5f, is, is}, icon);
    Label(d, {r.x + is * 0.6f, r.y, r.w - is * 0.7f, r.h}, value, 26);
}

// The pale card behind a pop-up. It takes pixels, like the other helpers, and scales only its
// corner, shadow and outline.
UiItem& Panel(DrawList& d, ScreenRect r) {
    float s = Scale(d);
    UiItem& p = d.AddRect(r, {0.98f, 0.96f, 1.0f, 1}, 28 * s);
    p.shadow = {0.05f, 0.05f, 0.2f, 0.4f};
    p.shadowOffset = 10 * s;
    p.outline = {0.35f, 0.45f, 0.95f, 1};
    p.outlineWidth = 6 * s;
    return p;
}

void PanelTitle(DrawList& d, ScreenRect panel, const std::string& title) {
    float s = Scale(d);
    // The band straddles the panel's top edge, 28 units above it and 36 below, so a panel's
    // contents must start lower than that.
    ScreenRect band{panel.x + 40 * s, panel.y - 28 * s, panel.w - 80 * s, 64 * s};
    UiItem& b = d.AddRect(band, {0.42f, 0.55f, 1.0f, 1}, 22 * s);
    b.gloss = 1;
    b.outline = {1, 1, 1, 1};
    b.outlineWidth = 3 * s;
    Label(d, band, title, 34);
}

constexpr Color kGreen{0.32f, 0.78f, 0.3f}, kBlue{0.3f, 0.55f, 0.98f}, kOrange{1.0f, 0.6f, 0.15f},
    kRed{0.95f, 0.33f, 0.36f}, kPurple{0.62f, 0.42f, 0.95f};

} // namespace

// Needs a renderer that is already initialised, since it registers meshes. It keeps only the
// options, the mesh ids and the running effects; the layout itself is dropped and rebuilt when a
// frame is filled.
void DemoBoard::Setup(GlRenderer& renderer, const Options& options) {
    options_ = options;
    Layout l = MakeLayout(options.poles);
    // One slab spans a whole row: six poles give 6 * 1.12 + 0.3 = 7.02.
    float width = static_cast<float>(l.perRow) * kSpacing + 0.3f;
    baseMesh_ = renderer.RegisterMesh(MakeRoundedBox({width * 0.5f, 0.14f, 0.75f}, 0.12f, 3));
    // Made with height 1, so FillBoard can stretch the one mesh to the height each capacity needs.
    poleMesh_ = renderer.RegisterMesh(MakePole(kPoleRadius, 1, 0, 24));
    sim_ = ParticleSim{};
    // Each emitter gets its own number so that they don't all move alike, and counting from 1
    // makes every run show the same effects.
    uint32_t seed = 1;
    for (const DemoPole& p : l.poles) {
        // Only the top ring sparkles, and only if it is not covered; an empty pole never enters
        // the loop.
        for (size_t k = 0; k < p.rings.size(); ++k)
            if (p.rings[k] < kHidden && k + 1 == p.rings.size())
                sim_.AddEmitter(ParticleKind::Sparkle,
                                p.base + Vec3{0, kFirstSlot + static_cast<float>(k) * kSlotStep, 0}, seed++,
                                0.5f * kRingScale);
        // The confetti starts one slot above the last ring, at 0.17 + 4 * 0.285 = 1.31 for a
        // capacity of four, and the stars at the pole's foot.
        if (p.completed) {
            float top = kFirstSlot + static_cast<float>(p.capacity) * kSlotStep;
            sim_.AddEmitter(ParticleKind::Confetti, p.base + Vec3{0, top, 0}, seed++);
            sim_.AddEmitter(ParticleKind::Star, p.base, seed++, 0.4f);
        }
    }
    // Half a spacing to the right of blockA is the middle of the blocked pair, which holds because
    // blockB is the next pole in the row.
    if (l.blockA >= 0)
        sim_.AddEmitter(ParticleKind::Fog,
                        l.poles[static_cast<size_t>(l.blockA)].base + Vec3{kSpacing * 0.5f, 1.3f, 0}, seed++,
                        0.6f);
    if (options.screen == Screen::Celebration)
        for (int i = 0; i < 3; ++i)
            sim_.AddEmitter(ParticleKind::Confetti, {(static_cast<float>(i) - 1) * 2.2f, 1.5f, 1.5f}, seed++);
    // Runs the effects ahead in small fixed steps, so the first frame already shows them under
    // way. A time of zero or less runs no step.
    for (float t = 0; t < options.time; t += 1 / 60.0f)
        sim_.Advance(1 / 60.0f);
}

// Rebuilds the whole frame from nothing. The caller must set width and height first, as every
// position and the camera come from them. The board goes in first, then the HUD, then at most one
// overlay, and the palette screen replaces all of these.
void DemoBoard::Fill(DrawList& d) const {
    d.Clear();
    d.background = {{0.56f, 0.80f, 1.0f}, {0.99f, 0.86f, 0.93f}, nullptr};
    if (options_.screen == Screen::Palette) {
        FillPalette(d);
        return;
    }
    FillBoard(d);
    if (options_.screen != Screen::Celebration) FillHud(d);
    if (options_.screen == Screen::Pause) FillPause(d);
    if (options_.screen == Screen::Win) FillWin(d);
    if (options_.screen == Screen::Celebration) FillCelebration(d);
}

// Sets the camera as well as the scene; Probes later reads that camera back from the frame.
void DemoBoard::FillBoard(DrawList& d) const {
    Layout l = MakeLayout(options_.poles);
    // Fit the widest row to the screen width, a little margin each side.
    float aspect = static_cast<float>(d.width) / static_cast<float>(d.height);
    d.camera.fovYDeg = 30;
    // Half the row's width plus a margin: 3.71 for six poles.
    float halfW = static_cast<float>(l.perRow) * kSpacing * 0.5f + 0.35f;
    // The visible half-width at distance dist is dist * tan(fov / 2) * aspect, solved here for
    // dist. At 540 by 960 that is 3.71 / (0.268 * 0.5625), about 24.6. A narrower window moves the
    // camera further back.
    float dist = halfW / (std::tan(d.camera.fovYDeg * 0.5f * kDegToRad) * aspect);
    Vec3 look{0, l.rows == 2 ? 0.6f : 0.75f, 0};
    // Two rows are seen from a steeper angle, so the front row covers less of the back one.
    // Normalizing keeps dist the true distance from the target.
    Vec3 dir = Normalize(Vec3{0, l.rows == 2 ? 0.7f : 0.55f, 1});
    d.camera.eye = look + dir * dist;
    d.camera.target = look;

    const Material wood = PartMaterial(BoardPart::Base);
    const Material poleMat = PartMaterial(BoardPart::Rod);
    for (int row = 0; row < l.rows; ++row) {
        // Must match the z that MakeLayout gives the poles of the same row, or they would stand
        // beside their slab.
        float z = l.rows == 2 ? (row == 0 ? -kRowGap * 0.5f : kRowGap * 0.5f) : 0;
        d.meshes.push_back({baseMesh_, Mat4::Translate({0, -0.14f, z}), wood});
    }
    const float ringGap = kSlotStep;
    for (const DemoPole& p : l.poles) {
        // Leaves 0.1 of bare pole above the last slot: 1.41 for a capacity of four.
        float height = kFirstSlot + static_cast<float>(p.capacity) * ringGap + 0.1f;
        d.meshes.push_back({poleMesh_, Mat4::Translate(p.base) * Mat4::ScaleM({1, height, 1}), poleMat});
        d.meshes.push_back(
            {kMeshSphere,
             Mat4::Translate(p.base + Vec3{0, height, 0}) * Mat4::ScaleM(Vec3::one() * (kPoleRadius * 2.1f)),
             poleMat});
        // Lifted by 0.001 so that the shadow does not lie in the same plane as the slab's top.
        d.shadows.push_back({p.base + Vec3{0.08f, 0.001f, 0.02f}, 0.74f, 0.66f, 0.55f});
        for (size_t k = 0; k < p.rings.size(); ++k) {
            int c = p.rings[k];
            bool hidden = c >= kHidden;
            Vec3 at = p.base + Vec3{0, kFirstSlot + static_cast<float>(k) * ringGap, 0};
            // RingMaterial is asked only for real colour indices; a covered ring gets a look that
            // does not depend on its colour.
            d.meshes.push_back({kMeshRing, Mat4::Translate(at) * Mat4::ScaleM(Vec3::one() * kRingScale),
                                hidden ? HiddenRingMaterial() : RingMaterial(c)});
            // Covered rings carry their mark even when colour symbols are switched off. Here c
            // still includes kHidden for them.
            if (hidden || options_.marks) AddRingMark(d, at, kRingScale, c, hidden);
        }
        if (p.lifted >= 0) {
            // Measured from the capacity, not the rings present, so the held ring always clears
            // the pole: 1.86 against a pole height of 1.41.
            Vec3 at = p.base + Vec3{0, kFirstSlot + static_cast<float>(p.capacity) * ringGap + 0.55f, 0};
            d.meshes.push_back({kMeshRing, Mat4::Translate(at) * Mat4::ScaleM(Vec3::one() * kRingScale),
                                LiftedRingMaterial(p.lifted)});
        }
    }
    if (l.blockA >= 0) {
        const DemoPole& a = l.poles[static_cast<size_t>(l.blockA)];
        const DemoPole& b = l.poles[static_cast<size_t>(l.blockB)];
        // Halfway between blockSlot and the slot above, raised by 0.02. Slot 1 is at 0.455 and
        // slot 2 at 0.74, so the bar lies at 0.6175.
        float y = kFirstSlot + (static_cast<float>(l.blockSlot) + 0.5f) * ringGap + 0.02f;
        // Pushed towards the camera by half the ring scale plus 0.1, so the bar passes in front of
        // the rings and not through them.
        Vec3 mid = (a.base + b.base) * 0.5f + Vec3{0, y, 0.5f * kRingScale + 0.1f};
        // Reaches 0.1 past each pole's centre; the end caps sit at the poles' own x.
        float len = Distance(a.base, b.base) + 0.2f;
        d.meshes.push_back({kMeshBox, Mat4::Translate(mid) * Mat4::ScaleM({len, 0.13f, 0.1f}),
                            PartMaterial(BoardPart::Blocker)});
        for (Vec3 end : {a.base, b.base})
            d.meshes.push_back({kMeshSphere,
                                Mat4::Translate(Vec3{end.x, mid.y, mid.z}) * Mat4::ScaleM(Vec3::one() * 0.2f),
                                PartMaterial(BoardPart::BlockerCap)});
    }
    sim_.AppendTo(d.particles);
}

// Call it with a frame that Fill has just filled, as it reads the size, background and camera from
// there. Screens other than Board give an empty list.
std::vector<DemoBoard::Probe> DemoBoard::Probes(const DrawList& d) const {
    std::vector<Probe> out;
    out.push_back({static_cast<float>(d.width) * 0.5f, 3, -1, d.background.top});
    if (options_.screen != Screen::Board) return {}; // panels and overlays cover the board
    Layout l = MakeLayout(options_.poles);
    float aspect = static_cast<float>(d.width) / static_cast<float>(d.height);
    // Rebuilt from the camera's eye, target and angle, which is how FillBoard sets it, to find
    // where a world point lands on screen.
    Mat4 vp = Mat4::Perspective(d.camera.fovYDeg, aspect, d.camera.zNear, d.camera.zFar) *
              Mat4::LookAt(d.camera.eye, d.camera.target, d.camera.up);
    for (const DemoPole& p : l.poles) {
        // A covered ring does not show its colour, and its value would also be out of range for
        // RingPalette.
        if (p.rings.empty() || p.rings.back() >= kHidden) continue;
        Vec3 at = p.base + Vec3{0, kFirstSlot + static_cast<float>(p.rings.size() - 1) * kSlotStep, 0};
        // The tube's front, a little aside from the mark in its middle.
        Vec3 front = at + Vec3{-0.22f, 0, 0.5f * kRingScale};
        Vec3 ndc = vp.TransformPoint(front);
        // Maps -1..1 to pixels with y turned over, since pixel rows count from the top: ndc (0, 1)
        // in a frame 540 wide becomes (270, 0).
        out.push_back({(ndc.x * 0.5f + 0.5f) * static_cast<float>(d.width),
                       (0.5f - ndc.y * 0.5f) * static_cast<float>(d.height), p.rings.back(),
                       RingPalette[static_cast<size_t>(p.rings.back())].color});
    }
    return out;
}

// Left items are placed from 0, right ones from W and the power-ups from H, so each keeps its
// margin at any window shape.
void DemoBoard::FillHud(DrawList& d) const {
    float s = Scale(d);
    float W = static_cast<float>(d.width), H = static_cast<float>(d.height);
    Counter(d, {40 * s, 22 * s, 130 * s, 44 * s}, kPicHeart, "5");
    Counter(d, {W - 170 * s, 22 * s, 130 * s, 44 * s}, kPicGem, "120");
    Button(d, {22 * s, 90 * s, 72 * s, 72 * s}, kBlue, kPicPause);
    Button(d, {W - 94 * s, 90 * s, 72 * s, 72 * s}, kBlue, kPicRestart);
    Button(d, {108 * s, 90 * s, 72 * s, 72 * s}, kPurple, kPicHome);
    Label(d, {0, 100 * s, W, 56 * s}, options_.poles > 7 ? "Level 48" : "Level 12", 46);
    // Power-ups along the bottom: undo with a stock of 3, extra pole with none (video mark).
    ScreenRect undo{W * 0.5f - 150 * s, H - 150 * s, 110 * s, 110 * s};
    // Mirrors the undo button about the centre line: they cover -150 to -40 and 40 to 150 units
    // from it.
    ScreenRect extra{W * 0.5f + 40 * s, H - 150 * s, 110 * s, 110 * s};
    Button(d, undo, kGreen, kPicUndo);
    Badge(d, undo, 3);
    Button(d, extra, kOrange, kPicExtraPole);
    Badge(d, extra, 0);
    Label(d, {undo.x - 20 * s, undo.y + undo.h + 4 * s, undo.w + 40 * s, 30 * s}, "Undo", 22);
    Label(d, {extra.x - 20 * s, extra.y + extra.h + 4 * s, extra.w + 40 * s, 30 * s}, "Add Pole", 22);
    // Left out under the pause and win panels, which get only the counters, buttons and title
    // behind them.
    if (options_.screen == Screen::Board) {
        // The message box line.
        ScreenRect box{W * 0.5f - 170 * s, H * 0.70f, 340 * s, 56 * s};
        UiItem& b = d.AddRect(box, {0.08f, 0.1f, 0.22f, 0.82f}, 28 * s);
        b.shadow = {0, 0, 0, 0.3f};
        b.shadowOffset = 4 * s;
        d.AddText(box, "Not enough gems!", 26 * s, {1, 1, 1, 1});
        // A limited-time offer: a radial timer round an offer button.
        ScreenRect offer{26 * s, H * 0.27f, 80 * s, 80 * s};
        // Extends 6 units past the button on each side, making 92 across; the 46 unit corner
        // radius turns that square into a circle. The button goes on top, leaving the rim to show
        // as the timer.
        UiItem& ring = d.AddRect({offer.x - 6 * s, offer.y - 6 * s, offer.w + 12 * s, offer.h + 12 * s},
                                 {1, 0.85f, 0.2f, 1}, 46 * s);
        ring.fill = Fill::Radial;
        ring.fillAmount = 0.7f;
        Button(d, offer, kGreen, kPicUndo, 0.55f);
        d.AddPicture({offer.x + 40 * s, offer.y + 46 * s, 44 * s, 34 * s}, kPicVideo);
    }
}

void DemoBoard::FillPause(DrawList& d) const {
    float s = Scale(d);
    float W = static_cast<float>(d.width), H = static_cast<float>(d.height);
    // Covers everything added so far with a see-through dark layer, so it has to come before the
    // panel.
    d.AddRect({0, 0, W, H}, {0.05f, 0.05f, 0.15f, 0.55f});
    ScreenRect p{60 * s, H * 0.5f - 230 * s, W - 120 * s, 400 * s};
    Panel(d, p);
    PanelTitle(d, p, "Paused");
    Button(d, {p.x + p.w - 52 * s, p.y - 20 * s, 64 * s, 64 * s}, kRed, kPicClose, 0.5f);
    float y = p.y + 70 * s;
    // Adds one setting and moves y down by 105 units through the captured reference. The order of
    // the calls is therefore the order on screen, and the buttons below start from wherever the
    // last row left y.
    auto row = [&](const char* name, PictureId on, bool isOn) {
        UiItem& t =
            d.AddText({p.x + 40 * s, y, 200 * s, 80 * s}, name, 32 * s, {0.2f, 0.25f, 0.45f, 1}, Align::Left);
        t.bold = true;
        Button(d, {p.x + p.w - 150 * s, y, 110 * s, 80 * s}, isOn ? kGreen : Color{0.62f, 0.64f, 0.7f}, on,
               0.7f);
        y += 105 * s;
    };
    row("Sound", kPicSoundOn, true);
    row("Vibration", kPicVibrationOff, false);
    // Three buttons with four equal gaps: at 540 wide the panel is 420, so each gap is (420 - 288)
    // / 4 = 33.
    float bw = 96 * s, gap = (p.w - 3 * bw) / 4;
    Button(d, {p.x + gap, y + 10 * s, bw, 84 * s}, kPurple, kPicHome);
    Button(d, {p.x + 2 * gap + bw, y + 10 * s, bw, 84 * s}, kBlue, kPicRestart);
    Button(d, {p.x + 3 * gap + 2 * bw, y + 10 * s, bw, 84 * s}, kGreen, kPicPlay);
}

void DemoBoard::FillWin(DrawList& d) const {
    float s = Scale(d);
    float W = static_cast<float>(d.width), H = static_cast<float>(d.height);
    d.AddRect({0, 0, W, H}, {0.05f, 0.05f, 0.15f, 0.5f});
    ScreenRect p{50 * s, H * 0.5f - 250 * s, W - 100 * s, 470 * s};
    Panel(d, p);
    float bw = p.w + 40 * s;
    // Overhangs the panel by 20 units on each side. The height follows from the picture's 512 by
    // 192 shape: 480 wide gives 180.
    d.AddPicture({p.x - 20 * s, p.y - 90 * s, bw, bw / 512 * 192}, kPicBannerAwesome);
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and starts 20 units higher than its neighbours, all three
        // being centred 110 units apart.
        float sz = (i == 1 ? 110 : 86) * s;
        float cx = p.x + p.w * 0.5f + static_cast<float>(i - 1) * 110 * s;
        d.AddPicture({cx - sz * 0.5f, p.y + (i == 1 ? 80 : 100) * s, sz, sz}, kPicStar);
    }
    UiItem& t =
        d.AddText({p.x, p.y + 205 * s, p.w, 50 * s}, "Level Complete!", 36 * s, {0.2f, 0.25f, 0.5f, 1});
    t.bold = true;
    d.AddPicture({p.x + p.w * 0.5f - 80 * s, p.y + 262 * s, 56 * s, 56 * s}, kPicGem);
    Label(d, {p.x + p.w * 0.5f - 20 * s, p.y + 262 * s, 100 * s, 56 * s}, "+10", 38);
    // The two buttons share the row with 30 units at each side and 30 between them, each half the
    // panel's width less 45.
    ScreenRect next{p.x + 30 * s, p.y + p.h - 120 * s, p.w * 0.5f - 45 * s, 84 * s};
    ScreenRect dbl{p.x + p.w * 0.5f + 15 * s, p.y + p.h - 120 * s, p.w * 0.5f - 45 * s, 84 * s};
    UiItem& nb = d.AddRect(next, kGreen, 26 * s);
    nb.gloss = 1, nb.outline = {1, 1, 1, 1}, nb.outlineWidth = 3 * s, nb.shadow = {0, 0, 0.2f, 0.3f},
    nb.shadowOffset = 5 * s;
    Label(d, next, "Next", 34);
    UiItem& db = d.AddRect(dbl, kOrange, 26 * s);
    db.gloss = 1, db.outline = {1, 1, 1, 1}, db.outlineWidth = 3 * s, db.shadow = {0, 0, 0.2f, 0.3f},
    db.shadowOffset = 5 * s;
    d.AddPicture({dbl.x + 14 * s, dbl.y + 18 * s, 60 * s, 48 * s}, kPicVideo);
    Label(d, {dbl.x + 60 * s, dbl.y, dbl.w - 60 * s, dbl.h}, "x2", 36);
}

// Lightens the board instead of dimming it. The banner takes 90% of the width, so starting at 5%
// centres it.
void DemoBoard::FillCelebration(DrawList& d) const {
    float W = static_cast<float>(d.width), H = static_cast<float>(d.height);
    d.AddRect({0, 0, W, H}, {1, 1, 1, 0.25f});
    float bw = W * 0.9f;
    d.AddPicture({W * 0.05f, H * 0.2f, bw, bw / 512 * 192}, kPicBannerAmazing);
}

void DemoBoard::FillPalette(DrawList& d) const {
    // Every ring colour as a ring, once per kind of colour vision, with names.
    float s = Scale(d);
    float W = static_cast<float>(d.width), H = static_cast<float>(d.height);
    d.background = {{0.93f, 0.94f, 0.97f}, {0.82f, 0.85f, 0.92f}, nullptr};
    // Hands the renderer ready-made matrices. With a parallel projection every ring has the same
    // size wherever it stands, and pixels map to world positions by simple scaling.
    d.camera.useMatrices = true;
    d.camera.eye = {0, 0, 20};
    // The view is 20 units high, and its width follows the window: halfW is 5.625 at 540 by 960.
    float halfH = 10, halfW = halfH * W / H;
    d.camera.view = Mat4::LookAt(d.camera.eye, {0, 0, 0}, {0, 1, 0});
    d.camera.proj = Mat4::Ortho(-halfW, halfW, -halfH, halfH, 0.1f, 50);
    // Indexed together with kAllColourVisions, so both must keep the same order.
    const char* titles[4] = {"Normal", "Deuteranopia", "Protanopia", "Tritanopia"};
    for (int v = 0; v < 4; ++v) {
        float rowTop = 64 * s + static_cast<float>(v) * 228 * s;
        Label(d, {0, rowTop - 48 * s, W, 36 * s}, titles[v], 26);
        for (int c = 0; c < kRingColourCount; ++c) {
            int col = c % 6, row = c / 6;
            float px = (static_cast<float>(col) + 0.5f) * W / 6,
                  py = rowTop + 34 * s + static_cast<float>(row) * 84 * s;
            // Turns a pixel into the world point shown there. At 540 by 960 the first ring, at
            // pixel (45, 98), lands near (-4.69, 7.96).
            Vec3 world{(px / W * 2 - 1) * halfW, (1 - py / H * 2) * halfH, 0};
            Color col3 = SimulateColourVision(RingPalette[static_cast<size_t>(c)].color,
                                              kAllColourVisions[static_cast<size_t>(v)]);
            // Read the matrices from right to left: scale, tilt, then move. Moving before the tilt
            // would swing the ring away from its cell.
            d.meshes.push_back(
                {kMeshRing,
                 Mat4::Translate(world) * Mat4::RotateX(62) * Mat4::ScaleM(Vec3::one() * 1.25f),
                 {col3, 0.75f}});
            // As wide as one column and centred on the ring, so the name stays under its own
            // colour.
            UiItem& t = d.AddText({px - W / 12, py + 32 * s, W / 6, 20 * s},
                                  std::string(RingPalette[static_cast<size_t>(c)].name), 15 * s,
                                  {0.15f, 0.15f, 0.25f, 1});
            t.bold = false;
        }
    }
}

} // namespace eng::gfx::demo
