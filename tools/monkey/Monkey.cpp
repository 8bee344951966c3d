// The monkey's player and the world it plays in.
#include "tools/monkey/Monkey.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

#include "ads/AdManager.h"
#include "board/BoardBridge.h"
#include "board/BoardState.h"
#include "board/GameManager.h"
#include "board/PoleScript.h"
#include "board/Ring_Movement.h"
#include "host/app/AppDesc.h"
#include "level/LevelManager.h"
#include "level/SoundManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/WallClock.h"
#include "platform/render/SceneDrawer.h"
#include "puzzle/LevelBoard.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"

namespace monkey {

namespace {

constexpr double kStep = 1.0 / 120.0;
// Longer than any sequence of the board can take: a transfer of n rings keeps its target busy
// for 0.45 n s, an undo of n rings for 0.45 n + 0.2 s, each after waits of 0.7 s per
// receiving pole.
constexpr double kSettleLimit = 30.0;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTenYears = std::int64_t(3652) * 86400 * kTicksPerSecond;

// The game in a headless engine: fixed frames, a wall clock that moves only when told, the
// preferences in memory, the build's scene list, and no audio or haptics device. Every frame
// is walked for drawing as a window's would be, so the draw walk meets the same chaos.
struct World {
    eng::Engine engine;
    eng::ManualWallClock clock;
    eng::PreferenceStore prefs{std::make_unique<eng::MemoryPreferenceBackend>()};
    std::deque<std::string> log; // the latest lines
    eng::render::SceneDrawer drawer;
    eng::gfx::DrawList drawn;

    World() {
        engine.screenSize = {1080, 1920};
        engine.SetWallClock(&clock);
        engine.SetPreferences(&prefs);
        // The game's description without the stand-in ad clients: the monkey answers every video
        // itself, straight on the frame loop, as a network that always fills would.
        ringlet::app::AppDesc app = ringlet::app::RingletApp();
        app.adSettings = nullptr;
        ringlet::app::InstallApp(engine, app);
        eng::Logger::SetSink([this](const eng::LogLine& line) {
            log.push_back((line.level == eng::LogLevel::Error ? "ERROR " : "") + line.text);
            if (log.size() > 40) log.pop_front();
        });
    }
    ~World() {
        eng::Logger::SetSink(nullptr);
        engine.SetPreferences(nullptr);
    }
};

// The screen controls the monkey presses at random, when they are there to press.
const char* const kControls[] = {
    "Undo",         "NewPole",      "Pause",           "Resume",      "Restart", "ConfirmRestart",
    "CloseRestart", "Home",         "HomeAndLoseLife", "CloseHome",   "Skip",    "NextScene",
    "NextLevel",    "DoubleReward", "UndoOffer",       "NewPoleOffer"};

// Where two boards differ (the live one read by the bridge, the one the rules made): empty when
// their poles hold the same rings (own colour, the colour the rules see, hidden or not), with the
// same capacities and blockers, and the same extra pole.
std::string Difference(const puzzle::LevelBoard& live, const puzzle::LevelBoard& rules) {
    if (live.PoleCount() != rules.PoleCount())
        return std::to_string(live.PoleCount()) + " poles, the rules have " +
               std::to_string(rules.PoleCount());
    if (live.ExtraPoleIndex() != rules.ExtraPoleIndex())
        return "the extra pole is not where the rules have it";
    for (int p = 0; p < live.PoleCount(); ++p) {
        const puzzle::BoardPole& a = live.Pole(p);
        const puzzle::BoardPole& b = rules.Pole(p);
        const std::string at = "pole " + std::to_string(p) + ": ";
        if (a.capacity != b.capacity)
            return at + "capacity " + std::to_string(a.capacity) + ", the rules have " +
                   std::to_string(b.capacity);
        if (a.count != b.count)
            return at + std::to_string(a.count) + " rings, the rules have " + std::to_string(b.count);
        if (a.blocked != b.blocked || a.blockedIndex != b.blockedIndex || a.connected != b.connected)
            return at + (a.blocked ? "blocked" : "open") + ", the rules have it " +
                   (b.blocked ? "blocked" : "open");
        for (int r = 0; r < a.count; ++r) {
            const puzzle::RingCode x = a.rings[size_t(r)], y = b.rings[size_t(r)];
            const bool hiddenX = x >= puzzle::kFirstHiddenCode, hiddenY = y >= puzzle::kFirstHiddenCode;
            if (live.TrueColour(x) != rules.TrueColour(y) || live.RulesColour(x) != rules.RulesColour(y) ||
                hiddenX != hiddenY)
                return at + "ring " + std::to_string(r) + " is " + (hiddenX ? "a hidden " : "") +
                       std::string(ColourName(live.TrueColour(x))) + ", the rules have " +
                       (hiddenY ? "a hidden " : "") + std::string(ColourName(rules.TrueColour(y)));
        }
    }
    return {};
}

// The ring stacks' changes since the last rest, as the board reported them, and the board the
// rules make of them from the last rest's board.
class RulesWitness {
  public:
    struct Change {
        int from = -1, to = -1, rings = 0;
        bool undo = false;
        int extraCapacity = 0; // the extra pole's slots then (0: not shown)
    };

