// The frame in which each ring of a flight comes to rest, at two frame rates: a move's rings
// (the one that skips its rise and those that rise), a single ring, and an undo's rings.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "LevelWorld.h"

using test::LevelText;
using test::LevelWorld;

namespace {

enum class Flight {
    FourRings,      // a lifted ring at its lift point and three below it, onto an empty pole
    OneRingRisen,   // one ring launched once its lift is over: no rise
    OneRingRising,  // one ring launched during its lift: it rises the rest of the way
    UndoThreeRings, // a three-ring move taken back: rise, across, down, each 0.2 s
};

// Frames counted from the launch (or the undo's click).
struct Landing {
    uint64_t overTarget; // the ring first reaches the lift point of the pole it flies to
    uint64_t rests;      // it rests in its slot (with its sparkle, for a move)
};

struct TimelineCase {
    const char* name;
    Flight flight;
    int fps;
    std::vector<Landing> rings; // a move's in list order, an undo's in the order they leave
};

// A move's ring k starts 0.2 k s after the launch; below the lift point it rises for 0.1 s,
// otherwise its glide begins in the next frame; the glide takes 0.2 s; the descent 0.5 s from a
// frame in which the ring is still at the descent's start. At 120 fps without the rise: the
// glide runs in frames 1 to 24, the descent holds in 25 and ends in 85; with the rise: 0-11,
// 12-35, 36 and 96. An undo's ring j starts 0.45 j s after the click, and its three legs of
// 0.2 s each move from the frame it starts in: across by frame 47, resting in frame 71.
const TimelineCase kCases[] = {
    {"four rings, 120 fps",
     Flight::FourRings,
     120,
     {{24, 85}, {24 + 35, 24 + 96}, {48 + 35, 48 + 96}, {72 + 35, 72 + 96}}},
    {"four rings, 60 fps",
     Flight::FourRings,
     60,
     {{12, 43}, {12 + 17, 12 + 48}, {24 + 17, 24 + 48}, {36 + 17, 36 + 48}}},
    {"one ring risen, 120 fps", Flight::OneRingRisen, 120, {{24, 85}}},
    {"one ring risen, 60 fps", Flight::OneRingRisen, 60, {{12, 43}}},
    {"one ring rising, 120 fps", Flight::OneRingRising, 120, {{35, 96}}},
    {"one ring rising, 60 fps", Flight::OneRingRising, 60, {{17, 48}}},
    {"undo of three rings, 120 fps",
     Flight::UndoThreeRings,
     120,
     {{47, 71}, {54 + 47, 54 + 71}, {108 + 47, 108 + 71}}},
    {"undo of three rings, 60 fps",
     Flight::UndoThreeRings,
     60,
     {{23, 35}, {27 + 23, 27 + 35}, {54 + 23, 54 + 35}}},
};

bool AtRestInSlot(eng::GameObject* ring) {
    Ring_Movement* rm = RingOf(ring);
    if (rm->InMotion() || !rm->ChildPolePosition) return false;
    if (rm->SparklingFx && !rm->SparklingFx->activeSelf()) return false;
    return eng::Length(ring->position() - rm->ChildPolePosition->position()) < 1e-5f;
}

} // namespace

TEST(FlightTimeline, EachRingRestsInItsSlotInTheFrameTheTimelineGives) {
    for (const TimelineCase& c : kCases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        w.step = 1.0 / c.fps;
        std::vector<eng::GameObject*> rings; // in the order of the case's list
        PoleScript* to = nullptr;
        uint64_t start = 0;
        switch (c.flight) {
        case Flight::FourRings: {
            std::string text = LevelText({"Red Green Green Green Green", "", "Red Red Red"}, 2);
            text.replace(text.find("\"capacity\":4"), 12, "\"capacity\":5");
            w.Load(text);
            w.Tap(0);
            w.Run(0.6); // the lift is over
            w.Tap(1);
            start = w.engine.frameCount();
            to = w.Pole(1);
            rings = w.Pole(1)->Rings; // the first ring the move took goes to the bottom
            break;
        }
        case Flight::OneRingRisen:
        case Flight::OneRingRising:
            w.Load(LevelText({"Red Red Red Green", "", "Green Green Green Red"}, 2));
            w.Tap(0);
            w.Run(c.flight == Flight::OneRingRisen ? 0.6 : 0.2);
            w.Tap(1);
            start = w.engine.frameCount();
            to = w.Pole(1);
            rings = w.Pole(1)->Rings;
            break;
        case Flight::UndoThreeRings: {
            w.Load(LevelText({"Green Red Red Red", "Red Green Green Green", "", ""}, 2));
            w.Tap(0);
            w.Tap(2);
            w.Run(2.0);
            std::vector<eng::GameObject*> moved = w.Pole(2)->Rings;
            ASSERT_EQ(moved.size(), 3u);
            w.Press("Undo");
            start = w.engine.frameCount();
            to = w.Pole(0);
            rings.assign(moved.rbegin(), moved.rend()); // the last one the move took leaves first
            ASSERT_EQ(w.Pole(0)->Rings.back(), rings[0]);
            break;
        }
        }
        ASSERT_EQ(rings.size(), c.rings.size());

        // A ring counts once it has been seen flying: an undo's later rings rest on the leaving
        // pole until their turn.
        std::set<eng::GameObject*> flying;
        std::map<eng::GameObject*, uint64_t> over, landed;
        for (int f = 0; f < 3 * c.fps && landed.size() < rings.size(); ++f) {
            w.Frame();
            for (auto* r : rings) {
                if (RingOf(r)->InMotion()) flying.insert(r);
                if (!over.count(r) && eng::Length(r->position() - to->StartingPos) < 1e-5f)
                    over[r] = w.engine.frameCount() - start;
                if (flying.count(r) && !landed.count(r) && AtRestInSlot(r))
                    landed[r] = w.engine.frameCount() - start;
            }
        }
        for (size_t k = 0; k < rings.size(); ++k) {
            ASSERT_TRUE(over.count(rings[k])) << "ring " << k << " never reached the lift point";
            ASSERT_TRUE(landed.count(rings[k])) << "ring " << k << " never came to rest";
            EXPECT_EQ(over[rings[k]], c.rings[k].overTarget) << "ring " << k;
            EXPECT_EQ(landed[rings[k]], c.rings[k].rests) << "ring " << k;
        }
    }
}
