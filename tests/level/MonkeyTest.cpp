// Impatient play on shipped levels: random taps on any pole at any moment, undo and
// the extra pole (paid and by video), pause and resume, all through the engine's input. The
// board's invariants are checked after every frame; whenever the player stops, every ring must
// come to rest exactly on its slot and the board must take taps again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LevelWorld.h"
#include "board/Ring_Movement.h"
#include "platform/Random.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"

using test::LevelWorld;

namespace {

// Presses a button where a finger would, when it is there to press.
bool PressIfThere(LevelWorld& w, const std::string& name) {
    eng::GameObject* o = w.Object(name);
    auto* b = o ? o->GetComponent<eng::Button>() : nullptr;
    if (!b) return false;
    eng::Rect r = o->GetComponent<eng::UIRect>()->ScreenRect(w.engine.screenSize);
    eng::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    if (w.engine.ButtonAt(at) != b) return false;
    w.engine.PointerDown(at);
    w.Frame();
    w.engine.PointerUp(at);
    w.Frame();
    return true;
}

std::vector<int> ShownPoles(LevelWorld& w) {
    std::vector<int> shown;
    for (size_t i = 0; i < w.lm()->Poles.size(); ++i)
        if (w.lm()->Poles[i]->activeInHierarchy() && scenes::PoleScreenPoint(w.engine, int(i)))
            shown.push_back(int(i));
    return shown;
}

std::string Text(eng::Vec3 v) {
    char s[64];
    std::snprintf(s, sizeof s, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return s;
}

// Every ring of every pole lies on its slot.
std::string RingsAtRest(LevelWorld& w) {
    for (eng::GameObject* o : w.lm()->Poles) {
        PoleScript* p = PoleOf(o);
        for (size_t i = 0; i < p->Rings.size(); ++i) {
            eng::Vec3 at = p->Rings[i]->position(), slot = p->ChildPolePos[i]->position();
            if (std::abs(at.x - slot.x) + std::abs(at.y - slot.y) + std::abs(at.z - slot.z) > 1e-3f)
                return o->name + " ring " + std::to_string(i) + " is off its slot: at " + Text(at) +
                       ", slot at " + Text(slot);
            if (std::abs(p->Rings[i]->localScale.x - 1.0f) > 1e-3f)
                return o->name + " ring " + std::to_string(i) + " is not at full size";
        }
        if (p->moving || p->receving || p->isExpanding) return o->name + " is still busy";
    }
    return {};
}

// The first shipped level with hidden rings, the first with a blocker, and the one with the
// most poles, after the tutorial.
std::vector<const EmbeddedLevel*> Chosen() {
    std::vector<const EmbeddedLevel*> out;
    const EmbeddedLevel *hidden = nullptr, *blocked = nullptr, *widest = nullptr;
    size_t most = 0;
    for (const EmbeddedLevel& f : ShippedLevels()) {
        LevelParseResult parsed = ParseLevel(f.text, f.fileName);
        if (!parsed.ok()) continue;
        if (!hidden && parsed.level->hiidenRings) hidden = &f;
        if (!blocked && !parsed.level->blockers.empty()) blocked = &f;
        if (parsed.level->poles.size() > most) most = parsed.level->poles.size(), widest = &f;
    }
    out.push_back(&ShippedLevels()[0]);
    for (const EmbeddedLevel* f : {hidden, blocked, widest})
        if (f) out.push_back(f);
    return out;
}

} // namespace

TEST(Monkey, ImpatientPlayNeverBreaksTheBoardAndEveryPauseLeavesItAtRest) {
    for (const EmbeddedLevel* file : Chosen()) {
        SCOPED_TRACE(std::string(file->fileName));
        LevelWorld w;
        LevelWorld::Store("UndoCount", 2);
        LevelWorld::Store("NewPole", 1);
        w.Load(std::string(file->text));
        // The same throws on every toolchain: the seed is the file name's FNV-1a hash.
        uint64_t seed = 1469598103934665603ull;
        for (char ch : file->fileName)
            seed = (seed ^ uint8_t(ch)) * 1099511628211ull;
        eng::RandomSource dice(seed);
        int before = -1, last = -1; // the two latest poles tapped
        int answered = 0;           // videos asked for that have ended
        for (int step = 0; step < 400 && !::testing::Test::HasFailure(); ++step) {
            // A level won by chance is played again.
            if (w.hud()->CelebrationScreen->activeInHierarchy() || w.hud()->WinPanel->activeInHierarchy()) {
                w.Load(std::string(file->text));
                before = last = -1;
                continue;
            }
            const float roll = dice.Value();
            const std::vector<int> poles = ShownPoles(w);
            bool rest = roll >= 0.89f;
            if (roll < 0.75f && !poles.empty()) {
                // Now and then straight back to the pole a move just left, as a quick player
                // does, and then a pause to think.
                int pole = poles[size_t(dice.Range(0, int(poles.size())))];
                const bool back = std::count(poles.begin(), poles.end(), before) && dice.Value() < 0.3f;
                if (back) pole = before;
                w.Tap(pole);
                before = last;
                last = pole;
                rest = back && dice.Value() < 0.5f;
            } else if (roll < 0.81f) {
                PressIfThere(w, "Undo");
            } else if (roll < 0.84f) {
                PressIfThere(w, "NewPole");
            } else if (roll < 0.87f) {
                // A video asked for ends once, with or without its reward, after it has played
                // over the game for a while.
                const int asked = LevelWorld::Stored("RewardedAdCount", 0);
                if (asked == answered) continue;
                answered = asked;
                w.Run(3.0);
                if (dice.Value() < 0.5f)
                    w.GrantReward();
                else
                    w.WithholdReward();
            } else if (roll < 0.89f) {
                if (PressIfThere(w, "Pause")) {
                    w.Tap(poles.empty() ? 0 : poles[0]); // ignored while paused
                    PressIfThere(w, "Resume");
                }
            }
            if (rest) {
                // A video asked for covers the game with its waiting screen: it ends first.
                if (const int asked = LevelWorld::Stored("RewardedAdCount", 0); asked != answered) {
                    answered = asked;
                    w.Run(3.0);
                    if (dice.Value() < 0.5f)
                        w.GrantReward();
                    else
                        w.WithholdReward();
                }
                // The player stops: everything settles on its slots and the board is idle.
                w.Run(1.5);
                for (int f = 0; f < 600 && w.lm()->reversingCount() > 0; ++f)
                    w.Frame(); // an undo of many rings takes a while
                w.Run(0.7);
                if (w.hud()->CelebrationScreen->activeInHierarchy() || w.hud()->WinPanel->activeInHierarchy())
                    continue;
                // A lifted group has risen all the way, then goes back down.
                auto& all = w.lm()->Poles;
                if (w.gm()->Upward) {
                    PoleScript* f = PoleOf(w.gm()->FirstPole);
                    eng::Vec3 at = f->Rings.back()->position();
                    EXPECT_FALSE(f->isExpanding) << "at step " << step;
                    EXPECT_NEAR(at.y, f->StartingPos.y, 1e-3f)
                        << "the lifted ring stopped short at step " << step;
                    w.Tap(int(std::find(all.begin(), all.end(), w.gm()->FirstPole) - all.begin()));
                    w.Run(1.0);
                }
                EXPECT_EQ(RingsAtRest(w), "") << "at step " << step;
            }
            w.Run(0.01 * dice.Range(0, 40));
        }
    }
}