    // A new level scene (or the first rest in one): its board is the start of the next chain.
    void Restart(const puzzle::LevelBoard& board) {
        rules_ = board;
        changes_.clear();
        uncovered_.clear();
    }
    bool started() const { return rules_.has_value(); }
    void Forget() {
        rules_.reset();
        changes_.clear();
        uncovered_.clear();
    }
    void Note(Change c) { changes_.push_back(c); }

    // Plays the changes on the last rest's board; the first one the rules refuse, or the board
    // that differs from the live one, is the answer. Empty: the rules agree.
    std::string Hold(const puzzle::LevelBoard& live, int extraCapacity) {
        std::string problem;
        for (const Change& c : changes_)
            if (!(problem = Play(c)).empty()) break;
        if (problem.empty() && !(problem = ShowExtra(extraCapacity)).empty()) problem = "at rest: " + problem;
        if (problem.empty()) problem = Difference(live, *rules_);
        changes_.clear();
        uncovered_.clear();
        rules_ = live;
        return problem;
    }

  private:
    std::optional<puzzle::LevelBoard> rules_;
    std::vector<Change> changes_;
    // Rings the rules uncovered since the last rest, whose colour the game takes 0.05 s later: a
    // move within that time sees the cover colour (pole, slot, the hidden ring's code).
    struct Uncovered {
        int pole, slot;
        puzzle::RingCode hidden;
    };
    std::vector<Uncovered> uncovered_;

    std::string ShowExtra(int capacity) {
        puzzle::LevelBoard& b = *rules_;
        if (capacity <= 0) return b.ExtraPoleIndex() < 0 ? "" : "the extra pole went away";
        if (b.ExtraPoleIndex() < 0 && b.ShowExtraPole(capacity) < 0) return "the extra pole does not fit";
        puzzle::BoardPole& extra = b.MutablePole(b.ExtraPoleIndex());
        if (capacity < extra.capacity) return "the extra pole lost slots";
        extra.capacity = uint8_t(capacity);
        return {};
    }

