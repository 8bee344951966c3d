// A ring's motion, and its flight between poles: rise to the first pole's lift point, glide to
// the target's, descend turning into its slot.
#include "board/Ring_Movement.h"

#include <algorithm>
#include <cmath>

#include "board/GameManager.h"
#include "board/PoleScript.h"

using eng::Vec3;

namespace {
constexpr float kReached = 1e-6f; // seconds short of a step's end that still count as its end
// A move's flight: each part's motion and the wait of the sequence that starts the next part.
constexpr float kRiseSeconds = 0.1f;
constexpr float kGlideSeconds = 0.2f;
constexpr float kDescentSeconds = 0.5f;
} // namespace

void Ring_Movement::Awake() {
    if (child)
        if (auto* r = child->GetComponent<eng::MeshRenderer>()) OriginalColour = r->material;
    if (QuestainMark) QuestainMark->SetActive(false);
}

// ---- the flight of a move --------------------------------------------------------------------------

eng::Routine Ring_Movement::MoveRings(eng::GameObject* poleToMove, eng::GameObject* startPole) {
    // 1.
    const Vec3 start = PoleOf(startPole)->StartingPos;
    SecondPole = poleToMove;
    PoleScript* target = PoleOf(poleToMove);
    // 2.-3. Whatever motion the ring had ends here (a lift still under way); from below the lift
    // point it first rises there. One wait follows the choice, so that emscripten's compiler
    // builds it: the rise's 0.1 s, or none, which ends at the next frame as every wait does.
    const bool rises = gameObject()->position().y < start.y;
    const MotionId mine = rises ? Rise(start) : Hold();
    co_await eng::WaitForSeconds(rises ? kRiseSeconds : 0.0f);
    // An undo that took the ring back meanwhile flies it on its own.
    if (motion_ != mine) co_return;
    // 4.
    StartCoroutine(PerformJump(target));
    VibrateIfOn(5);
}

eng::Routine Ring_Movement::PerformJump(PoleScript* targetPoleScript) {
    // 1.-2. The glide to the target's lift point; the landing point is the slot, which the
    // descent follows to the end (the extra pole may move it meanwhile).
    const MotionId glide = Glide(targetPoleScript->StartingPos);
    const uint64_t flight = ++flights_;
    // 3.
    if (SparklingFx) SparklingFx->SetActive(false);
    // 4.
    co_await eng::WaitForSeconds(kGlideSeconds);
    if (motion_ != glide) { // an undo took the ring back during its glide
        if (flights_ == flight && SparklingFx) SparklingFx->SetActive(true);
        co_return;
    }
    // 5.-7. The descent: still at its start in this frame, then straight into the slot over
    // 0.5 s turning twice back, exactly on the slot at the end; the sparkle comes back when it
    // lands (or when an undo cuts it short), unless a later flight of the ring has begun.
    Land([this, flight] {
        if (flights_ == flight && SparklingFx) SparklingFx->SetActive(true);
    });
}

// ---- motion ---------------------------------------------------------------------------------------

Ring_Movement::MotionId Ring_Movement::StartMotion(std::vector<Step> steps, std::function<void()> finish) {
    EndMotion();
    if (steps.empty()) return 0;
    steps_ = std::move(steps);
    current_ = 0;
    elapsed_ = 0;
    finish_ = std::move(finish);
    const MotionId id = motion_ = nextMotion_++;
    BeginStep();
    if (motion_ == id && !driver_.IsActive())
        driver_ = eng::Tween::Drive(gameObject(), [this](float seconds) { return Advance(seconds); });
    return id;
}

eng::WaitUntil Ring_Movement::MotionEnded(MotionId id) const {
    const eng::ObjectId self = objectId();
    return eng::WaitUntil([self, id] {
        eng::GameObject* o = eng::Engine::Current().Get(self);
        Ring_Movement* rm = o ? o->GetComponent<Ring_Movement>() : nullptr;
        return !rm || !rm->MotionRunning(id);
    });
}

void Ring_Movement::EndMotion() {
    if (steps_.empty()) return;
    steps_.clear();
    eng::GameObject* self = gameObject();
    // Cut short: it stays where it is, at full size.
    self->localScale = {1, 1, 1};
    if (auto finish = std::exchange(finish_, nullptr)) finish();
}

void Ring_Movement::BeginStep() {
    eng::GameObject* self = gameObject();
    const Step& step = steps_[current_];
    from_ = self->position();
    stepFrame_ = self->engine().frameCount();
    const Vec3 e = self->localEulerAngles;
    fromTurn_ = {eng::Normalize360(e.x), eng::Normalize360(e.y), eng::Normalize360(e.z)};
    fromScale_ = self->localScale.x;
    goal_ = step.to ? step.to() : (ChildPolePosition ? ChildPolePosition->position() : from_);
    if (step.atStart) {
        auto atStart = step.atStart; // it may start another motion
        atStart();
    }
}

