// Impatient play on shipped levels through the monkey (tools/monkey): random taps on any pole at
// any moment, the power-ups paid and by video, pauses, restarts, skips, scene loads back to
// back and clock jumps. The board's invariants hold after every frame and every rest leaves it
// settled. A fixed seed per level keeps the run the same on every toolchain; the `monkey`
// command plays many seeds.
#include <gtest/gtest.h>

#include "puzzle/LevelFile.h"
#include "tools/monkey/Monkey.h"

namespace {

// The tutorial, the first shipped level with hidden rings, the first with a blocker, and the
// one with the most poles.
std::vector<monkey::ShippedLevel> Chosen() {
    const std::vector<monkey::ShippedLevel> all = monkey::Levels();
    std::vector<monkey::ShippedLevel> out{all.front()};
    const monkey::ShippedLevel *hidden = nullptr, *blocked = nullptr, *widest = nullptr;
    size_t most = 0;
    for (const monkey::ShippedLevel& l : all) {
        LevelParseResult parsed = ParseLevel(l.file->text, l.file->fileName);
        if (!hidden && parsed.level->hiidenRings) hidden = &l;
        if (!blocked && !parsed.level->blockers.empty()) blocked = &l;
        if (parsed.level->poles.size() > most) most = parsed.level->poles.size(), widest = &l;
    }
    for (const monkey::ShippedLevel* l : {hidden, blocked, widest})
        if (l) out.push_back(*l);
    return out;
}

} // namespace

TEST(Monkey, ImpatientPlayNeverBreaksTheBoardAndEveryRestLeavesItSettled) {
    for (const monkey::ShippedLevel& level : Chosen()) {
        // Each level plays on its own: a break on one does not keep the others from playing.
        monkey::Result r = monkey::Play(*level.file, level.sceneIndex, 20261225, 300);
        std::string log;
        for (const std::string& line : r.recentLog)
            log += "\n    " + line;
        EXPECT_TRUE(r.ok()) << level.file->fileName << " at step " << r.failedStep << " (" << r.action
                            << "): " << r.failure << log << "\n  replay: monkey --level " << r.level
                            << " --seed " << r.seed << " --steps 300";
        EXPECT_EQ(r.steps, 300);
    }
}