    std::string Play(const Change& c) {
        if (std::string problem = ShowExtra(c.extraCapacity); !problem.empty()) return problem;
        puzzle::LevelBoard& b = *rules_;
        const std::string what = std::string(c.undo ? "an undo took a ring from " : "a move of ") +
                                 (c.undo ? "" : std::to_string(c.rings) + " from ") + "pole " +
                                 std::to_string(c.from) + " to pole " + std::to_string(c.to);
        if (c.from < 0 || c.to < 0 || c.from >= b.PoleCount() || c.to >= b.PoleCount())
            return what + ": a pole that is not on the board";
        if (c.undo) {
            // The ring goes back as it is: an uncovered ring stays uncovered, a blocker stays open.
            puzzle::BoardPole& leaving = b.MutablePole(c.from);
            puzzle::BoardPole& returning = b.MutablePole(c.to);
            if (leaving.count == 0 || returning.count >= returning.capacity)
                return what + ": no ring or no room";
            returning.rings[returning.count++] = leaving.rings[--leaving.count];
            return {};
        }
        int rules = b.RingsMoved(c.from, c.to);
        if (rules != c.rings && !uncovered_.empty()) {
            // Still showing its cover colour to the game: the rules' answer on that board.
            puzzle::LevelBoard seen = b;
            for (const Uncovered& u : uncovered_) {
                puzzle::BoardPole& pole = seen.MutablePole(u.pole);
                if (u.slot == pole.count - 1 &&
                    pole.rings[size_t(u.slot)] == puzzle::RingCode(b.TrueColour(u.hidden)))
                    pole.rings[size_t(u.slot)] = u.hidden;
            }
            if (seen.RingsMoved(c.from, c.to) == c.rings) rules = c.rings;
        }
        if (rules != c.rings) return what + ": the rules move " + std::to_string(rules);
        const puzzle::BoardPole& from = b.Pole(c.from);
        const int below = from.count - c.rings - 1;
        const puzzle::RingCode uncovering = below >= 0 ? from.rings[size_t(below)] : 0;
        b.MoveRings(c.from, c.to, c.rings);
        if (below >= 0 && uncovering >= puzzle::kFirstHiddenCode)
            uncovered_.push_back({c.from, below, uncovering});
        return {};
    }
};

class Player {
  public:
    Player(World& world, std::string level, std::function<void(eng::Engine&)> open, std::uint64_t seed,
           Result& result)
        : w_(world), e_(world.engine), open_(std::move(open)), dice_(seed), r_(result) {
        r_.level = std::move(level);
        r_.seed = seed;
        e_.random().Seed(seed);
    }

    void Play(int steps) {
        // Stocks that let both power-ups be spent a few times before the videos take over.
        eng::PlayerPrefs::SetInt("UndoCount", dice_.Range(0, 4));
        eng::PlayerPrefs::SetInt("NewPole", dice_.Range(0, 3));
        eng::PlayerPrefs::SetInt("levelnumber", dice_.Range(1, 8));
        Do("the level opens", [&] {
            open_(e_);
            Frame();
        });
        for (step_ = 0; step_ < steps && !Broken(); ++step_) {
            r_.steps = step_ + 1;
            if (!InLevel()) {
                Do("back to the level", [&] {
                    open_(e_);
                    Frame();
                });
                continue;
            }
            OneAction();
            if (!Broken()) Frames(dice_.Range(0, 30));
        }
    }

  private:
    World& w_;
    eng::Engine& e_;
    std::function<void(eng::Engine&)> open_;
    eng::RandomSource dice_;
    Result& r_;
    int step_ = 0;
    std::string action_;
    int last_ = -1, before_ = -1; // the two latest poles tapped
    int answered_ = 0;            // videos asked for that have been answered
    int yearsAway_ = 0;           // the wall clock's jumps so far, in tens of years
    RulesWitness witness_;        // the board the rules make of the moves since the last rest
    GameManager* watched_ = nullptr;

    bool Broken() const { return !r_.ok(); }
    template <class F> void Do(std::string what, F f) {
        action_ = std::move(what);
        f();
    }
    void Fail(const std::string& why) {
        if (Broken()) return;
        r_.failure = why;
        r_.failedStep = step_;
        r_.action = action_;
        r_.recentLog.assign(w_.log.begin(), w_.log.end());
    }
    void Frame() {
        if (Broken()) return;
        e_.Frame(kStep);
        w_.drawer.Build(e_, w_.drawn);
        ++r_.frames;
        if (std::string problem = board::CheckBoardInvariants(e_); !problem.empty())
            Fail("after frame " + std::to_string(e_.frameCount()) + ": " + problem);
        Watch();
    }

