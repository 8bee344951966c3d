// Camera fit to the active poles.
#include "scenes/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/PoleScript.h"
#include "level/LevelManager.h"
#include "platform/UI.h"
#include "scenes/BoardLayout.h"

namespace scenes {

namespace {

// The parts of the screen's height the level's controls take, top and bottom: the title,
// pause, restart and next-scene buttons over the board, the power-ups and skip under it with
// the offers' band over them (in reference units, scaled as the canvas scales them), inside the
// safe area.
struct Bands {
    float top, bottom;
};
Bands ControlBands(const eng::Engine& e, bool withOffers = true) {
    constexpr float kTopControls = 330;
    const float kBottomControls = kPowerUpBandHeight + (withOffers ? kOfferBandHeight : 0);
    // The level canvas's scale: its 1080x1920 reference fitted half by width, half by height,
    // as far as the controls still fit.
    const float scale = eng::CanvasScale(e.screenSize, {1080, 1920}, kLevelControlsSize);
    const float height = std::max(1.0f, e.screenSize.y);
    const eng::Engine::Insets in = e.UsableInsets();
    return {(kTopControls * scale + in.top) / height, (kBottomControls * scale + in.bottom) / height};
}

} // namespace

PoleSeen SeePole(const eng::GameObject* pole, const PoleScript* script) {
    PoleSeen seen;
    if (!pole) return seen;
    // A pole standing at the top of the scene needs no walk up its parents.
    if (!pole->parent())
        seen.at = pole->localPosition, seen.shown = pole->activeSelf() ? 1 : 0;
    else
        seen.at = pole->position(), seen.shown = pole->activeInHierarchy() ? 1 : 0;
    if (script) {
        seen.slots = float(script->ChildPolePos.size());
        seen.lift = script->HightOffset;
        if (const eng::GameObject* top = script->Top) {
            seen.hasTop = 1;
            if (top->parent() == pole && !pole->parent())
                seen.topAt = top->localPosition, seen.turn = pole->localEulerAngles,
                seen.scale = pole->localScale;
            else
                seen.topAt = top->position();
        }
    }
    return seen;
}

bool SeePoles(const std::vector<eng::GameObject*>& poles, const std::vector<PoleScript*>* scripts,
              std::vector<PoleSeen>& seen) {
    bool changed = seen.size() != poles.size();
    seen.resize(poles.size());
    for (size_t i = 0; i < poles.size(); ++i) {
        const PoleSeen now = SeePole(poles[i], scripts ? (*scripts)[i] : nullptr);
        if (!(now == seen[i])) {
            seen[i] = now;
            changed = true;
        }
    }
    return changed;
}

bool PolesWatch::Refresh() {
    static const std::vector<eng::GameObject*> kNone;
    const LevelManager* level = LevelManager::instance;
    const std::vector<eng::GameObject*>& poles = level ? level->Poles : kNone;
    const std::uint64_t revision = level ? level->polesRevision() : 0;
    // The list itself changes only at the level's start (its own count then moves on): its
    // length and place tell a new list.
    if (looked_ && level == level_ && revision == revision_ && poles.size() == objects_.size() &&
        poles.data() == listAt_) {
#ifndef NDEBUG
        // A change to the poles that did not count would leave the camera or the shelves behind.
        std::vector<PoleSeen> now = seen_;
        if (poles != objects_ || SeePoles(objects_, withScripts_ ? &scripts_ : nullptr, now)) {
            std::fprintf(stderr, "the poles changed without LevelManager::PolesChanged\n");
            std::abort();
        }
#endif
        return false;
    }
    const bool first = !looked_;
    looked_ = true;
    level_ = level;
    revision_ = revision;
    listAt_ = poles.data();
    if (poles != objects_) {
        objects_ = poles;
        scripts_.clear();
        if (withScripts_)
            for (auto* o : poles)
                scripts_.push_back(PoleOf(o));
    }
    return SeePoles(objects_, withScripts_ ? &scripts_ : nullptr, seen_) || first;
}

float PlayAreaAspect(const eng::Engine& e) {
    // The rows are picked for the space between the controls themselves; the camera then keeps
    // the offers' band free as well.
    const Bands bands = ControlBands(e, false);
    const float free = std::clamp(1 - bands.top - bands.bottom, 0.3f, 1.0f);
    return e.screenSize.x * 0.9f / std::max(1.0f, e.screenSize.y * free);
}

layout::Band BoardBand(const eng::Engine& e) {
    const Bands bands = ControlBands(e);
    const layout::Band band = layout::FreeBand(bands.top, bands.bottom);
    return {band.top * e.screenSize.y, band.bottom * e.screenSize.y};
}

void CameraRig::Start() {
    Fit(true);
}
void CameraRig::Update() {
    Fit(snap);
}

void CameraRig::Fit(bool immediate) {
    eng::Engine& e = gameObject()->engine();
    if (!LevelManager::instance) return;
    const bool moved = watch_.Refresh() || !bounded_;
    if (moved) {
        const std::vector<eng::GameObject*>& poles = watch_.poles();
        const std::vector<PoleScript*>& poleScripts = watch_.scripts();
        const std::vector<PoleSeen>& seen = watch_.seen();
        bounded_ = true;
        // Each pole's column: across its rings, from under its shelf up to a lifted ring's top at
        // its lift point, and the depth of its row's shelf.
        corners_.clear();
        for (size_t i = 0; i < poles.size(); ++i) {
            const PoleScript* p = poleScripts[i];
            if (!p || seen[i].shown == 0) continue;
            const eng::Vec3 b = seen[i].at;
            const float top = p->Top ? p->Top->position().y - b.y
                                     : layout::RodHeight(std::max(1, int(p->ChildPolePos.size())));
            const float h = top + p->HightOffset + layout::kRingMinor;
            const float side = layout::kRingMajor + layout::kRingMinor, depth = layout::kShelfDepth * 0.5f;
            for (float x : {b.x - side, b.x + side})
                for (float y : {b.y - layout::kShelfHeight, b.y + h})
                    for (float z : {b.z - depth, b.z + depth})
                        corners_.push_back({x, y, z});
        }
    }
    const std::vector<eng::Vec3>& corners = corners_;
    if (corners.empty()) return;
    // The fit is a pure function of the corners and the screen: made again only when either
    // changed (the corners only change with what the pole snapshot sees). The screen's part
    // comes from its size and insets alone.
    const eng::Engine::Insets in = e.UsableInsets();
    const float screenIn[6] = {e.screenSize.x, e.screenSize.y, in.top, in.right, in.bottom, in.left};
    if (!haveFit_ || moved || std::memcmp(screenIn, fitScreenIn_, sizeof screenIn) != 0) {
        const Bands bands = ControlBands(e);
        const float aspect = e.screenSize.x / std::max(1.0f, e.screenSize.y);
        const float screen[3] = {aspect, bands.top, bands.bottom};
        if (!haveFit_ || moved || std::memcmp(screen, fitScreen_, sizeof screen) != 0)
            fit_ = layout::FitCamera(corners, aspect, bands.top, bands.bottom);
        std::memcpy(fitScreen_, screen, sizeof screen);
        std::memcpy(fitScreenIn_, screenIn, sizeof screenIn);
        haveFit_ = true;
    }
    const layout::CameraPlacement& place = fit_;
    auto* cam = gameObject()->GetComponent<eng::Camera>();
    eng::GameObject* go = gameObject();
    // A camera put far back on a thin window still sees the board (and no nearer than it needs).
    if (cam) {
        const float dist = eng::Length(place.position - place.target);
        cam->farClip = std::max(100.0f, dist * 2);
        cam->nearClip = std::max(0.1f, dist * 0.01f);
    }
    if (immediate) {
        go->SetPosition(place.position);
        if (cam) cam->lookAt = place.target;
        snap = false;
        return;
    }
    // There already: the ease would leave everything as it is.
    if (go->position() == place.position && cam && cam->lookAt == place.target &&
        cam->fieldOfView == place.fieldOfView)
        return;
    // Ease a tenth of the way per frame at 120 frames a second, whatever the frame rate.
    float k = 1.0f - std::pow(0.9f, std::max(0.0f, e.unscaledDeltaTime()) * 120.0f);
    go->SetPosition(eng::Lerp(go->position(), place.position, k));
    if (cam) cam->lookAt = eng::Lerp(cam->lookAt.value_or(place.target), place.target, k);
    if (cam) cam->fieldOfView = place.fieldOfView;
}

} // namespace scenes
