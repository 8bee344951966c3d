// Every flight a player can start on the shipped boards, and the undo's flight back, sampled
// frame by frame (and in between, along the straight line each frame moves): no flying ring
// passes through a shelf, another pole or a ring resting on another pole. One board of each
// size the monkey plays on, at a phone's size, in its own layout and again in the wide layout
// the extra pole brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "LevelWorld.h"
#include "puzzle/LevelFile.h"
#include "scenes/BoardLayout.h"
#include "tools/monkey/Monkey.h"

using eng::Vec3;
using test::LevelWorld;

namespace {

// A solid upright cylinder: a pole's base, rod and cap, or a ring (the torus whole, its hole
// filled). The rings turn only about the vertical axis, so the cylinder holds one at any turn.
struct Cylinder {
    Vec3 centre;
    float radius, halfHeight;
};
// A shelf: a box along the axes.
struct Box {
    Vec3 lo, hi;
};

// How far two solids may touch (a ring resting on a base, a ring at rest on a slot next to one
// coming down).
constexpr float kTouch = 1e-3f;

bool Overlap(const Cylinder& a, const Cylinder& b) {
    const float dx = a.centre.x - b.centre.x, dz = a.centre.z - b.centre.z;
    const float reach = a.radius + b.radius - kTouch;
    return std::fabs(a.centre.y - b.centre.y) < a.halfHeight + b.halfHeight - kTouch &&
           dx * dx + dz * dz < reach * reach;
}
bool Overlap(const Cylinder& c, const Box& b) {
    if (c.centre.y + c.halfHeight - kTouch <= b.lo.y || c.centre.y - c.halfHeight + kTouch >= b.hi.y)
        return false;
    const float x = std::clamp(c.centre.x, b.lo.x, b.hi.x), z = std::clamp(c.centre.z, b.lo.z, b.hi.z);
    const float dx = c.centre.x - x, dz = c.centre.z - z, reach = c.radius - kTouch;
    return dx * dx + dz * dz < reach * reach;
}

Cylinder RingAt(Vec3 at, float scale) {
    return {at, (layout::kRingMajor + layout::kRingMinor) * scale, layout::kRingMinor * scale};
}
// A cylinder or sphere mesh of unit size, scaled to its size.
Cylinder PartOf(const eng::GameObject* part) {
    const Vec3 s = part->lossyScale();
    return {part->position(), std::max(s.x, s.z) * 0.5f, s.y * 0.5f};
}

struct Obstacles {
    std::vector<std::pair<std::string, Cylinder>> solids;
    std::vector<std::pair<std::string, Box>> shelves;
};

// What a ring flying between poles `from` and `to` must keep clear of: every shelf, and every
// other pole with the rings resting on it. The two poles' own columns are its way up and down.
Obstacles Around(LevelWorld& w, int from, int to) {
    Obstacles o;
    for (eng::GameObject* obj : w.engine.objects())
        if (!obj->destroyed() && obj->activeInHierarchy() && obj->name.rfind("Shelf ", 0) == 0) {
            const Vec3 c = obj->position(), h = obj->lossyScale() * 0.5f;
            o.shelves.push_back({obj->name, {c - h, c + h}});
        }
    const auto& poles = w.lm()->Poles;
    for (size_t i = 0; i < poles.size(); ++i) {
        if (int(i) == from || int(i) == to || !poles[i]->activeInHierarchy()) continue;
        for (eng::GameObject* part : poles[i]->children())
            if (part->activeInHierarchy() &&
                (part->name == "Base" || part->name == "Rod" || part->name == "Cap"))
                o.solids.push_back({poles[i]->name + "'s " + part->name, PartOf(part)});
        for (eng::GameObject* ring : PoleOf(poles[i])->Rings)
            if (!RingOf(ring)->InMotion())
                o.solids.push_back({ring->name + " on " + poles[i]->name, RingAt(ring->position(), 1)});
    }
    return o;
}

// The first thing the ring passes through between two frames, or "".
std::string Hit(const Obstacles& o, Vec3 was, Vec3 now, float scale) {
    constexpr int kSamples = 8;
    for (int k = 1; k <= kSamples; ++k) {
        const Cylinder ring = RingAt(eng::Lerp(was, now, float(k) / kSamples), scale);
        for (const auto& [name, box] : o.shelves)
            if (Overlap(ring, box)) return name;
        for (const auto& [name, solid] : o.solids)
            if (Overlap(ring, solid)) return name;
    }
    return "";
}

std::vector<std::vector<std::string>> Board(LevelWorld& w) {
    std::vector<std::vector<std::string>> b;
    for (size_t i = 0; i < w.lm()->Poles.size(); ++i)
        b.push_back(w.Colours(int(i)));
    return b;
}

bool Busy(LevelWorld& w) {
    if (w.lm()->reversingCount() > 0 || w.lm()->undosUnderWay() > 0) return true;
    for (eng::GameObject* o : w.lm()->Poles) {
        PoleScript* p = PoleOf(o);
        if (p->receving || p->moving || p->isExpanding) return true;
        for (eng::GameObject* r : p->Rings)
            if (RingOf(r)->InMotion()) return true;
    }
    return false;
}

// Runs frames until the board is still, checking each flying ring against what lies around the
// two poles; the first pass-through found, or "".
std::string FlyAndWatch(LevelWorld& w, int from, int to) {
    const Obstacles around = Around(w, from, to);
    std::map<eng::GameObject*, Vec3> was;
    for (eng::GameObject* o : w.lm()->Poles)
        for (eng::GameObject* r : PoleOf(o)->Rings)
            was[r] = r->position();
    for (int f = 0; f < 10 * 120; ++f) {
        w.Frame();
        for (auto& [ring, at] : was) {
            const Vec3 now = ring->position();
            if (RingOf(ring)->InMotion() || now != at) {
                std::string hit = Hit(around, at, now, ring->localScale.x);
                if (!hit.empty())
                    return ring->name + " passes through " + hit + " near (" + std::to_string(now.x) + ", " +
                           std::to_string(now.y) + ", " + std::to_string(now.z) + ")";
            }
            at = now;
        }
        if (!Busy(w)) return "";
    }
    return "the board never came to rest";
}

// A move from `from` to `to` the rules would take on this board.
bool Takes(LevelWorld& w, int from, int to) {
    PoleScript* f = w.Pole(from);
    PoleScript* t = w.Pole(to);
    if (!f->gameObject()->activeInHierarchy() || !t->gameObject()->activeInHierarchy()) return false;
    if (f->Rings.empty() || t->FilledPoleCount >= t->PoleCount || f->completed || t->completed) return false;
    return t->Rings.empty() || RingOf(t->Rings.back())->Colour == RingOf(f->Rings.back())->Colour;
}

// One board of each pole count among the levels the monkey plays, in level order; of each
// count, one with the tutorial, hidden rings or a blocker where there is one.
std::vector<monkey::ShippedLevel> Boards() {
    std::vector<monkey::ShippedLevel> out;
    std::set<size_t> sizes;
    std::vector<monkey::ShippedLevel> all = monkey::Levels();
    auto take = [&](const monkey::ShippedLevel& l, bool want) {
        LevelParseResult parsed = ParseLevel(l.file->text, l.file->fileName);
        if (!parsed.ok() || !want) return;
        if (sizes.insert(parsed.level->poles.size()).second) out.push_back(l);
    };
    for (const monkey::ShippedLevel& l : all) {
        LevelParseResult parsed = ParseLevel(l.file->text, l.file->fileName);
        const bool special = parsed.ok() && (parsed.level->Training || parsed.level->hiidenRings ||
                                             !parsed.level->blockers.empty());
        take(l, special);
    }
    for (const monkey::ShippedLevel& l : all)
        take(l, true);
    return out;
}

} // namespace

