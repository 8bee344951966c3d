// The board's dump as the scripts and the browser's tests read it: valid JSON at every frame of
// a move, and the values the board holds (a reference reader reads it back).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BoardWorld.h"
#include "board/BoardState.h"

namespace {

// Checks the board's JSON dump against the live board, at rest and during a move. Dump parses
// without exceptions, so malformed output fails the test with its text instead of throwing;
// ExpectPolesMatch then compares each pole's flags, ring colours and positions with the scene's
// objects. The test dumps again after every frame, since the stacks change at the launch while the
// rings are still flying.
nlohmann::json Dump(test::BoardWorld& w) {
    eng::JsonWriter out;
    board::DumpBoard(w.engine, out);
    nlohmann::json doc = nlohmann::json::parse(out.text(), nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << out.text();
    return doc;
}

// The dump's poles (the extra pole last) hold what the live poles hold.
void ExpectPolesMatch(test::BoardWorld& w, const nlohmann::json& doc) {
    const size_t poles = LevelManager::instance->Poles.size();
    ASSERT_EQ(doc["poles"].size(), poles);
    for (int i = 0; i < int(poles); ++i) {
        const nlohmann::json& p = doc["poles"][size_t(i)];
        PoleScript* live = w.Pole(i);
        EXPECT_EQ(p["FilledPoleCount"], live->FilledPoleCount);
        EXPECT_EQ(p["moving"], live->moving);
        EXPECT_EQ(p["receving"], live->receving);
        ASSERT_EQ(p["Rings"].size(), live->Rings.size());
        for (size_t k = 0; k < live->Rings.size(); ++k) {
            const nlohmann::json& r = p["Rings"][k];
            EXPECT_EQ(r["Colour"], w.Colours(i)[k]);
            const eng::Vec3 at = live->Rings[k]->position();
            const float axes[] = {at.x, at.y, at.z};
            // Positions may differ by 6e-4, which leaves room for a dump that rounds to three
            // decimals, an error of up to 5e-4.
            for (size_t a = 0; a < 3; ++a)
                EXPECT_NEAR(r["position"][a].get<double>(), axes[a], 6e-4) << "pole " << i << " ring " << k;
        }
    }
}

} // namespace

TEST(BoardDump, ReadsBackAsTheBoardStandsAtEveryFrameOfAMove) {
    test::BoardWorld w;
    w.Load(test::LevelText({"Green Red Red Red", "Red Green Green Green", "", ""}, 2));
    ExpectPolesMatch(w, Dump(w));
    w.Tap(0);
    nlohmann::json lifted = Dump(w);
    EXPECT_EQ(lifted["game"]["Upward"], true);
    EXPECT_EQ(lifted["game"]["FirstPole"], 0);
    // The whole group of three Reds above the Green is listed, not just the top ring.
    EXPECT_EQ(lifted["game"]["MovingRingList"], nlohmann::json({"Red", "Red", "Red"}));
    w.Tap(2);
    // At 120 frames a second this is 1.5 s, longer than the 1.35 s a three-ring transfer takes.
    for (int frame = 0; frame < 180; ++frame) {
        w.Frame();
        ExpectPolesMatch(w, Dump(w));
    }
    const nlohmann::json after = Dump(w);
    EXPECT_EQ(after["game"]["Upward"], false);
    EXPECT_TRUE(after["game"]["FirstPole"].is_null());
    ASSERT_EQ(after["history"].size(), 1u);
    EXPECT_EQ(after["history"][0]["firstPole"], 0);
    EXPECT_EQ(after["history"][0]["secondPole"], 2);
    EXPECT_EQ(after["history"][0]["RingsMoved"], nlohmann::json({"Red", "Red", "Red"}));
    EXPECT_TRUE(after["screens"]["ButtonsPanel"].is_boolean());
    EXPECT_EQ(after["screens"]["WinPanel"], false);
}
