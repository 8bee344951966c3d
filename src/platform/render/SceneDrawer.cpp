// Scene graph to draw list.
#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/Components.h"
#include "platform/UI.h"
#include "platform/gfx/BoardLooks.h"
#include "platform/gfx/Pictures.h"

namespace eng::render {
namespace {

gfx::MeshId MeshFor(const MeshShape& s, Mat4& model) {
    switch (s.kind) {
    case MeshKind::Torus: {
        // The built-in ring has major radius 0.5: scale it to the shape's own.
        float k = s.a > 0 ? s.a / 0.5f : 1;
        model = model * Mat4::ScaleM({k, k, k});
        return gfx::kMeshRing;
    }
    case MeshKind::Cylinder:
        // Ours are centred on the object; the built-in one stands on y = 0.
        model = model * Mat4::Translate({0, -0.5f, 0});
        return gfx::kMeshPole;
    case MeshKind::RoundedBox:
        return gfx::kMeshBase;
    case MeshKind::Box:
        return gfx::kMeshBox;
    case MeshKind::Sphere:
        return gfx::kMeshSphere;
    case MeshKind::Quad:
    case MeshKind::Disc:
        return gfx::kMeshQuad;
    }
    return gfx::kMeshBox;
}

gfx::ParticleKind KindFor(ParticleKind k) {
    switch (k) {
    case ParticleKind::Sparkle:
        return gfx::ParticleKind::Sparkle;
    case ParticleKind::Confetti:
        return gfx::ParticleKind::Confetti;
    case ParticleKind::StarAura:
        return gfx::ParticleKind::Star;
    case ParticleKind::Fog:
        return gfx::ParticleKind::Fog;
    }
    return gfx::ParticleKind::Sparkle;
}

// Soft shadows of rings on what lies under them: the top of the base below, else the floor
// the bases stand on. A ring in the air casts a wider, fainter one, so a flight reads as a hop.
template <class Ring, class Base>
void AddRingShadows(const std::vector<Ring>& rings, const std::vector<Base>& bases, gfx::DrawList& out) {
    if (bases.empty()) return;
    float floorY = 1e9f;
    for (const auto& b : bases)
        floorY = std::min(floorY, b.centre.y - b.size.y * 0.5f);
    for (const auto& r : rings) {
        float under = floorY;
        for (const auto& b : bases)
            if (std::fabs(r.centre.x - b.centre.x) <= b.size.x * 0.5f &&
                std::fabs(r.centre.z - b.centre.z) <= b.size.z * 0.5f)
                under = std::max(under, b.centre.y + b.size.y * 0.5f);
        const float outer = (0.5f + 0.16f) * r.scale;
        const float height = std::max(0.0f, r.centre.y - under - 0.16f * r.scale);
        if (r.centre.y < under) continue;
        const float spread = 1 + std::min(height, 4.0f) * 0.12f;
        const float strength = 0.3f * std::clamp(1 - height / 5, 0.25f, 1.0f);
        out.shadows.push_back(
            {{r.centre.x, under + 0.003f, r.centre.z}, outer * spread, outer * spread, strength});
    }
}

// A tutorial mark: a round badge with its sign, the size of the mark's quad on the screen.
void AddMark(const Camera& cam, Vec2 screen, GameObject* o, const std::string& name, gfx::DrawList& out) {
    const Vec3 centre = o->position();
    const float half = o->lossyScale().x * 0.5f;
    const Vec3 c = cam.WorldToScreenPoint(centre, screen);
    const Vec3 side = cam.WorldToScreenPoint(centre + Vec3{half, 0, 0}, screen);
    if (c.z <= 0) return; // behind the camera
    const float r = std::max(8.0f, std::fabs(side.x - c.x));
    const gfx::ScreenRect disc{c.x - r, c.y - r, 2 * r, 2 * r};
    const bool tick = name == "mark/Tick", cross = name == "mark/Cross", hand = name == "mark/Hand";
    const Color fill = tick    ? Color{0.2f, 0.72f, 0.32f, 1}
                       : cross ? Color{0.88f, 0.22f, 0.22f, 1}
                       : hand  ? Color{0.36f, 0.27f, 0.78f, 1}
                               : Color{0.98f, 0.6f, 0.12f, 1};
    gfx::UiItem& badge = out.AddRect(disc, fill, r);
    badge.outline = {1, 1, 1, 1};
    badge.outlineWidth = std::max(2.0f, r * 0.1f);
    badge.shadow = {0, 0, 0, 0.25f};
    badge.shadowOffset = std::max(2.0f, r * 0.08f);
    badge.gloss = 0.4f;
    const gfx::ScreenRect inner{c.x - r * 0.62f, c.y - r * 0.62f, r * 1.24f, r * 1.24f};
    if (tick || cross) {
        out.AddPicture(inner, tick ? gfx::kPicCheck : gfx::kPicClose);
    } else {
        gfx::UiItem& t =
            out.AddText({c.x - r, c.y - r, 2 * r, 2 * r}, hand ? "TAP" : "FULL", r * 0.62f, {1, 1, 1, 1});
        t.bold = true;
    }
}

void WalkUI(GameObject* o, Vec2 screen, float scale, gfx::DrawList& out) {
    if (o->destroyed() || !o->activeSelf()) return;
    if (auto* r = o->GetComponent<UIRect>()) {
        Rect rc = r->ScreenRect(screen);
        gfx::ScreenRect sr{rc.x, rc.y, rc.w, rc.h};
        if (auto* img = o->GetComponent<Image>(); img && img->enabled() && img->color.a > 0.001f) {
            gfx::UiItem& it = out.ui.emplace_back();
            it.kind = gfx::UiKind::Image;
            it.rect = sr;
            it.color = img->color;
            it.picture = img->sprite.empty() ? gfx::kNoPicture : gfx::FindPicture(img->sprite);
            it.cornerRadius = img->cornerRadius * scale * o->localScale.x;
            it.fill = img->fillMethod == FillMethod::Horizontal  ? gfx::Fill::Horizontal
                      : img->fillMethod == FillMethod::Radial360 ? gfx::Fill::Radial
                                                                 : gfx::Fill::None;
            it.fillAmount = img->fillAmount;
            if (auto* b = o->GetComponent<Button>()) {
                if (it.picture == gfx::kNoPicture) {
                    it.gloss = 0.6f;
                    it.shadow = {0, 0, 0, 0.25f};
                    it.shadowOffset = 6 * scale;
                }
                if (b->pressed())
                    it.color = Color{it.color.r * 0.8f, it.color.g * 0.8f, it.color.b * 0.8f, it.color.a};
                if (!b->interactable) it.color.a *= 0.5f;
            }
        }
        if (auto* t = o->GetComponent<Text>(); t && t->enabled() && !t->text.empty()) {
            gfx::UiItem& it = out.ui.emplace_back();
            it.kind = gfx::UiKind::Text;
            it.rect = sr;
            it.text = t->text;
            it.fontSize = t->fontSize * scale * o->localScale.y;
            it.color = t->color;
            it.align = t->align == TextAlign::Left    ? gfx::Align::Left
                       : t->align == TextAlign::Right ? gfx::Align::Right
                                                      : gfx::Align::Center;
            it.bold = t->bold;
            it.shadow = {0, 0, 0, 0.3f};
            it.shadowOffset = 3 * scale;
        }
    }
    for (auto* c : o->children())
        WalkUI(c, screen, scale, out);
}

} // namespace

void SceneDrawer::Build(Engine& e, gfx::DrawList& out) {
    out.Clear();
    ++frame_;
    out.width = int(e.screenSize.x);
    out.height = int(e.screenSize.y);
    out.background = background;

    // A new scene drops the old effects.
    int handle = -1;
    for (auto* o : e.objects())
        if (!o->dontDestroyOnLoad()) handle = std::max(handle, o->sceneHandle());
    if (handle != sceneHandle_) {
        particles_ = gfx::ParticleSim();
        emitters_.clear();
        sceneHandle_ = handle;
    }

    if (Camera* cam = Camera::main; cam && cam->isActiveAndEnabled()) {
        out.camera.useMatrices = true;
        out.camera.view = cam->ViewMatrix();
        out.camera.proj = cam->ProjectionMatrix(e.screenSize.x / std::max(1.0f, e.screenSize.y));
        out.camera.eye = cam->gameObject()->position();
        out.camera.fovYDeg = cam->fieldOfView;
    }

    struct RingSpot {
        Vec3 centre;
        float scale;
    };
    struct BaseSpot {
        Vec3 centre, size;
    };
    struct MarkSpot {
        GameObject* object;
        std::string name;
    };
    std::vector<RingSpot> rings;
    std::vector<BaseSpot> bases;
    std::vector<MarkSpot> marks;
    // The engine keeps the scene's drawn components in one list, in the order of their objects.
    GameObject* last = nullptr;
    bool active = false;
    for (Component* c : e.renderers()) {
        GameObject* o = c->gameObject();
        if (o->destroyed()) continue;
        if (o != last) active = o->activeInHierarchy(), last = o;
        {
            if (auto* mr = ComponentCast<MeshRenderer>(c)) {
                if (!active || !mr->enabled() || !mr->material) continue;
                if (mr->material->name.rfind("mark/", 0) == 0) {
                    marks.push_back({o, mr->material->name});
                    continue;
                }
                gfx::MeshDraw d;
                d.model = o->WorldMatrix();
                d.mesh = MeshFor(mr->mesh, d.model);
                d.material.color = mr->material->color;
                d.material.gloss = mr->material->gloss;
                if (mr->material->hiddenLook) d.material.look = gfx::Look::Hidden;
                out.meshes.push_back(d);
                if (mr->mesh.kind == MeshKind::Torus) {
                    const Vec3 s = o->lossyScale();
                    const float ringScale = (mr->mesh.a > 0 ? mr->mesh.a / 0.5f : 1) * std::max(s.x, s.z);
                    // The colour's symbol, for players who cannot tell the colours apart.
                    if (!mr->material->hiddenLook && mr->material->symbol >= 0)
                        gfx::AddRingMark(out, o->position(), ringScale, mr->material->symbol, false);
                    if (mr->castsShadow) rings.push_back({o->position(), ringScale});
                }
                if (mr->castsShadow && mr->mesh.kind == MeshKind::RoundedBox) {
                    Vec3 p = o->position();
                    Vec3 s = o->lossyScale();
                    out.shadows.push_back(
                        {{p.x, p.y - s.y * 0.5f + 0.002f, p.z}, s.x * 0.75f, s.z * 0.75f, 0.32f});
                    bases.push_back({p, s});
                }
            } else if (auto* pe = ComponentCast<ParticleEmitter>(c)) {
                auto& st = emitters_[c];
                if (st.emitter < 0) {
                    st.emitter = particles_.AddEmitter(KindFor(pe->kind), o->position(),
                                                       o->id() * 2654435761u, pe->radius);
                    st.object = o->id();
                    // New emitters start switched on; an effect placed hidden (a pole's confetti
                    // before it completes) must stay off until its object is shown.
                    particles_.SetActive(st.emitter, false);
                    st.wasActive = false;
                }
                bool on = active && pe->enabled();
                if (on != st.wasActive) particles_.SetActive(st.emitter, on);
                // Showing the object again restarts the effect (the engine resets playTime).
                else if (on && pe->playTime < st.lastPlayTime)
                    particles_.Restart(st.emitter);
                st.wasActive = on;
                st.lastPlayTime = pe->playTime;
                st.seenFrame = frame_;
                particles_.Move(st.emitter, o->position());
            } else if (auto* tm = ComponentCast<TextMesh>(c)) {
                if (!active || tm->text.empty()) continue;
                gfx::Text3D t;
                t.text = tm->text;
                t.model = o->WorldMatrix();
                t.height = tm->size;
                t.color = tm->color;
                t.billboard = true;
                out.texts3d.push_back(t);
            }
        }
    }
    AddRingShadows(rings, bases, out);
    // The tutorial's marks float over their poles, in front of everything in the scene and
    // under the screen controls: drawn as pictures at their projected place and size.
    if (Camera* cam = Camera::main; cam && cam->isActiveAndEnabled())
        for (const MarkSpot& m : marks)
            AddMark(*cam, e.screenSize, m.object, m.name, out);

    // Effects of objects gone since the last frame stop.
    for (auto it = emitters_.begin(); it != emitters_.end();) {
        if (it->second.seenFrame != frame_) {
            particles_.SetActive(it->second.emitter, false);
            it = emitters_.erase(it);
        } else {
            ++it;
        }
    }
    particles_.Advance(e.deltaTime());
    particles_.AppendTo(out.particles);

    std::vector<Canvas*> canvases;
    for (Canvas* cv : e.canvases())
        if (!cv->gameObject()->destroyed() && cv->gameObject()->activeInHierarchy()) canvases.push_back(cv);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* cv : canvases)
        WalkUI(cv->gameObject(), e.screenSize, cv->ScaleFactor(e.screenSize), out);
}

} // namespace eng::render