TEST(FlightClearance, NoFlyingRingPassesThroughAShelfAPoleOrARestingRing) {
    std::vector<monkey::ShippedLevel> boards = Boards();
    ASSERT_GE(boards.size(), 10u);
    std::stable_sort(boards.begin(), boards.end(),
                     [](const auto& a, const auto& b) { return a.sceneIndex < b.sceneIndex; });
    const monkey::ShippedLevel widest = *std::max_element(boards.begin(), boards.end(), [](auto& a, auto& b) {
        return ParseLevel(a.file->text, "").level->poles.size() <
               ParseLevel(b.file->text, "").level->poles.size();
    });
    // Every board on a phone, and the largest again on a narrower one, where its rows stack highest.
    struct Shape {
        eng::Vec2 screen;
        std::vector<monkey::ShippedLevel> boards;
    };
    const Shape shapes[] = {{{390, 844}, boards}, {{320, 900}, {widest}}};
    for (const Shape& shape : shapes)
        for (const monkey::ShippedLevel& level : shape.boards) {
            for (bool wide : {false, true}) {
                SCOPED_TRACE(std::string(level.file->fileName) + " at " +
                             std::to_string(int(shape.screen.x)) + "x" + std::to_string(int(shape.screen.y)) +
                             (wide ? ", with the extra pole" : ""));
                LevelWorld w;
                w.engine.screenSize = shape.screen;
                w.Store("UndoCount", 10000);
                // The first hidden-ring and blocker levels' cards would cover the power-ups.
                w.Store("HiddenRingsCardShown", 1);
                w.Store("BlockerCardShown", 1);
                const std::string text(level.file->text);
                auto open = [&] {
                    w.Load(text);
                    if (wide) {
                        w.Store("NewPole", 1); // a press a board: no video is asked for
                        w.Press("NewPole");
                        w.Run(0.2);
                    }
                };
                open();
                const auto start = Board(w);
                const int poles = int(w.lm()->Poles.size());
                int flights = 0;
                for (int from = 0; from < poles; ++from)
                    for (int to = 0; to < poles; ++to) {
                        if (from == to || !Takes(w, from, to)) continue;
                        const size_t moves = w.history()->stackList.size();
                        // Sent at once, as a quick player does: the ring rises from its slot.
                        w.Tap(from);
                        w.Tap(to);
                        if (w.history()->stackList.size() == moves) { // the tutorial leads elsewhere
                            open();
                            continue;
                        }
                        ++flights;
                        std::string hit = FlyAndWatch(w, from, to);
                        EXPECT_EQ(hit, "") << "the move from pole " << from << " to pole " << to;
                        if (!w.history()->stackList.empty()) {
                            w.Press("Undo");
                            hit = FlyAndWatch(w, to, from);
                            EXPECT_EQ(hit, "")
                                << "the undo of the move from pole " << from << " to pole " << to;
                        }
                        // A move that completed a pole cannot be taken back: the board starts again.
                        if (Board(w) != start) open();
                        if (::testing::Test::HasFailure()) return;
                    }
                EXPECT_GT(flights, 0);
            }
        }
}