void Ring_Movement::Apply(const Step& step, float t) {
    eng::GameObject* self = gameObject();
    Vec3 goal = step.to || !ChildPolePosition ? goal_ : ChildPolePosition->position();
    Vec3 at = eng::Lerp(from_, goal, t);
    if (step.heightOnly) {
        Vec3 now = self->position();
        at = {now.x, at.y, now.z};
    }
    self->SetPosition(at);
    if (step.turnTo) self->localEulerAngles = fromTurn_ + (*step.turnTo - fromTurn_) * t;
    if (step.scaleTo) {
        float s = fromScale_ + (*step.scaleTo - fromScale_) * t;
        self->localScale = {s, s, s};
    }
}

bool Ring_Movement::Advance(float seconds) {
    while (!steps_.empty()) {
        const MotionId id = motion_;
        const Step& step = steps_[current_];
        if (step.stillFirstFrame && gameObject()->engine().frameCount() == stepFrame_) {
            Apply(step, 0); // its time 0: it begins to move in the next frame
            return false;
        }
        const float use = std::min(seconds, std::max(0.0f, step.seconds - elapsed_));
        elapsed_ += use;
        seconds -= use;
        const bool reached = elapsed_ + kReached >= step.seconds;
        Apply(step, reached || step.seconds <= 0 ? 1.0f : elapsed_ / step.seconds);
        if (!reached) return false;

        // The step is reached; the time left in this frame goes to the next one.
        if (step.straighten) gameObject()->localEulerAngles = {};
        if (step.atEnd) {
            auto atEnd = step.atEnd;
            atEnd();
            if (motion_ != id) return steps_.empty(); // it started another motion
        }
        elapsed_ = 0;
        if (++current_ < steps_.size()) {
            BeginStep();
            if (motion_ != id) return steps_.empty();
            continue;
        }
        steps_.clear();
        if (auto finish = std::exchange(finish_, nullptr)) finish();
    }
    return true;
}

// ---- the motions of the board ----------------------------------------------------------------------

Ring_Movement::MotionId Ring_Movement::Lift(Vec3 liftPoint, std::function<void()> risen) {
    Step up;
    up.seconds = 0.5f;
    up.to = [liftPoint] { return liftPoint; };
    up.turnTo = Vec3{0, 720, 0};
    up.atEnd = std::move(risen);
    return StartMotion({up});
}

Ring_Movement::MotionId Ring_Movement::Descend(float seconds, Vec3 turnTo) {
    Step down;
    down.seconds = seconds;
    down.turnTo = turnTo;
    return StartMotion({down});
}

Ring_Movement::MotionId Ring_Movement::Hold() {
    EndMotion();
    return motion_ = nextMotion_++;
}

Ring_Movement::MotionId Ring_Movement::Rise(Vec3 liftPoint) {
    Step rise;
    rise.seconds = kRiseSeconds;
    rise.to = [liftPoint] { return liftPoint; };
    rise.turnTo = Vec3{0, 720, 0};
    return StartMotion({rise});
}

Ring_Movement::MotionId Ring_Movement::Glide(Vec3 endPoint) {
    Step glide;
    glide.seconds = kGlideSeconds;
    glide.to = [endPoint] { return endPoint; };
    glide.straighten = true;
    return StartMotion({glide});
}

Ring_Movement::MotionId Ring_Movement::Land(std::function<void()> ended) {
    Step descent;
    descent.seconds = kDescentSeconds;
    descent.turnTo = Vec3{0, -720, 0};
    descent.stillFirstFrame = true;
    return StartMotion({descent}, std::move(ended));
}

Ring_Movement::MotionId Ring_Movement::FlyBack(float height, std::function<Vec3()> liftPoint,
                                               std::function<void()> down) {
    Step rise;
    rise.seconds = 0.2f;
    rise.to = [height] { return Vec3{0, height, 0}; };
    rise.heightOnly = true;
    Step across;
    across.seconds = 0.2f;
    across.to = std::move(liftPoint);
    Step land;
    land.seconds = 0.2f;
    land.turnTo = Vec3{0, -360, 0};
    land.atStart = std::move(down);
    return StartMotion({rise, across, land});
}

Ring_Movement::MotionId Ring_Movement::Reveal(std::function<void()> uncover) {
    Step shrink;
    shrink.seconds = 0.05f;
    shrink.scaleTo = 0.0f;
    shrink.atEnd = uncover;
    Step grow;
    grow.seconds = 0.05f;
    grow.scaleTo = 1.0f;
    // Cut short, the ring still takes its true colour.
    return StartMotion({shrink, grow}, std::move(uncover));
}

void Ring_Movement::PlaceOnSlot() {
    if (!InMotion() && ChildPolePosition) gameObject()->SetPosition(ChildPolePosition->position());
}