    // A level scene's board is watched from its first frame: every change of its ring stacks is
    // noted for the rules' witness. A new scene starts a new chain at its first rest.
    void Watch() {
        GameManager* gm = GameManager::instance;
        if (gm == watched_ && (!gm || gm->hooks.RingsMoved)) return;
        watched_ = gm;
        witness_.Forget();
        if (!gm) return;
        gm->hooks.RingsMoved = [this](eng::GameObject* from, eng::GameObject* to, int rings, bool undo) {
            witness_.Note({ShownIndex(from), ShownIndex(to), rings, undo, ExtraCapacity()});
        };
    }
    // A pole's place among the poles shown, as the board value counts them.
    int ShownIndex(const eng::GameObject* pole) {
        int i = 0;
        for (PoleScript* p : board::LivePoles(e_)) {
            if (!p->gameObject()->activeInHierarchy()) continue;
            if (p->gameObject() == pole) return i;
            ++i;
        }
        return -1;
    }
    // The extra pole's slots while it is shown, else 0.
    static int ExtraCapacity() {
        LevelManager* lm = LevelManager::instance;
        if (!lm || lm->Poles.empty() || !lm->Poles.back()->activeInHierarchy()) return 0;
        return PoleOf(lm->Poles.back())->PoleCount;
    }
    // At rest, the board the bridge reads is the board the rules make of the last rest's board and
    // the moves made since.
    void HoldAgainstRules() {
        if (Broken() || !InLevel()) return;
        std::optional<board::LiveBoard> live = board::BoardOf(e_);
        if (!live) return;
        if (!witness_.started()) return witness_.Restart(live->board);
        ++r_.restsHeld;
        if (std::string problem = witness_.Hold(live->board, ExtraCapacity()); !problem.empty())
            Fail("at rest the board is not the rules' board: " + problem);
    }
    void Frames(int n) {
        for (int i = 0; i < n && !Broken(); ++i)
            Frame();
    }

    static bool InLevel() {
        return LevelManager::instance && GameManager::instance && SoundManager::instance;
    }

    // Presses a control where a finger would, when it is there to press: down in one frame, up
    // (and the click) in the next.
    bool Press(const char* name) {
        eng::GameObject* o = e_.Find(name);
        auto* b = o ? o->GetComponent<eng::Button>() : nullptr;
        auto* rect = o ? o->GetComponent<eng::UIRect>() : nullptr;
        if (!b || !rect) return false;
        eng::Rect r = rect->ScreenRect(e_.screenSize);
        eng::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        if (e_.ButtonAt(at) != b) return false;
        e_.PointerDown(at);
        Frame();
        e_.PointerUp(at);
        Frame();
        return true;
    }

    std::vector<int> ShownPoles() {
        std::vector<int> shown;
        for (size_t i = 0; i < LevelManager::instance->Poles.size(); ++i)
            if (LevelManager::instance->Poles[i]->activeInHierarchy() && scenes::PoleScreenPoint(e_, int(i)))
                shown.push_back(int(i));
        return shown;
    }
    // Taps on the poles, all of them in the same frame.
    void Tap(const std::vector<int>& poles) {
        for (int i : poles)
            if (auto at = scenes::PoleScreenPoint(e_, i)) {
                e_.PointerDown(*at);
                e_.PointerUp(*at);
            }
        Frame();
    }

    void OneAction() {
        const float roll = dice_.Value();
        if (roll < 0.55f) {
            TapAction();
        } else if (roll < 0.61f) {
            Do("undo", [&] { Press("Undo"); });
        } else if (roll < 0.64f) {
            Do("extra pole", [&] { Press("NewPole"); });
        } else if (roll < 0.68f) {
            AnswerVideo();
        } else if (roll < 0.71f) {
            PauseAction();
        } else if (roll < 0.73f) {
            const float scales[] = {0.25f, 0.5f, 2.0f, 4.0f, 1.0f};
            const float s = scales[dice_.Range(0, 5)];
            Do("time scale " + std::to_string(s), [&] { e_.SetTimeScale(s); });
        } else if (roll < 0.745f) {
            Do("restart", [&] {
                if (Press("Restart")) Press(dice_.Value() < 0.7f ? "ConfirmRestart" : "CloseRestart");
            });
        } else if (roll < 0.755f) {
            Do("skip", [&] { Press(dice_.Value() < 0.5f ? "Skip" : "NextScene"); });
        } else if (roll < 0.77f) {
            LoadsAction();
        } else if (roll < 0.78f) {
            ClockAction();
        } else if (roll < 0.79f) {
            Do("the app leaves and comes back", [&] {
                e_.SetApplicationFocus(false);
                e_.SetApplicationPaused(true);
                Frames(dice_.Range(0, 3));
                e_.SetApplicationPaused(false);
                e_.SetApplicationFocus(true);
                Frame();
            });
        } else if (roll < 0.81f) {
            const char* name = kControls[dice_.Range(0, int(std::size(kControls)))];
            Do(std::string("press ") + name, [&] { Press(name); });
        } else {
            Do("rest", [&] { Rest(); });
        }
    }

