// One ring: its colour (and true colour while hidden), its slot, and its motion. The ring owns
// every move, turn and scale of its scene object: the lift, the return, the flight between
// poles, the undo's flight back and the reveal of a hidden ring all ask it for a motion.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Components.h"
#include "platform/Engine.h"
#include "platform/Tween.h"
#include "puzzle/ColourEnum.h"

class PoleScript;

class Ring_Movement : public eng::Component {
  public:
    ColourEnum Colour = ColourEnum::Red;
    ColourEnum SecondColourEnum = ColourEnum::Red;

  private:
    eng::Vec3 PolePos;

  public:
    float JumpingPower = 0.5f;
    float rotaionAngle = 180;
    eng::GameObject* SecondPole = nullptr;
    eng::GameObject* SparklingFx = nullptr;
    eng::GameObject* QuestainMark = nullptr;
    eng::GameObject* child = nullptr; // the visible mesh
    std::shared_ptr<eng::Material> OriginalColour;
    bool BLACKRING = false;
    eng::GameObject* ChildPolePosition = nullptr; // the slot the ring rests in or heads to

    eng::Routine MoveRings(eng::GameObject* poleToMove, eng::GameObject* startPole);
    eng::Routine PerformJump(PoleScript* targetPoleScript);

    // ---- motion
    // One step of a motion: a straight, linear move over `seconds` of game time to `to` (read
    // when the step begins) or, without it, to the ring's slot as the slot is in each frame; at
    // the same time a turn to the angles `turnTo` (counted from the resting angles, so
    // (0, 720, 0) turns twice) and a uniform scale to `scaleTo`.
    struct Step {
        float seconds = 0;
        std::function<eng::Vec3()> to; // empty: the ring's slot
        bool heightOnly = false;       // only the height moves towards `to`
        std::optional<eng::Vec3> turnTo;
        std::optional<float> scaleTo;
        bool straighten = false;       // the turn is reset to none when the step is reached
        std::function<void()> atStart; // when the step begins
        std::function<void()> atEnd;   // when the step is reached (not when the motion is cut)
        bool stillFirstFrame = false;  // its first frame is its time 0: it moves from the next
    };
    using MotionId = uint64_t;

    // Starts a motion: the steps run one after the other, the time left over in the frame that
    // ends one step going into the next. A motion still running is ended first: it stops where
    // it is, at full size, and its `finish` runs. A motion whose last step heads to the slot
    // ends exactly on the slot, wherever the slot is by then. `finish` runs when this motion
    // ends, reached or cut.
    MotionId StartMotion(std::vector<Step> steps, std::function<void()> finish = {});
    // The motion has not ended yet.
    bool MotionRunning(MotionId id) const { return id != 0 && id == motion_ && !steps_.empty(); }
    bool InMotion() const { return !steps_.empty(); }
    // co_await it: resumes once that motion has ended, reached or cut.
    eng::WaitUntil MotionEnded(MotionId id) const;

    // The motions the board asks for.
    // The lift: to `liftPoint` over 0.5 s turning twice; `risen` once it is up there.
    MotionId Lift(eng::Vec3 liftPoint, std::function<void()> risen);
    // Down into the slot over `seconds`, turning to `turnTo`.
    MotionId Descend(float seconds, eng::Vec3 turnTo);
    // Ends the running motion and keeps the ring still, as a motion of its own (a later
    // motion tells that the ring was taken over).
    MotionId Hold();
    // A move's flight, in the three parts its sequences start: the rise to the first pole's
    // lift point in 0.1 s turning twice; the glide to the target's in 0.2 s, straightened
    // there; the descent into the slot in 0.5 s turning twice back, still in its first frame,
    // then `ended` (also when it is cut short).
    MotionId Rise(eng::Vec3 liftPoint);
    MotionId Glide(eng::Vec3 endPoint);
    MotionId Land(std::function<void()> ended);
    // The undo's flight back: up to `height` in 0.2 s, across to `liftPoint()` (read then) in
    // 0.2 s, then `down` and down into the slot in 0.2 s turning once back.
    MotionId FlyBack(float height, std::function<eng::Vec3()> liftPoint, std::function<void()> down);
    // A hidden ring's reveal: shrinks to nothing in 0.05 s, `uncover`, grows back in 0.05 s.
    // `uncover` runs also when the reveal is cut short.
    MotionId Reveal(std::function<void()> uncover);
    // Places a ring at rest on its slot, where the slot is now. A ring in motion is left to its
    // motion, which ends on the slot anyway.
    void PlaceOnSlot();

  protected:
    void Awake() override;

  private:
    bool Advance(float seconds); // one frame of the motion; true once it has ended
    void BeginStep();
    void Apply(const Step& step, float t);
    void EndMotion(); // cuts the running motion

    std::vector<Step> steps_;
    size_t current_ = 0;
    float elapsed_ = 0;
    eng::Vec3 from_, fromTurn_, goal_;
    float fromScale_ = 1;
    std::function<void()> finish_;
    MotionId motion_ = 0;
    MotionId nextMotion_ = 1;
    eng::TweenRef driver_;
    uint64_t stepFrame_ = 0; // the frame in which the current step began
    uint64_t flights_ = 0;   // glides begun: the latest flight owns the sparkle
};