    void TapAction() {
        const std::vector<int> poles = ShownPoles();
        if (poles.empty()) return;
        int pole = poles[size_t(dice_.Range(0, int(poles.size())))];
        // Now and then straight back to the pole a move just left, as a quick player does.
        if (std::count(poles.begin(), poles.end(), before_) && dice_.Value() < 0.3f) pole = before_;
        std::vector<int> taps{pole};
        if (dice_.Value() < 0.1f) taps.push_back(poles[size_t(dice_.Range(0, int(poles.size())))]);
        Do("tap pole " + std::to_string(pole) + (taps.size() > 1 ? " and " + std::to_string(taps[1]) : ""),
           [&] { Tap(taps); });
        before_ = last_;
        last_ = taps.back();
    }

    // A video asked for ends once, with or without its reward, after it has played a while.
    void AnswerVideo() {
        const int asked = eng::PlayerPrefs::GetInt("RewardedAdCount", 0);
        if (asked == answered_) return;
        answered_ = asked;
        const bool grant = dice_.Value() < 0.5f;
        Do(grant ? "video rewarded" : "video closed early", [&] {
            Frames(dice_.Range(0, 360));
            // The mediation service's events arrive on the frame loop, inside a frame.
            eng::Tween::DelayedCall(
                0,
                [grant] {
                    grant ? AdManager::GrantRewardForTesting() : AdManager::WithholdRewardForTesting();
                },
                true);
            Frame();
        });
    }

    void PauseAction() {
        Do("pause", [&] {
            if (!Press("Pause")) return;
            const std::vector<int> poles = ShownPoles();
            if (!poles.empty()) Tap({poles[0]}); // ignored while paused
            Frames(dice_.Range(0, 60));
            if (dice_.Value() < 0.15f) {
                if (Press("Home")) Press(dice_.Value() < 0.5f ? "HomeAndLoseLife" : "CloseHome");
            }
            Press("Resume");
        });
    }

    // Loads with no frame between them, after a control's own load or on their own. A host loads
    // from a running game: the engine's time scale is the game's, and a load while the pause
    // panel holds it at 0 would start the next scene with its time stopped.
    void LoadsAction() {
        Do("scene loads back to back", [&] {
            if (LevelManager::instance && LevelManager::instance->isPaused) Press("Resume");
            if (LevelManager::instance && LevelManager::instance->isPaused) return;
            if (dice_.Value() < 0.5f) Press(dice_.Value() < 0.5f ? "Skip" : "NextScene");
            const int count = e_.sceneCountInBuildSettings();
            for (int k = dice_.Range(0, 3); k > 0; --k)
                e_.LoadScene(dice_.Range(0, count));
            open_(e_);
            Frame();
        });
    }

    void ClockAction() {
        int dir = dice_.Value() < 0.5f ? -1 : 1;
        if (std::abs(yearsAway_ + dir) > 5) dir = -dir;
        yearsAway_ += dir;
        Do(dir < 0 ? "the clock goes back ten years" : "the clock goes on ten years", [&] {
            w_.clock.AdvanceTicks(dir * kTenYears);
            Frame();
        });
    }

    // What still moves or waits on the board; empty when all is still.
    static std::string Busy() {
        LevelManager* lm = LevelManager::instance;
        GameManager* gm = GameManager::instance;
        if (!lm || !gm) return {};
        if (lm->reversingCount() > 0 || lm->undosUnderWay() > 0) return "an undo";
        for (PoleScript* p : e().FindObjectsOfType<PoleScript>()) {
            const std::string name = p->gameObject()->name;
            if (p->receving) return name + " is receiving";
            if (p->isExpanding) return name + " is lifting";
            if (p->moving && !(gm->Upward && gm->FirstPole == p->gameObject())) return name + " is moving";
            for (auto* ring : p->Rings)
                if (RingOf(ring)->InMotion()) return ring->name + " on " + name + " is in motion";
        }
        return {};
    }
    static eng::Engine& e() { return eng::Engine::Current(); }

    // The player stops: everything settles on its slots, a lifted ring is all the way up and
    // goes back down when tapped, and the board is idle.
    void Rest() {
        if (LevelManager::instance && LevelManager::instance->isPaused) Press("Resume");
        if (LevelManager::instance && LevelManager::instance->isPaused) return; // a panel over it
        if (e_.timeScale() == 0) return Fail("game time stands still with no pause panel open");
        e_.SetTimeScale(1);
        if (!Settle()) return;
        GameManager* gm = GameManager::instance;
        // Outside the tutorial (which leads the taps), a pending first show of the extra pole
        // and a won level, every pole takes taps again once all has settled.
        LevelManager* lm = LevelManager::instance;
        if (gm && lm && !gm->Training && !lm->newPoleActivated() &&
            gm->NumberOfColorCompleted < gm->NumberOfColor)
            for (eng::GameObject* o : lm->Poles)
                if (o->activeInHierarchy() && !PoleOf(o)->PoleCollider->enabled())
                    return Fail("taps stay off on " + o->name + " at rest");
        if (gm && gm->Upward) {
            PoleScript* f = PoleOf(gm->FirstPole);
            const eng::Vec3 at = f->Rings.back()->position();
            if (std::abs(at.y - f->StartingPos.y) > 1e-3f) return Fail("the lifted ring stopped short");
            auto& all = LevelManager::instance->Poles;
            const int index = int(std::find(all.begin(), all.end(), gm->FirstPole) - all.begin());
            // Taps come to the pole unless a screen control covers it, or its taps are off.
            const auto point = scenes::PoleScreenPoint(e_, index);
            if (point && !e_.UIBlocksAt(*point) && f->PoleCollider->enabled()) {
                Tap({index});
                if (!Settle()) return;
                // The frame may have loaded another scene (a load asked for earlier).
                if (GameManager::instance && GameManager::instance->Upward && InLevel())
                    return Fail("a tap on the lifted pole left the group lifted");
            }
        }
        HoldAgainstRules();
    }
    bool Settle() {
        double waited = 0;
        std::string busy;
        // Game time may stand still (a pause panel): the limit is in frames.
        while (!Broken() && !(busy = Busy()).empty() && waited < kSettleLimit) {
            Frame();
            waited += kStep;
        }
        r_.longestSettle = std::max(r_.longestSettle, waited);
        if (!busy.empty()) Fail("still busy after " + std::to_string(int(kSettleLimit)) + " s: " + busy);
        return !Broken();
    }
};

} // namespace

Result Play(const std::string& name, std::function<void(eng::Engine&)> open, std::uint64_t seed, int steps) {
    Result result;
    World world;
    Player player(world, name, std::move(open), seed, result);
    player.Play(steps);
    return result;
}

Result Play(const EmbeddedLevel& level, int sceneIndex, std::uint64_t seed, int steps) {
    return Play(
        std::string(level.fileName), [sceneIndex](eng::Engine& e) { e.LoadScene(sceneIndex); }, seed, steps);
}

std::vector<ShippedLevel> Levels() {
    std::vector<ShippedLevel> out;
    int k = 1;
    for (const EmbeddedLevel& f : ShippedLevels())
        if (ParseLevel(f.text, f.fileName).ok()) out.push_back({&f, scenes::LevelSceneIndex(k++)});
    return out;
}

} // namespace monkey
